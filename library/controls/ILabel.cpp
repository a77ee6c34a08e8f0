/*
 * Paints its own text over a native static window. The window gets the alignment style, and
 * background erasing is suppressed. onPaint fills the client area with the face colour and draws
 * the wrapped text, centred vertically. preferredSize measures the text on a display information
 * context, and setText and setAlignment both end by invalidating, so onPaint redraws.
 */
#include "controls/ILabel.h"

#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(ILabel, IComponent)

namespace {

// Gives an empty label a nonzero size, so layouts keep room for it.
const char kEmptyMeasure[] = "DISPLAY"; // an empty label is as large as this text

DWORD AlignmentStyle(int alignment) {
    switch (alignment) {
    case laCenter:
        return SS_CENTER;
    case laRight:
        return SS_RIGHT;
    default:
        return SS_LEFT;
    }
}

UINT AlignmentFormat(int alignment) {
    switch (alignment) {
    case laCenter:
        return DT_CENTER;
    case laRight:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

} // namespace

ILabel::ILabel(const char* text, int alignment) : m_alignment(alignment) {
    if (text) m_text = text;
    m_background = GetSysColor(COLOR_BTNFACE);
    m_foreground = GetSysColor(COLOR_WINDOWTEXT);
}

// Measured on an information context of the display in the label's font.
SIZE ILabel::preferredSize(RECT) {
    if (!getHandle()) return {0, 0};
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (!info) return {0, 0};
    HGDIOBJ previous = SelectObject(info, getFont());
    const char* measured = m_text.IsEmpty() ? kEmptyMeasure : m_text.GetString();
    CRect extent;
    // Without DT_WORDBREAK the extent is the unwrapped text, one line for each line break.
    DrawTextA(info, measured, -1, &extent, DT_CALCRECT);
    SelectObject(info, previous);
    DeleteDC(info);
    return extent.Size();
}

SIZE ILabel::minimumSize() { return preferredSize(RECT{0, 0, 0, 0}); }

void ILabel::setText(const char* newText) {
    // Redraw is off during the base setText, so the static's own repaint is not shown; invalidate
    // then repaints through onPaint.
    setRedraw(FALSE);
    IComponent::setText(newText);
    setRedraw(TRUE);
    invalidate();
}

void ILabel::setAlignment(int alignment) {
    m_alignment = alignment;
    HWND window = getHandle();
    if (!window) return;
    // Only the alignment bits are replaced; SWP_FRAMECHANGED makes the window take up the new
    // style.
    LONG style = GetWindowLongA(window, GWL_STYLE) & ~(SS_CENTER | SS_RIGHT | SS_LEFT);
    SetWindowLongA(window, GWL_STYLE, style | AlignmentStyle(alignment));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    invalidate();
}

int ILabel::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    return createWindow(0, "STATIC", m_text, WS_CHILD | WS_VISIBLE | AlignmentStyle(m_alignment),
                        CRect(), parentWindow, 0xFFFF);
}

LRESULT ILabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1; // paint covers every pixel
    return IComponent::WindowProc(message, wParam, lParam);
}

// The text block is centred vertically when it is shorter than the label and
// placed by the alignment across.
int ILabel::onPaint(IEvent* event) {
    HWND window = getHandle();
    if (!window || event->hwnd != window) return 0;
    CPaintDC dc(window);
    CRect client = getClientRect();
    dc.FillSolidRect(client, m_background);
    HGDIOBJ previous = dc.SelectObject(getFont());
    UINT format = AlignmentFormat(m_alignment) | DT_WORDBREAK;
    // The zero-height rectangle, as wide as the client, lets DT_CALCRECT grow its bottom to the
    // wrapped height. Example: a 60-high client and two 16-pixel lines give 32, so the text starts
    // 14 pixels down.
    CRect text(client.left, 0, client.right, 0);
    DrawTextA(dc, m_text, -1, &text, format | DT_CALCRECT);
    CRect place = client;
    if (text.Height() < client.Height()) place.top += (client.Height() - text.Height()) / 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_foreground);
    DrawTextA(dc, m_text, -1, &place, format);
    dc.SelectObject(previous);
    return 1;
}
