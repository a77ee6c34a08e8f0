/*
 * Splits a container between its first two children and lets the user move the split.
 * arrangeComponents turns the stored fraction position/total into the first child's extent.
 * startDrag runs its own message loop that tracks the mouse in screen coordinates and draws an
 * inverted bar with drawDragPos. onDragMove turns a point back into position and total in client
 * pixels and relays out, after every move for live drags and once at the end otherwise.
 */
#include "core/ISplitterLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"
#include "framework/CGdiObject.h"

IMPLEMENT_DYNAMIC(ISplitterLayout, ILayout)

namespace {

const int kBarThickness = 4; // pixels of the bar drawn while dragging

// The container's client area in screen coordinates.
CRect ScreenClientArea(IContainer* container) {
    // A windowless container has no client area of its own, so its window rectangle is used
    // instead.
    if (!container->getHandle()) return container->getWindowRect();
    RECT area = container->getClientRect();
    container->clientToScreen(area);
    return area;
}

POINT Clamp(POINT point, const CRect& area) {
    // Subtracting 1 keeps the point inside: with an area spanning 0 to 100, x 150 becomes 99 and x
    // -5 becomes 0.
    return {Larger(area.left, Smaller(point.x, area.right - 1)),
            Larger(area.top, Smaller(point.y, area.bottom - 1))};
}

bool EndsDrag(UINT message) {
    return message == WM_LBUTTONUP || message == WM_KEYDOWN || message == WM_SYSKEYDOWN ||
           message == WM_RBUTTONDOWN || message == WM_CAPTURECHANGED;
}

} // namespace

ISplitterLayout::ISplitterLayout(int orientation, int barWidth, int liveDrag, int splitPosition,
                                 int splitTotal)
    : live(liveDrag), position(splitPosition), total(splitTotal) {
    hgap = barWidth;
    vgap = barWidth;
    param1 = orientation;
}

SIZE ISplitterLayout::calcMinimumSize(IContainer* container) {
    IComponent* first = child(container, 0);
    IComponent* second = child(container, 1);
    SIZE a = first ? first->minimumSize() : SIZE{0, 0};
    SIZE b = second ? second->minimumSize() : SIZE{0, 0};
    // Orientation 1 adds the widths and one bar: 100x50 and 80x70 with a 4-pixel bar give 184x70.
    // Any other orientation adds the heights.
    if (param1 == 1) return {a.cx + b.cx + hgap, Larger(a.cy, b.cy)};
    return {Larger(a.cx, b.cx), a.cy + b.cy + hgap};
}

CRect ISplitterLayout::barRect(IContainer* container) const {
    IComponent* first = child(container, 0);
    IComponent* second = child(container, 1);
    if (!first || !second) return CRect();
    CRect before = first->getWindowRect();
    CRect after = second->getWindowRect();
    CRect whole = container->getWindowRect();
    if (isStacked()) return CRect(whole.left, before.bottom, whole.right, after.top);
    return CRect(before.right, whole.top, after.left, whole.bottom);
}

// A total of 0 has no fraction to take: the split falls in the middle.
int ISplitterLayout::firstExtent(int extent) const {
    // Example: position 1, total 3, extent 300, bar 4. The split falls at 100 and the first child
    // gets 98; arrangeComponents then starts the second child at 102 with 198.
    int split = total > 0 ? position * extent / total : extent / 2;
    return split - hgap / 2;
}

void ISplitterLayout::arrangeComponents(IContainer* container, CRect area, int) {
    IComponent* first = child(container, 0);
    IComponent* second = child(container, 1);
    if (!first) return;
    if (!second) {
        first->setWindowPos(area.left, area.top, area.Width(), area.Height(), 0, 1);
        return;
    }
    int bar = hgap;
    if (isStacked()) {
        int height = firstExtent(area.Height());
        first->setWindowPos(area.left, area.top, area.Width(), height, 0, 1);
        second->setWindowPos(area.left, area.top + height + bar, area.Width(),
                             area.Height() - height - bar, 0, 1);
    } else {
        int width = firstExtent(area.Width());
        first->setWindowPos(area.left, area.top, width, area.Height(), 0, 1);
        second->setWindowPos(area.left + width + bar, area.top, area.Width() - width - bar,
                             area.Height(), 0, 1);
    }
}

ISplitterLayout* ISplitterLayout::splitterLO() { return this; }

// 1. A drag that is not live draws on the locked desktop with a half-tone brush.
// 2. The bar follows the mouse, clamped to the container, until the drag ends.
// 3. The bar is erased and the final position applied.
void ISplitterLayout::startDrag(IContainer* container) {
    HWND desktop = GetDesktopWindow();
    bool locked = false;
    HDC dc = nullptr;
    CBitmap halftone;
    CBrush brush;
    if (!live) {
        // DCX_LOCKWINDOWUPDATE is requested only when the lock succeeded.
        locked = LockWindowUpdate(desktop) != FALSE;
        dc =
            GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | (locked ? DCX_LOCKWINDOWUPDATE : 0));
        static const WORD kCheckerboard[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        halftone.CreateBitmap(8, 8, 1, 1, kCheckerboard);
        brush.CreatePatternBrush(halftone);
    }
    // Without the capture the button-up could go to another window and the
    // drag would never end.
    IContainer* host = container->windowContainer();
    if (host && GetCapture() != host->getHandle()) SetCapture(host->getHandle());

    CRect area = ScreenClientArea(container);
    POINT cursor;
    GetCursorPos(&cursor);
    CPoint last = Clamp(cursor, area);
    // The first draw shows the bar at the cursor. Each later move inverts it again at the last
    // point, which erases it, then draws it at the new point.
    drawDragPos(last, dc, brush, container);
    MSG msg;
    bool quit = false;
    for (;;) {
        // GetMessage gives 0 for WM_QUIT and -1 on error, and either one ends the drag.
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // Only the left button-up releases the capture here; the other messages that end the drag
        // leave it as it is.
        if (msg.message == WM_LBUTTONUP) ReleaseCapture();
        if (EndsDrag(msg.message)) break;
        if (msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP) continue;
        // Any other message is dispatched, so the application keeps handling it while this loop
        // runs.
        if (msg.message != WM_MOUSEMOVE) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        CPoint point = Clamp(msg.pt, area);
        if (isStacked() ? point.y == last.y : point.x == last.x) continue;
        drawDragPos(last, dc, brush, container);
        drawDragPos(point, dc, brush, container);
        last = point;
        if (live) onDragMove(point, container);
    }
    // The quit is posted again so the application's own loop still receives it after the drag.
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    drawDragPos(last, dc, brush, container);
    if (dc) ReleaseDC(desktop, dc);
    if (locked) LockWindowUpdate(nullptr);
    // A drag that is not live applies its position once, after the bar is erased and the desktop
    // unlocked.
    if (!live) onDragMove(last, container);
}

void ISplitterLayout::drawDragPos(CPoint point, HDC dc, HBRUSH brush, IContainer* container) {
    if (!dc) return;
    CRect area = ScreenClientArea(container);
    HGDIOBJ previous = SelectObject(dc, brush);
    // PATINVERT combines the pattern with the screen, so drawing twice at one point restores it.
    // The bar is centred on the point, two pixels to either side.
    if (isStacked())
        PatBlt(dc, area.left, point.y - kBarThickness / 2, area.Width(), kBarThickness, PATINVERT);
    else
        PatBlt(dc, point.x - kBarThickness / 2, area.top, kBarThickness, area.Height(), PATINVERT);
    SelectObject(dc, previous);
}

void ISplitterLayout::onDragMove(CPoint point, IContainer* container) {
    POINT client = point;
    if (HWND window = container->getHWND()) ScreenToClient(window, &client);
    CRect area = container->clientRect();
    if (isStacked()) {
        // Pixel offset over pixel extent: a drop at client y 130 in an area with top 10 and height
        // 240 gives 120/240, the middle.
        position = client.y - area.top;
        total = area.Height();
    } else {
        position = client.x - area.left;
        total = area.Width();
    }
    container->resizeComponents();
}

SIZE ISplitterLayout::calcPreferredSize(IContainer* container, RECT) {
    return calcMinimumSize(container);
}
