// Ordered, growable arrays. CArray holds the logic once; CStringArray,
// CPtrArray and CUIntArray are the element types the system uses.
// An index outside 0 .. GetSize()-1 never touches memory outside the array:
// reads give a default value, writes are ignored, and ElementAt hands out a
// scratch element that is reset at each such call.
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <vector>

template <class TYPE> class CArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }

    // Grows with default elements or cuts from the end; a negative size empties.
    void SetSize(int newSize) { m_items.resize(newSize > 0 ? newSize : 0); }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

    TYPE GetAt(int index) const { return IsValidIndex(index) ? m_items[index] : TYPE(); }
    void SetAt(int index, const TYPE& value) {
        if (IsValidIndex(index)) m_items[index] = value;
    }
    TYPE& ElementAt(int index) {
        if (IsValidIndex(index)) return m_items[index];
        static TYPE scratch;
        scratch = TYPE();
        return scratch;
    }
    TYPE& operator[](int index) { return ElementAt(index); }
    TYPE operator[](int index) const { return GetAt(index); }

    // Returns the new element's index.
    int Add(const TYPE& value) {
        m_items.push_back(value);
        return GetUpperBound();
    }
    // Inserts count copies before index; an index past the end appends, a
    // negative one or a count below 1 does nothing.
    void InsertAt(int index, const TYPE& value, int count = 1) {
        if (index < 0 || count < 1) return;
        if (index > GetSize()) index = GetSize();
        m_items.insert(m_items.begin() + index, count, value);
    }
    // Removes up to count elements from index; out of range does nothing.
    void RemoveAt(int index, int count = 1) {
        if (!IsValidIndex(index) || count < 1) return;
        int end = (count > GetSize() - index) ? GetSize() : index + count;
        m_items.erase(m_items.begin() + index, m_items.begin() + end);
    }

protected:
    std::vector<TYPE> m_items; // the elements in order
};

class VELMAR_API CStringArray : public CArray<CString> {
    DECLARE_DYNAMIC(CStringArray)
};

class VELMAR_API CPtrArray : public CArray<void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class VELMAR_API CUIntArray : public CArray<UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
