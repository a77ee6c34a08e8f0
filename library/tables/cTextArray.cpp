/*
 * Stores every text in one growable zeroed pool, and keeps only its int offset as each 4-byte
 * element of the base array; getAt turns an offset back into a pointer. insert stores first and
 * then adds the offset; remove compacts the pool and lowers the offsets behind it; setAt is remove
 * followed by insert. find and upperBound are binary searches by collation, and insertfind uses
 * upperBound to keep the texts sorted. A failed pool growth frees the pool and empties the array.
 */
#include "tables/cTextArray.h"

#include "util/Collation.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(cTextArray, cArray)

namespace {
constexpr int kFirstPool = 256;
constexpr int kNoText = -1;
} // namespace

cTextArray::cTextArray() : cArray(4) { allocatePool(); }

cTextArray::~cTextArray() { std::free(m_pool); }

// On calloc failure the pool is null and its size 0, so store refuses every text until the next
// reset.
void cTextArray::allocatePool() {
    std::free(m_pool);
    m_pool = static_cast<char*>(std::calloc(kFirstPool, 1));
    m_poolSize = m_pool ? kFirstPool : 0;
    m_used = 0;
}

// Elements are cleared before the pool is replaced, so no offset outlives its pool.
void cTextArray::reset() {
    cArray::reset();
    allocatePool();
}

// An offset outside [0, m_used) counts as no text, so no element points past the live bytes.
int cTextArray::offsetAt(int index) const {
    const void* bytes = cArray::getAt(index);
    if (!bytes) return kNoText;
    int offset;
    std::memcpy(&offset, bytes, sizeof offset);
    return offset >= 0 && offset < m_used ? offset : kNoText;
}

const char* cTextArray::textAt(int index) const {
    int offset = offsetAt(index);
    return offset == kNoText ? nullptr : m_pool + offset;
}

void* cTextArray::getAt(int index) const { return const_cast<char*>(textAt(index)); }

// The length counts the terminating zero, and 64-bit sums keep m_used + length from overflowing
// int. Example: m_used 10 and "abc" give length 4; the text lands at offset 10 and m_used becomes
// 14.
int cTextArray::store(const char* text) {
    if (!m_pool) return kNoText;
    int64_t length = static_cast<int64_t>(std::strlen(text)) + 1;
    int64_t needed = m_used + length;
    if (needed > m_poolSize) {
        int size = GrownSize(m_poolSize, needed, kFirstPool);
        if (size == 0) return kNoText; // past 2 GB: the text is refused, the pool stays
        char* grown = static_cast<char*>(std::realloc(m_pool, size));
        if (!grown) {
            std::free(m_pool);
            m_pool = nullptr;
            m_poolSize = m_used = 0;
            cArray::reset(); // the offsets are void without their pool
            return kNoText;
        }
        // Zeroing the grown tail keeps every unused pool byte zero.
        std::memset(grown + m_poolSize, 0, size - m_poolSize);
        m_pool = grown;
        m_poolSize = size;
    }
    int offset = m_used;
    std::memcpy(m_pool + offset, text, static_cast<size_t>(length));
    m_used = static_cast<int>(needed);
    return offset;
}

// A null text stores the no-text offset and leaves the pool alone. A negative index is refused
// before anything is stored.
int cTextArray::insert(const void* text, int index) {
    if (index < 0) return -1;
    int offset = kNoText;
    if (text) {
        offset = store(static_cast<const char*>(text));
        if (offset == kNoText) return -1;
    }
    int result = cArray::insert(&offset, index);
    // Store always appends, so moving m_used back to offset undoes exactly this text.
    if (result < 0 && offset != kNoText) m_used = offset; // take the text back
    return result;
}

// Reads the offset before the element goes, then closes the gap. Example: pool "ab\0cd\0" with
// "ab" removed (length 3) moves "cd" from 3 to 0 and lowers its offset by 3. The freed tail is
// zeroed.
void cTextArray::remove(int index) {
    if (index < 0 || index >= count()) return;
    int offset = offsetAt(index);
    cArray::remove(index);
    if (offset == kNoText) return;
    int length = static_cast<int>(std::strlen(m_pool + offset)) + 1;
    std::memmove(m_pool + offset, m_pool + offset + length, m_used - offset - length);
    m_used -= length;
    std::memset(m_pool + m_used, 0, length);
    for (int i = 0; i < count(); ++i) {
        int other;
        std::memcpy(&other, element(i), sizeof other);
        if (other > offset) {
            other -= length;
            std::memcpy(element(i), &other, sizeof other);
        }
    }
}

// remove ignores an index out of range, so such an index just goes to insert.
int cTextArray::setAt(const void* text, int index) {
    if (index < 0) return -1;
    remove(index);
    return insert(text, index);
}

// Lower bound over texts in collation order: the first index whose text is not below key.
int cTextArray::find(const void* key) const {
    const char* text = static_cast<const char*>(key);
    int low = 0, high = count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (CollateCompare(textAt(middle), text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Uses <= so equal texts are passed; for "a","b","b","c" and key "b", find gives 1 and upperBound
// gives 3.
int cTextArray::upperBound(const char* key) const {
    int low = 0, high = count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (CollateCompare(textAt(middle), key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A null key is stored as an empty text; -1 when the insert is refused.
int cTextArray::insertfind(const char* key) {
    int index = upperBound(key ? key : "");
    return insert(key ? key : "", index) < 0 ? -1 : index;
}

// An element without text never matches. Whole compares fully, Prefix uses n characters, and
// WordPrefix also takes end.
bool cTextArray::matches(int index, const void* key, Match how, int n, char end) const {
    const char* stored = textAt(index);
    if (!stored) return false;
    const char* text = static_cast<const char*>(key);
    switch (how) {
    case Match::Whole:
        return CollateCompare(stored, text) == 0;
    case Match::Prefix:
        return CollatePrefix(stored, text, n);
    case Match::WordPrefix:
        return CollateWordPrefix(stored, text, n, end);
    }
    return false;
}
