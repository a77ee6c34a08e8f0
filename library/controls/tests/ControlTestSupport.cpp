/*
 * Test helpers that drive controls through real Win32 windows and read back what they paint.
 * Picture captures a client area, either by forcing a repaint and copying the screen or by having
 * IButton::Draw paint into a memory bitmap, and turns it into a top-down COLORREF array that its
 * queries scan with one-pixel columns. The font helpers measure with the default GUI font on a
 * display information context. The input helpers either send mouse and key messages straight to a
 * window's procedure or post keys and pump the queue so pre-translation runs.
 */
#include "ControlTestSupport.h"

#include "controls/IButton.h"
#include "core/IFlowLayout.h"
#include "framework/CDC.h"
#include "framework/CWinApp.h"

ControlWindow::ControlWindow(RECT rect)
    : TestWindow(new IFlowLayout(1, 1, 4, 4), WS_CHILD | WS_VISIBLE, rect) {}

// Each matching event adds 1 as a bool, so the result is the number of evAction events whose
// target is exactly this component.
int ControlWindow::actionsOf(IComponent* component) const {
    int count = 0;
    for (const Recorded& event : log.events)
        count += event.id == evAction && event.target == component;
    return count;
}

namespace {

// Copies the bitmap's pixels as COLORREF values, top row first.
std::vector<COLORREF> ReadPixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down DIB, so row 0 of the vector is the top row of the
    // picture and at() can index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<COLORREF> raw(static_cast<size_t>(width) * height);
    // GetDIBits requires the bitmap to be deselected from every device context, which is why both
    // callers restore the previous object before calling this.
    GetDIBits(dc, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    // A 32-bit DIB pixel read as a DWORD is 0x00RRGGBB while COLORREF is 0x00BBGGRR. Pure red
    // reads as 0x00FF0000, which as a COLORREF is blue; swapping the bytes gives RGB(255, 0, 0).
    for (COLORREF& pixel : raw) // DIB order is blue, green, red
        pixel = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
    return raw;
}

} // namespace

Picture Picture::ofWindow(HWND window) {
    // RDW_UPDATENOW paints synchronously before the copy, so the capture shows the current state
    // rather than stale or unpainted pixels.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT client;
    GetClientRect(window, &client);
    Picture picture;
    // GetClientRect always reports left and top as 0, so right and bottom are the width and
    // height.
    picture.m_width = client.right;
    picture.m_height = client.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    picture.m_pixels = ReadPixels(memory, bitmap, client.right, client.bottom);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return picture;
}

Picture Picture::ofDraw(IButton* button) {
    RECT client = button->getClientRect();
    Picture picture;
    picture.m_width = client.right;
    picture.m_height = client.bottom;
    HDC screen = GetDC(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = memory.SelectObject(bitmap);
    // Draws only through the button's Draw method into the memory bitmap, so nothing depends on
    // the window being visible or on top.
    button->Draw(&memory);
    memory.SelectObject(previous);
    picture.m_pixels = ReadPixels(memory, bitmap, client.right, client.bottom);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return picture;
}

COLORREF Picture::at(int x, int y) const {
    // Out-of-range points give CLR_INVALID rather than failing, and count() skips that value, so
    // rectangles that reach past the picture count only their inside part.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

int Picture::count(const RECT& area, COLORREF colour) const {
    return count(area, [colour](COLORREF pixel) { return pixel == colour; });
}

int Picture::count(const RECT& area, const std::function<bool(COLORREF)>& test) const {
    int n = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            n += at(x, y) != CLR_INVALID && test(at(x, y));
    return n;
}

int Picture::firstColumn(COLORREF colour) const {
    return firstColumn(colour, RECT{0, 0, m_width, m_height});
}

int Picture::firstColumn(COLORREF colour, const RECT& area) const {
    for (LONG x = area.left; x < area.right; ++x)
        if (count(RECT{x, area.top, x + 1, area.bottom}, colour)) return x;
    return -1;
}

int Picture::lastColumn(COLORREF colour) const {
    // Scans from the right edge over the full height, giving the rightmost column that holds the
    // colour.
    for (int x = m_width - 1; x >= 0; --x)
        if (count(RECT{x, 0, x + 1, m_height}, colour)) return x;
    return -1;
}

namespace {

// Selects the default GUI font into an information context of the display
// for the measure.
template <typename Measure> void WithDisplayFont(Measure measure) {
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    HGDIOBJ previous = SelectObject(info, GetStockObject(DEFAULT_GUI_FONT));
    measure(info);
    // The previous font is selected back before DeleteDC, so the stock font is never left selected
    // in a deleted context.
    SelectObject(info, previous);
    DeleteDC(info);
}

} // namespace

SIZE DisplayTextSize(const char* text) {
    SIZE size = {0, 0};
    WithDisplayFont([&](HDC info) { GetTextExtentPoint32A(info, text, lstrlenA(text), &size); });
    return size;
}

TEXTMETRICA DisplayFontMetrics() {
    TEXTMETRICA metrics = {};
    WithDisplayFont([&](HDC info) { GetTextMetricsA(info, &metrics); });
    return metrics;
}

void FillBitmap(HBITMAP bitmap, const RECT& area, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    // The bitmap is deselected before the DC is deleted, so the caller can select it elsewhere or
    // hand it to a control.
    SelectObject(dc, previous);
    DeleteObject(brush);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

HBITMAP SquareImage(int width, int height, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    FillBitmap(bitmap, {0, 0, width, height}, RGB(192, 192, 192));
    // For 40 x 40 the whole bitmap is first grey, then the rectangle from 10 to 30 on each axis
    // (right and bottom exclusive) gets the colour, a 20 x 20 square with a grey frame of 10.
    FillBitmap(bitmap, {width / 4, height / 4, width - width / 4, height - height / 4}, colour);
    return bitmap;
}

POINT Middle(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

void Press(HWND window, POINT at) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

void Release(HWND window, POINT at) {
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// SendMessageA runs the window procedure before returning, so both handlers have finished when
// Click returns.
void Click(HWND window) {
    Press(window, Middle(window));
    Release(window, Middle(window));
}

void Key(HWND window, WPARAM key, bool repeat) {
    SendMessageA(window, WM_KEYDOWN, key, 1);
    // Bit 30 of lParam marks the key as already down, which is how an auto-repeated key-down
    // differs from the first press.
    if (repeat) SendMessageA(window, WM_KEYDOWN, key, 1 | 0x40000000);
    SendMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// More than a key ever causes; a bound in case a window keeps asking to paint.
const int kMessagesPerKey = 200;

void Type(HWND window, std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys) {
        UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
        // Posting, unlike sending, puts the keys in the queue, so they pass through the pumping
        // below; the scan code goes in bits 16 to 23 of lParam.
        PostMessageA(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
        PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001 | (scan << 16)));
        MSG msg;
        // PM_NOREMOVE only checks that a message is waiting; the loop stops when the queue is
        // empty or after kMessagesPerKey rounds.
        for (int i = 0; i < kMessagesPerKey && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i)
            AfxPumpMessage(msg);
    }
}
