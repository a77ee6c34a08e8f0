/*
 * Keeps a scroll bar's value, page, minimum and maximum in members, so they can be set before the
 * native window exists, and create pushes them into the window. The setters always store and then
 * update a live window. The getters of value and range read the window instead, which is why they
 * answer 0 without one. Orientation is fixed at construction and chooses the SBS style.
 */
#include "controls/IScrollbar.h"

IMPLEMENT_DYNAMIC(IScrollbar, IComponent)

namespace {

const int kBarLengthInWidths = 3;

} // namespace

// All zeros: a horizontal bar with a visible amount of 0, which create makes hidden.
IScrollbar::IScrollbar() : IScrollbar(0, 0, 0, 0, 0) {}

IScrollbar::IScrollbar(int orientation, int value, int visibleAmount, int minimum, int maximum)
    : m_orientation(orientation), m_value(value), m_visibleAmount(visibleAmount),
      m_minimum(minimum), m_maximum(maximum) {}

SIZE IScrollbar::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    if (isVertical()) {
        int width = GetSystemMetrics(SM_CXVSCROLL);
        return {width, kBarLengthInWidths * width};
    }
    int height = GetSystemMetrics(SM_CYHSCROLL);
    return {kBarLengthInWidths * height, height};
}

int IScrollbar::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    DWORD style = WS_CHILD | WS_GROUP | (isVertical() ? SBS_VERT : SBS_HORZ);
    // Without WS_VISIBLE a bar with a page of 0 stays hidden until it is shown.
    if (m_visibleAmount) style |= WS_VISIBLE;
    if (!createWindow(0, "SCROLLBAR", "", style, RECT{}, parentWindow, kScrollbarControlId))
        return 0;
    // The stored values reach the window only here, after creation.
    setValues(m_value, m_visibleAmount, m_minimum, m_maximum);
    return 1;
}

void IScrollbar::setValues(int value, int visibleAmount, int minimum, int maximum) {
    m_value = value;
    m_visibleAmount = visibleAmount;
    m_minimum = minimum;
    m_maximum = maximum;
    HWND window = getHandle();
    if (!window) return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = minimum;
    info.nMax = maximum;
    // A negative page becomes 0, since nPage is unsigned.
    info.nPage = static_cast<UINT>(visibleAmount > 0 ? visibleAmount : 0);
    info.nPos = value;
    // SIF_DISABLENOSCROLL leaves a bar that cannot scroll shown but disabled, and TRUE redraws it.
    SetScrollInfo(window, SB_CTL, &info, TRUE);
}

// Reads the window's position rather than m_value, so a user's drag shows up here.
int IScrollbar::getValue() {
    HWND window = getHandle();
    return window ? GetScrollPos(window, SB_CTL) : 0;
}

void IScrollbar::setValue(int value) {
    m_value = value;
    if (HWND window = getHandle()) SetScrollPos(window, SB_CTL, value, TRUE);
}

int IScrollbar::getMinimum() {
    int minimum = 0, maximum = 0;
    if (HWND window = getHandle()) GetScrollRange(window, SB_CTL, &minimum, &maximum);
    return minimum;
}

int IScrollbar::getMaximum() {
    int minimum = 0, maximum = 0;
    if (HWND window = getHandle()) GetScrollRange(window, SB_CTL, &minimum, &maximum);
    return maximum;
}

bool IScrollbar::getVisible() {
    HWND window = getHandle();
    return window && IsWindowVisible(window);
}
