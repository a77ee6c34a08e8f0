// Deterministic data for the buffer tests, the benchmark and the fuzz seeds:
// pseudo-random bytes and lines of words from a fixed vocabulary. The same
// seed gives the same bytes in every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corpus {

// xorshift32: small, fast and identical everywhere.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed ? seed : 1) {}
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    uint32_t Below(uint32_t limit) { return Next() % limit; }

private:
    uint32_t m_state;
};

inline std::string RandomBytes(size_t size, uint32_t seed) {
    Random random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.Next() >> 24);
    return bytes;
}

// Lines of 4 to 15 words drawn from `vocabulary` made-up lower-case words.
inline std::string Text(size_t size, uint32_t seed, int vocabulary = 3000) {
    Random random(seed);
    std::vector<std::string> words(static_cast<size_t>(vocabulary));
    for (std::string& word : words) {
        size_t length = 2 + random.Below(9);
        for (size_t i = 0; i < length; ++i) word += static_cast<char>('a' + random.Below(26));
    }
    std::string text;
    text.reserve(size + 200);
    while (text.size() < size) {
        int count = 4 + static_cast<int>(random.Below(12));
        for (int i = 0; i < count; ++i) {
            if (i) text += ' ';
            text += words[random.Below(static_cast<uint32_t>(vocabulary))];
        }
        text += "\r\n";
    }
    text.resize(size);
    return text;
}

} // namespace corpus
