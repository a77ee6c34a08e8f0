// The layout of packed bitmaps: every bit count, both row orders and both
// header forms are placed right; damaged headers and short bytes are refused.
#include "widgets/DibLayout.h"

#include "BitmapFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Keeps only the packed bitmap: the file header's bytes are cut off before ReadDibLayout sees
// them.
std::vector<uint8_t> Packed(const BitmapShape& shape) {
    std::vector<uint8_t> file = BitmapFile(shape);
    return std::vector<uint8_t>(file.begin() + kBitmapFileHeaderSize, file.end());
}

// Overwrites a field in place, in the machine's byte order.
void Poke32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

void Poke16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(DibLayoutTest, PlacesTableAndRowsOfEveryKind) {
    struct Case {
        BitmapShape shape;
        uint32_t colours;
        size_t rowBytes;
    } cases[] = {
        {{13, 5, 1}, 2, 4},    {{13, 5, 4}, 16, 8},
        {{13, 5, 8}, 256, 16}, {{13, 5, 24}, 0, 40},
        {{13, 5, 32}, 0, 52},  {{13, 5, 8, true}, 256, 16},
        {{33, 2, 1}, 2, 8},    {{13, 5, 8, false, true}, 256, 16},
    };
    // Row bytes are width times bits, rounded up to a multiple of 4. 13 pixels at 1 bit take 2
    // bytes, padded to 4; 33 at 1 bit take 5, padded to 8; 13 at 32 bits take exactly 52. The last
    // check shows that the header, table and rows fill the bytes exactly.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Packed(c.shape);
        DibLayout layout;
        ASSERT_TRUE(ReadDibLayout(bytes.data(), bytes.size(), layout)) << c.shape.bitCount;
        uint32_t entry = c.shape.coreHeader ? 3 : 4;
        EXPECT_EQ(layout.colours, c.colours);
        EXPECT_EQ(layout.entrySize, entry);
        EXPECT_EQ(layout.width, c.shape.width);
        EXPECT_EQ(layout.height, c.shape.topDown ? -c.shape.height : c.shape.height);
        // Core headers have 3-byte table entries and information headers have 4-byte entries.
        EXPECT_EQ(layout.bitsOffset, layout.headerSize + c.colours * entry);
        EXPECT_EQ(layout.imageSize, c.rowBytes * c.shape.height);
        EXPECT_EQ(layout.bitsOffset + layout.imageSize, bytes.size());
    }
}

TEST(DibLayoutTest, ColoursUsedShortensTheTable) {
    // Offset 32 of the 40-byte header is the colours-used count. A value of 16 shortens the table
    // to 64 bytes, so the rows start at 104. The bytes still hold all 256 entries, so bytes left
    // over after the rows are accepted.
    std::vector<uint8_t> bytes = Packed({4, 4, 8});
    Poke32(bytes, 32, 16);
    DibLayout layout;
    ASSERT_TRUE(ReadDibLayout(bytes.data(), bytes.size(), layout));
    EXPECT_EQ(layout.colours, 16u);
    EXPECT_EQ(layout.bitsOffset, 40u + 64u);
}

// Each damage, alone, makes the bitmap unreadable; none reads past the end
// (the sanitizers of the host tree watch).
TEST(DibLayoutTest, DamagedBitmapsAreRefused) {
    struct Case {
        const char* label;
        void (*damage)(std::vector<uint8_t>&);
    } cases[] = {
        {"no bytes", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"three bytes", [](std::vector<uint8_t>& b) { b.resize(3); }},
        {"header cut", [](std::vector<uint8_t>& b) { b.resize(30); }},
        {"table cut", [](std::vector<uint8_t>& b) { b.resize(40 + 100); }},
        {"last row cut", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"header size 0", [](std::vector<uint8_t>& b) { Poke32(b, 0, 0); }},
        {"header size 13", [](std::vector<uint8_t>& b) { Poke32(b, 0, 13); }},
        {"header size 2^31", [](std::vector<uint8_t>& b) { Poke32(b, 0, 0x80000000u); }},
        {"width 0", [](std::vector<uint8_t>& b) { Poke32(b, 4, 0); }},
        {"width negative", [](std::vector<uint8_t>& b) { Poke32(b, 4, 0xFFFFFFF0u); }},
        {"width 70000", [](std::vector<uint8_t>& b) { Poke32(b, 4, 70000); }},
        {"height 0", [](std::vector<uint8_t>& b) { Poke32(b, 8, 0); }},
        {"height -2^31", [](std::vector<uint8_t>& b) { Poke32(b, 8, 0x80000000u); }},
        {"rows beyond the bytes", [](std::vector<uint8_t>& b) { Poke32(b, 8, 60000); }},
        {"bit count 0", [](std::vector<uint8_t>& b) { Poke16(b, 14, 0); }},
        {"bit count 3", [](std::vector<uint8_t>& b) { Poke16(b, 14, 3); }},
        {"bit count 64", [](std::vector<uint8_t>& b) { Poke16(b, 14, 64); }},
        {"300 colours used", [](std::vector<uint8_t>& b) { Poke32(b, 32, 300); }},
        {"compression 4", [](std::vector<uint8_t>& b) { Poke32(b, 16, 4); }},
        {"run-length 4 on 8 bits", [](std::vector<uint8_t>& b) { Poke32(b, 16, 2); }},
        {"bit fields on 8 bits", [](std::vector<uint8_t>& b) { Poke32(b, 16, 3); }},
        {"run-length past the end",
         [](std::vector<uint8_t>& b) {
             // Compression 1 is 8-bit run-length; an image size far beyond the 1128 bytes is
             // refused.
             Poke32(b, 16, 1);
             Poke32(b, 20, 0xFFFFFF00u);
         }},
        {"run-length top-down",
         [](std::vector<uint8_t>& b) {
             // Run-length rows with a negative (top-down) height are refused, even though an image
             // size of 16 fits the bytes.
             Poke32(b, 16, 1);
             Poke32(b, 20, 16);
             Poke32(b, 8, static_cast<uint32_t>(-4));
         }},
    };
    // Each case starts from a fresh 16 x 4 picture of 8 bits: 40 header bytes, 1024 bytes of table
    // and 4 rows of 16 bytes, 1128 bytes in all. Offsets 4, 8, 14, 16, 20 and 32 hold the width,
    // height, bit count, compression, image size and colours used.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Packed({16, 4, 8});
        c.damage(bytes);
        DibLayout layout;
        EXPECT_FALSE(ReadDibLayout(bytes.data(), bytes.size(), layout)) << c.label;
    }
    DibLayout layout;
    // A null pointer is refused whatever length comes with it.
    EXPECT_FALSE(ReadDibLayout(nullptr, 100, layout));
}

TEST(DibLayoutTest, ColourCountAndRowBytes) {
    // DibColourCount takes the header size, the bit count and the colours used. Zero used gives
    // the full 2, 16 or 256 entries, and deeper pictures get none. A nonzero count replaces the
    // full count only after a 40-byte header.
    EXPECT_EQ(DibColourCount(40, 1, 0), 2u);
    EXPECT_EQ(DibColourCount(40, 4, 0), 16u);
    EXPECT_EQ(DibColourCount(40, 8, 0), 256u);
    EXPECT_EQ(DibColourCount(40, 24, 0), 0u);
    EXPECT_EQ(DibColourCount(40, 8, 7), 7u);
    EXPECT_EQ(DibColourCount(12, 8, 7), 256u); // core headers have no such field
    // DibRowBytes rounds width times bits up to whole 4-byte words: 3 pixels of 24 bits are 9
    // bytes, rounded up to 12; 65535 pixels of 32 bits already make a multiple of 4.
    EXPECT_EQ(DibRowBytes(1, 1), 4u);
    EXPECT_EQ(DibRowBytes(33, 1), 8u);
    EXPECT_EQ(DibRowBytes(3, 24), 12u);
    EXPECT_EQ(DibRowBytes(65535, 32), 262140u);
}

} // namespace
