// A regular grid of equal cells filled row by row; rows or columns 0 mean as
// many as there are children. The common use is one row: IGridLayout(1, 0,
// 5, 5) puts all children side by side in equal cells of the full height.
#pragma once

#include "core/ILayout.h"

class VELMAR_API IGridLayout : public ILayout {
    DECLARE_DYNAMIC(IGridLayout)
public:
    IGridLayout(int rowCount, int columnCount, int horizontalGap, int verticalGap);

    // Cells of the largest child minimum: one column when rows is 0, one row
    // when only columns is 0, else rows x columns.
    SIZE calcMinimumSize(IContainer* container) override;
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;

private:
    int rows;    // rows of the grid; 0: as many as children
    int columns; // columns of the grid; 0: as many as children
};
