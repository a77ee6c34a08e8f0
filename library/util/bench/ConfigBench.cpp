// Times loading a setup script of about 1 MB and looking up every key of it
// against one read of the stored file, and prints the ratio, which must stay
// at most 2 (the exit code says whether it does). Run with scripts/bench.sh
// (release build, no sanitizers).
#include "util/sDataFile.h"
#include "util/wConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kKey[] = "kzt";
const int kSections = 20;
const int kKeysPerSection = 800;
constexpr int kRounds = 5; // the best round counts: the machine is shared

std::string SectionName(int section) { return "SECTION" + std::to_string(section); }
std::string KeyName(int key) { return "KEY" + std::to_string(key); }

std::string ScriptText() {
    std::string text;
    for (int section = 0; section < kSections; ++section) {
        text += "[" + SectionName(section) + "]\r\n";
        for (int key = 0; key < kKeysPerSection; ++key)
            text += KeyName(key) + "=the value of key " + std::to_string(key) + " in section " +
                    std::to_string(section) + "\r\n";
    }
    return text;
}

template <typename Work> double BestSeconds(Work work) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

} // namespace

int main() {
    std::string text = ScriptText();
    const char* path = "config_bench.kzt";
    {
        sDataFileCompressed file(path, true, kKey);
        file << CString(text.c_str());
    }
    double read = BestSeconds([&] {
        sDataFileCompressed file(path, false, kKey);
        CString stored;
        file >> stored;
    });
    int found = 0;
    double load = BestSeconds([&] {
        wConfig config;
        config.Load(path, kKey);
        found = 0;
        for (int section = 0; section < kSections; ++section)
            for (int key = 0; key < kKeysPerSection; ++key)
                found += !config.GetValue(SectionName(section).c_str(), KeyName(key).c_str(), "")
                              .IsEmpty();
    });
    std::remove(path);
    double ratio = load / read;
    std::printf("script of %zu bytes, %d keys: read %.1f ms, load and look up all %.1f ms, "
                "ratio %.2f (at most 2)\n",
                text.size(), kSections * kKeysPerSection, read * 1e3, load * 1e3, ratio);
    return found == kSections * kKeysPerSection && ratio <= 2.0 ? 0 : 1;
}
