#include "controls/IBar.h"

#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(IBar, IComponent)

namespace {

const int kShortest = 10; // offered lengths below this count as this

} // namespace

IBar::IBar(int thickness, bool vertical, bool raised, int position)
    : m_thickness(thickness), m_vertical(vertical), m_raised(raised), m_position(position) {
    m_background = GetSysColor(COLOR_BTNFACE);
}

SIZE IBar::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

SIZE IBar::preferredSize(RECT space) {
    CRect offered = space;
    if (m_vertical)
        return {m_thickness, offered.Height() < kShortest ? kShortest : offered.Height()};
    if (!m_text.IsEmpty()) {
        SIZE caption = captionExtent();
        return {caption.cx + 4, caption.cy + 4};
    }
    return {offered.Width() < kShortest ? kShortest : offered.Width(), m_thickness};
}

// Measured on an information context of the display, so a bar without a
// window has a size too.
SIZE IBar::captionExtent() {
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    SIZE extent = {0, 0};
    if (!info) return extent;
    HGDIOBJ previous = SelectObject(info, getFont());
    GetTextExtentPoint32A(info, m_text, m_text.GetLength(), &extent);
    SelectObject(info, previous);
    DeleteDC(info);
    return extent;
}

int IBar::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    return createWindow(0, "STATIC", m_text, WS_CHILD | WS_VISIBLE, CRect(), parentWindow, 0xFFFF);
}

int IBar::handleEvent(IEvent* event) {
    HWND window = getHandle();
    if (event && event->id == evPaint && window && event->hwnd == window) {
        paint();
        return 1;
    }
    return IComponent::handleEvent(event);
}

LRESULT IBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1; // paint covers every pixel
    return IComponent::WindowProc(message, wParam, lParam);
}

// 1. The face colour everywhere.
// 2. A shadow line and a highlight line beside it (swapped when raised), in
//    the middle or 2 pixels from the bottom (right) edge.
// 3. The caption centred on an opaque face-coloured background.
void IBar::paint() {
    HWND window = getHandle();
    CPaintDC dc(window);
    CRect client = getClientRect();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(client, face);
    COLORREF first = GetSysColor(m_raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    COLORREF second = GetSysColor(m_raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    bool nearEdge = m_position == 1 || m_position == 2;
    if (m_vertical) {
        int x = nearEdge ? client.right - 2 : (client.left + client.right - 1) / 2;
        dc.FillSolidRect(CRect(x, client.top, x + 1, client.bottom), first);
        dc.FillSolidRect(CRect(x + 1, client.top, x + 2, client.bottom), second);
    } else {
        int y = nearEdge ? client.bottom - 2 : (client.top + client.bottom - 1) / 2;
        dc.FillSolidRect(CRect(client.left, y, client.right, y + 1), first);
        dc.FillSolidRect(CRect(client.left, y + 1, client.right, y + 2), second);
    }
    if (m_text.IsEmpty()) return;
    HGDIOBJ previous = dc.SelectObject(getFont());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, face);
    SetTextColor(dc, m_foreground);
    DrawTextA(dc, m_text, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    dc.SelectObject(previous);
}
