#include "controls/IStatic.h"

#include "core/IBorderLayout.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(IStatic, IContainer)

namespace {

bool IsTabStop(HWND window) {
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP);
}

// Descendants in window order, depth first.
void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsTabStop(child)) stops.push_back(child);
        CollectTabStops(child, stops);
    }
}

} // namespace

IStatic::IStatic(int frameStyle) : m_frame(frameStyle) { setLayout(new IBorderLayout(0, 0)); }

int IStatic::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    CString windowClass =
        AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    return createWindow(0, windowClass, "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(),
                        parentWindow, 0xFFFF);
}

LRESULT IStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1; // paint covers every pixel
    return IContainer::WindowProc(message, wParam, lParam);
}

int IStatic::onPaint(IEvent* event) {
    HWND window = getHandle();
    if (!window || event->hwnd != window) return 0;
    CPaintDC dc(window);
    CRect client = getClientRect();
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    if (m_frame == 1)
        dc.Draw3dRect(client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    return 1;
}

int IStatic::keyDown(IEvent* event, int key) {
    if (key != VK_TAB || getParent() || !getHandle()) return IContainer::keyDown(event, key);
    moveFocus(GetKeyState(VK_SHIFT) < 0);
    return 1;
}

void IStatic::moveFocus(bool backwards) {
    std::vector<HWND> stops;
    CollectTabStops(getHandle(), stops);
    if (stops.empty()) return;
    int count = static_cast<int>(stops.size());
    HWND focus = GetFocus();
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (stops[i] == focus) current = i;
    int next = 0;
    if (current < 0)
        next = backwards ? count - 1 : 0;
    else
        next = (current + (backwards ? count - 1 : 1)) % count;
    SetFocus(stops[next]);
}
