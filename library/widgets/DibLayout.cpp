/*
 * Checks raw Windows DIB bytes, a 12-byte core header or a 40-, 108- or 124-byte info header, then
 * fills DibLayout with the colour count, where the pixel bits start and how many bytes they take.
 * ReadDibLayout resets the layout, and ReadHeader reads the little-endian fields. Bit count,
 * compression, sides and colour count are then checked. PlaceRows finally sizes the colour table
 * and the image and requires both to fit inside the given buffer.
 */
#include "widgets/DibLayout.h"

namespace {

const uint32_t kCoreHeaderSize = 12;
const uint32_t kInfoHeaderSizes[] = {40, 108, 124};
const uint32_t kBitFields = 3;
const uint32_t kBitFieldMasksSize = 12; // three 32-bit masks after a 40-byte header
const int32_t kLargestSide = 65535;

// The fields are little-endian.
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t Read32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

bool IsInfoHeader(uint32_t headerSize) {
    for (uint32_t known : kInfoHeaderSizes)
        if (headerSize == known) return true;
    return false;
}

bool IsKnownBitCount(uint16_t bitCount) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// Run-length coding has its own bit count; bit fields serve 16 and 32 bits.
bool CompressionFits(const DibLayout& layout) {
    switch (layout.compression) {
    case 0:
        return true;
    case 1:
        return layout.bitCount == 8;
    case 2:
        return layout.bitCount == 4;
    case kBitFields:
        return layout.bitCount == 16 || layout.bitCount == 32;
    default:
        return false;
    }
}

// The header's own fields; false for an unknown header or one cut short.
bool ReadHeader(const uint8_t* bytes, size_t size, DibLayout& layout) {
    // Four bytes are needed to read the header size itself.
    if (size < 4) return false;
    layout.headerSize = Read32(bytes);
    // The whole header must lie in the buffer. For a 40-byte header this covers the read of the
    // colours-used field at bytes 32 to 35.
    if (layout.headerSize > size) return false;
    // Core headers have 16-bit sides and no compression, and their colour entries are 3-byte
    // triples.
    if (layout.headerSize == kCoreHeaderSize) {
        layout.width = Read16(bytes + 4);
        layout.height = Read16(bytes + 6);
        layout.bitCount = Read16(bytes + 10);
        layout.compression = 0;
        layout.colours = DibColourCount(layout.headerSize, layout.bitCount, 0);
        layout.entrySize = 3;
        return true;
    }
    if (!IsInfoHeader(layout.headerSize)) return false;
    layout.width = static_cast<int32_t>(Read32(bytes + 4));
    layout.height = static_cast<int32_t>(Read32(bytes + 8));
    layout.bitCount = Read16(bytes + 14);
    layout.compression = Read32(bytes + 16);
    layout.imageSize = Read32(bytes + 20);
    // A non-zero colours-used field replaces the count implied by the bit count.
    layout.colours = DibColourCount(layout.headerSize, layout.bitCount, Read32(bytes + 32));
    layout.entrySize = 4;
    return true;
}

// Run-length rows are as long as the header says; all others follow from
// the sizes.
bool PlaceRows(size_t size, DibLayout& layout) {
    // An 8-bit image has 256 colours of 4 bytes, so 1024 table bytes follow the header and put the
    // bits at offset 1064.
    uint64_t tableBytes = static_cast<uint64_t>(layout.colours) * layout.entrySize;
    // Only the 40-byte header is followed by the three separate masks. The larger headers hold
    // them inside.
    if (layout.compression == kBitFields && layout.headerSize == 40)
        tableBytes += kBitFieldMasksSize;
    uint64_t offset = layout.headerSize + tableBytes;
    if (offset > size) return false;
    bool runLength = layout.compression == 1 || layout.compression == 2;
    // A negative height marks rows stored top-down. The row count is its magnitude.
    uint64_t rows = layout.height < 0 ? -static_cast<int64_t>(layout.height) : layout.height;
    uint64_t image =
        runLength ? layout.imageSize : DibRowBytes(layout.width, layout.bitCount) * rows;
    // Zero rejects a run-length image of size 0. The subtraction cannot wrap because offset is at
    // most size here.
    if (image == 0 || image > size - offset) return false;
    layout.bitsOffset = static_cast<size_t>(offset);
    layout.imageSize = static_cast<size_t>(image);
    return true;
}

} // namespace

uint32_t DibColourCount(uint32_t headerSize, uint16_t bitCount, uint32_t coloursUsed) {
    // The core header has no colours-used field, so only the bit count decides its table.
    if (headerSize != kCoreHeaderSize && coloursUsed != 0) return coloursUsed;
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

uint32_t DibRowBytes(int32_t width, uint16_t bitCount) {
    // A negative width counts as zero bits.
    uint64_t bits = static_cast<uint64_t>(width < 0 ? 0 : width) * bitCount;
    // Rows are padded to a multiple of 4 bytes: 240 bits gives (240 + 31) / 32 * 4 = 32.
    uint64_t bytes = (bits + 31) / 32 * 4;
    return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}

// A top-down bitmap cannot be run-length coded; a colour table longer than
// the bit count can index is refused, as are sides beyond 16 bits.
bool ReadDibLayout(const uint8_t* bytes, size_t size, DibLayout& layout) {
    // The reset leaves every field at its default, even when a check fails.
    layout = DibLayout();
    if (!bytes || !ReadHeader(bytes, size, layout)) return false;
    if (!IsKnownBitCount(layout.bitCount) || !CompressionFits(layout)) return false;
    if (layout.width <= 0 || layout.width > kLargestSide) return false;
    if (layout.height == 0 || layout.height > kLargestSide || layout.height < -kLargestSide)
        return false;
    // Only uncompressed or bit-field images may be top-down.
    if (layout.height < 0 && layout.compression != 0 && layout.compression != kBitFields)
        return false;
    // A table longer than the bit count can index is refused, for example 20 colours at 4 bits.
    if (layout.bitCount <= 8 && layout.colours > (1u << layout.bitCount)) return false;
    if (layout.colours > 256) return false;
    return PlaceRows(size, layout);
}
