/*
 * Implements the shared array of fixed-size elements in one byte block. allocate and reserve fill
 * every new byte with 0xFF, and reserve grows the block through GrownSize, dropping all storage
 * when it cannot. insert, remove and setAt move bytes by the element size the subclass constructor
 * fixes. The three search forms all run through walk, which asks the virtual matches for each
 * element, so a subclass changes comparison without changing the walk.
 */
#include "tables/cArray.h"

#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(cArray, CObject)
IMPLEMENT_DYNAMIC(cByteArray, cArray)
IMPLEMENT_DYNAMIC(cWordArray, cArray)
IMPLEMENT_DYNAMIC(cUintArray, cArray)
IMPLEMENT_DYNAMIC(cPointArray, cArray)

namespace {
constexpr int kFirstBlock = 16;
constexpr BYTE kUnwritten = 0xFF;
// insert's stack copy is this large, which bounds every element size.
constexpr int kLargestElement = 8; // a POINT or a 64-bit pointer
} // namespace

cArray::cArray() : cArray(4) {}

cArray::cArray(int elementSize) : m_elementSize(elementSize) { allocate(kFirstBlock); }

cArray::~cArray() { std::free(m_block); }

void cArray::allocate(int size) {
    std::free(m_block);
    m_block = static_cast<BYTE*>(std::malloc(size));
    m_size = m_block ? size : 0;
    m_count = 0;
    if (m_block) std::memset(m_block, kUnwritten, size);
}

void cArray::reset() { allocate(kFirstBlock); }

// From 16 for 40 bytes: doubling gives 32 then 64, halving stops since 32 is not above 40, so 64.
// From 1024 for 40 the halving loop brings it down to 64.
int cArray::GrownSize(int current, int64_t needed, int floor) {
    int64_t size = current > 0 ? current : floor;
    while (size <= needed) size *= 2;
    while (size / 2 > needed) size /= 2;
    if (size < floor) size = floor;
    // 0 tells reserve to treat the growth as failed.
    return size > INT_MAX ? 0 : static_cast<int>(size);
}

bool cArray::reserve(int64_t bytes) {
    if (!m_block) return false;
    if (bytes <= m_size) return true;
    int size = GrownSize(m_size, bytes, kFirstBlock);
    // A size of 0 skips realloc and falls into the failure path.
    BYTE* grown = size ? static_cast<BYTE*>(std::realloc(m_block, size)) : nullptr;
    // The old block is freed too, so insert sees no storage and refuses until reset allocates
    // again.
    if (!grown) {
        std::free(m_block);
        m_block = nullptr;
        m_size = m_count = 0;
        return false;
    }
    // Only the added tail needs the 0xFF fill; the old bytes keep their elements.
    std::memset(grown + m_size, kUnwritten, size - m_size);
    m_block = grown;
    m_size = size;
    return true;
}

int cArray::add(const void* bytes) {
    int result = insert(bytes, m_count);
    // insert answers the new count, and appending at m_count makes the new element's index that
    // count minus one.
    return result < 0 ? -1 : result - 1;
}

int cArray::insert(const void* bytes, int index) {
    if (index < 0 || !m_block || !bytes) return -1;
    BYTE copy[kLargestElement]; // the element may lie in the block that moves
    std::memcpy(copy, bytes, m_elementSize);
    // Count 2, insert at 5: count becomes 6 and elements 2 to 4 keep their 0xFF bytes; inside the
    // elements the count grows by one.
    int64_t newCount = index >= m_count ? int64_t(index) + 1 : int64_t(m_count) + 1;
    if (newCount > INT_MAX || !reserve(newCount * m_elementSize)) return -1;
    if (index < m_count)
        std::memmove(element(index + 1), element(index),
                     static_cast<size_t>(m_count - index) * m_elementSize);
    std::memcpy(element(index), copy, m_elementSize);
    m_count = static_cast<int>(newCount);
    return m_count;
}

void cArray::remove(int index) {
    if (index < 0 || index >= m_count) return;
    std::memmove(element(index), element(index + 1),
                 static_cast<size_t>(m_count - index - 1) * m_elementSize);
    --m_count;
    // The vacated last slot is refilled so an insert past the end later reads it as unwritten.
    std::memset(element(m_count), kUnwritten, m_elementSize);
}

int cArray::setAt(const void* bytes, int index) {
    if (!bytes) return -1;
    // Any out-of-range index goes to insert, which refuses a negative one with -1.
    if (index < 0 || index >= m_count) return insert(bytes, index);
    std::memcpy(element(index), bytes, m_elementSize);
    return m_count;
}

void* cArray::getAt(int index) const {
    return index >= 0 && index < m_count ? element(index) : nullptr;
}

// The base compares whole elements and ignores how, n and end.
bool cArray::matches(int index, const void* key, Match, int, char) const {
    return std::memcmp(element(index), key, m_elementSize) == 0;
}

int cArray::walk(const void* key, Match how, int n, char end, int start,
                 const cUintArray* order) const {
    if (!key) return -1;
    // A negative start begins at 0.
    for (int position = start < 0 ? 0 : start; position < m_count; ++position) {
        int index = position;
        if (order && position < order->count()) {
            UINT listed = order->value(position);
            // An order entry beyond the elements falls back to the position itself; the answer is
            // always the position.
            if (listed < static_cast<UINT>(m_count)) index = static_cast<int>(listed);
        }
        if (matches(index, key, how, n, end)) return position;
    }
    return -1;
}

int cArray::find(const void* key) const { return search(key, 0); }

int cArray::search(const void* key, int start) const {
    return walk(key, Match::Whole, 0, 0, start, nullptr);
}

int cArray::search(const void* key, int n, int start, const cUintArray* order) const {
    return walk(key, Match::Prefix, n, 0, start, order);
}

int cArray::search(const void* key, int n, char end, int start, const cUintArray* order) const {
    return walk(key, Match::WordPrefix, n, end, start, order);
}

// Only cUintArray gives sub an effect.
void cArray::sub(UINT, UINT) {}

cByteArray::cByteArray() : cArray(1) {}

cWordArray::cWordArray() : cArray(2) {}

cUintArray::cUintArray() : cArray(4) {}

void cUintArray::sub(UINT value, UINT amount) {
    for (int i = 0; i < count(); ++i) {
        UINT stored;
        std::memcpy(&stored, element(i), sizeof stored);
        // Only values strictly above value shrink: {2, 5, 9} with sub(4, 1) becomes {2, 4, 8}.
        if (stored > value) {
            stored -= amount;
            std::memcpy(element(i), &stored, sizeof stored);
        }
    }
}

UINT cUintArray::value(int index) const {
    // The default equals an unwritten element, so out of range and never written read alike.
    UINT stored = 0xFFFFFFFF;
    if (const void* bytes = getAt(index)) std::memcpy(&stored, bytes, sizeof stored);
    return stored;
}

cPointArray::cPointArray() : cArray(8) {}
