// Children in rows at their natural sizes, wrapping to a new row when the
// next child would pass the right edge; every child of a row gets the row's
// height. A child wider than the area is asked for its preferred size and
// clipped to the area.
#pragma once

#include "core/ILayout.h"

#include <vector>

class VELMAR_API IToolbarLayout : public ILayout {
    DECLARE_DYNAMIC(IToolbarLayout)
public:
    IToolbarLayout(int horizontalGap, int verticalGap);

    // One row of every child's minimum size.
    SIZE calcMinimumSize(IContainer* container) override;
    // The widest row and the total height of the rows at the width on offer.
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;

private:
    // Wraps the children into rows over the area; places each child's
    // rectangle (row height so far) in placed when given, and returns the
    // widest row and the total height.
    SIZE wrapRows(IContainer* container, const CRect& area, std::vector<CRect>* placed);
};
