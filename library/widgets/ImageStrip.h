// Image lists cut from bitmap strips, in full colour: the system's loader of
// image lists keeps only 16 colours.
#pragma once

#include "framework/Win32Types.h"

#include <commctrl.h>

// A list of the strip's images of the given width, with the transparent
// colour masked; null without a strip or a positive width. The strip stays
// the caller's.
HIMAGELIST CreateImageStrip(HBITMAP strip, int imageWidth, COLORREF transparent);

// The strip's width in pixels; 0 without one.
int StripWidth(HBITMAP strip);
