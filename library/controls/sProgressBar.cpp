/*
 * Wraps the native progress bar as a component whose size is fixed or taken from the offered
 * space. The range, position and step are set through messages to the window.
 */
#include "controls/sProgressBar.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(sProgressBar, IComponent)

sProgressBar::sProgressBar(int width, int height) : m_width(width), m_height(height) {}

SIZE sProgressBar::minimumSize() { return {m_width, m_height}; }

SIZE sProgressBar::preferredSize(RECT space) {
    CRect offered = space;
    // A width or height of 0 takes the offered space's, so (0, 12) fills the width at 12 pixels
    // high.
    return {m_width ? m_width : offered.Width(), m_height ? m_height : offered.Height()};
}

int sProgressBar::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    return createWindow(WS_EX_CLIENTEDGE, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, CRect(),
                        parentWindow, 0);
}

// The 32-bit form of the range message: a range packed into two 16-bit
// halves would wrap for counts above 65535.
void sProgressBar::setRange(int low, int high) {
    if (!getHandle()) return;
    // A reversed range collapses to the single value low.
    if (high < low) high = low;
    sendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
    // Resetting the position and a step of 1 after each range change leaves the bar at the start.
    setPosition(low);
    setStep(1);
}

void sProgressBar::setPosition(int position) {
    sendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void sProgressBar::setStep(int stepSize) {
    sendMessage(PBM_SETSTEP, static_cast<WPARAM>(stepSize), 0);
}

void sProgressBar::step() { sendMessage(PBM_STEPIT, 0, 0); }

int sProgressBar::getPosition() { return static_cast<int>(sendMessage(PBM_GETPOS, 0, 0)); }
