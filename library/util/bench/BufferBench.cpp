// Times cBuffer::Compress both ways on a 20 MiB text corpus and a 20 MiB
// incompressible block and prints speed, ratio and peak extra memory.
// Run with scripts/bench.sh (release build, no sanitizers).
#include "util/cBuffer.h"

#include "Corpus.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Heap bytes in use and their peak, counted by the replaced global operators.
size_t g_live = 0;
// Measure resets this to g_live at the start of each run, so it holds the high point of that run
// alone.
size_t g_peak = 0;

constexpr size_t kCorpusSize = 20u << 20;
constexpr int kRounds = 3; // the best round counts: the machine is shared

struct Figures {
    double seconds = 1e30;
    size_t peakExtra = 0;
};

// Folds one run into figures. seconds keeps the fastest run across rounds. peakExtra keeps the
// largest heap growth above what was live when the run began: 5 MB live before and a 12 MB peak
// gives 7 MB.
template <typename Work> void Measure(Figures& figures, Work work) {
    size_t before = g_live;
    // Without this reset, an earlier, higher peak would be charged to this run.
    g_peak = g_live;
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    figures.seconds = std::min(figures.seconds, elapsed.count());
    figures.peakExtra = std::max(figures.peakExtra, g_peak - before);
}

std::string Contents(const cBuffer& buffer) {
    char* block = buffer.getBuffer();
    std::string bytes(block, static_cast<size_t>(buffer.GetSize()));
    std::free(block);
    return bytes;
}

double MegabytesPerSecond(size_t bytes, double seconds) { return bytes / seconds / 1e6; }

bool Run(const char* name, const std::string& input) {
    Figures pack, expand;
    int packedSize = 0;
    WORD packedSum = 0;
    // Each round fills a fresh buffer, because Compress replaces the buffer's contents in place.
    for (int round = 0; round < kRounds; ++round) {
        cBuffer buffer;
        buffer.Add(input.data(), static_cast<int>(input.size()));
        Measure(pack, [&] { buffer.Compress(true); });
        // These are read between the two timed calls, while the buffer still holds the packed
        // form; the last round's values are the ones printed.
        packedSize = buffer.GetSize();
        packedSum = buffer.getSum();
        bool expanded = false;
        Measure(expand, [&] { expanded = buffer.Compress(false); });
        // Comparing bytes catches an expansion that reports success but yields other data.
        // Contents allocates outside Measure, so it does not count toward the peaks.
        if (!expanded || Contents(buffer) != input) {
            std::printf("%s: expansion does not restore the input\n", name);
            return false;
        }
    }
    // Both speeds divide the unpacked size by the time; ratio is packed over input, so 20 MiB
    // packed to 5 MiB prints 0.250.
    std::printf("%-14s pack %6.2f MB/s  expand %6.2f MB/s  ratio %5.3f  packed sum %04X\n", name,
                MegabytesPerSecond(input.size(), pack.seconds),
                MegabytesPerSecond(input.size(), expand.seconds),
                static_cast<double>(packedSize) / input.size(), packedSum);
    std::printf("%-14s peak extra memory: pack %zu KB, expand %zu KB (packed size %d KB)\n", "",
                pack.peakExtra / 1024, expand.peakExtra / 1024, packedSize / 1024);
    return true;
}

} // namespace

void* operator new(size_t size) {
    // Each block stores its size just before the returned pointer, so delete can subtract it from
    // g_live.
    size_t* block = static_cast<size_t*>(std::malloc(size + sizeof(size_t)));
    if (!block) throw std::bad_alloc();
    *block = size;
    g_live += size;
    g_peak = std::max(g_peak, g_live);
    return block + 1;
}

void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    size_t* block = static_cast<size_t*>(pointer) - 1;
    g_live -= *block;
    std::free(block);
}

// Sized delete goes through the same path, so every release updates the count.
void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

int main() {
    std::printf("cBuffer::Compress, %zu MiB inputs, best of %d rounds (MB = 10^6 bytes)\n",
                kCorpusSize >> 20, kRounds);
    bool ok = Run("text", corpus::Text(kCorpusSize, 2024));
    // Run comes first in the &&, so the second input is measured even when the first one failed.
    ok = Run("incompressible", corpus::RandomBytes(kCorpusSize, 2024)) && ok;
    return ok ? 0 : 1;
}
