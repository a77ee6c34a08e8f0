/*
 * Draws one light from a masked image list. When two colours are set, it toggles between them on a
 * window timer: setColor picks the colours and starts or stops the timer, and WM_TIMER flips
 * m_phase. Both paths repaint through drawLight. The wish to blink is kept in m_blink, so a blink
 * asked for before create starts once the window exists.
 */
#include "widgets/cLed.h"

#include "controls/LibraryResources.h"
#include "framework/CWnd.h"
#include "widgets/ImageStrip.h"

IMPLEMENT_DYNAMIC(cLed, IComponent)

namespace {

// A light is 14 pixels square, so in a 16 by 16 client drawLight places it at 1, 1.
const int kLightSide = 14;
const SIZE kLedSize = {16, 16};
const COLORREF kSeeThrough = RGB(128, 0, 128);
// This id is used to set and kill the blink timer and is matched against WM_TIMER's wParam.
const UINT_PTR kBlinkTimer = 19;

HIMAGELIST LoadLights() {
    HBITMAP strip = LoadLibraryBitmap(kBitmapLeds);
    HIMAGELIST lights = CreateImageStrip(strip, kLightSide, kSeeThrough);
    // The list keeps its own copy, so the loaded strip is released here.
    if (strip) DeleteObject(strip);
    return lights;
}

} // namespace

cLed::cLed(const char* tooltip) : m_lights(LoadLights()) {
    if (tooltip) setTooltip(tooltip);
}

cLed::~cLed() {
    if (m_lights) ImageList_Destroy(m_lights);
}

int cLed::create(HWND parentWindow) {
    if (!m_window || !parentWindow || !IsWindow(parentWindow)) return 0;
    CString windowClass =
        AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (!createWindow(0, windowClass, "", WS_CHILD | WS_VISIBLE, {0, 0, 0, 0}, parentWindow, 0))
        return 0;
    if (m_blink) startBlink();
    return 1;
}

void cLed::setColor(int first, int second) {
    if (second == -1) second = first;
    // Unchanged colours return early, so repeated calls neither restart the timer nor reset the
    // phase.
    if (first == m_first && second == m_second) return;
    m_first = first;
    m_second = second;
    // Example: setColor(kLedRed, kLedOff) shows red at once and then alternates with off on each
    // tick. setColor(kLedGreen, -1) stops the timer and stays green.
    m_phase = 1;
    if (first != second)
        startBlink();
    else
        stopBlink();
    drawNow();
}

SIZE cLed::minimumSize() { return kLedSize; }

SIZE cLed::preferredSize(RECT) { return kLedSize; }

void cLed::startBlink() {
    m_blink = 1;
    if (HWND window = getHandle()) SetTimer(window, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void cLed::stopBlink() {
    m_blink = 0;
    if (HWND window = getHandle()) KillTimer(window, kBlinkTimer);
}

// The timer dies with the window: no tick reaches a light that is gone.
LRESULT cLed::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kBlinkTimer) break;
        m_phase = !m_phase;
        drawNow();
        return 0;
    case WM_ERASEBKGND:
        // drawLight fills the whole client area itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(getHandle(), &paint);
        drawLight(dc);
        EndPaint(getHandle(), &paint);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(getHandle(), kBlinkTimer);
        break;
    default:
        break;
    }
    return IComponent::WindowProc(message, wParam, lParam);
}

void cLed::drawLight(HDC dc) {
    RECT client = getClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    int x = (client.right - client.left - kLightSide) / 2;
    int y = (client.bottom - client.top - kLightSide) / 2;
    if (m_lights) ImageList_Draw(m_lights, shownColour(), dc, x, y, ILD_TRANSPARENT);
}

void cLed::drawNow() {
    HWND window = getHandle();
    // A hidden light or one without a window is not drawn here; the next WM_PAINT draws the
    // current colour.
    if (!window || !IsWindowVisible(window)) return;
    HDC dc = GetDC(window);
    drawLight(dc);
    ReleaseDC(window, dc);
}
