// Bitmap files made by the tests, with the colour each pixel should show:
// any bit count, either row order, either header form.
#pragma once

#include <cstdint>
#include <vector>

struct BitmapShape {
    int width;
    int height;
    uint16_t bitCount;
    bool topDown = false;
    bool coreHeader = false; // the old 12-byte header
};

// The whole file: file header, header, colour table and rows.
std::vector<uint8_t> BitmapFile(const BitmapShape& shape);

// The colour the picture has at (x, y), rows counted from the top, as
// 0x00RRGGBB... in the order of the platform's RGB: red in the low byte.
uint32_t ExpectedColour(const BitmapShape& shape, int x, int y);
