// Pictures of windows for tests and the control gallery.
#pragma once

#include "framework/Win32Types.h"

// Writes the pixels of the area as a bottom-up 24-bit BMP file: the area is in
// the window's client coordinates, or in screen coordinates for a null
// window. False when the file cannot be written.
bool SaveAreaBitmap(HWND window, const RECT& area, const char* path);
