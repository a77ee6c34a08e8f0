/*
 * Lays children out in rows of equal cells, each the size getMaximumComponentSize reports.
 * cellsPerRow decides how many cells fit in a width. calcPreferredSize and arrangeComponents share
 * the same two cases: one full-width child per band when the width is less than a cell, else
 * filled rows. calcMinimumSize asks for all children in one row.
 */
#include "core/IFlowLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IFlowLayout, ILayout)

IFlowLayout::IFlowLayout(int alignment, int secondParameter, int horizontalGap, int verticalGap) {
    hgap = horizontalGap;
    vgap = verticalGap;
    // The alignment read by arrangeComponents: 0 centres a row, 2 puts it against the right edge,
    // and any other value leaves it at the left.
    param1 = alignment;
    param2 = secondParameter;
}

int IFlowLayout::cellsPerRow(int width, int cellWidth) const {
    // n cells need n * cell + (n - 1) * hgap, hence the gap on both sides of the division.
    // Example: width 250, cell 80, hgap 5 gives 255 / 85 = 3 cells, exactly 250 wide.
    return Larger((width + hgap) / (cellWidth + hgap), 1);
}

SIZE IFlowLayout::calcMinimumSize(IContainer* container) {
    SIZE cell = getMaximumComponentSize(container);
    int count = childCount(container);
    // Without children the width is 0 rather than the -hgap the formula below would give.
    if (count == 0) return {0, cell.cy};
    return {count * cell.cx + (count - 1) * hgap, cell.cy};
}

SIZE IFlowLayout::calcPreferredSize(IContainer* container, RECT space) {
    SIZE cell = getMaximumComponentSize(container);
    // No children or a zero-sized largest cell places nothing, and arrangeComponents returns early
    // on the same test.
    if (cell.cx == 0 || cell.cy == 0) return {0, 0};
    int width = space.right - space.left;
    int count = childCount(container);
    if (width < cell.cx) {
        int height = 0;
        for (int i = 0; i < count; ++i)
            if (IComponent* component = child(container, i))
                height += (height ? vgap : 0) + component->preferredSize(space).cy;
        return {width, height};
    }
    int perRow = cellsPerRow(width, cell.cx);
    // Rows rounded up. Example: 7 children at 3 per row need 3 rows.
    int rows = (count + perRow - 1) / perRow;
    return {(cell.cx + hgap) * perRow - hgap, rows * (cell.cy + vgap) - vgap};
}

// 1. Narrower than a cell: every child gets the full width and its preferred
//    height in what is left below the children before it, one below the other.
// 2. Otherwise rows of as many cells as fit, in list order; each row is
//    aligned within the area and as tall as a cell (or what is left).
void IFlowLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    SIZE cell = getMaximumComponentSize(container);
    if (cell.cx == 0 || cell.cy == 0) return;
    int y = area.top;
    if (area.Width() < cell.cx) {
        for (int i = 0; i < count; ++i) {
            IComponent* component = child(container, i);
            if (!component) continue;
            CRect rest(area.left, y, area.right, area.bottom);
            // A child's height is cut to what is left below the children above it, and the next
            // one starts right under it without a gap.
            int height = Smaller(component->preferredSize(rest).cy, area.bottom - y);
            component->setWindowPos(area.left, y, area.Width(), height, 0, 1);
            y += height;
        }
        return;
    }
    int perRow = cellsPerRow(area.Width(), cell.cx);
    for (int first = 0; first < count; first += perRow) {
        int inRow = Smaller(count - first, perRow);
        // A short last row is narrower than a full one, so the alignment below moves it as a
        // whole.
        int rowWidth = Smaller(area.Width(), inRow * cell.cx + (inRow - 1) * hgap);
        int x = area.left;
        // Example: area 300 wide and a row 250 wide start 25 pixels in.
        if (param1 == 0) x = area.left + (area.Width() - rowWidth) / 2;
        if (param1 == 2) x = area.right - rowWidth;
        int rowEnd = x + rowWidth;
        // Rows near the bottom get only the height left.
        int rowHeight = Smaller(cell.cy, area.bottom - y);
        for (int i = first; i < first + inRow; ++i) {
            // Each cell is cut at the row's end, so none reaches past the clipped row width.
            int width = Smaller(cell.cx, rowEnd - x);
            if (IComponent* component = child(container, i))
                component->setWindowPos(x, y, width, rowHeight, 0, 1);
            x += width + hgap;
        }
        y += rowHeight + vgap;
    }
}
