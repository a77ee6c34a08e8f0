/*
 * Implements the queue's four ends on the array: Push and Pop work at the upper bound, First and
 * Dequeue at index 0.
 */
#include "util/cUIntDeque.h"

IMPLEMENT_DYNAMIC(cUIntDeque, CUIntArray)

void cUIntDeque::Push(UINT value) { Add(value); }

UINT cUIntDeque::Pop() {
    UINT value = GetAt(GetUpperBound());
    RemoveAt(GetUpperBound());
    return value;
}

void cUIntDeque::First(UINT value) { InsertAt(0, value); }

UINT cUIntDeque::Dequeue() {
    UINT value = GetAt(0);
    RemoveAt(0);
    return value;
}
