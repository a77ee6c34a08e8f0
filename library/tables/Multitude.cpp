/*
 * Keeps a row set as bits in one malloc'd byte block that set and add build and reset frees.
 * setbit and isSet address bit row % 8 of byte row / 8. first and next walk the set rows through
 * m_position. realrow caches its last answer so rising ordinals resume there, and every change to
 * the bytes calls forgetRealrow so a stale row is never reused.
 */
#include "tables/Multitude.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(Multitude, CObject)

Multitude::Multitude(const BYTE* bytes, int length) { set(bytes, length); }

Multitude::~Multitude() { std::free(m_bytes); }

void Multitude::forgetRealrow() { m_lastOrdinal = m_lastRow = -1; }

void Multitude::reset() {
    std::free(m_bytes);
    m_bytes = nullptr;
    m_length = 0;
    m_position = 0;
    forgetRealrow();
}

void Multitude::set(const BYTE* bytes, int length) {
    reset();
    add(bytes, length);
}

void Multitude::set(int rowCount) {
    reset();
    if (rowCount < 0) return;
    // Always one byte more than the full bytes: 100 rows give 13 bytes (rows 0 to 103), 16 rows
    // give 3.
    int length = rowCount / 8 + 1;
    m_bytes = static_cast<BYTE*>(std::calloc(length, 1));
    if (m_bytes) m_length = length;
}

void Multitude::add(const BYTE* bytes, int length) {
    if (!bytes || length < 1) return;
    // Caps the bytes so that 8 * byte index still fits an int; both this and a failed realloc
    // empty the whole set.
    if (length > INT_MAX / 8 - m_length) return reset(); // rows would pass the int range
    BYTE* grown = static_cast<BYTE*>(std::realloc(m_bytes, m_length + length));
    if (!grown) return reset();
    std::memcpy(grown + m_length, bytes, length);
    m_bytes = grown;
    m_length += length;
    forgetRealrow();
}

void Multitude::setbit(int row) {
    if (row < 0 || row / 8 >= m_length) return;
    m_bytes[row / 8] |= static_cast<BYTE>(1u << (row % 8));
    forgetRealrow();
}

bool Multitude::isSet(int row) const {
    return row >= 0 && row / 8 < m_length && (m_bytes[row / 8] >> (row % 8) & 1);
}

int Multitude::getCount() const {
    int total = 0;
    // Counts the set bits byte by byte.
    for (int i = 0; i < m_length; ++i) total += std::popcount(static_cast<unsigned>(m_bytes[i]));
    return total;
}

int Multitude::nextFrom(int row) const {
    for (int j = row / 8; j < m_length; ++j) {
        unsigned bits = m_bytes[j];
        // Clears the bits below row in its first byte: row 10 masks byte 1 with ~0 << 2, dropping
        // rows 8 and 9.
        if (j == row / 8) bits &= ~0u << (row % 8);
        // The lowest remaining bit k gives row 8 * j + k.
        if (bits) return 8 * j + std::countr_zero(bits);
    }
    return -1;
}

int Multitude::first() {
    m_position = 0;
    return next();
}

int Multitude::next() {
    // -1 marks the end, so next keeps answering -1 until first restarts it.
    int row = m_position < 0 ? -1 : nextFrom(m_position);
    m_position = row < 0 ? -1 : row + 1;
    return row;
}

int Multitude::realrow(int n) {
    if (n < 0) return -1;
    int ordinal = 0, row = nextFrom(0);
    // The cache helps only for an ordinal at or past the last one found; a smaller n scans from
    // the start. After realrow(3), realrow(5) steps just two set bits on from the cached row.
    if (m_lastOrdinal >= 0 && n >= m_lastOrdinal) {
        ordinal = m_lastOrdinal;
        row = m_lastRow;
    }
    for (; row >= 0 && ordinal < n; ++ordinal) row = nextFrom(row + 1);
    // A miss leaves the cache as it was.
    if (row < 0) return -1;
    m_lastOrdinal = n;
    m_lastRow = row;
    return row;
}
