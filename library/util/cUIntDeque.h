// A double-ended queue of unsigned values over the framework CUIntArray.
// Taking from an empty queue gives 0.
#pragma once

#include "framework/CArray.h"

class VELMAR_API cUIntDeque : public CUIntArray {
    DECLARE_DYNAMIC(cUIntDeque)
public:
    void Push(UINT value);  // at the back
    UINT Pop();             // from the back
    void First(UINT value); // at the front
    UINT Dequeue();         // from the front
    bool IsEmpty() const { return m_items.empty(); }
};
