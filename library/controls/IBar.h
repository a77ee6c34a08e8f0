// An etched separator line, horizontal or vertical, optionally with a
// caption that interrupts the line in its middle.
//
//   dialog->add("s", new IBar());            // a 6-pixel horizontal rule
//   panel->add("w", new IBar(6, true));      // a vertical one
#pragma once

#include "core/IComponent.h"

class VELMAR_API IBar : public IComponent {
    DECLARE_DYNAMIC(IBar)
public:
    // position 0 puts the line in the middle; 1 or 2 two pixels from the
    // bottom (right) edge. raised swaps the shadow and highlight lines.
    explicit IBar(int thickness = 6, bool vertical = false, bool raised = false, int position = 0);

    SIZE minimumSize() override;
    // Vertical: thickness x offered height; horizontal: the offered width x
    // thickness, or with a caption the caption's extent plus 2 a side.
    // Offered lengths below 10 count as 10.
    SIZE preferredSize(RECT space) override;
    // Paints on its own paint event; everything else as IComponent.
    int handleEvent(IEvent* event) override;
    // A "STATIC" window; 0 without a valid parent window.
    int create(HWND parentWindow) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paint();
    SIZE captionExtent();

    int m_thickness; // preferred height (horizontal) or width (vertical)
    bool m_vertical;
    bool m_raised;  // highlight line first
    int m_position; // 0 middle, 1 or 2 near the bottom or right edge
};
