/*
 * Builds a common-controls track bar and drives it by TBM_ messages. Construction only stores
 * orientation, range and the three style flags. Create registers the bar classes, makes the
 * window, then sends the stored range and a line size, page size and tick frequency of 1. setRange
 * keeps its members in step with the window.
 */
#include "controls/ISlider.h"

#include "controls/TextMetrics.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(ISlider, IComponent)
IMPLEMENT_DYNAMIC(sSlider, ISlider)

namespace {

const int kFontMargin = 8;      // added to the font height
const int kLengthInHeights = 4; // the preferred width in preferred heights

} // namespace

// ISlider

ISlider::ISlider(int orientation, int minimum, int maximum, bool selectionRange, bool noTicks,
                 bool bothSides)
    : m_orientation(orientation), m_minimum(minimum), m_maximum(maximum),
      m_selectionRange(selectionRange), m_noTicks(noTicks), m_bothSides(bothSides) {}

SIZE ISlider::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    // With a font height of 13 this gives 21 high and 84 wide, whichever the orientation.
    int height = MeasureFont(getFont(), nullptr).height + kFontMargin;
    return {kLengthInHeights * height, height};
}

int ISlider::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    // Registers the track bar class before createWindow asks for it by name.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | TBS_AUTOTICKS;
    if (m_selectionRange) style |= TBS_ENABLESELRANGE;
    if (m_noTicks) style |= TBS_NOTICKS;
    // TBS_VERT is set only for orientation 1; ticks go on both sides or only the left.
    if (m_orientation == 1) style |= TBS_VERT | (m_bothSides ? TBS_BOTH : TBS_LEFT);
    if (!createWindow(0, TRACKBAR_CLASSA, "", style, RECT{}, parentWindow, kSliderControlId))
        return 0;
    // No redraw is needed yet, since the window has just been made.
    setRange(m_minimum, m_maximum, false);
    setParameters(1, 1, 1);
    return 1;
}

void ISlider::setRange(int minimum, int maximum, bool redraw) {
    m_minimum = minimum;
    m_maximum = maximum;
    // The minimum is set without a redraw and the maximum with the caller's choice, so at most one
    // repaint follows.
    sendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    sendMessage(TBM_SETRANGEMAX, redraw, maximum);
}

void ISlider::setParameters(int lineSize, int pageSize, int tickFrequency) {
    sendMessage(TBM_SETLINESIZE, 0, lineSize);
    sendMessage(TBM_SETPAGESIZE, 0, pageSize);
    sendMessage(TBM_SETTICFREQ, tickFrequency, 0);
}

void ISlider::setPos(int position) { sendMessage(TBM_SETPOS, TRUE, position); }

int ISlider::getPos() { return static_cast<int>(sendMessage(TBM_GETPOS, 0, 0)); }

// sSlider

SIZE sSlider::preferredSize(RECT) { return m_fixedSize; }
