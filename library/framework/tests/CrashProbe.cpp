// Crashes on purpose inside a sort of Velmar.dll, so that a backtrace under
// Wine shows whether the stripped program and library still find their
// function names through their debug files (scripts/check-backtrace.sh).
#include "util/cStringArray.h"

namespace {

volatile int* g_nowhere = nullptr;

// Writes through a null pointer from inside the library's quicksort.
int CrashingComparison(const char* a, const char* b) {
    *g_nowhere = a[0] - b[0];
    return 0;
}

} // namespace

int main() {
    cStringArray words("pear apple fig", " ", false);
    words.SortItems(CrashingComparison);
    return 0;
}
