/*
 * Sizes a grid of equal cells and places children in it row by row. calcPreferredSize ignores the
 * space and returns the minimum. arrangeComponents treats a zero row or column count as the child
 * count.
 */
#include "core/IGridLayout.h"

#include "core/IContainer.h"

IMPLEMENT_DYNAMIC(IGridLayout, ILayout)

IGridLayout::IGridLayout(int rowCount, int columnCount, int horizontalGap, int verticalGap)
    : rows(rowCount), columns(columnCount) {
    hgap = horizontalGap;
    vgap = verticalGap;
    param2 = 1;
}

SIZE IGridLayout::calcMinimumSize(IContainer* container) {
    int count = childCount(container);
    if (count == 0) return {0, 0};
    SIZE cell = getMaximumComponentSize(container);
    // Example: rows 0, 3 children, cell 50 x 20, vgap 5 gives 50 x 70.
    if (rows == 0) return {cell.cx, count * cell.cy + (count - 1) * vgap};
    if (columns == 0) return {count * cell.cx + (count - 1) * hgap, cell.cy};
    // With both counts set, the size covers every cell whether or not children fill them.
    return {columns * cell.cx + (columns - 1) * hgap, rows * cell.cy + (rows - 1) * vgap};
}

SIZE IGridLayout::calcPreferredSize(IContainer* container, RECT) {
    return calcMinimumSize(container);
}

// Cell (i, j) starts at j * (W + hgap) / columns and i * (H + vgap) / rows,
// so the gaps fall between cells and the last cell ends at the edge.
void IGridLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    int gridRows = rows > 0 ? rows : count;
    // With both counts 0 the grid is count x count, so row-by-row filling puts every child in the
    // first row.
    int gridColumns = columns > 0 ? columns : count;
    int width = area.Width() + hgap;
    // Example: area 205 wide, hgap 5, 3 columns gives width 210; cells start at 0, 70 and 140,
    // each 65 wide, and the last ends at 205.
    int height = area.Height() + vgap;
    for (int row = 0; row < gridRows; ++row)
        for (int column = 0; column < gridColumns; ++column) {
            int index = row * gridColumns + column;
            // Filling stops at the first cell past the last child.
            if (index >= count) return;
            if (IComponent* component = child(container, index))
                component->setWindowPos(area.left + column * width / gridColumns,
                                        area.top + row * height / gridRows,
                                        width / gridColumns - hgap, height / gridRows - vgap, 0, 1);
        }
}
