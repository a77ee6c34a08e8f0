/*
 * Places children on a grid of units. placeable admits only a child with a cell at least one unit
 * each way on a grid with units, which also keeps the later divisions away from zero. Each of the
 * three layout calls converts between units and pixels by the same rule: the span is area plus
 * gap, so the gaps fall between cells.
 */
#include "core/IFixedLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IFixedLayout, ILayout)

IFixedLayout::IFixedLayout(int columnCount, int rowCount, int horizontalGap, int verticalGap)
    : columns(columnCount), rows(rowCount) {
    hgap = horizontalGap;
    vgap = verticalGap;
}

IComponent* IFixedLayout::placeable(IContainer* container, int index) const {
    IComponent* component = child(container, index);
    // Non-positive column or row counts are refused here because every later formula divides by
    // them.
    if (!component || columns <= 0 || rows <= 0) return nullptr;
    const RECT& cell = component->getCell();
    return (cell.right > cell.left && cell.bottom > cell.top) ? component : nullptr;
}

void IFixedLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    // Adding hgap before dividing makes each cell's pixel width minus hgap leave a gap to its
    // neighbour. Example: area 390 wide, hgap 10, 4 columns gives width 400; cell 1..3 starts at
    // 100 and is 190 wide, and cell 3..4 starts at 300 and ends at 390.
    int width = area.Width() + hgap;
    int height = area.Height() + vgap;
    for (int i = 0; i < count; ++i) {
        IComponent* component = placeable(container, i);
        if (!component) continue;
        const RECT& cell = component->getCell();
        component->setWindowPos(area.left + width * cell.left / columns,
                                area.top + height * cell.top / rows,
                                (cell.right - cell.left) * width / columns - hgap,
                                (cell.bottom - cell.top) * height / rows - vgap, 0, 1);
    }
}

SIZE IFixedLayout::calcMinimumSize(IContainer* container) {
    SIZE needed = {0, 0};
    for (int i = 0; i < childCount(container); ++i) {
        IComponent* component = placeable(container, i);
        if (!component) continue;
        const RECT& cell = component->getCell();
        SIZE minimum = component->minimumSize();
        // The inverse of arrangeComponents: the width at which this cell would get the child's
        // minimum. Example: minimum 90, hgap 10, 4 columns, span 2 gives (100 * 4 / 2) - 10 = 190.
        needed.cx =
            Larger(needed.cx, (minimum.cx + hgap) * columns / (cell.right - cell.left) - hgap);
        needed.cy = Larger(needed.cy, (minimum.cy + vgap) * rows / (cell.bottom - cell.top) - vgap);
    }
    return needed;
}

SIZE IFixedLayout::calcPreferredSize(IContainer* container, RECT space) {
    int width = space.right - space.left;
    int neededHeight = 0;
    for (int i = 0; i < childCount(container); ++i) {
        IComponent* component = placeable(container, i);
        if (!component) continue;
        const RECT& cell = component->getCell();
        // The cell width arrangeComponents would give for this width, so the child reports its
        // height at the width it will get.
        int cellWidth = (cell.right - cell.left) * (width + hgap) / columns - hgap;
        SIZE preferred = component->preferredSize({0, space.top, cellWidth, space.bottom});
        neededHeight =
            Larger(neededHeight, (preferred.cy + vgap) * rows / (cell.bottom - cell.top) - vgap);
    }
    // The width is handed back unchanged; only the height depends on the children.
    return {width, neededHeight};
}
