/*
 * Lays the children out in wrapping rows. calcPreferredSize and arrangeComponents share wrapRows:
 * the first takes only its extent, the second also fills each child's rectangle. arrangeComponents
 * then evens out the heights within each row before placing the children.
 */
#include "core/IToolbarLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IToolbarLayout, ILayout)

IToolbarLayout::IToolbarLayout(int horizontalGap, int verticalGap) {
    hgap = horizontalGap;
    vgap = verticalGap;
}

SIZE IToolbarLayout::calcMinimumSize(IContainer* container) {
    SIZE size = {0, 0};
    for (int i = 0; i < childCount(container); ++i) {
        IComponent* component = child(container, i);
        if (component) AppendToRun(size, component->minimumSize(), true, hgap);
    }
    return size;
}

SIZE IToolbarLayout::wrapRows(IContainer* container, const CRect& area,
                              std::vector<CRect>* placed) {
    int width = area.Width();
    int y = area.top;
    int rowWidth = 0;
    int rowHeight = 0;
    bool rowEmpty = true;
    SIZE extent = {0, 0};
    auto closeRow = [&] {
        // The vertical gap counts only between rows, not above the first row.
        extent.cy += rowHeight + (extent.cy ? vgap : 0);
        extent.cx = Larger(extent.cx, rowWidth);
        y += rowHeight + vgap;
        rowWidth = rowHeight = 0;
        rowEmpty = true;
    };
    for (int i = 0; i < childCount(container); ++i) {
        IComponent* component = child(container, i);
        if (!component) continue;
        SIZE size = component->minimumSize();
        if (width < size.cx) size = component->preferredSize(area);
        // An empty row always takes the next child however wide it is, so every row holds at least
        // one child.
        if (!rowEmpty && rowWidth + hgap + size.cx > width) closeRow();
        int x = area.left + rowWidth + (rowEmpty ? 0 : hgap);
        rowHeight = Larger(rowHeight, size.cy);
        // The row width is capped at the area's width, so an overflowing child adds no more than
        // the area to the extent.
        rowWidth = Smaller(rowWidth + (rowEmpty ? 0 : hgap) + size.cx, width);
        rowEmpty = false;
        if (placed)
            (*placed)[i] = CRect(x, y, x + Smaller(size.cx, area.right - x),
                                 y + Smaller(rowHeight, area.bottom - y));
    }
    if (!rowEmpty) closeRow();
    return extent;
}

SIZE IToolbarLayout::calcPreferredSize(IContainer* container, RECT space) {
    return wrapRows(container, space, nullptr);
}

// 1. Wrap the children into rows over the area.
// 2. From the last child back, a child on the same row as the next one takes
//    that one's height, so the whole row ends with the row's final height.
// 3. Place them.
void IToolbarLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    std::vector<CRect> placed(count);
    wrapRows(container, area, &placed);
    int next = -1;
    for (int i = count - 1; i >= 0; --i) {
        // Null children are skipped, so next always refers to the following non-null child.
        if (!child(container, i)) continue;
        // Example: three children on one row with heights 20, 30 and 25 are placed with 20, 30 and
        // 30. Going backwards, child 1 takes child 2's 30 and child 0 takes child 1's 30.
        if (next >= 0 && placed[i].top == placed[next].top)
            placed[i].bottom = placed[i].top + placed[next].Height();
        next = i;
    }
    for (int i = 0; i < count; ++i)
        if (IComponent* component = child(container, i))
            component->setWindowPos(placed[i].left, placed[i].top, placed[i].Width(),
                                    placed[i].Height(), 0, 1);
}
