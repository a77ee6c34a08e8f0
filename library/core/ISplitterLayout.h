// Two children divided by a bar the user can drag. The split point is the
// fraction position / total of the area; orientation 1 puts the children
// side by side, 3 stacks them. Only the first two children take part; a lone
// child gets the whole area. A drag that is not live shows a half-tone bar
// over the screen and applies the new position when the button goes up.
//
//   IContainer* split = new Panel();
//   split->setLayout(new ISplitterLayout(1, 4, 0, 1, 3)); // left third
#pragma once

#include "core/ILayout.h"

class VELMAR_API ISplitterLayout : public ILayout {
    DECLARE_DYNAMIC(ISplitterLayout)
public:
    // The bar width is stored as both gaps, the orientation in param1.
    ISplitterLayout(int orientation, int barWidth, int live, int position, int total);

    SIZE calcMinimumSize(IContainer* container) override;
    // The minimum size.
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;
    ISplitterLayout* splitterLO() override;

    // Runs the drag in its own message loop until the left button goes up
    // (or a key, the right button or a capture change ends it).
    void startDrag(IContainer* container);
    // Inverts a 4-pixel bar across the container at the screen point; twice
    // at one place erases it. Nothing without a device context (live drags).
    void drawDragPos(CPoint point, HDC dc, HBRUSH brush, IContainer* container);
    // Takes the split point from the screen point and relayouts.
    void onDragMove(CPoint point, IContainer* container);

    bool isStacked() const { return param1 == 3; }
    // The bar between the container's first two children, in screen
    // coordinates across the whole container; empty without two children.
    CRect barRect(IContainer* container) const;
    // Keeps the bar in place when the container exchanges its two children.
    void mirrorPosition() { position = total - position; }
    int getPosition() const { return position; }
    int getTotal() const { return total; }

private:
    // The first child's extent along the split, the bar centred on the split.
    int firstExtent(int extent) const;

    int live;     // non-zero: relayout while dragging
    int position; // split point, numerator
    int total;    // split point, denominator
};
