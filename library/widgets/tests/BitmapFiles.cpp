/*
 * Builds whole bitmap files in memory and gives the colour each pixel should show. BitmapFile
 * writes the header, a colour table from Red, Green and Blue, then the rows from PutRow, and puts
 * the file header in front. ExpectedColour answers from the same ColourIndex and Direct, so the
 * file and the expected colours follow one model. Pixels of 8 bits or fewer are indices into the
 * table; deeper pixels hold Direct's colour.
 */
#include "BitmapFiles.h"

namespace {

// Writes the low byte first, the order in which the bitmap format stores its numbers.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Gives 2, 16 or 256 entries for 1, 4 or 8 bits; deeper pictures carry no table.
int Colours(const BitmapShape& shape) { return shape.bitCount <= 8 ? 1 << shape.bitCount : 0; }

// Palette entries spread over the colour space; direct colours follow x and y.
uint8_t Red(int index) { return static_cast<uint8_t>(index * 37 + 20); }
uint8_t Green(int index) { return static_cast<uint8_t>(index * 91 + 5); }
uint8_t Blue(int index) { return static_cast<uint8_t>(255 - index * 53); }

// The index changes every two columns and every row, and wraps at the table size: at 4 bits, x = 5
// and y = 3 give (2 + 3) % 16 = 5.
int ColourIndex(const BitmapShape& shape, int x, int y) { return (x / 2 + y) % Colours(shape); }

// Red is in the low byte, as in ExpectedColour's result: x = 2 and y = 3 give red 14, green 33 and
// blue 25.
uint32_t Direct(int x, int y) {
    return static_cast<uint32_t>((x * 7) & 0xFF) | ((y * 11) & 0xFF) << 8 |
           (((x + y) * 5) & 0xFF) << 16;
}

void PutRow(std::vector<uint8_t>& out, const BitmapShape& shape, int y) {
    std::vector<uint8_t> row;
    uint32_t bits = 0;
    int held = 0;
    for (int x = 0; x < shape.width; ++x) {
        // Direct colours are written as blue, green, red, with a zero fourth byte at 32 bits.
        if (shape.bitCount > 8) {
            uint32_t colour = Direct(x, y);
            row.push_back((colour >> 16) & 0xFF);
            row.push_back((colour >> 8) & 0xFF);
            row.push_back(colour & 0xFF);
            if (shape.bitCount == 32) row.push_back(0);
            continue;
        }
        // Indices fill each byte from its high bits, leftmost pixel first, and each full byte is
        // flushed.
        bits = bits << shape.bitCount | ColourIndex(shape, x, y);
        held += shape.bitCount;
        if (held == 8) {
            row.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            held = 0;
        }
    }
    // A part byte is shifted up to its high bits, then the row is padded to a multiple of 4: 13
    // pixels at 4 bits make 7 bytes, padded to 8.
    if (held) row.push_back(static_cast<uint8_t>(bits << (8 - held)));
    while (row.size() % 4) row.push_back(0);
    out.insert(out.end(), row.begin(), row.end());
}

} // namespace

std::vector<uint8_t> BitmapFile(const BitmapShape& shape) {
    std::vector<uint8_t> packed;
    int colours = Colours(shape);
    if (shape.coreHeader) {
        Put32(packed, 12);
        Put16(packed, shape.width);
        Put16(packed, shape.height);
        Put16(packed, 1);
        Put16(packed, shape.bitCount);
    } else {
        Put32(packed, 40);
        Put32(packed, shape.width);
        // A negative height marks rows stored top row first.
        Put32(packed, static_cast<uint32_t>(shape.topDown ? -shape.height : shape.height));
        Put16(packed, 1);
        Put16(packed, shape.bitCount);
        // Compression, image size, both resolutions and both colour counts are zero.
        for (int field = 0; field < 6; ++field) Put32(packed, 0);
    }
    for (int index = 0; index < colours; ++index) {
        packed.push_back(Blue(index));
        packed.push_back(Green(index));
        packed.push_back(Red(index));
        if (!shape.coreHeader) packed.push_back(0);
    }
    // Bottom-up files store the picture's last row first; ExpectedColour counts y from the top in
    // either case.
    for (int row = 0; row < shape.height; ++row)
        PutRow(packed, shape, shape.topDown ? row : shape.height - 1 - row);

    std::vector<uint8_t> file;
    // The file header holds the BM signature, the whole file's size, a zero reserved field and the
    // rows' offset.
    Put16(file, 0x4D42);
    Put32(file, static_cast<uint32_t>(14 + packed.size()));
    Put32(file, 0);
    Put32(file, 14 + 40 + colours * 4);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

uint32_t ExpectedColour(const BitmapShape& shape, int x, int y) {
    if (shape.bitCount > 8) return Direct(x, y);
    int index = ColourIndex(shape, x, y);
    return static_cast<uint32_t>(Red(index)) | Green(index) << 8 | Blue(index) << 16;
}
