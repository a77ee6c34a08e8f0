// cTable: searches and the sort order.
#include "tables/cTable.h"

#include "util/Collation.h"
#include "tables/cTextArray.h"
#include "util/cStringArray.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A whole decimal number in text, as a column of elementSize bytes holds it.
bool NumberElement(const char* text, int elementSize, BYTE* element) {
    // Parses the whole text as base 10, refusing empty text, trailing characters or overflow.
    // Negative values wrap when cast, so "-1" becomes 0xFFFFFFFF; that passes for a 4-byte column
    // but is refused for 1- or 2-byte columns.
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != 0 || errno == ERANGE) return false;
    // Only values that fit 32 bits, signed or unsigned, go on.
    if (value < INT_MIN || value > UINT_MAX) return false;
    UINT bits = static_cast<UINT>(value);
    // For a 1-byte column "300" gives 300 >> 8 = 1, so it is refused, while "255" gives 0 and is
    // kept.
    if (elementSize < 4 && bits >> (8 * elementSize) != 0) return false; // cannot be stored
    std::memcpy(element, &bits, elementSize); // little-endian: the low bytes come first
    return true;
}

} // namespace

// An order passed by the caller wins; otherwise the table's own m_order, which sort builds, is
// used.
const cAssortment* cTable::orderFor(const cAssortment* order) const {
    return order ? order : m_order;
}

// Gives -1 for a column that is not text or for a null text; otherwise it is the column array's
// search from element 0.
int cTable::find(int index, const char* text) {
    if (columntype(index) != cTableColumn::typeText || !text) return -1;
    return getArray(index)->search(text, 0);
}

// The key is the address of the local copy of value, so search reads the value's bytes.
int cTable::find(int index, UINT value) {
    if (columntype(index) != cTableColumn::typeUint || !column(index)) return -1;
    return getArray(index)->search(&value, 0);
}

// The key is the pointer itself, handed over by address, so a match means the same table object is
// stored.
int cTable::find(int index, const cTable* value) {
    if (columntype(index) != cTableColumn::typeTable || !value) return -1;
    return getArray(index)->search(&value, 0);
}

// Prefix search over strlen(text) characters, with end passed to search, in the caller's order or
// the table's sort order.
int cTable::find(int index, const char* text, char end, const cAssortment* order) {
    if (columntype(index) != cTableColumn::typeText || !text) return -1;
    return getArray(index)->search(text, static_cast<int>(std::strlen(text)), end, 0,
                                   orderFor(order));
}

// A miss hands -1 straight to makeCurrent, as does the UINT overload below.
bool cTable::move(int index, const char* text) { return makeCurrent(find(index, text)); }

bool cTable::move(int index, UINT value) { return makeCurrent(find(index, value)); }

// Unlike the two overloads above, this checks for a miss first and moves through move(int) only on
// a hit.
bool cTable::move(int index, const char* text, char end) {
    int position = find(index, text, end);
    return position >= 0 && move(position);
}

// Compares by collation equality, and is false when the column has no array or the row holds no
// element.
bool cTable::cellEquals(int index, int row, const char* text) const {
    cArray* values = getArray(index);
    return values && values->getAt(row) && CollateCompare(cellText(index, row), text) == 0;
}

// Scans rows in stored order from start (a negative start counts as 0) and stops at the first row
// where both columns match. It records the hit and the text in the column for findnext, and calls
// makeCurrent even on a miss.
int cTable::firstMatch(int index, const char* text, int column2, const char* text2, int start) {
    cTableColumn* found = column(index);
    if (!found || !text) return -1;
    // The second condition applies only when column2 is not -1 and text2 is given; a given but
    // missing second column fails the whole search.
    bool second = column2 != -1 && text2;
    if (second && !column(column2)) return -1;
    int hit = -1;
    for (int row = start < 0 ? 0 : start; row < m_rows && hit < 0; ++row)
        if (cellEquals(index, row, text) && (!second || cellEquals(column2, row, text2))) hit = row;
    found->m_lastFound = hit;
    found->m_lastSearched = text;
    makeCurrent(hit);
    return hit;
}

int cTable::findfirst(int index, const char* text, int column2, const char* text2) {
    return firstMatch(index, text, column2, text2, 0);
}

// Resumes one row past the column's last hit. After a miss m_lastFound is -1, so the scan starts
// again at row 0.
int cTable::findnext(int index, const char* text) {
    cTableColumn* found = column(index);
    if (!found) return -1;
    return firstMatch(index, text, -1, nullptr, found->m_lastFound + 1);
}

// Splits texts at ';' and compares piece i with column i, so "a;b" finds the first row whose
// column 0 equals "a" and column 1 equals "b". More pieces than columns gives -1.
int cTable::findfirst(const char* texts) {
    cStringArray wanted;
    wanted.SplitString(texts, ";", true);
    int count = wanted.GetSize();
    if (count == 0 || count > columns()) return -1;
    for (int row = 0; row < m_rows; ++row) {
        int i = 0;
        while (i < count && cellEquals(i, row, wanted[i])) ++i;
        if (i == count) {
            makeCurrent(row);
            return row;
        }
    }
    return -1;
}

// Text columns are searched as text over their full length. Byte, word and uint columns turn the
// text into the element's bytes and search with length 0. Any other type, and empty or null text,
// gives -1.
int cTable::searchSubstring(int index, const char* text, int start, const cAssortment* order) {
    cArray* values = getArray(index);
    int type = columntype(index);
    if (!values || !text || !*text) return -1;
    if (type == cTableColumn::typeText)
        return values->search(text, static_cast<int>(std::strlen(text)), start, orderFor(order));
    if (type != cTableColumn::typeByte && type != cTableColumn::typeWord &&
        type != cTableColumn::typeUint)
        return -1;
    BYTE element[4];
    if (!NumberElement(text, values->elementSize(), element)) return -1;
    return values->search(element, 0, start, orderFor(order));
}

// Always searches from row 0 and leaves the current row alone; it stores position and text so
// findnextsubstring can continue.
int cTable::findsubstring(int index, const char* text, const cAssortment* order) {
    cTableColumn* found = column(index);
    if (!found) return -1;
    int position = searchSubstring(index, text, 0, order);
    found->m_lastFound = position;
    found->m_lastSearched = text;
    return position;
}

// Continues only when the last search found something and collates equal to text; otherwise it
// starts afresh. Example: last hit 5 gives a search from 6, then from 0 on a miss, which can
// return 5 again.
int cTable::findnextsubstring(int index, const char* text, const cAssortment* order) {
    cTableColumn* found = column(index);
    if (!found) return -1;
    bool continuing = found->m_lastFound >= 0 && CollateCompare(found->m_lastSearched, text) == 0;
    if (!continuing) return findsubstring(index, text, order);
    int position = searchSubstring(index, text, found->m_lastFound + 1, order);
    if (position < 0) position = searchSubstring(index, text, 0, order); // wrap to the top
    found->m_lastFound = position;
    return position;
}

// Replaces any old order with a new empty one; non-text columns keep it empty. For text, each
// row's text goes into a sorted scratch array, and its row number goes into m_order at the same
// position. Rows "b","a","b" give [0], then [1,0], then [1,0,2]; equal texts keep row order.
void cTable::sort(int index) {
    cArray* values = getArray(index);
    if (!values) return;
    dropOrder();
    m_order = new cAssortment;
    if (columntype(index) != cTableColumn::typeText) return;
    cTextArray sorted;
    for (int row = 0; row < m_rows; ++row) {
        const char* text = static_cast<const char*>(values->getAt(row));
        // A null cell sorts as an empty text.
        int position = sorted.insertfind(text ? text : "");
        UINT stored = static_cast<UINT>(row);
        if (position < 0 || m_order->insert(&stored, position) < 0) {
            m_order->reset(); // out of memory: stored order
            return;
        }
    }
}
