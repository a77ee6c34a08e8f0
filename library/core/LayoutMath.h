// Integer helpers of the layout arithmetic, for the library's own sources.
// SIZE and RECT members are LONG, so the standard min and max would need a
// cast at every use.
#pragma once

inline int Larger(int a, int b) { return a > b ? a : b; }
inline int Smaller(int a, int b) { return a < b ? a : b; }
inline int Largest(int a, int b, int c) { return Larger(Larger(a, b), c); }
