/*
 * Wraps a native combo box and keeps a second copy of its items and selection, in m_pending and
 * m_selected, for when there is no window. Most item and selection methods check getHandle, then
 * either send a CB_ message or edit the kept list. create fills the new window from the kept list
 * through movePendingIntoWindow and empties the list. On the window's destroy event,
 * keepWindowItems copies the window's items and selection back, so the content outlives the
 * window. Item data goes only to the window and is never kept.
 */
#include "controls/IChoice.h"

#include "controls/ItemText.h"
#include "controls/TextMetrics.h"
#include "core/ComponentRoles.h"
#include "util/cText.h"

IMPLEMENT_DYNAMIC(IChoice, IComponent)

namespace {

// The core turns selection, edit and drop-down notifications of a choice
// into events.
const bool g_choiceRole = (ComponentRoles::choice.runtimeClass = RUNTIME_CLASS(IChoice), true);

// The new window is created as an empty rectangle at this point, and m_applied is set to it
// afterwards.
const RECT kUnplaced = {-5, -5, -5, -5}; // where a new window starts
const int kOpenedHeights = 10;           // closed heights in the opened list
const int kFontMargin = 8;               // added to the font height
const int kWindowlessHeight = 100;
const int kPreferredWidth = 20;
const int kMinimumWidthPerHeight = 5;

// Only A to Z are folded; the strings match when every character agrees and both end together.
bool EqualIgnoringAsciiCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
        if (!x) return true;
    }
}

int FindPending(const CStringArray& items, const char* text, bool ignoreCase) {
    for (int i = 0; i < items.GetSize(); ++i) {
        const CString& item = items[i];
        if (ignoreCase ? EqualIgnoringAsciiCase(item, text) : item == text) return i;
    }
    return -1;
}

// A null text is sent as an empty string, never as a null pointer.
LPARAM TextParam(const char* text) { return reinterpret_cast<LPARAM>(text ? text : ""); }

} // namespace

// Delegates with a horizontal extent of 0 and a non-editable box, so create sends no
// CB_SETHORIZONTALEXTENT.
IChoice::IChoice() : IChoice(0, 0, false) {}

IChoice::IChoice(bool editable, bool sorted) : m_sorted(sorted), m_editable(editable) {}

IChoice::IChoice(int horizontalExtent, int, bool editable)
    : m_editable(editable), m_horizontalExtent(horizontalExtent) {}

int IChoice::handleEvent(IEvent* event) {
    // This runs before the base handler, while the window can still be read.
    if (event && event->target == this && event->id == evWindowDestroy) keepWindowItems();
    return IComponent::handleEvent(event);
}

SIZE IChoice::minimumSize() {
    // Example: a preferred size of 20 x 24 becomes 120 x 24.
    SIZE preferred = preferredSize(RECT{});
    if (preferred.cx < kMinimumWidthPerHeight * preferred.cy)
        preferred.cx = kMinimumWidthPerHeight * preferred.cy;
    return preferred;
}

SIZE IChoice::preferredSize(RECT) {
    // The size is computed once and reused while both dimensions are nonzero; with a window, a
    // font measuring 16 high gives 20 x 24.
    if (m_cachedSize.cx && m_cachedSize.cy) return m_cachedSize;
    int height =
        getHandle() ? MeasureFont(getFont(), nullptr).height + kFontMargin : kWindowlessHeight;
    m_cachedSize = {kPreferredWidth, height};
    return m_cachedSize;
}

// 1. Nothing without a window or when nothing changed since the last move.
// 2. Centre the closed height in the space; the window's own height is that
//    of the opened list.
// 3. A move selects the edit text: clear it, unless the user is working in
//    a focused drop-down list.
void IChoice::setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) {
    HWND window = getHandle();
    RECT requested = {x, y, x + cx, y + cy};
    // m_applied holds the request before centring, so repeating the same arguments does nothing.
    if (!window || EqualRect(&requested, &m_applied)) return;
    m_applied = requested;
    RECT closed;
    GetWindowRect(window, &closed);
    int closedHeight = closed.bottom - closed.top;
    // Example: a closed height of 24 in a space 40 high moves y down 8 and gives the window 240
    // pixels.
    if (closedHeight < cy) y += (cy - closedHeight) / 2;
    IComponent::setWindowPos(x, y, cx, kOpenedHeights * closedHeight, forceMove, repaint);
    // CB_SETEDITSEL with lParam 0 leaves an empty selection at the start of the field; for a
    // focused drop-down list nothing is posted.
    if (m_editable || GetFocus() != window) PostMessageA(window, CB_SETEDITSEL, 0, 0);
}

int IChoice::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP |
                  CBS_AUTOHSCROLL | (m_editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    if (m_sorted) style |= CBS_SORT;
    if (!m_enabled) style |= WS_DISABLED;
    RECT origin = {kUnplaced.left, kUnplaced.top, kUnplaced.left, kUnplaced.top};
    if (!createWindow(0, "COMBOBOX", "", style, origin, parentWindow, kChoiceControlId)) return 0;
    // Set after creation, so the first real setWindowPos differs from it and reaches the window.
    m_applied = kUnplaced;
    setWindowFont();
    if (m_horizontalExtent) sendMessage(CB_SETHORIZONTALEXTENT, m_horizontalExtent, 0);
    movePendingIntoWindow();
    return 1;
}

// A sorted box files the items anew, so the kept selection follows its item
// to wherever the window put it.
void IChoice::movePendingIntoWindow() {
    int selected = -1;
    for (int i = 0; i < m_pending.GetSize(); ++i) {
        // With a window, addItem returns the index that CB_ADDSTRING chose, which in a sorted box
        // follows the order of the items.
        int index = addItem(m_pending[i]);
        if (i == m_selected) selected = index;
    }
    // Emptied so the items are not added again at a later create.
    m_pending.RemoveAll();
    if (selected >= 0) sendMessage(CB_SETCURSEL, selected, 0);
}

void IChoice::keepWindowItems() {
    m_selected = getSelectedIndex();
    m_pending.RemoveAll();
    int count = countItems();
    for (int i = 0; i < count; ++i) m_pending.Add(getLBText(i));
}

int IChoice::preTranslateMessage(MSG* message) {
    HWND window = getHandle();
    if (window && message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_TAB) &&
        IsChild(window, message->hwnd)) {
        message->hwnd = window;
        WindowProc(message->message, message->wParam, message->lParam);
        return 1;
    }
    return IComponent::preTranslateMessage(message);
}

int IChoice::addItem(const char* text) {
    if (!getHandle()) {
        m_pending.Add(text ? text : "");
        return -1;
    }
    return static_cast<int>(sendMessage(CB_ADDSTRING, 0, TextParam(text)));
}

int IChoice::insertItem(int index, const char* text) {
    if (!getHandle()) {
        // An index equal to the count is dropped. Example: with kept items a and b and b selected
        // (1), inserting at 1 moves the selection to 2.
        if (index >= 0 && index < m_pending.GetSize()) {
            m_pending.InsertAt(index, text ? text : "");
            if (m_selected >= index) ++m_selected;
        }
        return -1;
    }
    return static_cast<int>(sendMessage(CB_INSERTSTRING, index, TextParam(text)));
}

void IChoice::deleteItem(int index) {
    if (getHandle()) {
        sendMessage(CB_DELETESTRING, index, 0);
        return;
    }
    if (index < 0 || index >= m_pending.GetSize()) return;
    m_pending.RemoveAt(index);
    // Example: with the selection at 2, deleting item 0 moves it to 1, and deleting item 2 clears
    // it.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
}

void IChoice::deleteAll() {
    m_pending.RemoveAll();
    m_selected = -1;
    sendMessage(CB_RESETCONTENT, 0, 0);
}

int IChoice::countItems() {
    if (!getHandle()) return m_pending.GetSize();
    return static_cast<int>(sendMessage(CB_GETCOUNT, 0, 0));
}

CString IChoice::getItem(int index) {
    return getHandle() ? getLBText(index) : m_pending.GetAt(index);
}

int IChoice::getLBTextLen(int index) {
    LRESULT length = sendMessage(CB_GETLBTEXTLEN, index, 0);
    // CB_ERR, given for an index out of range, comes back as 0.
    return length == CB_ERR ? 0 : static_cast<int>(length);
}

CString IChoice::getLBText(int index) {
    return ReadItemText(getHandle(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int IChoice::setItemData(int index, DWORD value) {
    if (!getHandle()) return -1;
    return static_cast<int>(sendMessage(CB_SETITEMDATA, index, static_cast<LPARAM>(value)));
}

DWORD IChoice::getItemData(int index) {
    // Index -1, the value for no selection, answers 0 without asking the window.
    if (index == -1) return 0;
    LRESULT data = sendMessage(CB_GETITEMDATA, index, 0);
    return data == CB_ERR ? 0 : static_cast<DWORD>(data);
}

int IChoice::indexof(const char* text) {
    if (!getHandle()) return -1;
    return static_cast<int>(
        sendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), TextParam(text)));
}

int IChoice::setItems(const char* text, const char* delimiters) {
    deleteAll();
    cText tokens(text);
    tokens.setDelimiters(delimiters);
    // Tokens are added one by one until the first empty token.
    for (cText token = tokens.nextToken(1); !token.isEmpty(); token = tokens.nextToken(1))
        addItem(token);
    return countItems();
}

CString IChoice::getItems(const char* separator) {
    CString items;
    int count = countItems();
    for (int i = 0; i < count; ++i) {
        items += getItem(i);
        // The separator also follows the last item: Small and Large with "," give "Small,Large,".
        if (separator) items += separator;
    }
    return items;
}

void IChoice::select(int index) {
    if (getHandle())
        sendMessage(CB_SETCURSEL, index, 0);
    else
        m_selected = (index >= 0 && index < m_pending.GetSize()) ? index : -1;
}

bool IChoice::select(const char* text) {
    if (!text) return false;
    if (getHandle()) {
        int exact = indexof(text);
        // The exact search comes first, so an item equal to the text wins over an earlier item
        // that only begins with it.
        if (exact != CB_ERR) {
            sendMessage(CB_SETCURSEL, exact, 0);
            return true;
        }
        return sendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), TextParam(text)) != CB_ERR;
    }
    // The case-sensitive search comes first, so with kept items abc and ABC, selecting ABC picks
    // index 1.
    int found = FindPending(m_pending, text, false);
    if (found == -1) found = FindPending(m_pending, text, true);
    if (found == -1) return false;
    m_selected = found;
    return true;
}

bool IChoice::selectByData(DWORD value) {
    if (!getHandle()) return false;
    int selected = getSelectedIndex();
    // getItemData answers 0 on failure, so a value of 0 also matches items whose data cannot be
    // read.
    if (selected != -1 && getItemData(selected) == value) return false;
    int count = countItems();
    for (int i = 0; i < count; ++i) {
        if (getItemData(i) == value) {
            select(i);
            return true;
        }
    }
    return false;
}

int IChoice::getSelectedIndex() {
    if (!getHandle()) return m_selected;
    return static_cast<int>(sendMessage(CB_GETCURSEL, 0, 0));
}

CString IChoice::getSelectedItem() {
    int selected = getSelectedIndex();
    return selected == -1 ? CString() : getItem(selected);
}

void IChoice::setselect(int start, int end) {
    // Start and end are packed as the low and high words of lParam, so each must fit in 16 bits.
    sendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}
