// Integer helpers of the layout arithmetic, for the library's own sources.
// SIZE and RECT members are LONG, so the standard min and max would need a
// cast at every use.
#pragma once

#include "framework/Win32Types.h"

inline int Larger(int a, int b) { return a > b ? a : b; }
inline int Smaller(int a, int b) { return a < b ? a : b; }
inline int Largest(int a, int b, int c) { return Larger(Larger(a, b), c); }

// Adds one child to a run of children: side by side the widths add up with
// the gap between them and the run is as tall as its tallest child; stacked
// the heights add up and the run is as wide as its widest child.
inline void AppendToRun(SIZE& run, const SIZE& child, bool sideBySide, int gap) {
    if (sideBySide) {
        run.cx += (run.cx ? gap : 0) + child.cx;
        run.cy = Larger(run.cy, child.cy);
    } else {
        run.cy += (run.cy ? gap : 0) + child.cy;
        run.cx = Larger(run.cx, child.cx);
    }
}
