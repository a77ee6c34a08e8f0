/*
 * Wraps the system rich edit window in a component. Constructors and destructors keep a shared
 * count of live objects, so the rich edit module is loaded by the first object and freed by the
 * last. create builds the window, applies the component's font and then loads any kept text.
 * setText picks RTF or plain text by the "{\rtf" prefix and hands it to loadText. loadText first
 * raises the text limit, then streams RTF through ReadStream or applies a character format built
 * from the font before setting plain text.
 */
#include "controls/sRichEdit.h"

#include "controls/ITextComponent.h"
#include "controls/TextMetrics.h"

#include <richedit.h>

#include <cstring>

IMPLEMENT_DYNAMIC(sRichEdit, IComponent)

namespace {

// Each constructor raises this and each destructor lowers it. The module is loaded when the count
// goes from 0 to 1 and freed when it goes from 1 to 0.
int g_liveCount = 0;             // live sRichEdit objects
HMODULE g_module = nullptr;      // the rich edit module while any object lives
const int kLimitHeadroom = 1000; // characters of room above a loaded text
const int kPreferredColumns = 20;
const int kPreferredLines = 5;
// Compared without its terminator: sizeof - 1 gives the 5 characters before it.
const char kRtfStart[] = "{\\rtf";

// The rest of a text that EM_STREAMIN reads piece by piece.
struct StreamSource {
    const char* next;
    size_t left;
};

// Each call copies at most wanted bytes from where the last call stopped. Once left is 0 it gives
// 0 bytes, which ends the stream, and returning 0 reports no error. For example, a 5000-byte text
// read 4096 bytes at a time gives 4096, then 904, then 0.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    size_t count = source->left < static_cast<size_t>(wanted) ? source->left : wanted;
    std::memcpy(buffer, source->next, count);
    source->next += count;
    source->left -= count;
    *given = static_cast<LONG>(count);
    return 0;
}

// Falls back to 96 when no display information context can be made or it reports no positive
// value.
int VerticalPixelsPerInch() {
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (!info) return 96;
    int perInch = GetDeviceCaps(info, LOGPIXELSY);
    DeleteDC(info);
    return perInch > 0 ? perInch : 96;
}

// The font's character height in twips, rounded: -13 pixels at 96 per inch
// give 200. A positive (cell) height is taken as a character height.
LONG HeightInTwips(LONG height) {
    LONG perInch = VerticalPixelsPerInch();
    LONG pixels = height < 0 ? -height : height;
    // A quarter point is added before truncating to whole points, and each point is 20 twips. At
    // 120 per inch, 16 pixels give (30 + 1152) / 120 = 9 points, so 180 twips.
    return ((perInch / 4 + pixels * 72) / perInch) * 20;
}

CHARFORMATA CharFormatOf(const LOGFONTA& font) {
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    // The mask includes colour and offset, so every format applied here resets text to the
    // automatic colour and the baseline.
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE |
                    CFM_CHARSET | CFM_COLOR | CFM_OFFSET;
    format.dwEffects = CFE_AUTOCOLOR;
    if (font.lfWeight > FW_NORMAL) format.dwEffects |= CFE_BOLD;
    if (font.lfItalic) format.dwEffects |= CFE_ITALIC;
    if (font.lfUnderline) format.dwEffects |= CFE_UNDERLINE;
    if (font.lfStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
    format.yHeight = HeightInTwips(font.lfHeight);
    format.yOffset = 0;
    format.bCharSet = font.lfCharSet;
    format.bPitchAndFamily = font.lfPitchAndFamily;
    // Copies the whole face-name buffer, then forces a terminator, so a name that fills the buffer
    // is cut rather than left unterminated.
    std::memcpy(format.szFaceName, font.lfFaceName, sizeof format.szFaceName);
    format.szFaceName[sizeof format.szFaceName - 1] = '\0';
    return format;
}

} // namespace

sRichEdit::sRichEdit(const char* text, bool wrap, bool readOnlyText, unsigned windowStyle)
    : m_wordWrap(wrap), m_readOnly(readOnlyText), m_style(windowStyle) {
    if (text) m_text = text;
    // The post-increment means only the object that finds the count at 0 loads the module. If the
    // load fails, g_module stays null.
    if (g_liveCount++ == 0) g_module = LoadLibraryA("RICHED32.DLL");
}

// The window's procedure lives in the module: the window goes first.
sRichEdit::~sRichEdit() {
    destroyWindow();
    // The count drops even when the module never loaded; FreeLibrary is skipped in that case.
    if (--g_liveCount == 0 && g_module) {
        FreeLibrary(g_module);
        g_module = nullptr;
    }
}

int sRichEdit::liveCount() { return g_liveCount; }

// The offered space plays no part, so the minimum is the same as the preferred size.
SIZE sRichEdit::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

SIZE sRichEdit::preferredSize(RECT) {
    // Without a window there is no font to measure, so nothing is cached and a later call measures
    // again.
    if (!getHandle()) return {0, 0};
    // Measured once both values are known; a later font change keeps the old size. An average
    // width of 7 and a height of 16 give 140 by 80.
    if (!m_preferredWidth || !m_preferredHeight) {
        TextMetrics font = MeasureFont(getFont(), nullptr);
        m_preferredWidth = kPreferredColumns * font.averageWidth;
        m_preferredHeight = kPreferredLines * font.height;
    }
    return {m_preferredWidth, m_preferredHeight};
}

void sRichEdit::setText(const char* newText) {
    if (newText) m_text = newText;
    // With nullptr the kept text is loaded again, which is how create loads it. strncmp stops at a
    // shorter text's terminator, so such a text is read as plain.
    loadText(m_text, std::strncmp(m_text, kRtfStart, sizeof kRtfStart - 1) == 0);
}

int sRichEdit::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = m_style;
    // A given style is used as it is, so the wrap, read-only and enabled settings then have no
    // effect.
    if (!style) {
        style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP |
                ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN | ES_SAVESEL;
        // Without ES_AUTOHSCROLL the edit window wraps lines at its width.
        if (!m_wordWrap) style |= ES_AUTOHSCROLL;
        if (!m_enabled) style |= WS_DISABLED;
        if (m_readOnly) style |= ES_READONLY;
    }
    // The window starts empty; the text is loaded only after the font is set.
    if (!createWindow(WS_EX_CLIENTEDGE, RICHEDIT_CLASS10A, "", style, m_bounds, parentWindow,
                      kTextControlId))
        return 0;
    setWindowFont();
    if (!m_text.IsEmpty()) setText(nullptr);
    return 1;
}

// 1. Room for the text and 1000 characters more.
// 2. RTF is streamed in.
// 3. Plain text: emptied, formatted from the font, then set.
void sRichEdit::loadText(const char* newText, bool rtf) {
    HWND window = getHandle();
    if (!window || !newText) return;
    // The limit is raised before anything is loaded, so a long text is not cut at the current
    // limit.
    raiseLimitFor(static_cast<int>(std::strlen(newText)));
    if (rtf) {
        streamRtf(newText);
        return;
    }
    // Emptying the window first lets the plain text set afterwards take the font's format instead
    // of formats left by an earlier RTF load.
    SetWindowTextA(window, "");
    LOGFONTA font = {};
    // If GetObjectA fails, the zeroed description is applied as it is.
    GetObjectA(getFont(), sizeof font, &font);
    setLogFont(font, SCF_ALL);
    SetWindowTextA(window, newText);
}

void sRichEdit::raiseLimitFor(int length) {
    // Only raises the limit. With a limit of 32767, a 40000-character text sets it to 41000; a
    // 100-character text leaves it unchanged.
    if (getLimitText() < length + kLimitHeadroom) setLimitText(length + kLimitHeadroom);
}

void sRichEdit::streamRtf(const char* rtf) {
    StreamSource source = {rtf, std::strlen(rtf)};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadStream;
    // The source lives on the stack. SendMessageA returns only after streaming is done, so the
    // callback never outlives it.
    SendMessageA(getHandle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

void sRichEdit::setLimitText(int n) {
    if (getHandle()) SendMessageA(getHandle(), EM_EXLIMITTEXT, 0, n);
}

int sRichEdit::getLimitText() {
    return getHandle() ? static_cast<int>(SendMessageA(getHandle(), EM_GETLIMITTEXT, 0, 0)) : 0;
}

void sRichEdit::setLogFont(const LOGFONTA& font, unsigned flags) {
    if (!getHandle()) return;
    CHARFORMATA format = CharFormatOf(font);
    SendMessageA(getHandle(), EM_SETCHARFORMAT, flags, reinterpret_cast<LPARAM>(&format));
}

void sRichEdit::setBkColor(COLORREF colour) {
    if (getHandle()) SendMessageA(getHandle(), EM_SETBKGNDCOLOR, 0, colour);
}
