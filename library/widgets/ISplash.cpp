#include "widgets/ISplash.h"

#include "core/IHeapLayout.h"
#include "framework/CWnd.h"
#include "widgets/iBitmap.h"

IMPLEMENT_DYNAMIC(ISplash, IContainer)

namespace {

const int kFrameInset = 2;

} // namespace

ISplash::ISplash(IComponent* component) { open(component); }

ISplash::ISplash(const char* picturePath) { open(new iBitmap(picturePath)); }

// 1. The component in the middle of a heap layout, two pixels inside.
// 2. A tool-window pop-up, sized to its content, centred on the screen,
//    shown and painted at once with its children.
void ISplash::open(IComponent* component) {
    setLayout(new IHeapLayout(0, 0));
    setInsets(kFrameInset, kFrameInset, kFrameInset, kFrameInset);
    if (component) add("c", component, nullptr);
    CString windowClass =
        AfxRegisterWndClass(CS_SAVEBITS, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    if (!createWindow(WS_EX_TOOLWINDOW, windowClass, "", WS_POPUP, {0, 0, 0, 0}, nullptr, 0))
        return;
    firstSize();
    centerWindow(GetDesktopWindow());
    showWindow(1);
    updateWindow();
    redrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The face is filled first: an empty splash shows no leftovers of the screen.
LRESULT ISplash::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND) return IContainer::WindowProc(message, wParam, lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client = getClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &client, EDGE_BUMP, BF_RECT);
    return 1;
}
