/*
 * Implements edit-control components: a base class with selection, text and style operations, a
 * single-line field, a multi-line area, and a field that paints a hint while it is empty.
 * Constructors only store text, size and flags. Each create turns them into an EDIT window style.
 * Changing the alignment of a live control destroys the window and builds a new one with the same
 * text, font, limit, selection and focus. Static initialization registers these classes with the
 * core roles, so the core reports changes, Enter and, for fields that ask for it, focus loss.
 */
#include "controls/ITextComponent.h"

#include "controls/TextMetrics.h"
#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"
#include "core/TabStops.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(ITextComponent, IComponent)
IMPLEMENT_DYNAMIC(ITextField, ITextComponent)
IMPLEMENT_DYNAMIC(ITextArea, ITextComponent)
IMPLEMENT_DYNAMIC(ITextFieldHinted, ITextField)

namespace {

// The cast holds because the role is registered for ITextField only.
bool ReportsFocusLoss(const IComponent* component) {
    return static_cast<const ITextField*>(component)->getActionKillFocus();
}

// The core turns EN_CHANGE, Enter and focus loss of these classes into events.
const bool g_textRoles =
    (ComponentRoles::textComponent.runtimeClass = RUNTIME_CLASS(ITextComponent),
     ComponentRoles::textField.runtimeClass = RUNTIME_CLASS(ITextField),
     ComponentRoles::actionOnFocusLoss.runtimeClass = RUNTIME_CLASS(ITextField),
     ComponentRoles::actionOnFocusLoss.condition = ReportsFocusLoss, true);

const char kFieldSample[] = "WMWM";         // width of a field without columns
const char kAreaSampleLine[] = "WWWWWWWWW"; // width of an area without columns
const int kAreaSampleLines = 4;             // height of an area without rows
const int kFieldMargin = 6;                 // added to both sides of a field's size

// Styles that survive the recreation of an edit window for a new alignment.
// Read-only, password, digits-only and disabled are kept as well: losing them
// would make a protected field editable or show a password.
const DWORD kKeptStyles = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP |
                          ES_WANTRETURN | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                          ES_READONLY | ES_PASSWORD | ES_NUMBER | WS_DISABLED;

// Without a window the outputs are left untouched, so each caller's starting values are what it
// gets back: -1 from the start and end getters, 0 from getSelection.
bool SelectionOf(HWND window, int& start, int& end) {
    if (!window) return false;
    DWORD from = 0, to = 0;
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
    return true;
}

// Whether a character passes the field's type filter.
bool TypeAccepts(int type, WPARAM ch) {
    bool digit = ch >= '0' && ch <= '9';
    if (type == 1) return digit;
    if (type == 2) return digit || ch == '.';
    return true;
}

// Converts the window's screen rectangle into the parent's client coordinates, which the
// replacement window is created in.
RECT WindowRectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Returns TRUE so the enumeration goes on through every descendant of the parent.
BOOL CALLBACK CollectTabStop(HWND window, LPARAM list) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if ((style & WS_TABSTOP) && IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<cPtrArray*>(list)->Add(window);
    return TRUE;
}

} // namespace

// ITextComponent

LRESULT ITextComponent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return IComponent::WindowProc(message, wParam, lParam);
}

// Without a window the new alignment is only stored and used by the next create.
void ITextComponent::setAlignment(int newAlignment) {
    if (newAlignment == m_alignment) return;
    m_alignment = newAlignment;
    if (getHandle()) recreateWindow();
}

// 1. The new style: the alignment and the kept bits of the old one.
// 2. Keep what the new window must show as the old one did.
// 3. Replace the window, with the parent's redrawing off while it shows.
// 4. Restore selection, focus and limit, then repaint.
void ITextComponent::recreateWindow() {
    HWND old = getHandle();
    DWORD oldStyle = static_cast<DWORD>(GetWindowLongA(old, GWL_STYLE));
    // Any style bit outside the alignment and the kept set is dropped in the new window.
    DWORD style = static_cast<DWORD>(m_alignment) | (oldStyle & kKeptStyles);
    bool wraps =
        IsKindOf(RUNTIME_CLASS(ITextArea)) && static_cast<const ITextArea*>(this)->wrapsWords();
    // The low two bits hold the horizontal alignment. A multi-line control that is not centred and
    // not wrapping gets horizontal scrolling, as create gives it: right alignment, for example,
    // gets WS_HSCROLL and ES_AUTOHSCROLL.
    if ((style & ES_MULTILINE) && (m_alignment & 3) != ES_CENTER && !wraps)
        style |= WS_HSCROLL | ES_AUTOHSCROLL;

    int start = 0, end = 0;
    SelectionOf(old, start, end);
    DWORD exStyle = static_cast<DWORD>(GetWindowLongA(old, GWL_EXSTYLE));
    RECT rect = WindowRectInParent(old);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(old, WM_GETFONT, 0, 0));
    LRESULT limit = SendMessageA(old, EM_GETLIMITTEXT, 0, 0);
    CString text = getText();
    bool focused = GetFocus() == old;

    HWND parentWindow = GetParent(old);
    bool parentShown = IsWindowVisible(parentWindow) != 0;
    // Redrawing stays off while the old window is gone and the new one is not yet placed.
    if (parentShown) SendMessageA(parentWindow, WM_SETREDRAW, FALSE, 0);
    m_window->DestroyWindow();
    bool made = createWindow(exStyle, "EDIT", text, style, rect, parentWindow, kTextControlId);
    if (parentShown) SendMessageA(parentWindow, WM_SETREDRAW, TRUE, 0);
    // If creation fails, the parent's redrawing has already been turned back on.
    if (!made) return;
    // FALSE skips an immediate repaint, because the whole parent is redrawn below.
    SendMessageA(getHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(getHandle(), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    select(start, end, false);
    // The tooltip is set again for the new window handle.
    if (!m_tooltipText.IsEmpty()) setTooltip(m_tooltipText);
    if (parentShown) RedrawWindow(parentWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (focused) SetFocus(getHandle());
}

int ITextComponent::getSelectionStart() {
    int start = -1, end = -1;
    SelectionOf(getHandle(), start, end);
    return start;
}

int ITextComponent::getSelectionEnd() {
    int start = -1, end = -1;
    SelectionOf(getHandle(), start, end);
    return end;
}

void ITextComponent::getSelection(int& start, int& end) {
    start = end = 0;
    SelectionOf(getHandle(), start, end);
}

// Only fields answer; for any other text component the result is empty.
CString ITextComponent::getSelectedText() {
    int start = 0, end = 0;
    getSelection(start, end);
    if (!IsKindOf(RUNTIME_CLASS(ITextField)) || end <= start) return "";
    return getText().Mid(start, end - start);
}

bool ITextComponent::isModified() {
    return getHandle() && SendMessageA(getHandle(), EM_GETMODIFY, 0, 0) != 0;
}

void ITextComponent::setModified(bool modified) {
    if (getHandle()) SendMessageA(getHandle(), EM_SETMODIFY, modified, 0);
}

void ITextComponent::setEditable(bool editable) {
    m_readOnly = !editable;
    if (getHandle()) SendMessageA(getHandle(), EM_SETREADONLY, m_readOnly, 0);
}

void ITextComponent::select(int start, int end, bool scroll) {
    HWND window = getHandle();
    if (!window) return;
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (scroll) SendMessageA(window, EM_SCROLLCARET, 0, 0);
}

void ITextComponent::selectAll() { select(0, -1, false); }

// The whole text is read and written back through setText.
void ITextComponent::appendText(const char* added) {
    if (!getHandle() || !added) return;
    setText(getText() + added);
}

void ITextComponent::insertText(const char* inserted, int position) {
    if (!getHandle() || !inserted) return;
    CString text = getText();
    if (position < 0) position = 0;
    if (position > text.GetLength()) position = text.GetLength();
    // The position is clamped first: for text "abc" a position of 7 becomes 3, which appends.
    setText(text.Left(position) + inserted + text.Mid(position));
}

void ITextComponent::replaceText(const char* replacement, int start, int end) {
    HWND window = getHandle();
    if (!window || !replacement) return;
    select(start, end, false);
    // TRUE lets the user undo the replacement.
    SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement));
}

// ITextField

ITextField::ITextField() = default;

ITextField::ITextField(int columnCount, bool numericOnly)
    : m_columns(columnCount), m_numeric(numericOnly) {}

ITextField::ITextField(const char* text, bool numericOnly) : m_numeric(numericOnly) {
    if (text) m_text = text;
}

// Only this constructor sets m_actionKillFocus, so only fields made this way are reported on focus
// loss.
ITextField::ITextField(const char* text, int columnCount, bool numericOnly)
    : m_columns(columnCount), m_numeric(numericOnly), m_actionKillFocus(true) {
    if (text) m_text = text;
}

SIZE ITextField::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

// Once both parts are nonzero, later calls return the stored size without measuring again. With 10
// columns, an average width of 7 and a font height of 16, the field is 76 by 22.
SIZE ITextField::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    if (m_cachedSize.cx && m_cachedSize.cy) return m_cachedSize;
    TextMetrics font = MeasureFont(getFont(), kFieldSample);
    int width = m_columns ? m_columns * font.averageWidth : font.sampleWidth;
    m_cachedSize = {width + kFieldMargin, font.height + kFieldMargin};
    return m_cachedSize;
}

void ITextField::setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) {
    // The field keeps its own height and is centred in a taller slot: for cy 40 and height 22, y
    // moves down 9 and cy becomes 22. Without a window the height is 0 and the slot is used as
    // given.
    int height = preferredSize(RECT{0, 0, cx, cy}).cy;
    if (height) {
        if (cy > height) y += (cy - height) / 2;
        cy = height;
    }
    ITextComponent::setWindowPos(x, y, cx, cy, forceMove, repaint);
}

int ITextField::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL |
                  static_cast<DWORD>(m_alignment);
    if (!m_enabled) style |= WS_DISABLED;
    if (m_numeric) style |= ES_NUMBER;
    if (m_password) style |= ES_PASSWORD;
    if (m_readOnly) style |= ES_READONLY;
    if (!createWindow(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, "EDIT", m_text, style, m_bounds,
                      parentWindow, kTextControlId))
        return 0;
    setWindowFont();
    // A limit set before creation is stored and applied here.
    if (m_limit) limitText(m_limit);
    return 1;
}

int ITextField::preTranslateMessage(MSG* message) {
    HWND window = getHandle();
    if (window && message->hwnd == window && message->message == WM_CHAR) {
        WPARAM ch = message->wParam;
        // Returning 1 swallows the character, so Enter, Escape and characters refused by the type
        // filter never reach the edit window.
        if (ch == VK_RETURN || ch == VK_ESCAPE || !TypeAccepts(m_type, ch)) return 1;
    }
    return ITextComponent::preTranslateMessage(message);
}

void ITextField::limitText(int n) {
    m_limit = n;
    if (getHandle()) SendMessageA(getHandle(), EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
}

// ITextArea

ITextArea::ITextArea() = default;

ITextArea::ITextArea(int rowCount, int columnCount, bool wrap)
    : m_rows(rowCount), m_columns(columnCount), m_wordWrap(wrap) {}

ITextArea::ITextArea(const char* text, bool wrap) : m_wordWrap(wrap) {
    if (text) m_text = text;
}

ITextArea::ITextArea(const char* text, int rowCount, int columnCount, bool wrap)
    : m_rows(rowCount), m_columns(columnCount), m_wordWrap(wrap) {
    if (text) m_text = text;
}

SIZE ITextArea::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

// Without rows the area is four font heights high; two scroll bar widths are added in each
// direction.
SIZE ITextArea::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    if (m_cachedSize.cx && m_cachedSize.cy) return m_cachedSize;
    TextMetrics font = MeasureFont(getFont(), kAreaSampleLine);
    int width = m_columns ? m_columns * font.averageWidth : font.sampleWidth;
    int height = (m_rows ? m_rows : kAreaSampleLines) * font.height;
    int scrollBars = 2 * GetSystemMetrics(SM_CXVSCROLL);
    m_cachedSize = {width + scrollBars, height + scrollBars};
    return m_cachedSize;
}

int ITextArea::handleEvent(IEvent* event) {
    // With word wrap the formatting rectangle follows the new client size, so lines wrap at the
    // new width.
    if (event && event->target == this && event->id == evWindowResized && m_wordWrap)
        setClientRect();
    return ITextComponent::handleEvent(event);
}

int ITextArea::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | ES_MULTILINE |
                  ES_AUTOVSCROLL | ES_WANTRETURN | static_cast<DWORD>(m_alignment);
    if (!m_wordWrap && (m_alignment & 3) != ES_CENTER) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (!m_enabled) style |= WS_DISABLED;
    if (m_readOnly) style |= ES_READONLY;
    if (!createWindow(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, "EDIT", "", style, m_bounds,
                      parentWindow, kTextControlId))
        return 0;
    setWindowFont();
    // Unlike a field, the area gets its text only after its font is set.
    SetWindowTextA(getHandle(), m_text);
    return 1;
}

int ITextArea::preTranslateMessage(MSG* message) {
    HWND window = getHandle();
    if (window && message->hwnd == window && message->message == WM_KEYDOWN) {
        if (message->wParam == VK_ESCAPE) return 1;
        if (message->wParam == VK_TAB && m_acceptTab) {
            // Tab is handed to the edit window as a typed character instead of moving the focus.
            WindowProc(WM_CHAR, '\t', message->lParam);
            return 1;
        }
    }
    return ITextComponent::preTranslateMessage(message);
}

// Counts the text's lines, not the rows that fit.
int ITextArea::getRows() {
    return getHandle() ? static_cast<int>(SendMessageA(getHandle(), EM_GETLINECOUNT, 0, 0)) : 0;
}

void ITextArea::setClientRect() {
    HWND window = getHandle();
    if (!window) return;
    RECT client = getClientRect();
    SendMessageA(window, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&client));
}

// ITextFieldHinted

ITextFieldHinted::ITextFieldHinted(const char* text, const char* hintText, bool numericOnly)
    : ITextField(text, numericOnly), m_hint(hintText ? hintText : "") {
    // m_empty tracks whether the hint should show, and the hint also serves as the tooltip.
    m_empty = m_text.IsEmpty();
    setTooltip(m_hint);
}

int ITextFieldHinted::handleEvent(IEvent* event) {
    if (event && event->target == this) {
        if (event->id == evTextChanged) {
            bool empty = GetWindowTextLengthA(getHandle()) == 0;
            // Repaints only when emptiness flips, so the hint appears or disappears.
            if (empty != m_empty) {
                m_empty = empty;
                invalidate();
            }
        } else if (event->id == evKeyDown) {
            int key = navigationKey(event->key);
            // Left at the start and Right at the end are treated like Up and Down, and all four
            // move the focus and stop the key there.
            if (key == VK_UP || key == VK_DOWN) {
                moveFocus(key == VK_DOWN);
                event->passOn = false;
                return 1;
            }
        }
    }
    return ITextField::handleEvent(event);
}

int ITextFieldHinted::navigationKey(int key) {
    int start = 0, end = 0;
    getSelection(start, end);
    // Uses the selection's end, so Left only counts when the caret sits at the very start with
    // nothing selected past it.
    if (key == VK_LEFT && end == 0) return VK_UP;
    if (key == VK_RIGHT && end == GetWindowTextLengthA(getHandle())) return VK_DOWN;
    return key;
}

void ITextFieldHinted::moveFocus(bool down) {
    HWND window = getHandle();
    if (!window) return;
    cPtrArray stops;
    // Collects the visible, enabled tab stops among all descendants of the parent window, in
    // enumeration order.
    EnumChildWindows(GetParent(window), CollectTabStop, reinterpret_cast<LPARAM>(&stops));
    if (HWND next = NextTabStop(stops, GetFocus(), !down)) SetFocus(next);
}

LRESULT ITextFieldHinted::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        // Focusing selects the whole text, and an empty field is repainted without its hint.
        selectAll();
        if (m_empty) invalidate();
    } else if (message == WM_PAINT && m_empty && !m_hint.IsEmpty()) {
        paintHint();
    }
    return ITextField::WindowProc(message, wParam, lParam);
}

// Painted before the edit window's own painting, which then finds nothing
// left to paint.
void ITextFieldHinted::paintHint() {
    CPaintDC dc(getHandle());
    RECT client = getClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ previous = dc.SelectObject(getFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    // The hint is drawn in parentheses in the shadow colour, right-aligned 2 pixels from the edge.
    CString shown = "( " + m_hint + " )";
    RECT place = client;
    place.right -= 2;
    DrawTextA(dc, shown, -1, &place, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
}
