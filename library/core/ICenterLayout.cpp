/*
 * Places a single child. Minimum and preferred sizes come from the inherited
 * getMaximumComponentSize, whatever the space offered. Arrangement positions the first child at
 * its minimum size on each axis, using the Placement its edge constraint maps to, and gives it the
 * whole room on an axis where it does not fit.
 */
#include "core/ICenterLayout.h"

#include "core/IContainer.h"

IMPLEMENT_DYNAMIC(ICenterLayout, ILayout)

namespace {

// Where a span of the given size goes in [start, start + room): at the start,
// at the end, centred, or stretched over the whole room.
enum class Placement { start, end, centre, stretch };

void Place(Placement placement, int start, int room, int size, int& position, int& extent) {
    // A child at least as large as the room gets the whole room rather than reaching past it.
    // Start 10, room 100, size 40, centred, gives position 10 + 60 / 2 = 40 and extent 40.
    if (size >= room || placement == Placement::stretch) {
        position = start;
        extent = room;
        return;
    }
    extent = size;
    if (placement == Placement::start)
        position = start;
    else if (placement == Placement::end)
        position = start + room - size;
    else
        position = start + (room - size) / 2;
}

Placement Horizontal(int edge) {
    switch (edge) {
    case edgeWest:
        return Placement::start;
    case edgeEast:
        return Placement::end;
    case edgeNone:
        return Placement::stretch;
    default:
        return Placement::centre;
    }
}

Placement Vertical(int edge) {
    switch (edge) {
    case edgeNorth:
        return Placement::start;
    case edgeSouth:
        return Placement::end;
    case edgeNone:
        return Placement::stretch;
    default:
        return Placement::centre;
    }
}

} // namespace

ICenterLayout::ICenterLayout() = default;

SIZE ICenterLayout::calcMinimumSize(IContainer* container) {
    return getMaximumComponentSize(container);
}

SIZE ICenterLayout::calcPreferredSize(IContainer* container, RECT) {
    return calcMinimumSize(container);
}

void ICenterLayout::arrangeComponents(IContainer* container, CRect area, int) {
    // Later children are not positioned at all.
    IComponent* first = child(container, 0);
    if (!first) return;
    SIZE minimum = first->minimumSize();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Place(Horizontal(first->getEdge()), area.left, area.Width(), minimum.cx, x, width);
    // A center edge centres on both axes; west or east centres vertically, north or south centres
    // horizontally.
    Place(Vertical(first->getEdge()), area.top, area.Height(), minimum.cy, y, height);
    first->setWindowPos(x, y, width, height, 0, 1);
}
