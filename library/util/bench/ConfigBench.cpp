// Times loading a setup script of about 1 MB and looking up every key of it
// against one read of the stored file, and prints the ratio, which must stay
// at most 2 (the exit code says whether it does). Run with scripts/bench.sh
// (release build, no sanitizers).
#include "BestSeconds.h"
#include "util/sDataFile.h"
#include "util/wConfig.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

const char kKey[] = "kzt";
const int kSections = 2;
const int kKeysPerSection = 8000;
constexpr int kRounds = 5; // see BestSeconds

std::string SectionName(int section) {
    return std::string("SECTION").append(std::to_string(section));
}
std::string KeyName(int key) { return std::string("KEY").append(std::to_string(key)); }

// A value of words drawn from a small vocabulary, so that the script
// compresses about as well as real text does.
std::string Value(std::mt19937& generator) {
    static const char* const kWords[] = {"install", "the",   "folder", "program", "setup",
                                         "file",    "copy",  "user",   "product", "data",
                                         "version", "click", "next",   "finish",  "license"};
    std::string value;
    for (int word = 0; word < 8; ++word) {
        if (word > 0) value += ' ';
        value += kWords[generator() % std::size(kWords)];
        value += std::to_string(generator() % 100);
    }
    return value;
}

// Built piece by piece: GCC 12 misreads chains of + under -Wrestrict.
std::string ScriptText() {
    std::mt19937 generator(11);
    std::string text;
    for (int section = 0; section < kSections; ++section) {
        text.append("[").append(SectionName(section)).append("]\r\n");
        for (int key = 0; key < kKeysPerSection; ++key)
            text.append(KeyName(key)).append("=").append(Value(generator)).append("\r\n");
    }
    return text;
}

} // namespace

int main() {
    std::string text = ScriptText();
    const char* path = "config_bench.kzt";
    {
        sDataFileCompressed file(path, true, kKey);
        file << CString(text.c_str());
    }
    double read = BestSeconds(kRounds, [&] {
        sDataFileCompressed file(path, false, kKey);
        CString stored;
        file >> stored;
    });
    int found = 0;
    double load = BestSeconds(kRounds, [&] {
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
