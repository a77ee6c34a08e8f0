// A rich text viewer and editor over the system's "RICHEDIT" window. A text
// that starts with "{\rtf" is read as an RTF document; any other text is
// shown plainly in the component's font.
//
//   sRichEdit* licence = new sRichEdit("", true, true, 0);
//   dialog->add("c", licence, nullptr);
//   licence->setText(agreement);        // RTF or plain, either works
//
// The rich edit module is loaded by the first live object and freed with
// the last one.
#pragma once

#include "core/IComponent.h"

class VELMAR_API sRichEdit : public IComponent {
    DECLARE_DYNAMIC(sRichEdit)
public:
    // Style 0: computed at create from the other settings.
    sRichEdit(const char* text, bool wrap, bool readOnlyText, unsigned windowStyle);
    // Destroys the window before the last object frees the module.
    ~sRichEdit() override;

    // The preferred size.
    SIZE minimumSize() override;
    // 20 average characters by 5 lines of the font; measured once.
    SIZE preferredSize(RECT space) override;
    // Loads the text as RTF when it starts with "{\rtf", else as plain text.
    void setText(const char* newText) override;
    // A "RICHEDIT" window; 0 without a valid parent or when the module is
    // missing. The text is loaded after the font is applied, so an RTF text
    // keeps its formatting.
    int create(HWND parentWindow) override;

    // Shows the text, first raising the limit to its length + 1000 when it
    // is lower. Plain text gets the character format of the font.
    void loadText(const char* newText, bool rtf);
    void setLimitText(int n);
    // 0 without a window.
    int getLimitText();
    // Applies the font description as character format with the
    // EM_SETCHARFORMAT flags (SCF_ALL, SCF_SELECTION, ...).
    void setLogFont(const LOGFONTA& font, unsigned flags);
    void setBkColor(COLORREF colour);

    // Live objects, which keep the module loaded.
    static int liveCount();

private:
    void raiseLimitFor(int length);
    void streamRtf(const char* rtf);

    int m_preferredWidth = 0;  // measured once; 0 until then
    int m_preferredHeight = 0; // measured once; 0 until then
    bool m_wordWrap;           // no sideways scrolling
    bool m_readOnly;           // ES_READONLY
    unsigned m_style;          // window style; 0: computed at create
};
