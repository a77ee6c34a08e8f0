// Sliders over the common-controls track bar ("msctls_trackbar32"). Moving
// the thumb reaches the slider, and then its parent, as the scroll events of
// the component core; getPos reads where it stands.
//
//   ISlider* volume = new ISlider(0, 0, 10, false, false, false);
//   panel->add("s", volume, "volume");
//   volume->setPos(7);
//
// The preferred size is the same in both orientations. sSlider prefers a
// fixed size instead.
#pragma once

#include "core/IComponent.h"

// The control identifier of a slider.
const UINT kSliderControlId = 61447;

class VELMAR_API ISlider : public IComponent {
    DECLARE_DYNAMIC(ISlider)
public:
    // Orientation 1: vertical, ticks on both sides or on the left; any
    // other value: horizontal. A selection range shows a marked range;
    // noTicks hides the tick marks.
    ISlider(int orientation, int minimum, int maximum, bool selectionRange, bool noTicks,
            bool bothSides);

    // Four font heights + 8 wide, one high, in either orientation; 0 x 0
    // without a window.
    SIZE preferredSize(RECT space) override;
    // A track bar window with the stored range, moving by 1 with a tick at
    // every value; 0 without a valid parent.
    int create(HWND parentWindow) override;

    void setRange(int minimum, int maximum, bool redraw);
    void setParameters(int lineSize, int pageSize, int tickFrequency);
    void setPos(int position);
    // 0 without a window.
    int getPos();

private:
    int m_orientation; // 1 vertical, else horizontal
    int m_minimum;
    int m_maximum;
    bool m_selectionRange; // TBS_ENABLESELRANGE
    bool m_noTicks;        // TBS_NOTICKS
    bool m_bothSides;      // TBS_BOTH for a vertical slider
};

class VELMAR_API sSlider : public ISlider {
    DECLARE_DYNAMIC(sSlider)
public:
    using ISlider::ISlider;

    // The fixed size, with or without a window.
    SIZE preferredSize(RECT space) override;
    // 10 x 10 until set.
    void setFixedSize(int width, int height) { m_fixedSize = {width, height}; }

private:
    SIZE m_fixedSize = {10, 10}; // the preferred size
};
