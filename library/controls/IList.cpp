/*
 * Wraps a native list box: each operation sends the matching LB_ message to the window, so the
 * items, their data and the selection live only in the control. The two constructors pick how the
 * style is made. The default one fixes a plain style. The counted one leaves m_style at 0, so
 * create builds the style from the multiple and sorted flags and sets a horizontal extent.
 * Selection queries branch on the live window's multiple-selection style bits. Only select(index)
 * follows its selection with an evListSelect event through handleEvent. The other selection
 * setters raise nothing.
 */
#include "controls/IList.h"

#include "controls/ItemText.h"
#include "controls/TextMetrics.h"
#include "core/ComponentRoles.h"

#include <vector>

IMPLEMENT_DYNAMIC(IList, IComponent)

namespace {

// The core turns selection changes of a list into evListSelect and a left
// double click into evAction.
const bool g_listRole = (ComponentRoles::list.runtimeClass = RUNTIME_CLASS(IList), true);

// Used by the default constructor; it has no border, horizontal scroll bar or sorting bits.
const unsigned kPlainListStyle =
    WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
// Used when m_style is 0, that is after the counted constructor; create then adds LBS_MULTIPLESEL
// and LBS_SORT from the flags.
const DWORD kFlagListStyle = WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL | WS_GROUP |
                             WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT;
const int kFlagListExtent = 1000; // horizontal extent of a list built from flags
const int kDefaultRows = 5;
const int kMeasuredItems = 10; // items the preferred width looks at
const int kNarrowestText = 20;
const int kWidestList = 250;

// A null text becomes an empty string, so the control is never handed a null pointer.
LPARAM TextParam(const char* text) { return reinterpret_cast<LPARAM>(text ? text : ""); }

} // namespace

IList::IList() : m_style(kPlainListStyle) {}

// m_style keeps its default of 0 here, which makes create take the flag-built style.
IList::IList(int rowCount, bool multiple, bool sorted)
    : m_rows(rowCount), m_multiple(multiple), m_sorted(sorted) {}

// Height is one scroll bar width, m_rows font heights and half a bar more; width is the widest
// measured item, at least 20, plus two bar widths, capped at 250. With a bar of 17 and a font
// height of 13, five rows give 17 + 65 + 8 = 90 high.
SIZE IList::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    // Writes the default back into m_rows, so later calls also use five rows.
    if (!m_rows) m_rows = kDefaultRows;
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    HFONT font = getFont();
    int height = bar + MeasureFont(font, nullptr).height * m_rows + bar / 2;
    int widest = kNarrowestText;
    // Only the first ten items are measured, so a long list costs no more than ten measurements.
    int measured = countItems() < kMeasuredItems ? countItems() : kMeasuredItems;
    for (int i = 0; i < measured; ++i) {
        int width = MeasureFont(font, getItem(i)).sampleWidth;
        if (width > widest) widest = width;
    }
    int width = widest + 2 * bar;
    return {width < kWidestList ? width : kWidestList, height};
}

int IList::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = m_style;
    // A nonzero m_style is used exactly as stored; the flags are ignored then.
    if (!style) {
        style = kFlagListStyle;
        if (m_multiple) style |= LBS_MULTIPLESEL;
        if (m_sorted) style |= LBS_SORT;
    }
    // WS_CHILD is added to either style, since the list always lives inside the parent window.
    if (!createWindow(WS_EX_CLIENTEDGE, "LISTBOX", "", style | WS_CHILD, RECT{}, parentWindow,
                      kListControlId))
        return 0;
    // Only the flag-built style carries WS_HSCROLL, so only it gets the 1000-pixel extent that
    // scroll bar needs.
    if (!m_style) setHorzExtent(kFlagListExtent);
    setWindowFont();
    return 1;
}

int IList::addItem(const char* text) {
    if (!getHandle()) return -1;
    return static_cast<int>(sendMessage(LB_ADDSTRING, 0, TextParam(text)));
}

// LB_INSERTSTRING puts the text at that index as given, whether or not the list has LBS_SORT.
int IList::addItem(const char* text, int index) {
    if (!getHandle()) return -1;
    return static_cast<int>(sendMessage(LB_INSERTSTRING, index, TextParam(text)));
}

// Replacement is a delete followed by an insert at the same index, so the item's data value is not
// carried over.
void IList::replaceItem(const char* text, int index) {
    if (index < 0 || index >= countItems()) return;
    delItem(index);
    addItem(text, index);
}

void IList::delItem(int index) { sendMessage(LB_DELETESTRING, index, 0); }

// Always deletes at first, because each deletion moves the following items up. For first 2, last 5
// and four items, available is 2 and count is min(4, 2) = 2, so only the two items that exist are
// removed.
void IList::delItems(int first, int last) {
    if (last < first || first < 0) return;
    int available = countItems() - first;
    int count = last - first + 1 < available ? last - first + 1 : available;
    for (int i = 0; i < count; ++i) delItem(first);
}

void IList::clear() { sendMessage(LB_RESETCONTENT, 0, 0); }

int IList::countItems() {
    return getHandle() ? static_cast<int>(sendMessage(LB_GETCOUNT, 0, 0)) : 0;
}

CString IList::getItem(int index) {
    return ReadItemText(getHandle(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

int IList::setItemData(int index, DWORD value) {
    if (!getHandle()) return -1;
    return static_cast<int>(sendMessage(LB_SETITEMDATA, index, static_cast<LPARAM>(value)));
}

// An LB_ERR answer becomes 0, so a stored 0 and a failed read look the same.
DWORD IList::getItemData(int index) {
    LRESULT data = sendMessage(LB_GETITEMDATA, index, 0);
    return data == LB_ERR ? 0 : static_cast<DWORD>(data);
}

int IList::find(const char* text) {
    if (!getHandle()) return -1;
    // A start index of -1 makes the search cover the whole list from the first item.
    return static_cast<int>(sendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), TextParam(text)));
}

// A multiple-selection list adds the item with LB_SETSEL; a single one moves its one selection
// with LB_SETCURSEL.
void IList::setSelection(int index) {
    if (allowsMultipleSelections())
        sendMessage(LB_SETSEL, TRUE, index);
    else
        sendMessage(LB_SETCURSEL, index, 0);
}

void IList::select(int index) {
    if (!getHandle()) return;
    setSelection(index);
    // The event is delivered through handleEvent as if the user had made the selection.
    IEvent selected(this, evListSelect, getHandle());
    handleEvent(&selected);
}

int IList::select(const char* text) {
    int found = find(text);
    if (found != -1) setSelection(found);
    return found;
}

void IList::deselect(int index) {
    if (allowsMultipleSelections()) sendMessage(LB_SETSEL, FALSE, index);
}

// The two paths call each other only across modes: in single mode getSelectedIndex asks
// LB_GETCURSEL directly, and in multiple mode this method asks LB_GETSELCOUNT, so there is no
// recursion.
int IList::countSelectedItems() {
    if (allowsMultipleSelections()) {
        LRESULT count = sendMessage(LB_GETSELCOUNT, 0, 0);
        return count == LB_ERR ? 0 : static_cast<int>(count);
    }
    return getSelectedIndex(-1) != -1 ? 1 : 0;
}

// Multiple mode reads all selected indices into a buffer and returns the first that is greater
// than after. With items 1, 4 and 7 selected, after -1 gives 1 and after 4 gives 7.
int IList::getSelectedIndex(int after) {
    if (!getHandle()) return -1;
    if (!allowsMultipleSelections()) return static_cast<int>(sendMessage(LB_GETCURSEL, 0, 0));
    int count = countSelectedItems();
    if (count <= 0) return -1;
    std::vector<int> selected(static_cast<size_t>(count));
    // LB_GETSELITEMS answers how many indices it wrote; only that many are read back.
    int read = static_cast<int>(
        sendMessage(LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(selected.data())));
    for (int i = 0; i < read; ++i)
        if (selected[static_cast<size_t>(i)] > after) return selected[static_cast<size_t>(i)];
    return -1;
}

CString IList::getSelectedItem(int after) {
    int index = getSelectedIndex(after);
    return index == -1 ? CString() : getItem(index);
}

bool IList::isSelected(int index) {
    if (!getHandle() || index < 0) return false;
    if (allowsMultipleSelections()) return sendMessage(LB_GETSEL, index, 0) > 0;
    return getSelectedIndex(-1) == index;
}

// Reads the live window's style, so it follows setMultipleSelections and LBS_EXTENDEDSEL, not
// m_multiple.
bool IList::allowsMultipleSelections() {
    return (getStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// m_multiple is stored for a later create; with a window the style bit is switched in place.
void IList::setMultipleSelections(bool on) {
    m_multiple = on;
    HWND window = getHandle();
    if (!window) return;
    LONG style = GetWindowLongA(window, GWL_STYLE);
    style = on ? (style | LBS_MULTIPLESEL) : (style & ~LBS_MULTIPLESEL);
    SetWindowLongA(window, GWL_STYLE, style);
}

void IList::ensureVisible(int index) { sendMessage(LB_SETTOPINDEX, index, 0); }

int IList::getVisibleIndex() {
    return getHandle() ? static_cast<int>(sendMessage(LB_GETTOPINDEX, 0, 0)) : -1;
}

// The rows that fit, half of them above the item; the last page stays full.
void IList::makeVisible(int index) {
    int rows = getRows();
    // With 10 rows and 100 items, index 95 gives top 90, and index 98 gives 93, pulled back to 90.
    // Index 3 gives -2, raised to 0.
    int top = index - rows / 2;
    if (top > countItems() - rows) top = countItems() - rows;
    if (top < 0) top = 0;
    ensureVisible(top);
}

void IList::setHorzExtent(int pixels) { sendMessage(LB_SETHORIZONTALEXTENT, pixels, 0); }

// Rows are the client height divided by the item height, rounded down; 0 when the height is not
// positive.
int IList::getRows() {
    int itemHeight = static_cast<int>(sendMessage(LB_GETITEMHEIGHT, 0, 0));
    if (itemHeight <= 0) return 0;
    RECT client = getClientRect();
    return (client.bottom - client.top) / itemHeight;
}
