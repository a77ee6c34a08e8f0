/*
 * A container with a window of its own. create registers a window class that redraws on resize,
 * takes double clicks and uses the button-face brush, then creates a child window of the parent.
 * WindowProc erases the background in the same colour.
 */
#include "core/Panel.h"

#include "core/IBorderLayout.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(Panel, IContainer)

Panel::Panel() { setLayout(new IBorderLayout(0, 0)); }

int Panel::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    CString windowClass =
        AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                            GetSysColorBrush(COLOR_BTNFACE));
    return createWindow(0, windowClass, "", WS_CHILD | WS_VISIBLE, CRect(), parentWindow, 0);
}

LRESULT Panel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND) return IContainer::WindowProc(message, wParam, lParam);
    CDC dc;
    // The device context comes in wParam and is detached again before returning, so the wrapper
    // holds it only while painting.
    dc.Attach(reinterpret_cast<HDC>(wParam));
    CRect box = dc.GetClipBox();
    HGDIOBJ previous = dc.SelectObject(GetSysColorBrush(COLOR_BTNFACE));
    dc.PatBlt(box.left, box.top, box.Width(), box.Height(), PATCOPY);
    dc.SelectObject(previous);
    dc.Detach();
    // Nonzero tells Windows that the background has been erased.
    return 1;
}
