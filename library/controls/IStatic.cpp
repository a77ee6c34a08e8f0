/*
 * A container with its own window whose class has an arrow cursor and the face-colour brush.
 * WM_ERASEBKGND is swallowed because onPaint fills the whole client area itself and then draws the
 * optional frame. A panel with no parent handles Tab itself and walks the tab stops that the
 * container lists.
 */
#include "controls/IStatic.h"

#include "core/IBorderLayout.h"
#include "core/TabStops.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"
#include "util/cPtrArray.h"

IMPLEMENT_DYNAMIC(IStatic, IContainer)

IStatic::IStatic(int frameStyle) : m_frame(frameStyle) { setLayout(new IBorderLayout(0, 0)); }

int IStatic::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    CString windowClass =
        AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    // The control identifier is 0xFFFF.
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
    // Paint events for other windows are left to their owners.
    if (!window || event->hwnd != window) return 0;
    CPaintDC dc(window);
    CRect client = getClientRect();
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    // The highlight colour goes on the top and left edges and the dark shadow on the bottom and
    // right, so the frame looks raised.
    if (m_frame == 1)
        dc.Draw3dRect(client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    return 1;
}

int IStatic::keyDown(IEvent* event, int key) {
    // A panel inside a parent leaves Tab to its parent's handling.
    if (key != VK_TAB || getParent() || !getHandle()) return IContainer::keyDown(event, key);
    // A negative GetKeyState means Shift is held, which reverses the direction.
    moveFocus(GetKeyState(VK_SHIFT) < 0);
    return 1;
}

// The tab stops of the panel's components, in their order, depth first.
void IStatic::moveFocus(bool backwards) {
    cPtrArray stops;
    getTabStopList(stops);
    if (HWND next = NextTabStop(stops, GetFocus(), backwards)) SetFocus(next);
}
