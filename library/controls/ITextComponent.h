// Editable text over native "EDIT" windows. ITextComponent holds what the
// single-line field and the multi-line area share: selection, modified flag,
// read-only state, text edits and the alignment, which recreates the window
// because an edit window cannot change it after creation.
//
//   ITextField* folder = new ITextField("C:\\Program Files", 30, false);
//   page->add("c", folder, "folder");   // Enter in it raises evAction
//   ITextArea* notes = new ITextArea("", 5, 40, true);
//
// Every operation works without a window too: settings are kept and take
// effect at create; queries answer -1 (selection positions), 0 or "".
#pragma once

#include "core/IComponent.h"

// The edit control identifier of every text component.
const UINT kTextControlId = 61445;

class VELMAR_API ITextComponent : public IComponent {
    DECLARE_DYNAMIC(ITextComponent)
public:
    // The window procedure of the family; plain forwarding.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Overridable operation of the family.
    // 0 left (ES_LEFT), 1 centred (ES_CENTER), 2 right (ES_RIGHT), possibly
    // with further edit styles. A new value recreates the window, keeping
    // its text, selection, font, focus and limit.
    virtual void setAlignment(int newAlignment);

    // Selection; -1 (both 0 for getSelection) without a window.
    int getSelectionStart();
    int getSelectionEnd();
    void getSelection(int& start, int& end);
    // The selected part of a text field's text; "" otherwise.
    CString getSelectedText();
    bool isModified();
    void setModified(bool modified);
    bool isEditable() const { return !m_readOnly; }
    void setEditable(bool editable);
    int getAlignment() const { return m_alignment; }
    // Scroll brings the caret into view.
    void select(int start, int end, bool scroll);
    void selectAll();

    // Edits of the text (nothing without a window).
    void appendText(const char* added);
    // A position past the end appends at the end.
    void insertText(const char* inserted, int position);
    void replaceText(const char* replacement, int start, int end);

protected:
    ITextComponent() = default;

    // Rebuilds the edit window with the current alignment.
    void recreateWindow();

    bool m_readOnly = false; // ES_READONLY
    int m_alignment = 0;     // edit alignment style and extra edit styles
};

class VELMAR_API ITextField : public ITextComponent {
    DECLARE_DYNAMIC(ITextField)
public:
    ITextField();
    ITextField(int columnCount, bool numericOnly);
    ITextField(const char* text, bool numericOnly);
    // This form also reports the loss of focus as evAction.
    ITextField(const char* text, int columnCount, bool numericOnly);

    // The preferred size.
    SIZE minimumSize() override;
    // Columns times the average character width (or the width of "WMWM"),
    // by the font height, plus 6 each way; cached; 0 x 0 without a window.
    SIZE preferredSize(RECT space) override;
    // The window keeps its preferred height, centred in a taller space.
    void setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) override;
    // An "EDIT" window under the parent; 0 without a valid parent.
    int create(HWND parentWindow) override;
    // Enter and Escape type nothing; types 1 and 2 filter the characters.
    int preTranslateMessage(MSG* message) override;

    // Overridable operation of the field: n characters at most (0: none).
    virtual void limitText(int n);

    // 0 any text, 1 digits only, 2 digits and ".".
    void setType(int newType) { m_type = newType; }
    int getType() const { return m_type; }
    void setESPassword(bool on) { m_password = on; }
    void setActionKillFocus(bool on) { m_actionKillFocus = on; }
    bool getActionKillFocus() const { return m_actionKillFocus; }
    char getEchoChar() const { return ' '; }
    void setEchoCharacter(char) {}

protected:
    int m_columns = 0;              // width in average characters; 0: "WMWM"
    bool m_numeric = false;         // ES_NUMBER
    bool m_actionKillFocus = false; // focus loss raises evAction
    int m_type = 0;                 // character filter
    bool m_password = false;        // ES_PASSWORD
    int m_limit = 0;                // character limit; 0: none
};

class VELMAR_API ITextArea : public ITextComponent {
    DECLARE_DYNAMIC(ITextArea)
public:
    ITextArea();
    ITextArea(int rowCount, int columnCount, bool wrap);
    ITextArea(const char* text, bool wrap);
    ITextArea(const char* text, int rowCount, int columnCount, bool wrap);

    // The preferred size.
    SIZE minimumSize() override;
    // Columns and rows of average characters (nine W and four lines where a
    // count is 0), plus two scroll bar widths each way; cached; 0 x 0
    // without a window.
    SIZE preferredSize(RECT space) override;
    // A resized word-wrapping area formats to its whole client area.
    int handleEvent(IEvent* event) override;
    // A multi-line "EDIT" window; without word wrap (unless centred) it
    // scrolls sideways instead.
    int create(HWND parentWindow) override;
    // Escape is swallowed; with acceptTab, Tab types a tab character.
    int preTranslateMessage(MSG* message) override;

    // Lines of the text; 0 without a window.
    int getRows();
    // Formats the text to the client rectangle.
    void setClientRect();
    bool wrapsWords() const { return m_wordWrap; }
    void setAcceptTab(bool on) { m_acceptTab = on; }

protected:
    int m_rows = 0;           // height in lines; 0: four
    int m_columns = 0;        // width in average characters; 0: nine W
    bool m_wordWrap = false;  // wrap lines at the right edge
    bool m_acceptTab = false; // Tab types a tab character
};

// A field that shows a grey "( hint )" at its right edge while empty, and
// moves the focus with Up and Down (and with Left and Right at its ends).
class VELMAR_API ITextFieldHinted : public ITextField {
    DECLARE_DYNAMIC(ITextFieldHinted)
public:
    // The hint is also the tool tip.
    ITextFieldHinted(const char* text, const char* hintText, bool numericOnly);

    int handleEvent(IEvent* event) override;
    // Selects all text on focus; paints the hint while empty.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const CString& getHint() const { return m_hint; }
    bool isEmpty() const { return m_empty; }

private:
    // Up and Down after Left at position 0 and Right at the end.
    int navigationKey(int key);
    // Down: the next tab stop under the parent window; up: the previous.
    void moveFocus(bool down);
    void paintHint();

    CString m_hint;      // shown while the text is empty
    bool m_empty = true; // the text is empty
};
