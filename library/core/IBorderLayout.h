// Five edge regions. North and south children form bands across the top and
// bottom, sharing the width equally; west and east children are stacked at
// the sides; the first center child takes what is left. A child's edge comes
// from its constraint; children without an edge are not placed.
//
//   container->setLayout(new IBorderLayout(4, 4));
//   container->add("north", title, nullptr);
//   container->add("center", body, nullptr);
#pragma once

#include "core/ILayout.h"

class VELMAR_API IBorderLayout : public ILayout {
    DECLARE_DYNAMIC(IBorderLayout)
public:
    IBorderLayout(int horizontalGap, int verticalGap);

    SIZE calcMinimumSize(IContainer* container) override;
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;

private:
    // The extent of one edge group: north and south members add up their
    // widths, west and east members their heights, each with the gap between;
    // the center is the last center child's minimum size.
    SIZE calcMinSizeEdge(IContainer* container, int edge);
    // Places the north or south band between top and bottom; returns its height.
    int arrangeBand(IContainer* container, int edge, const CRect& area, int top, int bottom);
    // Stacks the west or east children at x from top down.
    void arrangeSide(IContainer* container, int edge, int x, int width, int top, int bottom,
                     bool preferredHeights);
    // The largest preferred height of a group's children asked in the rectangle.
    int largestPreferredHeight(IContainer* container, int edge, const RECT& asked);
    // The preferred heights of a group's children in the rectangle, gap between.
    int totalPreferredHeight(IContainer* container, int edge, const RECT& asked, int gap);
};
