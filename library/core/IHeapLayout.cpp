#include "core/IHeapLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IHeapLayout, ILayout)

IHeapLayout::IHeapLayout(int horizontalGap, int verticalGap) {
    hgap = horizontalGap;
    vgap = verticalGap;
}

// 1. Each child in list order takes a strip off the remaining area: a band
//    at its minimum height (north, south) or a column at its minimum width
//    (west, east); too narrow an area asks for the preferred size instead.
// 2. The last center child gets what remains.
void IHeapLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    CRect rest = area;
    IComponent* center = nullptr;
    for (int i = 0; i < count; ++i) {
        IComponent* component = child(container, i);
        if (!component) continue;
        int edge = component->getEdge();
        SIZE minimum = component->minimumSize();
        if (edge == edgeNorth || edge == edgeSouth) {
            int height = rest.Width() < minimum.cx ? component->preferredSize(rest).cy : minimum.cy;
            height = Larger(Smaller(height, rest.Height()), 0);
            int y = edge == edgeNorth ? rest.top : rest.bottom - height;
            component->setWindowPos(rest.left, y, rest.Width(), height, 0, 1);
            if (edge == edgeNorth)
                rest.top += height + vgap;
            else
                rest.bottom -= height + vgap;
        } else if (edge == edgeWest || edge == edgeEast) {
            int width = minimum.cx;
            if (rest.Width() < width)
                width = Smaller(component->preferredSize(CRect()).cx, rest.Width());
            width = Larger(width, 0);
            int x = edge == edgeWest ? rest.left : rest.right - width;
            component->setWindowPos(x, rest.top, width, rest.Height(), 0, 1);
            if (edge == edgeWest)
                rest.left += width + hgap;
            else
                rest.right -= width + hgap;
        } else if (edge == edgeCenter) {
            center = component;
        }
    }
    if (center) center->setWindowPos(rest.left, rest.top, rest.Width(), rest.Height(), 0, 1);
}

// From the center outwards: the last center child's minimum, then every
// docked child from the last to the first adds its strip.
SIZE IHeapLayout::calcMinimumSize(IContainer* container) {
    int count = childCount(container);
    SIZE size = {0, 0};
    for (int i = count - 1; i >= 0; --i) {
        IComponent* component = child(container, i);
        if (component && component->getEdge() == edgeCenter) {
            size = component->minimumSize();
            break;
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        IComponent* component = child(container, i);
        if (!component) continue;
        int edge = component->getEdge();
        if (edge == edgeWest || edge == edgeEast)
            AppendToRun(size, component->minimumSize(), true, hgap);
        else if (edge == edgeNorth || edge == edgeSouth)
            AppendToRun(size, component->minimumSize(), false, vgap);
    }
    return size;
}

SIZE IHeapLayout::calcPreferredSize(IContainer* container, RECT) {
    return calcMinimumSize(container);
}
