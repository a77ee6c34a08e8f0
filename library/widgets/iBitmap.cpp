/*
 * Shows a picture held in an iDIBitmap inside an owner-drawn button window. init loads through the
 * picture and caches its size in m_width and m_height, which drive both the layout sizes and the
 * painting. onPaint places the picture with placePicture, fills the margins around it, and hands
 * the rest to the picture's paint with its palette realized.
 */
#include "widgets/iBitmap.h"

#include "core/IEvent.h"

IMPLEMENT_DYNAMIC(iBitmap, IComponent)

namespace {

const DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
const UINT kControlId = 0xFFFF;

void FillFace(HDC dc, const RECT& band) {
    // Empty or inverted bands are skipped, such as the top margin when the picture touches the top
    // of the client area.
    if (band.left < band.right && band.top < band.bottom)
        FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace

iBitmap::iBitmap(const char* path) {
    if (path) init(path);
}

int iBitmap::init(const char* path) {
    if (getHandle()) invalidate();
    // Sizes are cleared first, so a failed load leaves no stale size behind; the picture's loader
    // resets the picture itself.
    m_width = m_height = 0;
    return m_picture.openDIBFile(path) ? takeSizes() : 0;
}

int iBitmap::init(cBuffer& buffer) {
    if (getHandle()) invalidate();
    m_width = m_height = 0;
    return m_picture.loadFromBuffer(buffer) ? takeSizes() : 0;
}

int iBitmap::takeSizes() {
    CSize size = m_picture.getSizes();
    m_width = size.cx;
    m_height = size.cy;
    // Only positive sizes count. A block that does not validate leaves getSizes at 0 by 0, and
    // this then answers 0.
    return m_width > 0 && m_height > 0 ? 1 : 0;
}

void iBitmap::reset() {
    m_width = m_height = 0;
    m_picture.reset();
}

int iBitmap::create(HWND parentWindow) {
    if (!m_window || !parentWindow || !IsWindow(parentWindow)) return 0;
    return createWindow(0, "BUTTON", "", kWindowStyle, {0, 0, 0, 0}, parentWindow, kControlId);
}

// The picture and its margins cover the window: erasing first would flicker.
LRESULT iBitmap::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    return IComponent::WindowProc(message, wParam, lParam);
}

// 1. Scaled down to fit when larger than the client area, proportions kept.
// 2. Centred (signed division rounds toward zero).
RECT iBitmap::placePicture(SIZE picture, const RECT& client) {
    int width = picture.cx, height = picture.cy;
    int clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
    // Example: a 400 by 200 picture in a 100 by 100 client is wider in proportion, since 40000 is
    // not below 20000. It becomes 100 by 50 and is placed at 0, 25.
    if (width > clientWidth || height > clientHeight) {
        if (static_cast<long long>(width) * clientHeight <
            static_cast<long long>(height) * clientWidth) {
            width = MulDiv(width, clientHeight, height);
            height = clientHeight;
        } else {
            height = MulDiv(height, clientWidth, width);
            width = clientWidth;
        }
    }
    int left = (client.left + client.right - width) / 2;
    int top = (client.top + client.bottom - height) / 2;
    return {left, top, left + width, top + height};
}

// Above and below across the whole width, then left and right beside it.
void iBitmap::paintMargins(HDC dc, const RECT& client, const RECT& picture) {
    FillFace(dc, {client.left, client.top, client.right, picture.top});
    FillFace(dc, {client.left, picture.bottom, client.right, client.bottom});
    FillFace(dc, {client.left, picture.top, picture.left, picture.bottom});
    FillFace(dc, {picture.right, picture.top, client.right, picture.bottom});
}

int iBitmap::onPaint(IEvent* event) {
    // Paint events aimed at other components answer 0 without painting.
    if (event->target != this) return 0;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(getHandle(), &paint);
    RECT client = getClientRect();
    if (m_width && m_height) {
        RECT place = placePicture({m_width, m_height}, client);
        paintMargins(dc, client, place);
        CPalette* palette = m_picture.getDocPalette();
        // The palette is selected and realized here; paintDIB selects it again but does not
        // realize it.
        HPALETTE previous = palette ? SelectPalette(dc, *palette, TRUE) : nullptr;
        if (previous) RealizePalette(dc);
        m_picture.paint(dc, &place);
        if (previous) SelectPalette(dc, previous, TRUE);
    } else {
        FillFace(dc, client);
    }
    EndPaint(getHandle(), &paint);
    return 1;
}

SIZE iBitmap::minimumSize() { return {m_width, m_height}; }

SIZE iBitmap::preferredSize(RECT) { return {m_width, m_height}; }
