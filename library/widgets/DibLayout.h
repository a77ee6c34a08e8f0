// Where the parts of a packed device-independent bitmap lie: the header, the
// colour table and the pixel rows, read from the bytes that follow a bitmap
// file's 14-byte file header. Portable, so the host tree can test and fuzz it.
//
// A packed bitmap starts with its header's size: 12 is the old core header
// (16-bit width and height, 3-byte colour entries); 40, 108 and 124 are the
// information headers (32-bit width and height, 4-byte colour entries; the
// longer ones only add fields). A negative height means rows top to bottom.
//
//   DibLayout layout;
//   if (ReadDibLayout(bytes, size, layout)) paint(bytes + layout.bitsOffset, ...);
#pragma once

#include "framework/Export.h"

#include <cstddef>
#include <cstdint>

struct DibLayout {
    uint32_t headerSize;  // 12, 40, 108 or 124
    int32_t width;        // pixels, above 0
    int32_t height;       // rows; below 0 for a top-down bitmap
    uint16_t bitCount;    // 1, 4, 8, 16, 24 or 32
    uint32_t compression; // 0 none, 1 and 2 run-length, 3 bit fields
    uint32_t colours;     // entries of the colour table
    uint32_t entrySize;   // bytes of one colour entry: 3 or 4
    size_t bitsOffset;    // where the pixel rows start
    size_t imageSize;     // bytes of the pixel rows
};

// The file type of a bitmap file: "BM".
const uint16_t kBitmapFileType = 0x4D42;
// Bytes of a bitmap file's header before the packed bitmap.
const size_t kBitmapFileHeaderSize = 14;

// Reads the layout of the packed bitmap in bytes[0, size). False, with the
// layout unspecified, when the header is of no known size, a size or bit
// count is out of range, or the colour table or the rows do not fit in the
// bytes. Never reads outside them.
VELMAR_API bool ReadDibLayout(const uint8_t* bytes, size_t size, DibLayout& layout);

// Colour-table entries that a header of that size, bit count and "colours
// used" value implies: the value when it is not 0 (information headers
// only), else 2, 16 or 256 for 1, 4 or 8 bits and 0 for more.
VELMAR_API uint32_t DibColourCount(uint32_t headerSize, uint16_t bitCount, uint32_t coloursUsed);

// Bytes of one row of pixels, padded to 32 bits; 0 when it does not fit in
// 32 bits.
VELMAR_API uint32_t DibRowBytes(int32_t width, uint16_t bitCount);
