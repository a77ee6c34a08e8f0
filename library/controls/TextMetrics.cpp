#include "controls/TextMetrics.h"

#include <cstring>

// Selects the font into a display information context, reads its average width and height,
// measures the sample, then restores the old font and deletes the context.
TextMetrics MeasureFont(HFONT font, const char* sample) {
    TextMetrics measures = {0, 0, 0};
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (!info) return measures;
    HGDIOBJ previous = SelectObject(info, font);
    TEXTMETRICA metrics;
    if (GetTextMetricsA(info, &metrics)) {
        measures.averageWidth = metrics.tmAveCharWidth;
        measures.height = metrics.tmHeight;
    }
    SIZE extent;
    // A null sample or a failed measurement leaves sampleWidth at 0.
    if (sample &&
        GetTextExtentPoint32A(info, sample, static_cast<int>(std::strlen(sample)), &extent))
        measures.sampleWidth = extent.cx;
    SelectObject(info, previous);
    DeleteDC(info);
    return measures;
}
