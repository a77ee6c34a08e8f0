/*
 * Copies a rectangle of a window's screen image into a memory bitmap, reads it back as 24-bit rows
 * and writes those rows after a file header and an info header as a BMP file.
 */
#include "ScreenBitmap.h"

#include <cstdio>
#include <vector>

bool SaveAreaBitmap(HWND window, const RECT& area, const char* path) {
    int width = area.right - area.left, height = area.bottom - area.top;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, area.left, area.top, SRCCOPY);
    // The bitmap is deselected before GetDIBits, because GetDIBits requires that it not be
    // selected into a device context.
    SelectObject(memory, previous);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Each BMP row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, which rounds
    // up to 16.
    int rowSize = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(rowSize) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&info, sizeof info, 1, out) == 1 &&
                   std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
    // The result of fclose is checked, so a failure to flush buffered data also makes the call
    // return false.
    return std::fclose(out) == 0 && written;
}
