// Rows of equal cells, each the size of the largest child minimum, filled in
// list order and aligned as a whole: 0 centred, 1 left, 2 right. An area
// narrower than one cell stacks the children at their preferred heights.
//
//   new IFlowLayout(1, 1, 4, 4); // left-aligned rows with 4-pixel gaps
#pragma once

#include "core/ILayout.h"

class VELMAR_API IFlowLayout : public ILayout {
    DECLARE_DYNAMIC(IFlowLayout)
public:
    // param2 is kept for the caller and not read here.
    IFlowLayout(int alignment, int secondParameter, int horizontalGap, int verticalGap);

    SIZE calcMinimumSize(IContainer* container) override;
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;

private:
    // Cells per row in the width, at least 1.
    int cellsPerRow(int width, int cellWidth) const;
};
