// A stand-alone scroll bar over a native "SCROLLBAR" window, described by
// orientation, value, visible amount (the page), minimum and maximum. Its
// scroll actions reach it, and then its parent, as the scroll events of the
// component core.
//
//   IScrollbar* zoom = new IScrollbar(0, 50, 10, 0, 100);  // horizontal
//   panel->add("s", zoom, "zoom");
//
// A bar with a visible amount of 0 is created hidden. A bar that cannot
// scroll is shown disabled. Without a window the setters only store and
// the getters of the window's state answer 0.
#pragma once

#include "core/IComponent.h"

// The control identifier of a scroll bar.
const UINT kScrollbarControlId = 61444;

class VELMAR_API IScrollbar : public IComponent {
    DECLARE_DYNAMIC(IScrollbar)
public:
    IScrollbar();
    // Orientation 1: vertical; any other value: horizontal.
    IScrollbar(int orientation, int value, int visibleAmount, int minimum, int maximum);

    // Three bar widths long, one thick; 0 x 0 without a window.
    SIZE preferredSize(RECT space) override;
    // A "SCROLLBAR" window with the stored values; 0 without a valid parent.
    int create(HWND parentWindow) override;

    // Range, page and position at once.
    void setValues(int value, int visibleAmount, int minimum, int maximum);
    int getValue();
    void setValue(int value);
    // The window's range.
    int getMinimum();
    int getMaximum();
    // Whether the window is visible.
    bool getVisible();
    // The increments are kept for the bar's users; the bar does not apply them.
    void setLineIncrement(int increment) { m_lineIncrement = increment; }
    int getLineIncrement() const { return m_lineIncrement; }
    void setPageIncrement(int increment) { m_pageIncrement = increment; }
    int getPageIncrement() const { return m_pageIncrement; }
    int getOrientation() const { return m_orientation; }

private:
    bool isVertical() const { return m_orientation == 1; }

    int m_orientation;   // 1 vertical, else horizontal
    int m_value;         // the thumb position
    int m_visibleAmount; // the page size; 0: created hidden
    int m_minimum;
    int m_maximum;
    int m_lineIncrement = 10; // for the users of the bar
    int m_pageIncrement = 20; // for the users of the bar
};
