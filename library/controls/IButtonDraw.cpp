// Painting of the button family. Every paint draws every pixel of the
// client area (the background is never erased), into an off-screen bitmap
// first so that hot tracking does not flicker.
#include "controls/IButton.h"

#include "framework/CDC.h"

#include <commctrl.h>

#include <vector>

namespace {

// Pixels of exactly this colour are skipped when drawImage copies a bitmap with TransparentBlt;
// GreyedCopy leaves them unchanged, so the greyed image keeps the same see-through areas.
const COLORREF kTransparent = RGB(192, 192, 192); // the bitmaps' see-through colour
const UINT kHoverTimerId = 0xF000;                // the component's hover timer (IComponent)
const UINT kHoverPeriod = 20;

// The bitmap scaled down to fit, keeping its aspect ratio; never scaled up.
SIZE FitInto(SIZE image, LONG width, LONG height) {
    // Negative space counts as zero. Width is fitted first, then height: a 40 x 20 image in 30 x
    // 30 becomes 30 x 15, and a 20 x 40 image becomes 15 x 30. The zero tests guard the divisions.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (image.cx > width) {
        image.cy = image.cx ? image.cy * width / image.cx : 0;
        image.cx = width;
    }
    if (image.cy > height) {
        image.cx = image.cy ? image.cx * height / image.cy : 0;
        image.cy = height;
    }
    return image;
}

UINT TextAlignFormat(int alignment) {
    switch (alignment) {
    case baRight:
        return DT_RIGHT;
    case baCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// Whether one of the window's ancestors (or owners) is the active window.
bool InActiveWindow(HWND window) {
    // The walk starts at the parent, so a top-level window that is itself active does not count;
    // it ends when GetParent yields null.
    HWND active = GetActiveWindow();
    for (HWND ancestor = GetParent(window); ancestor; ancestor = GetParent(ancestor))
        if (ancestor == active) return true;
    return false;
}

bool CursorIsOver(HWND window) {
    POINT cursor;
    GetCursorPos(&cursor);
    return WindowFromPoint(cursor) == window;
}

void FillRect(CDC* dc, RECT rect, COLORREF colour) { dc->FillSolidRect(rect, colour); }

// A faded grey copy of the image, the see-through colour kept.
HBITMAP GreyedCopy(HDC like, HBITMAP image, SIZE size) {
    // A top-down 32-bit DIB gives one DWORD per pixel laid out as 0x00RRGGBB, so the shifts below
    // read red, green and blue.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
    if (!GetDIBits(like, image, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS)) return nullptr;
    const DWORD seeThrough = 0xC0C0C0; // kTransparent in DIB byte order
    for (DWORD& pixel : pixels) {
        if ((pixel & 0xFFFFFF) == seeThrough) continue;
        // Weights of 30, 59 and 11 per cent give a luminance of 0 to 255; halving it and adding
        // 128 gives 128 to 255, always a light grey.
        DWORD luminance =
            (((pixel >> 16) & 0xFF) * 30 + ((pixel >> 8) & 0xFF) * 59 + (pixel & 0xFF) * 11) / 100;
        DWORD faded = 128 + luminance / 2; // light greys only
        // A luminance of 128 or 129 gives 192, exactly the see-through grey, and those pixels
        // would vanish; 193 is used instead.
        if (faded == 0xC0) faded = 0xC1;   // never the see-through grey
        pixel = faded << 16 | faded << 8 | faded;
    }
    HBITMAP copy = CreateCompatibleBitmap(like, size.cx, size.cy);
    SetDIBits(like, copy, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
    return copy;
}

} // namespace

// Events for another window answer 0. The client area is drawn into a memory bitmap of the same
// size and copied in one BitBlt. The old bitmap is selected back first, because a bitmap still
// selected into a DC cannot be deleted.
int IButton::onPaint(IEvent* event) {
    HWND window = getHandle();
    if (!window || event->hwnd != window) return 0;
    CPaintDC paint(window);
    CRect client = getClientRect();
    CDC buffer;
    buffer.CreateCompatibleDC(paint);
    HBITMAP canvas = CreateCompatibleBitmap(paint, client.Width(), client.Height());
    HGDIOBJ previous = buffer.SelectObject(canvas);
    Draw(&buffer);
    BitBlt(paint, 0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
    buffer.SelectObject(previous);
    DeleteObject(canvas);
    return 1;
}

// 1. Frame and background.
// 2. Image and text in the client rectangle less 3 pixels a side.
// 3. The focus rectangle of a button that is not flat.
void IButton::Draw(CDC* dc) {
    // The frame comes first because drawHotTrackFrame sets m_hot, which currentImage reads while
    // the content is drawn.
    CRect client = getClientRect();
    drawFrame(dc, client);
    CRect content = client;
    content.DeflateRect(3, 3);
    drawContent(dc, content);
    if (!isFlat() && (m_state & bsFocus) && !(m_flags & bfNoFocusRect)) drawFocusRect(dc, client);
}

void IButton::drawFrame(CDC* dc, const RECT& client) {
    if (isFlat())
        drawHotTrackFrame(dc, client);
    else
        DrawButton(dc, client);
}

void IButton::DrawButton(CDC* dc, const RECT& client) {
    CRect rect = client;
    // A toggle held down with a background other than the face colour shows a two-pixel sunken
    // edge filled with that colour, so the colour marks the on state. Every other case uses the
    // native push-button frame, pressed while down.
    if (isDown() && isToggle() && m_background != GetSysColor(COLOR_BTNFACE)) {
        DrawEdge(*dc, &rect, EDGE_SUNKEN, BF_RECT);
        rect.DeflateRect(2, 2);
        FillRect(dc, rect, m_background);
        return;
    }
    DrawFrameControl(*dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (isDown() ? DFCS_PUSHED : 0));
}

void IButton::drawHotTrackFrame(CDC* dc, const RECT& client) {
    CRect rect = client;
    // A pressed push button and a released toggle fill with the face colour; a released push
    // button and a pressed toggle fill with m_background.
    bool pushedIn = isDown() && isPush();
    bool clearToggle = !isDown() && isToggle();
    COLORREF fill = (pushedIn || clearToggle) ? GetSysColor(COLOR_BTNFACE) : m_background;
    m_hot = false;
    if (isDown()) {
        DrawEdge(*dc, &rect, BDR_SUNKENOUTER, BF_RECT);
        rect.DeflateRect(1, 1);
        FillRect(dc, rect, fill);
        return;
    }
    HWND window = getHandle();
    // Hot while the button holds mouse capture, or while the cursor is directly over it and one of
    // its ancestors is the active window. A disabled-looking button is never hot.
    bool hot = window && !looksDisabled() &&
               (GetCapture() == window || (CursorIsOver(window) && InActiveWindow(window)));
    if (!hot) {
        FillRect(dc, rect, fill);
        return;
    }
    m_hot = true;
    // BF_MIDDLE fills the inside with the face colour, so m_background is not shown while hot. The
    // timer is started only while m_hoverTimer is zero.
    DrawEdge(*dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    // The hover timer notices when the mouse leaves and the hot look must go.
    if (!m_hoverTimer)
        m_hoverTimer = static_cast<UINT>(SetTimer(window, kHoverTimerId, kHoverPeriod, nullptr));
}

HBITMAP IButton::currentImage() {
    // Slot 0 is the default. Slot 1 replaces it while the button is down, or while a flat button
    // is hot. Slot 3 replaces either of them while the button looks disabled. A null slot leaves
    // the earlier choice in place.
    HBITMAP image = m_bitmaps[0];
    if (m_bitmaps[1] && (isDown() || (isFlat() && m_hot))) image = m_bitmaps[1];
    if (m_bitmaps[3] && looksDisabled()) image = m_bitmaps[3];
    return image;
}

int IButton::pressOffset() const {
    // The offset is the XOR of being down and bfInvertOffset: down without the flag gives 1, up
    // with the flag gives 1, and down with the flag gives 0.
    bool shifted = isDown() != ((m_flags & bfInvertOffset) != 0);
    return shifted ? 1 : 0;
}

bool IButton::hasImageListImage() const {
    return m_imageLists[0] && m_imageIndex >= 0 &&
           m_imageIndex < ImageList_GetImageCount(m_imageLists[0]);
}

void IButton::drawImageListImage(CDC* dc, int x, int y) {
    HIMAGELIST list = m_imageLists[0];
    // The second list is used only when it holds the same index and the button is not greyed;
    // otherwise the first list draws.
    if (m_imageLists[1] && m_imageIndex < ImageList_GetImageCount(m_imageLists[1]) && !isGreyed())
        list = m_imageLists[1];
    ImageList_Draw(list, m_imageIndex, *dc, x, y, ILD_TRANSPARENT);
}

// Without a disabled image of its own, a disabled button greys its image.
void IButton::drawImage(CDC* dc, HBITMAP image, const RECT& place) {
    // A grey copy is made only when the button looks disabled, has no slot 3 image and m_plain is
    // false. TransparentBlt stretches the whole bitmap into place, so a fitted size scales it
    // down.
    SIZE size = bitmapSize(image);
    bool grey = looksDisabled() && !m_bitmaps[3] && !m_plain;
    HBITMAP greyed = grey ? GreyedCopy(*dc, image, size) : nullptr;
    CDC source;
    source.CreateCompatibleDC(*dc);
    HGDIOBJ previous = source.SelectObject(greyed ? greyed : image);
    CRect target = place;
    TransparentBlt(*dc, target.left, target.top, target.Width(), target.Height(), source, 0, 0,
                   size.cx, size.cy, kTransparent);
    source.SelectObject(previous);
    if (greyed) DeleteObject(greyed);
}

// The image goes to the left (or right) edge, or the centre when there is no
// text; the text takes what is left, aligned as set.
void IButton::drawContent(CDC* dc, RECT contentRect) {
    CRect content = contentRect;
    int offset = pressOffset();
    bool hasText = !m_text.IsEmpty();
    HBITMAP image = currentImage();
    SIZE imageSize = {0, 0};
    if (image)
        imageSize = FitInto(bitmapSize(image), content.Width(), content.Height());
    else if (hasImageListImage())
        imageSize = m_imageSize;
    // Example: content 100 x 24 at the origin, with a 16 x 16 left-aligned image and no press,
    // puts the image at (0, 4), and the text starts at x = 18. When there is text, a centred image
    // goes to the left edge.
    if (imageSize.cx > 0) {
        int x = content.left;
        if (m_imageAlign == baRight)
            x = content.right - imageSize.cx;
        else if (m_imageAlign == baCenter && !hasText)
            x = content.left + (content.Width() - imageSize.cx) / 2;
        int y = content.top + (content.Height() - imageSize.cy) / 2;
        if (image)
            drawImage(dc, image, CRect(CPoint(x + offset, y + offset), imageSize));
        else
            drawImageListImage(dc, x + offset, y + offset);
        if (m_imageAlign == baRight)
            content.right -= imageSize.cx + 2;
        else
            content.left += imageSize.cx + 2;
    }
    if (!hasText) return;
    SIZE text = measureText(dc, m_text);
    // Clamping keeps centred or right-aligned text from starting left of the remaining space.
    if (text.cx > content.Width()) text.cx = content.Width();
    if (text.cy > content.Height()) text.cy = content.Height();
    int x = content.left;
    if (m_textAlign == baRight)
        x = content.right - text.cx;
    else if (m_textAlign == baCenter)
        x = content.left + (content.Width() - text.cx) / 2;
    int y = content.top + (content.Height() - text.cy) / 2;
    DrawButtonText(dc, m_text, CRect(CPoint(x + offset, y + offset), text), looksDisabled());
}

// Disabled text is embossed: highlight one pixel down and right, shadow on top.
void IButton::DrawButtonText(CDC* dc, const CString& text, const RECT& rect, bool disabled) {
    HGDIOBJ previousFont = dc->SelectObject(getFont());
    SetBkMode(*dc, TRANSPARENT);
    UINT format = TextAlignFormat(m_textAlign);
    CRect place = rect;
    if (disabled) {
        CRect raised = place;
        raised.OffsetRect(1, 1);
        SetTextColor(*dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        // The highlight copy is drawn first at (1, 1), so the shadow-coloured text drawn next at
        // the true place covers most of it.
        DrawTextA(*dc, text, -1, &raised, format);
        SetTextColor(*dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(*dc, m_foreground);
    }
    DrawTextA(*dc, text, -1, &place, format);
    dc->SelectObject(previousFont);
}

void IButton::drawFocusRect(CDC* dc, const RECT& client) {
    CRect rect = client;
    rect.DeflateRect(3, 3);
    SetBkColor(*dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(*dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawFocusRect(*dc, &rect);
}

SIZE IButton::measureText(CDC* dc, const CString& text) {
    HGDIOBJ previousFont = dc->SelectObject(getFont());
    CRect rect;
    // With DT_CALCRECT nothing is drawn; the empty rectangle grows to the text's extent in the
    // button font.
    DrawTextA(*dc, text, -1, &rect, DT_CALCRECT);
    dc->SelectObject(previousFont);
    return rect.Size();
}

SIZE IButton::bitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

// A separator is an etched vertical line near the left edge.
void IButton3::Draw(CDC* dc) {
    if (!(m_state & bsSeparator)) {
        IButton::Draw(dc);
        return;
    }
    CRect client = getClientRect();
    // The face fill covers every pixel. A one-pixel shadow line at left + 2 and a highlight line
    // beside it, each two pixels short of top and bottom, make the etch.
    FillRect(dc, client, GetSysColor(COLOR_BTNFACE));
    int x = client.left + 2;
    FillRect(dc, CRect(x, client.top + 2, x + 1, client.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
    FillRect(dc, CRect(x + 1, client.top + 2, x + 2, client.bottom - 2),
             GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The image centred 5 pixels below the top, the text under it when both fit.
void IButton4::Draw(CDC* dc) {
    CRect client = getClientRect();
    drawHotTrackFrame(dc, client);
    int offset = pressOffset();
    HBITMAP image = currentImage();
    SIZE imageSize = image ? bitmapSize(image) : (hasImageListImage() ? m_imageSize : SIZE{0, 0});
    // The flat frame is always used here, and the image keeps its full bitmap size. It is centred
    // in the width less two pixels a side: a 40-wide client and a 16-wide image give x = left +
    // 12, plus the offset.
    int x = client.left + 2 + (client.Width() - 4 - imageSize.cx) / 2 + offset;
    int y = client.top + 5 + offset;
    if (image)
        drawImage(dc, image, CRect(CPoint(x, y), imageSize));
    else if (imageSize.cx)
        drawImageListImage(dc, x, y);
    if (m_text.IsEmpty()) return;
    SIZE text = measureText(dc, m_text);
    // Text is drawn only when it fits within the width less 6 and, stacked under the image with 5
    // pixels spare, within the height; otherwise it is left out rather than clipped.
    bool fits = text.cx <= client.Width() - 6 && imageSize.cy + text.cy + 5 <= client.Height();
    if (!fits) return;
    int textX = client.left + (client.Width() - text.cx) / 2 + offset;
    int textY = y + imageSize.cy + 2;
    DrawButtonText(dc, m_text, CRect(CPoint(textX, textY), text), looksDisabled());
}

void cOwnerDrawButton::Draw(CDC* dc) {
    CRect client = getClientRect();
    drawFrame(dc, client);
    client.DeflateRect(3, 3);
    onOwnerDraw(dc, client);
}

void iLabel::Draw(CDC* dc) {
    IButton3::Draw(dc);
    drawBorder(dc, getClientRect());
}

// The disabled flag is ignored: label text always uses m_foreground, with no embossing.
void iLabel::DrawButtonText(CDC* dc, const CString& text, const RECT& rect, bool) {
    HGDIOBJ previousFont = dc->SelectObject(getFont());
    SetBkMode(*dc, TRANSPARENT);
    SetTextColor(*dc, m_foreground);
    CRect place = rect;
    DrawTextA(*dc, text, -1, &place, TextAlignFormat(m_textAlign));
    dc->SelectObject(previousFont);
}

// Style 1 a black frame; 2 raised outside and sunken inside; 3 the reverse.
void iLabel::drawBorder(CDC* dc, const RECT& client) {
    // Style 1 is a one-pixel black frame, and styles outside 1 to 3 draw nothing. Styles 2 and 3
    // draw two one-pixel rings, the outer one on the client edge and the inner one a pixel in,
    // with light and dark swapped.
    CRect outer = client;
    if (m_borderStyle == 1) {
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(*dc, &outer, black);
        return;
    }
    if (m_borderStyle != 2 && m_borderStyle != 3) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    bool raisedOutside = m_borderStyle == 2;
    CRect inner = outer;
    inner.DeflateRect(1, 1);
    dc->Draw3dRect(outer, raisedOutside ? light : dark, raisedOutside ? dark : light);
    dc->Draw3dRect(inner, raisedOutside ? dark : light, raisedOutside ? light : dark);
}
