// The benchmarks' timer: the machine is shared, so the fastest of several
// rounds is the figure that counts.
#pragma once

#include <algorithm>
#include <chrono>

template <typename Work> double BestSeconds(int rounds, Work work) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}
