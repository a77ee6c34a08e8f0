// An array of untyped pointers that can find and swap its elements. It owns
// nothing: whoever stores the pointers releases what they point to.
#pragma once

#include "framework/CArray.h"

class VELMAR_API cPtrArray : public CPtrArray {
    DECLARE_DYNAMIC(cPtrArray)
public:
    int IndexOf(const void* item) const; // first occurrence, or -1
    // Swaps elements i and j; false when i equals j or either is out of range.
    bool Exchange(int i, int j);
    // Swaps the first occurrences of a and b; false when either is absent or
    // both are the same element.
    bool Exchange(const void* a, const void* b);
};
