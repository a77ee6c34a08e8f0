// Children on a fixed grid of units: the area is divided into columns x rows
// units and each child spans the cell rectangle of its constraint (setRect),
// in units, right and bottom exclusive. A cell that does not span at least
// one unit each way, or a grid without units, places nothing.
//
//   IFixedLayout* grid = new IFixedLayout(100, 20, 0, 0);
//   label->setRect(10, 2, 60, 4); // 10% from the left, half the width
#pragma once

#include "core/ILayout.h"

class VELMAR_API IFixedLayout : public ILayout {
    DECLARE_DYNAMIC(IFixedLayout)
public:
    IFixedLayout(int columnCount, int rowCount, int horizontalGap, int verticalGap);

    // The largest room any child needs, scaled from its cell to the grid.
    SIZE calcMinimumSize(IContainer* container) override;
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;

private:
    // The child at the index when it has a usable cell on a usable grid.
    IComponent* placeable(IContainer* container, int index) const;

    int columns; // grid units across
    int rows;    // grid units down
};
