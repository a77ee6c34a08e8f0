#include "controls/IToolTipWindow.h"

#include "framework/CDC.h"
#include "util/HexText.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(IToolTipWindow, CWnd)

namespace {

const UINT_PTR kTimerId = 1;
const UINT kTimerPeriod = 50;  // milliseconds between checks
const DWORD kShowDelay = 1000; // rest before a tip shows
const DWORD kShowLimit = 6000; // a tip is hidden this long after the wait began
const DWORD kRecentSpan = 100; // a tip hidden this recently counts as visible
const int kPadding = 3;        // between the frame and the text
const int kShadow = 4;         // width of the shadow right of and below the tip
const COLORREF kShadowPen = RGB(127, 127, 127);

DWORD TickCount() { return GetTickCount(); }

bool MouseButtonDown() {
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) || (GetAsyncKeyState(VK_RBUTTON) & 0x8000);
}

// Darkens every second pixel of the rectangle: the pen is combined with what
// is there, so the background shows through the shadow.
void DrawShadowStrip(HDC dc, const RECT& strip) {
    for (LONG y = strip.top; y < strip.bottom; ++y)
        for (LONG x = strip.left + ((strip.left + y) & 1); x < strip.right; x += 2) {
            MoveToEx(dc, x, y, nullptr);
            LineTo(dc, x + 1, y);
        }
}

const char kCustomMark = 0x08; // first byte of a custom tip's text

// The operation pairs that custom tips may use.
std::vector<CustomTip>& Registered() {
    static std::vector<CustomTip> pairs;
    return pairs;
}

// The record of a custom tip text whose operations are registered; all 0
// for any other text.
CustomTip ReadCustomTip(const CString& text) {
    CustomTip tip = {};
    if (text.IsEmpty() || text[0] != kCustomMark) return tip;
    StringToStruct(&tip, sizeof tip, text.GetString() + 1);
    for (const CustomTip& allowed : Registered())
        if (allowed.measure == tip.measure && allowed.paint == tip.paint && tip.measure &&
            tip.paint)
            return tip;
    return {};
}

} // namespace

void IToolTipWindow::registerCustomTip(SIZE (*measure)(HDC, DWORD),
                                       void (*paint)(HDC, const RECT&, DWORD)) {
    Registered().push_back({0, measure, paint});
}

CString IToolTipWindow::customText(const CustomTip& tip) {
    return CString(kCustomMark) + StructToString(&tip, sizeof tip);
}

DWORD (*IToolTipWindow::clock)() = TickCount;
LOGFONTA IToolTipWindow::tipFont = {};

IToolTipWindow::IToolTipWindow() : m_fontCopy() {}

IToolTipWindow::~IToolTipWindow() {
    if (m_hWnd) DestroyWindow();
    if (m_fontOwned) DeleteObject(m_font);
    if (m_backdrop) DeleteObject(m_backdrop);
}

void IToolTipWindow::setTool(const char* text, HWND window) {
    if (window != m_toolWindow) return;
    m_text = text ? text : "";
    m_custom = ReadCustomTip(m_text);
    // A custom text with operations nobody registered shows nothing.
    if (!m_text.IsEmpty() && m_text[0] == kCustomMark && !m_custom.paint) m_text.Empty();
    if (m_shown) showAt(m_shownAt);
}

// 1. A new tool window: the old tip goes, the wait stops, the window and its
//    text become current.
// 2. A move starts the wait; anything else (a click) hides the tip and
//    forgets the wait until the pointer moves again.
// 3. A tip that was just visible hands over at the next tick.
void IToolTipWindow::RelayEvent(UINT message, HWND window, const char* text) {
    bool recent = false;
    if (window != m_toolWindow) {
        recent = isRecent();
        hide();
        switchTimer(false);
        m_toolWindow = window;
        setTool(text, window);
    }
    if (message == WM_MOUSEMOVE) {
        switchTimer(true);
    } else {
        hide();
        m_startTime = 0;
        m_hiddenTime = 0;
    }
    if (recent) m_startTime = clock() - kShowDelay;
}

void IToolTipWindow::ResetTimer() {
    bool recent = isRecent();
    hide();
    switchTimer(false);
    switchTimer(true);
    if (recent) m_startTime = clock() - kShowDelay;
}

void IToolTipWindow::setFont(HFONT font, bool owned) {
    if (m_fontOwned && m_font && m_font != font) DeleteObject(m_font);
    m_font = font;
    m_fontOwned = owned;
}

// A wait forgotten after a click starts again with the next move.
void IToolTipWindow::switchTimer(bool on) {
    if (on && !m_startTime) m_startTime = clock();
    if (on == m_timerRunning) return;
    if (on) {
        if (!createTipWindow()) return;
        SetTimer(m_hWnd, kTimerId, kTimerPeriod, nullptr);
    } else {
        if (m_hWnd) KillTimer(m_hWnd, kTimerId);
        m_startTime = 0;
    }
    m_timerRunning = on;
}

bool IToolTipWindow::isRecent() const {
    return m_shown || (m_hiddenTime && clock() - m_hiddenTime < kRecentSpan);
}

void IToolTipWindow::tick() {
    POINT cursor;
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != m_toolWindow) {
        hide();
        switchTimer(false);
        return;
    }
    if (!m_startTime) return;
    DWORD waited = clock() - m_startTime;
    if (waited > kShowLimit) {
        hide();
        m_hiddenTime = 0;
    } else if (!m_shown && waited > kShowDelay && !m_text.IsEmpty() && !MouseButtonDown()) {
        showAt(cursor);
    }
}

// 1. No text, no tip.
// 2. The size of the text, word-wrapped in half the screen, plus padding
//    and shadow.
// 3. Below the pointer, kept on the screen: moved left at the right edge,
//    shown above the pointer at the bottom edge.
void IToolTipWindow::showAt(POINT point) {
    if (m_text.IsEmpty()) {
        hide();
        return;
    }
    if (!createTipWindow()) return;
    updateFont();
    SIZE size = measure();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = point.x;
    if (x + size.cx > screenWidth) x = screenWidth - size.cx;
    int y = point.y + GetSystemMetrics(SM_CYCURSOR);
    if (y + size.cy > screenHeight) y = point.y - size.cy - 3;
    bool wasShown = m_shown;
    if (IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_HIDE);
    captureBackdrop(CRect(CPoint(x, y), size));
    SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    if (wasShown) m_startTime = clock() - kShowDelay;
    m_shown = true;
    m_shownAt = point;
}

void IToolTipWindow::hide() {
    if (!m_shown) return;
    ShowWindow(m_hWnd, SW_HIDE);
    m_shown = false;
    m_hiddenTime = clock();
}

bool IToolTipWindow::createTipWindow() {
    if (m_hWnd) return true;
    CString windowClass = AfxRegisterWndClass(CS_SAVEBITS, LoadCursorA(nullptr, IDC_ARROW),
                                              GetSysColorBrush(COLOR_INFOBK));
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass, "", WS_POPUP, 0, 0, 0, 0,
                    nullptr, nullptr);
}

// The library's font description is compared on every show: a program may
// change it at any time.
void IToolTipWindow::updateFont() {
    if (std::memcmp(&tipFont, &m_fontCopy, sizeof tipFont) == 0) return;
    m_fontCopy = tipFont;
    setFont(tipFont.lfHeight ? CreateFontIndirectA(&tipFont) : nullptr, tipFont.lfHeight != 0);
}

HFONT IToolTipWindow::currentFont() const {
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE IToolTipWindow::measure() {
    CClientDC dc(m_hWnd);
    if (m_custom.measure) {
        SIZE content = m_custom.measure(dc, m_custom.user);
        return {content.cx + kShadow, content.cy + kShadow};
    }
    HGDIOBJ previous = dc.SelectObject(currentFont());
    CRect text(0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0);
    DrawTextA(dc, m_text, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(previous);
    return {text.Width() + 2 * kPadding + kShadow, text.Height() + 2 * kPadding + kShadow};
}

void IToolTipWindow::captureBackdrop(const RECT& screenRect) {
    if (m_backdrop) DeleteObject(m_backdrop);
    CRect area = screenRect;
    HDC screen = GetDC(nullptr);
    CDC copy;
    copy.CreateCompatibleDC(screen);
    m_backdrop = CreateCompatibleBitmap(screen, area.Width(), area.Height());
    HGDIOBJ previous = copy.SelectObject(m_backdrop);
    BitBlt(copy, 0, 0, area.Width(), area.Height(), screen, area.left, area.top, SRCCOPY);
    copy.SelectObject(previous);
    ReleaseDC(nullptr, screen);
}

// The screen as it was, a framed box in the info colour, a shadow of every
// second pixel to the right and below, and the text.
void IToolTipWindow::paint(HDC target) {
    CRect client;
    GetClientRect(m_hWnd, &client);
    CDC dc;
    dc.Attach(target);
    if (m_backdrop) {
        CDC copy;
        copy.CreateCompatibleDC(dc);
        HGDIOBJ previous = copy.SelectObject(m_backdrop);
        BitBlt(dc, 0, 0, client.Width(), client.Height(), copy, 0, 0, SRCCOPY);
        copy.SelectObject(previous);
    }
    CRect box(0, 0, client.Width() - kShadow, client.Height() - kShadow);
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
    CRect inside = box;
    inside.DeflateRect(1, 1);
    FillRect(dc, &inside, GetSysColorBrush(COLOR_INFOBK));
    HPEN pen = CreatePen(PS_SOLID, 1, kShadowPen);
    HGDIOBJ previousPen = dc.SelectObject(pen);
    int previousMix = SetROP2(dc, R2_MASKPEN);
    DrawShadowStrip(dc, CRect(box.right, kShadow, client.right, client.bottom));
    DrawShadowStrip(dc, CRect(kShadow, box.bottom, box.right, client.bottom));
    SetROP2(dc, previousMix);
    dc.SelectObject(previousPen);
    DeleteObject(pen);
    HGDIOBJ previousFont = dc.SelectObject(currentFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    if (m_custom.paint) {
        m_custom.paint(dc, box, m_custom.user);
    } else {
        CRect text = box;
        text.DeflateRect(kPadding, kPadding);
        DrawTextA(dc, m_text, -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    }
    dc.SelectObject(previousFont);
    dc.Detach();
}

LRESULT IToolTipWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kTimerId) tick();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        paint(dc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // paint covers every pixel
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        KillTimer(m_hWnd, kTimerId);
        m_timerRunning = false;
        m_shown = false;
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
