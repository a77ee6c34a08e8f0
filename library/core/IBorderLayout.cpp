/*
 * Lays out children by edge constraint in five regions. Every measurement walks the container's
 * list through NextOnEdge, so each group is taken in list order and null children are skipped.
 * Minimum size puts the west, center and east groups side by side and stacks the bands above and
 * below. Preferred size asks children again in narrower rectangles when the width cannot hold a
 * group's minimum. Arrangement places the bands first, then fits the side groups and the center
 * into what remains.
 */
#include "core/IBorderLayout.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(IBorderLayout, ILayout)

namespace {

// Band members sit side by side, so IsBand also picks the direction AppendToRun adds along and the
// gap used between members.
bool IsBand(int edge) { return edge == edgeNorth || edge == edgeSouth; }

int CountEdge(IContainer* container, int edge) {
    int count = 0;
    for (int i = 0; i < container->countComponents(); ++i) {
        IComponent* component = container->getComponent(i);
        if (component && component->getEdge() == edge) ++count;
    }
    return count;
}

// The next child on the edge from index on, in list order; index moves past it.
IComponent* NextOnEdge(IContainer* container, int edge, int& index) {
    while (index < container->countComponents()) {
        IComponent* component = container->getComponent(index++);
        if (component && component->getEdge() == edge) return component;
    }
    return nullptr;
}

} // namespace

IBorderLayout::IBorderLayout(int horizontalGap, int verticalGap) {
    hgap = horizontalGap;
    vgap = verticalGap;
    param1 = 3;
    param2 = 1;
}

SIZE IBorderLayout::calcMinSizeEdge(IContainer* container, int edge) {
    SIZE extent = {0, 0};
    int index = 0;
    while (IComponent* component = NextOnEdge(container, edge, index)) {
        SIZE minimum = component->minimumSize();
        if (edge == edgeCenter)
            extent = minimum;
        else
            AppendToRun(extent, minimum, IsBand(edge), IsBand(edge) ? hgap : vgap);
    }
    return extent;
}

SIZE IBorderLayout::calcMinimumSize(IContainer* container) {
    SIZE north = calcMinSizeEdge(container, edgeNorth);
    SIZE south = calcMinSizeEdge(container, edgeSouth);
    SIZE west = calcMinSizeEdge(container, edgeWest);
    SIZE east = calcMinSizeEdge(container, edgeEast);
    SIZE center = calcMinSizeEdge(container, edgeCenter);
    // A gap is added beside the center only for a side group of non-zero width: west 50, center
    // 100, no east and hgap 4 give 154.
    int middleWidth = west.cx + east.cx + center.cx + (west.cx ? hgap : 0) + (east.cx ? hgap : 0);
    int middleHeight = Largest(center.cy, west.cy, east.cy);
    // The same holds vertically: a band of zero minimum height adds no vgap.
    int height = middleHeight + north.cy + south.cy + (north.cy ? vgap : 0) + (south.cy ? vgap : 0);
    // The widest of the middle row and the two bands sets the width.
    return {Largest(middleWidth, north.cx, south.cx), height};
}

int IBorderLayout::largestPreferredHeight(IContainer* container, int edge, const RECT& asked) {
    int largest = 0;
    int index = 0;
    while (IComponent* component = NextOnEdge(container, edge, index))
        largest = Larger(largest, component->preferredSize(asked).cy);
    return largest;
}

int IBorderLayout::totalPreferredHeight(IContainer* container, int edge, const RECT& asked,
                                        int gap) {
    int total = 0;
    int index = 0;
    while (IComponent* component = NextOnEdge(container, edge, index))
        total += (total ? gap : 0) + component->preferredSize(asked).cy;
    return total;
}

// 1. The north and south bands at their minimum heights, or at the
//    children's preferred heights when the width is too small for them.
// 2. One vgap between each pair of present bands (north, middle, south).
// 3. The middle band at its minimum height, or, when too narrow, at the
//    tallest of the groups' preferred heights in proportional widths.
SIZE IBorderLayout::calcPreferredSize(IContainer* container, RECT space) {
    int width = space.right - space.left;
    int bands = 0;
    int presentBands = 0;
    int top = space.top;
    for (int edge : {edgeNorth, edgeSouth}) {
        int members = CountEdge(container, edge);
        if (!members) continue;
        SIZE extent = calcMinSizeEdge(container, edge);
        int band = extent.cy;
        if (width < extent.cx) {
            // Each member is asked in an equal cell: width 100, hgap 4 and two members give (104)
            // / 2 - 4 = 48.
            RECT asked = {0, top, (width + hgap) / members - hgap, space.bottom};
            band = largestPreferredHeight(container, edge, asked);
        }
        bands += band;
        // top moves by each band so the next request starts lower; the vgaps are counted
        // separately below.
        top += band;
        ++presentBands;
    }
    SIZE west = calcMinSizeEdge(container, edgeWest);
    SIZE east = calcMinSizeEdge(container, edgeEast);
    SIZE center = calcMinSizeEdge(container, edgeCenter);
    int groups = (CountEdge(container, edgeWest) > 0) + (CountEdge(container, edgeEast) > 0) +
                 (CountEdge(container, edgeCenter) > 0);
    if (groups) ++presentBands;
    // One vgap between each pair of present bands: north and middle present give one vgap, all
    // three give two.
    int gaps = vgap * Larger(presentBands - 1, 0);
    int groupGaps = hgap * Larger(groups - 1, 0);
    int sum = west.cx + east.cx + center.cx;
    int middle = 0;
    // At minimum widths the middle row fits, so its height is the tallest group's minimum.
    if (width >= sum + groupGaps) {
        middle = Largest(center.cy, west.cy, east.cy);
    } else if (sum) {
        int room = width - groupGaps;
        // Each group is asked at its share of room in proportion to its minimum width: width 64,
        // west 40, center 80 and hgap 4 give sum 120, room 60, west 20 and center 40.
        RECT westSpace = {0, space.top, west.cx * room / sum, space.bottom};
        RECT eastSpace = {0, space.top, east.cx * room / sum, space.bottom};
        RECT centerSpace = {0, space.top, center.cx * room / sum, space.bottom};
        middle = Largest(totalPreferredHeight(container, edgeWest, westSpace, vgap),
                         totalPreferredHeight(container, edgeEast, eastSpace, vgap),
                         totalPreferredHeight(container, edgeCenter, centerSpace, 0));
    }
    // The width returned is the width asked, not a measured one.
    return {width, bands + gaps + middle};
}

int IBorderLayout::arrangeBand(IContainer* container, int edge, const CRect& area, int top,
                               int bottom) {
    int members = CountEdge(container, edge);
    SIZE extent = calcMinSizeEdge(container, edge);
    // members is non-zero here, since arrangeComponents calls this only for a band that has
    // children.
    int cellWidth = (area.Width() + hgap) / members - hgap;
    int band = extent.cy;
    if (area.Width() < extent.cx)
        band = Larger(band, largestPreferredHeight(container, edge, {0, top, cellWidth, bottom}));
    // The band never exceeds the space between top and bottom; for the south band top already lies
    // below the north band.
    band = Smaller(band, bottom - top);
    // The south band sits at the bottom but never starts above top.
    int y = edge == edgeNorth ? top : Larger(bottom - band, top);
    int x = area.left;
    int index = 0;
    while (IComponent* component = NextOnEdge(container, edge, index)) {
        component->setWindowPos(x, y, cellWidth, band, 0, 1);
        x += cellWidth + hgap;
    }
    return band;
}

void IBorderLayout::arrangeSide(IContainer* container, int edge, int x, int width, int top,
                                int bottom, bool preferredHeights) {
    int members = CountEdge(container, edge);
    if (!members) return;
    // Even split with vgap between: height 100, vgap 4 and three members give 104 / 3 - 4 = 30
    // each.
    int share = (bottom - top + vgap) / members - vgap;
    int y = top;
    int index = 0;
    while (IComponent* component = NextOnEdge(container, edge, index)) {
        int height =
            preferredHeights ? component->preferredSize({x, y, x + width, bottom}).cy : share;
        // Clamped to the room left below y and never negative, so later members can get zero
        // height once the column runs out.
        height = Larger(Smaller(height, bottom - y), 0);
        component->setWindowPos(x, y, width, height, 0, 1);
        y += height + vgap;
    }
}

// 1. North band at the top, south band at the bottom.
// 2. West and east groups at the sides of the rest: at their minimum widths
//    when they fit, else at widths in proportion to their minimum widths.
// 3. The first center child takes what is left.
void IBorderLayout::arrangeComponents(IContainer* container, CRect area, int) {
    int left = area.left;
    int top = area.top;
    int right = area.right;
    int bottom = area.bottom;
    if (CountEdge(container, edgeNorth))
        top += arrangeBand(container, edgeNorth, area, top, bottom) + vgap;
    if (CountEdge(container, edgeSouth))
        bottom -= arrangeBand(container, edgeSouth, area, top, bottom) + vgap;

    bool hasWest = CountEdge(container, edgeWest) > 0;
    bool hasEast = CountEdge(container, edgeEast) > 0;
    bool hasCenter = CountEdge(container, edgeCenter) > 0;
    int groups = hasWest + hasEast + hasCenter;
    if (!groups) return;
    // A present group always takes some room.
    int westWidth = hasWest ? Larger(calcMinSizeEdge(container, edgeWest).cx, 1) : 0;
    int eastWidth = hasEast ? Larger(calcMinSizeEdge(container, edgeEast).cx, 1) : 0;
    int centerWidth = hasCenter ? Larger(calcMinSizeEdge(container, edgeCenter).cx, 1) : 0;
    int groupGaps = hgap * (groups - 1);
    int sum = westWidth + eastWidth + centerWidth;
    bool tooNarrow = area.Width() < sum + groupGaps;
    if (tooNarrow) {
        int room = Larger(area.Width() - groupGaps, 0);
        // The center width is not scaled: the center takes whatever is left. Width 64, west 40,
        // center 80 and hgap 4 give west 20, leaving 64 - 24 = 40 for the center.
        westWidth = westWidth * room / sum;
        eastWidth = eastWidth * room / sum;
    }
    arrangeSide(container, edgeWest, left, westWidth, top, bottom, tooNarrow);
    // The hgap follows only a west group of non-zero width; east does the same from the right.
    if (westWidth) left += westWidth + hgap;
    arrangeSide(container, edgeEast, right - eastWidth, eastWidth, top, bottom, tooNarrow);
    if (eastWidth) right -= eastWidth + hgap;

    // Only the first center child in list order is placed; later center children are not moved by
    // this call.
    for (int i = 0; i < container->countComponents(); ++i) {
        IComponent* component = container->getComponent(i);
        if (component && component->getEdge() == edgeCenter) {
            component->setWindowPos(left, top, right - left, bottom - top, 0, 1);
            return;
        }
    }
}
