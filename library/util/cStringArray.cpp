/*
 * Implements cStringArray's splitting, search, joining, line loading and sorting, and keeps
 * cStringArrayTagged's tag array parallel to its strings. A sort builds a PivotOrder (TextOrder or
 * TagOrder) that copies the pivot and compares elements with that copy, while QuickSort moves
 * elements only through the virtual Exchange, so the tagged override swaps tags along with
 * strings. Most tagged operations run the base string operation first, then either zero every tag
 * (ResetTags) or size the tags to the string count (MatchTagCount).
 */
#include "util/cStringArray.h"

#include "framework/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

IMPLEMENT_DYNAMIC(cStringArray, CStringArray)
IMPLEMENT_DYNAMIC(cStringArrayTagged, cStringArray)

namespace {

bool IsSeparator(const char* separators, char ch) {
    // The ch != 0 test is needed because strchr finds the terminator when asked for 0. Null
    // separators make no character a separator.
    return ch != 0 && separators && std::strchr(separators, ch);
}

// Length of the line break at text (0 when none): CR LF and LF CR count once.
int LineBreakLength(const char* text) {
    if (*text != '\r' && *text != '\n') return 0;
    // "\r\n" and "\n\r" give 2, but "\n\n" gives 1, so two equal breaks stay two line ends.
    bool pair = (text[1] == '\r' || text[1] == '\n') && text[1] != text[0];
    return pair ? 2 : 1;
}

std::string ReadRest(CFile& file) {
    std::string content;
    char chunk[4096];
    while (UINT got = file.Read(chunk, sizeof chunk)) content.append(chunk, got);
    return content;
}

} // namespace

// cStringArray

class cStringArray::TextOrder : public PivotOrder {
public:
    TextOrder(const cStringArray& array, Comparison compare) : m_array(array), m_compare(compare) {}
    void TakePivot(int index) override { m_pivot = m_array.GetAt(index); }
    int CompareWithPivot(int index) const override {
        return m_compare(m_array.m_items[index], m_pivot);
    }

private:
    const cStringArray& m_array;
    Comparison m_compare;
    CString m_pivot; // a copy: exchanges move the element it came from
};

cStringArray::cStringArray(const char* text, const char* separators, bool keepEmpty) {
    SplitString(text, separators, keepEmpty);
}

// Example: "a,,b," with "," gives "a","b", or "a","","b" with keepEmpty. The trailing comma adds
// nothing because the last piece is added only when non-empty.
int cStringArray::SplitString(const char* text, const char* separators, bool keepEmpty) {
    RemoveAll();
    if (!text) return 0;
    const char* piece = text;
    for (const char* at = text; *at; ++at) {
        if (!IsSeparator(separators, *at)) continue;
        if (at > piece || keepEmpty) m_items.emplace_back(piece, static_cast<int>(at - piece));
        piece = at + 1;
    }
    if (*piece) m_items.emplace_back(piece);
    return GetSize();
}

int cStringArray::Find(const char* text, bool caseSensitive) const {
    // A null text then matches only empty strings.
    if (!text) text = "";
    for (int i = 0; i < GetSize(); ++i) {
        const char* item = m_items[i];
        if (caseSensitive ? std::strcmp(item, text) == 0 : EqualsIgnoringAsciiCase(item, text))
            return i;
    }
    return -1;
}

int cStringArray::AddIfNoMatch(const char* text, bool caseSensitive) {
    int index = Find(text, caseSensitive);
    // Appends through the plain string Add, so a derived array must bring its own data in line
    // afterwards.
    return index >= 0 ? index : Add(text);
}

CString cStringArray::AsString(const char* separator) const {
    CString joined;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0) joined += separator;
        joined += m_items[i];
    }
    return joined;
}

void cStringArray::RemoveEmptyStrings() {
    std::erase_if(m_items, [](const CString& item) { return item.IsEmpty(); });
    FreeExtra();
}

void cStringArray::GrowTo(int count) {
    if (count > GetSize()) SetSize(count);
}

void cStringArray::Exchange(int i, int j) {
    if (i != j && IsValidIndex(i) && IsValidIndex(j)) std::swap(m_items[i], m_items[j]);
}

void cStringArray::SortItems(Comparison compare) {
    if (!compare) return;
    TextOrder order(*this, compare);
    SortAll(order);
}

void cStringArray::SortAll(PivotOrder& order) {
    if (GetSize() >= 2) QuickSort(order, 0, GetUpperBound());
}

// Every move goes through the virtual Exchange. The bounds checks in the scans
// and the progress check only matter for a comparison that contradicts
// itself: the range then stays unsorted instead of being overrun.
void cStringArray::QuickSort(PivotOrder& order, int lo, int hi) {
    while (lo < hi) {
        // The middle index is the pivot. TakePivot copies it because exchanges move the element it
        // came from.
        order.TakePivot(lo + (hi - lo) / 2);
        int i = lo;
        int j = hi;
        // Example: [3,1,2] with pivot 1: i stops at 0, j stops at 1, and the exchange gives
        // [1,3,2] with i=1, j=0. The part 0..0 is done, and the loop goes on with 1..2.
        while (i <= j) {
            while (i <= hi && order.CompareWithPivot(i) < 0) ++i;
            while (j >= lo && order.CompareWithPivot(j) > 0) --j;
            if (i <= j) Exchange(i++, j--);
        }
        if (j >= hi || i <= lo) return;
        // The parts are independent: recursing into the smaller one and
        // looping on the larger keeps the stack shallow on any input.
        if (j - lo < hi - i) {
            QuickSort(order, lo, j);
            lo = i;
        } else {
            QuickSort(order, i, hi);
            hi = j;
        }
    }
}

bool cStringArray::LoadFromFile(CFile& file) {
    RemoveAll();
    std::string content = ReadRest(file);
    const char* line = content.c_str(); // c_str stops the text at the first NUL
    while (*line) {
        // Example: "a\r\n\nb" gives "a", "" and "b". A break at the very end adds no empty line,
        // because the loop stops at the NUL.
        size_t length = std::strcspn(line, "\r\n");
        m_items.emplace_back(line, static_cast<int>(length));
        line += length;
        line += LineBreakLength(line);
    }
    // An empty file, or one that starts with a NUL, gives false.
    return GetSize() > 0;
}

bool cStringArray::LoadFromFile(const char* fileName) {
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyNone)) {
        RemoveAll();
        return false;
    }
    // Its result is ignored: an opened but empty file still returns true.
    LoadFromFile(file);
    return true;
}

// cStringArrayTagged

class cStringArrayTagged::TagOrder : public PivotOrder {
public:
    TagOrder(const cStringArrayTagged& array, TagComparison compare)
        : m_array(array), m_compare(compare) {}
    void TakePivot(int index) override {
        m_pivot = m_array.GetAt(index);
        m_pivotTag = m_array.GetTagAt(index);
    }
    int CompareWithPivot(int index) const override {
        return m_compare(m_array.m_items[index], m_array.GetTagAt(index), m_pivot, m_pivotTag);
    }

private:
    const cStringArrayTagged& m_array;
    TagComparison m_compare;
    CString m_pivot; // copies: exchanges move the element they came from
    UINT m_pivotTag = 0;
};

// The base copy knows nothing of tags, so the tags are sized to the string count and all zeroed.
cStringArrayTagged::cStringArrayTagged(const cStringArrayTagged& other) : cStringArray(other) {
    ResetTags();
}

cStringArrayTagged& cStringArrayTagged::operator=(const cStringArrayTagged& other) {
    // Goes through the cStringArray form, so the strings are copied and the tags are zeroed rather
    // than copied.
    return *this = static_cast<const cStringArray&>(other);
}

cStringArrayTagged& cStringArrayTagged::operator=(const cStringArray& other) {
    // Without this test, self-assignment would zero the array's own tags.
    if (&other == this) return *this;
    cStringArray::operator=(other);
    ResetTags();
    return *this;
}

int cStringArrayTagged::Add(const CString& text, UINT tag) {
    m_tags.Add(tag);
    return CStringArray::Add(text);
}

int cStringArrayTagged::InsertAt(int index, const CString& text, UINT tag) {
    // Example with 3 strings: -1 and 7 both give 3, and -5 gives 0.
    index = (index == -1) ? GetSize() : std::clamp(index, 0, GetSize());
    CStringArray::InsertAt(index, text);
    m_tags.InsertAt(index, tag);
    return index;
}

void cStringArrayTagged::RemoveAt(int index) {
    // Ignoring a bad index keeps both arrays the same length.
    if (!IsValidIndex(index)) return;
    CStringArray::RemoveAt(index);
    m_tags.RemoveAt(index);
}

void cStringArrayTagged::RemoveAll() {
    CStringArray::RemoveAll();
    m_tags.RemoveAll();
}

void cStringArrayTagged::SetSize(int count) {
    CStringArray::SetSize(count);
    MatchTagCount();
}

UINT& cStringArrayTagged::TagAt(int index) { return m_tags.ElementAt(index); }

UINT cStringArrayTagged::GetTagAt(int index) const { return m_tags.GetAt(index); }

void cStringArrayTagged::SetTagAt(int index, UINT tag) { m_tags.SetAt(index, tag); }

int cStringArrayTagged::SplitString(const char* text, const char* separators, bool keepEmpty) {
    cStringArray::SplitString(text, separators, keepEmpty);
    // The base split empties only the strings, so the old tags must be dropped here.
    ResetTags();
    return GetSize();
}

int cStringArrayTagged::AddIfNoMatch(const char* text, bool caseSensitive) {
    int index = cStringArray::AddIfNoMatch(text, caseSensitive);
    MatchTagCount();
    return index;
}

void cStringArrayTagged::RemoveEmptyStrings() {
    // Walks backwards so that a removal does not shift indexes still to be visited. The tagged
    // RemoveAt removes each tag with its string.
    for (int i = GetUpperBound(); i >= 0; --i)
        if (m_items[i].IsEmpty()) RemoveAt(i);
    FreeExtra();
    m_tags.FreeExtra();
}

void cStringArrayTagged::GrowTo(int count) {
    cStringArray::GrowTo(count);
    MatchTagCount();
}

bool cStringArrayTagged::LoadFromFile(CFile& file) {
    bool loaded = cStringArray::LoadFromFile(file);
    ResetTags();
    return loaded;
}

bool cStringArrayTagged::LoadFromFile(const char* fileName) {
    // Tags are reset even when the file fails to open and the strings are emptied.
    bool opened = cStringArray::LoadFromFile(fileName);
    ResetTags();
    return opened;
}

void cStringArrayTagged::Exchange(int i, int j) {
    // The same test as the base, so tags are never swapped when the strings are not.
    if (i == j || !IsValidIndex(i) || !IsValidIndex(j)) return;
    cStringArray::Exchange(i, j);
    std::swap(m_tags.ElementAt(i), m_tags.ElementAt(j));
}

void cStringArrayTagged::SortItemsWithTag(TagComparison compare) {
    if (!compare) return;
    TagOrder order(*this, compare);
    SortAll(order);
}

void cStringArrayTagged::ResetTags() {
    m_tags.RemoveAll();
    MatchTagCount();
}

// Grows or shrinks the tags to the string count. Tags below that count keep their values.
void cStringArrayTagged::MatchTagCount() { m_tags.SetSize(GetSize()); }
