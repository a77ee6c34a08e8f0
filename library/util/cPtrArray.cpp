/*
 * Adds searching and swapping to the framework's pointer array, working on its m_items storage;
 * the pointer form of Exchange finds both indexes and ends in the index form.
 */
#include "util/cPtrArray.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(cPtrArray, CPtrArray)

int cPtrArray::IndexOf(const void* item) const {
    auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

bool cPtrArray::Exchange(int i, int j) {
    if (i == j || !IsValidIndex(i) || !IsValidIndex(j)) return false;
    std::swap(m_items[i], m_items[j]);
    return true;
}

bool cPtrArray::Exchange(const void* a, const void* b) { return Exchange(IndexOf(a), IndexOf(b)); }
