// Tab stops: the style bit that makes a window one, and the navigation shared
// by the dialogs and the parentless panels that move the focus themselves.
#pragma once

#include "framework/Win32Types.h"
#include "util/cPtrArray.h"

// Adds WS_TABSTOP to the window's style, or takes it away.
inline void SetWindowTabStop(HWND window, bool on) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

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
