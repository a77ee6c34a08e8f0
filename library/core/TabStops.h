// Tab navigation shared by the dialogs and the parentless panels that move
// the focus themselves.
#pragma once

#include "framework/Win32Types.h"
#include "util/cPtrArray.h"

// The window after current in the list of tab stops (before it when
// backwards), wrapping at either end; from outside the list the first (the
// last when backwards). Null when the list is empty.
inline HWND NextTabStop(const cPtrArray& stops, HWND current, bool backwards) {
    int count = stops.GetSize();
    if (count == 0) return nullptr;
    int index = stops.IndexOf(current);
    int next = 0;
    if (index < 0)
        next = backwards ? count - 1 : 0;
    else
        next = (index + (backwards ? count - 1 : 1)) % count;
    return static_cast<HWND>(stops.GetAt(next));
}
