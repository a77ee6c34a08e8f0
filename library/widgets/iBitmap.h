// A component that shows one picture from a bitmap file or from a cBuffer
// holding the file's bytes: centred in its window, scaled down with its
// proportions kept when the window is smaller, never enlarged, the rest of
// the window in the button-face colour.
//
//   iBitmap* logo = new iBitmap("logo.bmp");
//   panel->add("c", logo, "logo");
#pragma once

#include "core/IComponent.h"
#include "widgets/iDIBitmap.h"

class VELMAR_API iBitmap : public IComponent {
    DECLARE_DYNAMIC(iBitmap)
public:
    // Loads the picture when a path is given.
    explicit iBitmap(const char* path = nullptr);

    // Load a new picture, the old one discarded first; 1 when a picture of
    // positive size was loaded, else 0. The window repaints afterwards.
    int init(const char* path);
    int init(cBuffer& buffer);
    // No picture; no repaint is asked for.
    void reset();

    // An owner-drawn "BUTTON" child with control id 0xFFFF; 0 without a
    // valid parent.
    int create(HWND parentWindow) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int onPaint(IEvent* event) override;
    // The picture's size whatever the space on offer; 0, 0 without one.
    SIZE minimumSize() override;
    SIZE preferredSize(RECT space) override;

    iDIBitmap& picture() { return m_picture; }
    // Where a picture of that size is painted in the client rectangle.
    static RECT placePicture(SIZE picture, const RECT& client);

private:
    int takeSizes();
    void paintMargins(HDC dc, const RECT& client, const RECT& picture);

    iDIBitmap m_picture; // the picture; empty when none
    int m_width = 0;     // the picture's width; 0 without one
    int m_height = 0;    // the picture's height; 0 without one
};
