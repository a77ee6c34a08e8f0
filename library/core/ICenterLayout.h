// Places only the first child: at its minimum size where the area is larger,
// aligned by its edge constraint (west and east horizontally, north and south
// vertically; center and the other axis centre it). A child without an edge
// is stretched over the whole area.
#pragma once

#include "core/ILayout.h"

class VELMAR_API ICenterLayout : public ILayout {
    DECLARE_DYNAMIC(ICenterLayout)
public:
    ICenterLayout();

    SIZE calcMinimumSize(IContainer* container) override;
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;
};
