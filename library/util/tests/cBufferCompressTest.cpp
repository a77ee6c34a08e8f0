/*
 * Checks cBuffer::Compress in both directions: every sample must pack and expand back to itself,
 * and its packed bytes must equal ReferencePack bit for bit. Further tests pin the result for one
 * byte and require real shrinkage on redundant data. They also cover the edge cases of expansion:
 * empty buffers, a stated length of zero, damaged headers or streams, which must fail and keep the
 * buffer, and random bytes.
 */
#include "util/cBuffer.h"

#include "BufferTestSupport.h"
#include "Corpus.h"
#include "LzariReference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sample {
    const char* label;
    std::string bytes;
};

// Repeats piece until at least size bytes exist, then cuts to exactly size, so the last copy may
// be partial.
std::string Repeated(const std::string& piece, size_t size) {
    std::string bytes;
    while (bytes.size() < size) bytes += piece;
    bytes.resize(size);
    return bytes;
}

std::vector<Sample> Samples() {
    std::string allValues;
    for (int i = 0; i < 256; ++i) allValues += static_cast<char>(i);
    // The samples reach the window's preset spaces, repeats longer than the 4096-byte ring broken
    // by random bytes, enough of one byte to force the model's halving, and sizes at and just past
    // one 16384-byte chunk.
    return {
        {"one byte", "a"},
        {"two bytes", "ab"},
        {"one space matches the ring's start", " "},
        {"all spaces", std::string(5000, ' ')},
        {"short text", "the quick brown fox jumps over the lazy dog, the quick brown cat"},
        {"every byte value", allValues},
        {"long repeats past the ring", Repeated("abcdefghij0123456789-", 9000) +
                                           corpus::RandomBytes(3000, 2) +
                                           Repeated("abcdefghij0123456789-", 9000)},
        {"one byte many times (model halving)", std::string(100000, 'x')},
        {"zeros", std::string(20000, '\0')},
        {"random", corpus::RandomBytes(50000, 1)},
        {"one chunk", corpus::Text(16384, 3)},
        {"one chunk and a byte", corpus::Text(16385, 4)},
        {"text over many chunks", corpus::Text(120000, 5)},
        {"random tail after text", corpus::Text(5000, 6) + corpus::RandomBytes(37, 7)},
    };
}

// Uses EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions returning
// void.
std::string Packed(const std::string& bytes) {
    cBuffer buffer;
    Fill(buffer, bytes);
    EXPECT_TRUE(buffer.Compress(true));
    return Contents(buffer);
}

TEST(cBufferCompressTest, PackThenExpandRestoresEveryContent) {
    for (const Sample& sample : Samples()) {
        cBuffer buffer;
        Fill(buffer, sample.bytes);
        ASSERT_TRUE(buffer.Compress(true)) << sample.label;
        std::string packed = Contents(buffer);
        ASSERT_GE(packed.size(), 4u) << sample.label;
        // The first four packed bytes are the original length, least significant byte first.
        EXPECT_EQ(packed.substr(0, 4), std::string({static_cast<char>(sample.bytes.size()),
                                                    static_cast<char>(sample.bytes.size() >> 8),
                                                    static_cast<char>(sample.bytes.size() >> 16),
                                                    static_cast<char>(sample.bytes.size() >> 24)}))
            << sample.label;
        ASSERT_TRUE(buffer.Compress(false)) << sample.label;
        EXPECT_TRUE(Contents(buffer) == sample.bytes) << sample.label;
        // After expanding, reading starts again at the first byte.
        char first = 0;
        EXPECT_TRUE(buffer >> first) << sample.label;
        EXPECT_EQ(first, sample.bytes[0]) << sample.label;
    }
}

TEST(cBufferCompressTest, PackedBitsEqualThePlainModelOfTheFormat) {
    for (const Sample& sample : Samples())
        EXPECT_TRUE(Packed(sample.bytes) == ReferencePack(sample.bytes)) << sample.label;
}

TEST(cBufferCompressTest, SmallContentsPackToKnownBytes) {
    // Worked out by hand from the format: 'a' has rank 98 of 314, giving the
    // bits 10110000, then the flush bits 01 and the zero padding.
    EXPECT_EQ(Packed("a"), std::string("\x01\x00\x00\x00\xB0\x40", 6));
}

TEST(cBufferCompressTest, CompressionShrinksRedundantData) {
    EXPECT_LT(Packed(corpus::Text(100000, 8)).size(), 60000u);
    EXPECT_LT(Packed(std::string(100000, 'x')).size(), 2500u);
}

TEST(cBufferCompressTest, EmptyBufferStaysEmptyBothWays) {
    cBuffer buffer;
    EXPECT_TRUE(buffer.Compress(true));
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_TRUE(buffer.Compress(false));
    EXPECT_EQ(buffer.GetSize(), 0);
}

// A zero length field makes expansion succeed without change: size stays 8, but the read position
// is past the four-byte field, so Get returns only the 4 bytes of tail.
TEST(cBufferCompressTest, StatedLengthZeroLeavesTheBytesAndSkipsTheField) {
    cBuffer buffer;
    Fill(buffer, std::string("\0\0\0\0tail", 8));
    EXPECT_TRUE(buffer.Compress(false));
    EXPECT_EQ(buffer.GetSize(), 8);
    char rest[8] = {};
    EXPECT_EQ(buffer.Get(rest, 8), 4);
    EXPECT_STREQ(rest, "tail");
}

// Damaged streams must end with false, the buffer as it was, and bounded work.
TEST(cBufferCompressTest, DamagedStreamsAreRefusedAndLeaveTheBuffer) {
    std::string text = corpus::Text(30000, 9);
    std::string packed = Packed(text);
    // Copies the real stream with only its length field replaced, so the bit stream itself is
    // intact.
    auto withLength = [&](DWORD length) {
        std::string bytes = packed;
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(length >> 8 * i);
        return bytes;
    };
    // Covers headers cut short, stated lengths from twice the real 30000 up to the largest DWORD,
    // including ones past the int range, and streams ending early.
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"shorter than the length field", std::string("\x05\x00\x00", 3)},
        {"length field only", std::string("\x05\x00\x00\x00", 4)},
        {"largest stated length", withLength(0xFFFFFFFF)},
        {"stated length beyond an int", withLength(0x80000000)},
        {"largest int length", withLength(0x7FFFFFFF)},
        {"twice the real length", withLength(60000)},
        {"stream cut in half", packed.substr(0, packed.size() / 2)},
        {"stream cut short by 8 bytes", packed.substr(0, packed.size() - 8)},
    };
    for (const Case& c : cases) {
        cBuffer buffer;
        Fill(buffer, c.bytes);
        EXPECT_FALSE(buffer.Compress(false)) << c.label;
        EXPECT_TRUE(Contents(buffer) == c.bytes) << c.label;
    }
}

// A stated length over random data is accepted: expansion reports success and yields exactly that
// many bytes.
TEST(cBufferCompressTest, GarbageExpandsToExactlyTheStatedLength) {
    for (DWORD length : {1u, 59u, 61u, 1000u}) {
        std::string bytes = corpus::RandomBytes(2000, length);
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(length >> 8 * i);
        cBuffer buffer;
        Fill(buffer, bytes);
        EXPECT_TRUE(buffer.Compress(false)) << length;
        EXPECT_EQ(buffer.GetSize(), static_cast<int>(length));
    }
}

} // namespace
