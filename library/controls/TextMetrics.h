// Font measures that the text controls size themselves by, taken on an
// information context of the display.
#pragma once

#include "framework/Win32Types.h"

struct TextMetrics {
    int averageWidth; // average character width
    int height;       // character cell height
    int sampleWidth;  // width of the sample text; 0 without one
};

// The measures of the font; all 0 when no context could be made.
TextMetrics MeasureFont(HFONT font, const char* sample);
