// Children docked one after another, in list order, to the edges of what is
// left of the area: north and south children take strips at their minimum
// heights, west and east children at their minimum widths; the last center
// child takes the rest. Children without an edge are ignored.
#pragma once

#include "core/ILayout.h"

class VELMAR_API IHeapLayout : public ILayout {
    DECLARE_DYNAMIC(IHeapLayout)
public:
    IHeapLayout(int horizontalGap, int verticalGap);

    SIZE calcMinimumSize(IContainer* container) override;
    // The minimum size.
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;
};
