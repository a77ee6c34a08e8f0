// The layout arithmetic with windowless children of fixed sizes: every
// manager's minimum size, preferred size and placement, including the worked
// examples the managers are documented with.
#include "Blocks.h"

#include "core/IBorderLayout.h"
#include "core/ICenterLayout.h"
#include "core/IFixedLayout.h"
#include "core/IFlowLayout.h"
#include "core/IGridLayout.h"
#include "core/IHeapLayout.h"
#include "core/ILayoutMediumPanel.h"
#include "core/IPanel.h"
#include "core/ISplitterLayout.h"
#include "core/ITabLayout.h"
#include "core/IToolbarLayout.h"

#include <gtest/gtest.h>

namespace {

// Describes one Block for Arrangement to build: the minimum and preferred sizes it reports, the
// constraint string it is added to the panel with, an optional cell rectangle written into it
// after adding, and whether a HalfOfferBlock is used instead of a plain Block.
struct ChildSpec {
    SIZE minimum;
    SIZE preferred = {-1, -1}; // -1: the minimum
    // Passed unchanged as the constraint of IPanel::add. The cases use full names in any letter
    // case, single letters such as "n" or "c", and unknown strings such as "x-no-edge", which the
    // border and heap cases expect to be left unplaced.
    const char* edge = nullptr;
    // Written with setRect as left, top, right, bottom in grid units for IFixedLayout. In the
    // worked example a 100 by 20 grid over 400 by 200 pixels makes a unit 4 by 10, so {10, 2, 60,
    // 4} lands at x 40, y 20, 200 wide and 20 tall.
    RECT cell = {0, 0, 0, 0}; // set when right is non-zero
    // With three such blocks in the 30 by 100 narrow flow case, the heights come out 50, 25 and
    // 12. Each block is offered what is left below those above it (100, then 50, then 25) and
    // takes half, rounded down.
    bool halfOffer = false;   // preferred height: half the offered height
};

// placement() shows this for a block whose placements counter is still zero, so an expected
// kNotPlaced demands that the layout never positioned that child.
const Place kNotPlaced = {-1, -1, -1, -1};

// A windowless panel with the layout and children, arranged in an area.
class Arrangement {
public:
    // Children are added in order and their pointers kept in that order, so expected[i] in the
    // tables refers to the i-th ChildSpec. setRect is skipped for a spec whose cell.right is zero.
    Arrangement(ILayout* layout, const std::vector<ChildSpec>& children) : panel(layout, 0) {
        for (const ChildSpec& child : children) {
            auto* block = child.halfOffer ? new HalfOfferBlock(child.minimum)
                                          : new Block(child.minimum, child.preferred);
            panel.add(child.edge, block, nullptr);
            if (child.cell.right)
                block->setRect(child.cell.left, child.cell.top, child.cell.right,
                               child.cell.bottom);
            blocks.push_back(block);
        }
    }
    // Moving the panel into area is what the tests use to run the layout; placement() then reads
    // what each block received.
    void arrange(const Place& area) { panel.setWindowPos(area.x, area.y, area.w, area.h, 0, 1); }
    // Queries the layout directly on the panel, so it needs no prior arrange, and the tables check
    // it before placing.
    SIZE minimum() { return panel.getLayout()->getMinimumSize(&panel); }
    // The offer is width wide and 1000 tall. In the narrow flow case at width 30, two 15-high
    // cells give 15 + 4 + 15 = 34, well under that height.
    SIZE preferred(int width) {
        return panel.getLayout()->getPreferredSize(&panel, RECT{0, 0, width, 1000});
    }
    std::string placement(size_t i) const {
        return blocks[i]->placements ? Show(blocks[i]->getBounds()) : Show(kNotPlaced);
    }

    IPanel panel;
    std::vector<Block*> blocks; // owned by the panel
};

// One row of kArrangeCases: make builds a fresh layout for each run, minimum is compared before
// arranging, and expected holds one Place per child in the order of children.
struct ArrangeCase {
    const char* label;
    ILayout* (*make)();
    std::vector<ChildSpec> children;
    Place area;
    SIZE minimum;
    std::vector<Place> expected; // kNotPlaced: the child is not touched
};

const SIZE k40x20 = {40, 20};

// The minimum sizes follow from the children and gaps. In the first grid case, three columns of
// the widest 70 with two gaps of 5 give 220. The five-edge border gives 99 = 20 + 2 + 50 + 2 + 25
// across and 71 = 10 + 3 + 15 + 3 + 25 + 3 + 12 down, with the two west children stacking. The
// splitter rows fit a bar centred at position over total of the extent: 1 of 2 on 100 with a
// 4-wide bar gives 48 and 52, and 1 of 4 on 200 with a 6-wide bar gives 47 and 53.
const ArrangeCase kArrangeCases[] = {
    {"grid one row, worked example",
     []() -> ILayout* { return new IGridLayout(1, 0, 5, 5); },
     {{{50, 20}}, {{70, 24}}, {{60, 22}}},
     {0, 0, 300, 30},
     {220, 24},
     {{0, 0, 96, 30}, {101, 0, 96, 30}, {203, 0, 96, 30}}},
    {"grid two by two",
     []() -> ILayout* { return new IGridLayout(2, 2, 0, 0); },
     {{{10, 10}}, {{10, 10}}, {{10, 10}}},
     {0, 0, 100, 50},
     {20, 20},
     {{0, 0, 50, 25}, {50, 0, 50, 25}, {0, 25, 50, 25}}},
    {"grid one column",
     []() -> ILayout* { return new IGridLayout(0, 1, 0, 2); },
     {{{10, 10}}, {{12, 8}}},
     {0, 0, 30, 40},
     {12, 22},
     {{0, 0, 30, 19}, {0, 21, 30, 19}}},
    {"flow centred, worked example",
     []() -> ILayout* { return new IFlowLayout(0, 1, 0, 0); },
     {{k40x20}, {k40x20}, {k40x20}, {k40x20}},
     {0, 0, 100, 100},
     {160, 20},
     {{10, 0, 40, 20}, {50, 0, 40, 20}, {10, 20, 40, 20}, {50, 20, 40, 20}}},
    {"flow right-aligned with gaps",
     []() -> ILayout* { return new IFlowLayout(2, 1, 5, 5); },
     {{k40x20}, {{30, 10}}, {k40x20}},
     {0, 0, 100, 100},
     {130, 20},
     {{15, 0, 40, 20}, {60, 0, 40, 20}, {60, 25, 40, 20}}},
    {"flow left-aligned in a short area",
     []() -> ILayout* { return new IFlowLayout(1, 1, 0, 0); },
     {{k40x20}, {k40x20}, {k40x20}},
     {10, 10, 100, 30},
     {120, 20},
     {{10, 10, 40, 20}, {50, 10, 40, 20}, {10, 30, 40, 10}}},
    {"flow narrower than a cell stacks preferred heights",
     []() -> ILayout* { return new IFlowLayout(1, 1, 0, 4); },
     {{k40x20, {40, 15}}, {k40x20, {40, 15}}, {k40x20, {40, 15}}},
     {0, 0, 30, 40},
     {120, 20},
     {{0, 0, 30, 15}, {0, 15, 30, 15}, {0, 30, 30, 10}}},
    {"flow narrower than a cell offers each child what is left below",
     []() -> ILayout* { return new IFlowLayout(1, 1, 0, 4); },
     {{k40x20, {-1, -1}, nullptr, {}, true},
      {k40x20, {-1, -1}, nullptr, {}, true},
      {k40x20, {-1, -1}, nullptr, {}, true}},
     {0, 0, 30, 100},
     {120, 20},
     {{0, 0, 30, 50}, {0, 50, 30, 25}, {0, 75, 30, 12}}},
    {"border with only a center child",
     []() -> ILayout* { return new IBorderLayout(3, 3); },
     {{{10, 10}, {-1, -1}, "center"}},
     {5, 5, 200, 100},
     {10, 10},
     {{5, 5, 200, 100}}},
    {"border north, south and center with gaps",
     []() -> ILayout* { return new IBorderLayout(0, 4); },
     {{{10, 20}, {-1, -1}, "North"}, {{10, 30}, {-1, -1}, "s"}, {{10, 10}, {-1, -1}, "center"}},
     {0, 0, 100, 100},
     {10, 68},
     {{0, 0, 100, 20}, {0, 70, 100, 30}, {0, 24, 100, 42}}},
    {"border with all five edges",
     []() -> ILayout* { return new IBorderLayout(2, 3); },
     {{{30, 10}, {-1, -1}, "north"},
      {{40, 12}, {-1, -1}, "south"},
      {{20, 15}, {-1, -1}, "west"},
      {{10, 25}, {-1, -1}, "west"},
      {{25, 20}, {-1, -1}, "east"},
      {{50, 40}, {-1, -1}, "center"},
      {{5, 5}, {-1, -1}, "x-no-edge"}},
     {0, 0, 200, 100},
     {99, 71},
     {{0, 0, 200, 10},
      {0, 88, 200, 12},
      {0, 13, 20, 34},
      {0, 50, 20, 34},
      {175, 13, 25, 72},
      {22, 13, 151, 72},
      kNotPlaced}},
    {"border two north children share the band",
     []() -> ILayout* { return new IBorderLayout(4, 0); },
     {{{30, 10}, {-1, -1}, "n"}, {{20, 14}, {-1, -1}, "n"}},
     {0, 0, 100, 50},
     {54, 14},
     {{0, 0, 48, 14}, {52, 0, 48, 14}}},
    {"border too narrow shares widths by minimum",
     []() -> ILayout* { return new IBorderLayout(0, 0); },
     {{{100, 10}, {50, 25}, "north"}, {{40, 10}, {40, 30}, "west"}, {{60, 20}, {-1, -1}, "c"}},
     {0, 0, 50, 100},
     {100, 30},
     {{0, 0, 50, 25}, {0, 25, 20, 30}, {20, 25, 30, 75}}},
    {"center without edge stretches",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{20, 10}}, {{90, 90}}},
     {0, 0, 100, 50},
     {90, 90},
     {{0, 0, 100, 50}, kNotPlaced}},
    {"center west",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{20, 10}, {-1, -1}, "west"}},
     {0, 0, 100, 50},
     {20, 10},
     {{0, 20, 20, 10}}},
    {"center east",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{20, 10}, {-1, -1}, "east"}},
     {0, 0, 100, 50},
     {20, 10},
     {{80, 20, 20, 10}}},
    {"center north",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{20, 10}, {-1, -1}, "north"}},
     {0, 0, 100, 50},
     {20, 10},
     {{40, 0, 20, 10}}},
    {"center south in an offset area",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{20, 10}, {-1, -1}, "south"}},
     {10, 20, 100, 50},
     {20, 10},
     {{50, 60, 20, 10}}},
    {"center center larger than the area",
     []() -> ILayout* { return new ICenterLayout(); },
     {{{120, 10}, {-1, -1}, "center"}},
     {0, 0, 100, 50},
     {120, 10},
     {{0, 20, 100, 10}}},
    {"fixed, worked example",
     []() -> ILayout* { return new IFixedLayout(100, 20, 0, 0); },
     {{{100, 10}, {-1, -1}, nullptr, {10, 2, 60, 4}}},
     {0, 0, 400, 200},
     {200, 100},
     {{40, 20, 200, 20}}},
    {"fixed with gaps; a cell without span is left alone",
     []() -> ILayout* { return new IFixedLayout(4, 2, 4, 2); },
     {{{40, 20}, {-1, -1}, nullptr, {1, 0, 3, 1}}, {{500, 500}, {-1, -1}, nullptr, {2, 1, 2, 2}}},
     {0, 0, 100, 50},
     {84, 42},
     {{26, 0, 48, 24}, kNotPlaced}},
    {"fixed child added with an edge spans nothing",
     []() -> ILayout* { return new IFixedLayout(4, 4, 0, 0); },
     {{{10, 10}, {-1, -1}, "north"}},
     {0, 0, 100, 100},
     {0, 0},
     {kNotPlaced}},
    {"heap, worked example",
     []() -> ILayout* { return new IHeapLayout(0, 0); },
     {{{10, 30}, {-1, -1}, "north"}, {{50, 10}, {-1, -1}, "west"}, {{20, 20}, {-1, -1}, "center"}},
     {0, 0, 200, 100},
     {70, 50},
     {{0, 0, 200, 30}, {0, 30, 50, 70}, {50, 30, 150, 70}}},
    {"heap south and east with gaps; the last center wins",
     []() -> ILayout* { return new IHeapLayout(2, 3); },
     {{{5, 5}, {-1, -1}, "center"},
      {{10, 20}, {-1, -1}, "south"},
      {{30, 10}, {-1, -1}, "east"},
      {{8, 8}, {-1, -1}, "c"},
      {{1, 1}, {-1, -1}, "x"}},
     {0, 0, 100, 80},
     {40, 33},
     {kNotPlaced, {0, 60, 100, 20}, {70, 0, 30, 57}, {0, 0, 68, 57}, kNotPlaced}},
    {"heap too narrow takes preferred sizes",
     []() -> ILayout* { return new IHeapLayout(0, 0); },
     {{{300, 10}, {100, 25}, "north"}, {{150, 10}, {60, 10}, "west"}},
     {0, 0, 100, 50},
     {300, 20},
     {{0, 0, 100, 25}, {0, 25, 60, 25}}},
    {"tab, worked example: pane 5 of 3",
     []() -> ILayout* {
         auto* tabs = new ITabLayout();
         // Five lies past the last of the three panes. The tab test below reads the current pane
         // back as 2, so only the third child is placed, and the minimum {30, 40} takes the widest
         // and tallest of all three panes.
         tabs->setCurrent(5);
         return tabs;
     },
     {{{10, 40}}, {{30, 20}}, {{5, 5}}},
     {0, 0, 100, 60},
     {30, 40},
     {kNotPlaced, kNotPlaced, {0, 0, 100, 60}}},
    {"splitter side by side, worked example",
     []() -> ILayout* { return new ISplitterLayout(1, 4, 0, 1, 2); },
     {{{30, 20}}, {{40, 50}}, {{5, 5}}},
     {0, 0, 100, 80},
     {74, 50},
     {{0, 0, 48, 80}, {52, 0, 48, 80}, kNotPlaced}},
    {"splitter stacked",
     []() -> ILayout* { return new ISplitterLayout(3, 6, 0, 1, 4); },
     {{{30, 20}}, {{40, 50}}},
     {0, 0, 100, 200},
     {40, 76},
     {{0, 0, 100, 47}, {0, 53, 100, 147}}},
    {"splitter without a total splits in the middle",
     []() -> ILayout* { return new ISplitterLayout(1, 4, 0, 0, 0); },
     {{{10, 10}}, {{10, 10}}},
     {0, 0, 100, 80},
     {24, 10},
     {{0, 0, 48, 80}, {52, 0, 48, 80}}},
    {"splitter with one child",
     []() -> ILayout* { return new ISplitterLayout(1, 4, 0, 1, 2); },
     {{{10, 10}}},
     {0, 0, 100, 80},
     {14, 10},
     {{0, 0, 100, 80}}},
    {"toolbar wraps rows and evens their heights",
     []() -> ILayout* { return new IToolbarLayout(2, 3); },
     {{{40, 20}}, {{30, 25}}, {{50, 10}}, {{200, 15}, {150, 30}}},
     {0, 0, 100, 100},
     {326, 25},
     {{0, 0, 40, 25}, {42, 0, 30, 25}, {0, 28, 50, 10}, {0, 41, 100, 30}}},
    {"toolbar child wider than the area is clipped",
     []() -> ILayout* { return new IToolbarLayout(0, 0); },
     {{{300, 20}, {250, 20}}},
     {0, 0, 120, 20},
     {300, 20},
     {{0, 0, 120, 20}}},
    {"medium panel stacked",
     []() -> ILayout* { return new ILayoutMediumPanel(3, 4); },
     {{{10, 5}}, {{20, 20}}, {{30, 6}}},
     {0, 0, 50, 100},
     {30, 39},
     {{0, 0, 50, 36}, {0, 40, 50, 20}, {0, 64, 50, 36}}},
    {"medium panel side by side without a middle extent",
     []() -> ILayout* { return new ILayoutMediumPanel(1, 4); },
     {{{10, 5}}, {{0, 8}}, {{30, 6}}},
     {0, 0, 100, 30},
     {48, 8},
     {{0, 0, 48, 30}, {52, 0, 0, 30}, {52, 0, 48, 30}}},
};

// Each case gets a new panel. The ASSERT_EQ on the count returns from the whole test, not only
// from the case, so no later case runs once a table row and its children disagree in length.
TEST(LayoutTest, ArrangesAndMeasuresEveryManager) {
    for (const ArrangeCase& c : kArrangeCases) {
        // Adds the label to every failure reported in this iteration, since all the cases share
        // one test.
        SCOPED_TRACE(c.label);
        Arrangement arrangement(c.make(), c.children);
        EXPECT_EQ(Show(arrangement.minimum()), Show(c.minimum));
        arrangement.arrange(c.area);
        ASSERT_EQ(c.expected.size(), arrangement.blocks.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(arrangement.placement(i), Show(c.expected[i])) << "child " << i;
    }
}

// One row of kPreferredCases: the layout is asked for its preferred size at width, without
// arranging.
struct PreferredCase {
    const char* label;
    ILayout* (*make)();
    std::vector<ChildSpec> children;
    int width;
    SIZE expected;
};

// Worked numbers: flow with gaps of 5 at width 100 fits two 40-wide cells per row (85) and two
// rows (20 + 5 + 20 = 45). The wide border is north 10, gap 3 and the taller center 40, so 53. The
// narrow border stacks preferred heights 25 + 30 = 55. The toolbar rows are 25 + 3 + 10 + 3 + 30 =
// 71. Heap and grid ignore the offer and return minimums such as 72 = 50 + 2 + 20 and 145 = 70 + 5
// + 70.
const PreferredCase kPreferredCases[] = {
    {"flow rows of the width",
     []() -> ILayout* { return new IFlowLayout(0, 1, 5, 5); },
     {{k40x20}, {k40x20}, {k40x20}},
     100,
     {85, 45}},
    {"flow narrower than a cell",
     []() -> ILayout* { return new IFlowLayout(0, 1, 0, 4); },
     {{k40x20, {40, 15}}, {k40x20, {40, 15}}},
     30,
     {30, 34}},
    {"flow without children",
     []() -> ILayout* { return new IFlowLayout(0, 1, 0, 0); },
     {},
     100,
     {0, 0}},
    {"grid is its minimum",
     []() -> ILayout* { return new IGridLayout(1, 0, 5, 5); },
     {{{50, 20}}, {{70, 24}}},
     10,
     {145, 24}},
    {"border wide enough",
     []() -> ILayout* { return new IBorderLayout(2, 3); },
     {{{30, 10}, {-1, -1}, "n"}, {{20, 15}, {-1, -1}, "w"}, {{50, 40}, {-1, -1}, "c"}},
     200,
     {200, 53}},
    {"border too narrow asks preferred heights",
     []() -> ILayout* { return new IBorderLayout(0, 0); },
     {{{100, 10}, {50, 25}, "north"}, {{40, 10}, {40, 30}, "west"}, {{60, 20}, {-1, -1}, "c"}},
     50,
     {50, 55}},
    {"fixed takes the tallest scaled preferred height",
     []() -> ILayout* { return new IFixedLayout(4, 2, 0, 0); },
     {{{10, 10}, {10, 30}, nullptr, {0, 0, 2, 1}}, {{10, 10}, {10, 20}, nullptr, {2, 0, 4, 2}}},
     80,
     {80, 60}},
    {"tab asks the current pane",
     []() -> ILayout* { return new ITabLayout(); },
     {{{10, 40}, {70, 70}}, {{30, 20}}},
     100,
     {70, 70}},
    {"heap is its minimum",
     []() -> ILayout* { return new IHeapLayout(2, 3); },
     {{{10, 30}, {90, 90}, "north"}, {{50, 10}, {90, 90}, "west"}, {{20, 20}, {90, 90}, "c"}},
     10,
     {72, 53}},
    {"splitter is its minimum",
     []() -> ILayout* { return new ISplitterLayout(1, 4, 0, 1, 2); },
     {{{30, 20}, {90, 90}}, {{40, 50}, {90, 90}}},
     300,
     {74, 50}},
    {"medium panel is its minimum",
     []() -> ILayout* { return new ILayoutMediumPanel(3, 4); },
     {{{10, 5}, {90, 90}}, {{20, 20}, {90, 90}}, {{30, 6}, {90, 90}}},
     300,
     {30, 39}},
    {"toolbar rows",
     []() -> ILayout* { return new IToolbarLayout(2, 3); },
     {{{40, 20}}, {{30, 25}}, {{50, 10}}, {{200, 15}, {150, 30}}},
     100,
     {100, 71}},
};

// Measures only; no case arranges, so placements are never read here.
TEST(LayoutTest, PreferredSizeFollowsTheWidthOnOffer) {
    for (const PreferredCase& c : kPreferredCases) {
        SCOPED_TRACE(c.label);
        Arrangement arrangement(c.make(), c.children);
        EXPECT_EQ(Show(arrangement.preferred(c.width)), Show(c.expected));
    }
}

// A panel of docked children keeps its height where its parent asks
// preferred heights: a flow too narrow for its cells.
TEST(LayoutTest, HeapPanelInANarrowFlowKeepsItsMinimumHeight) {
    // The heap panel's minimum width is too wide for the 30-wide flow, so the flow stacks by
    // preferred heights. The expected 48 is north's minimum 30, gap 2, center's minimum 10 and
    // vertical insets of 3 and 3, not the preferred 5s, so the heap answers with its minimum
    // height.
    auto* heap = new IPanel(new IHeapLayout(0, 2), 0);
    heap->setInsets(1, 3, 1, 3);
    heap->add("north", new Block({40, 30}, {40, 5}), nullptr);
    heap->add("center", new Block({10, 10}, {10, 5}), nullptr);
    auto* below = new Block({20, 10});
    Arrangement arrangement(new IFlowLayout(1, 1, 0, 0), {});
    // These children are added after construction, so blocks stays empty and the test keeps its
    // own pointers, heap and below.
    arrangement.panel.add(heap, nullptr);
    arrangement.panel.add(below, nullptr);
    arrangement.arrange({0, 0, 30, 200});
    EXPECT_EQ(Show(heap->getBounds()), Show(Place{0, 0, 30, 48}));
    // below starts right under the heap's 48 and takes its own height of 10.
    EXPECT_EQ(Show(below->getBounds()), Show(Place{0, 48, 30, 10}));
}

// Arranges twice on the same panel. The placements counter shows whether the layout ran, and only
// the area whose four values are all zero skips it.
TEST(LayoutTest, ContainerWithAllZeroClientRectangleIsNotArranged) {
    Arrangement arrangement(new IBorderLayout(0, 0), {{{10, 10}, {-1, -1}, "center"}});
    arrangement.arrange({0, 0, 0, 0});
    EXPECT_EQ(arrangement.blocks[0]->placements, 0);
    arrangement.arrange({0, 0, 0, 10}); // empty but not all zero
    EXPECT_EQ(arrangement.blocks[0]->placements, 1);
}

// setCurrent(5) is clamped to the last pane, 2. changePane refuses an index past the last child
// and the index already current, returning false and changing nothing. showWindow(1) on the panel
// shows only the current pane again.
TEST(LayoutTest, TabLayoutShowsOnlyTheCurrentPane) {
    auto* tabs = new ITabLayout();
    tabs->setCurrent(5);
    Arrangement arrangement(tabs, {{{10, 10}}, {{10, 10}}, {{10, 10}}});
    arrangement.arrange({0, 0, 50, 50});
    EXPECT_EQ(tabs->getCurrent(), 2);
    EXPECT_FALSE(arrangement.blocks[0]->shown());
    EXPECT_FALSE(arrangement.blocks[1]->shown());
    EXPECT_TRUE(arrangement.blocks[2]->shown());

    EXPECT_EQ(arrangement.panel.getPaneIndex(), 2);
    EXPECT_FALSE(arrangement.panel.changePane(3)) << "past the last child";
    EXPECT_FALSE(arrangement.panel.changePane(2)) << "already current";
    EXPECT_EQ(arrangement.panel.getPaneIndex(), 2);
    ASSERT_TRUE(arrangement.panel.changePane(0));
    EXPECT_TRUE(arrangement.blocks[0]->shown());
    EXPECT_FALSE(arrangement.blocks[2]->shown());
    // The newly current pane takes the whole 50 by 50 area.
    EXPECT_EQ(Show(arrangement.blocks[0]->getBounds()), Show(Place{0, 0, 50, 50}));

    arrangement.panel.showWindow(0);
    EXPECT_FALSE(arrangement.blocks[0]->shown());
    arrangement.panel.showWindow(1);
    EXPECT_TRUE(arrangement.blocks[0]->shown());
    EXPECT_FALSE(arrangement.blocks[1]->shown()) << "only the current pane comes back";
}

// Position 1 of total 4 on 100 centres the 4-wide bar at 25, leaving the first child 23. After
// xchgComponents the position reads 3 and the bar sits at 75, so each block keeps its width, 23 or
// 73, on the other side.
TEST(LayoutTest, ExchangingSplitChildrenKeepsTheBarInPlace) {
    auto* split = new ISplitterLayout(1, 4, 0, 1, 4);
    Arrangement arrangement(split, {{{10, 10}}, {{10, 10}}});
    arrangement.arrange({0, 0, 100, 50});
    EXPECT_EQ(Show(arrangement.blocks[0]->getBounds()), Show(Place{0, 0, 23, 50}));
    ASSERT_TRUE(arrangement.panel.xchgComponents(arrangement.blocks[0], arrangement.blocks[1]));
    EXPECT_EQ(split->getPosition(), 3);
    EXPECT_EQ(arrangement.panel.getComponent(0), arrangement.blocks[1]);
    EXPECT_EQ(Show(arrangement.blocks[1]->getBounds()), Show(Place{0, 0, 73, 50}));
    EXPECT_EQ(Show(arrangement.blocks[0]->getBounds()), Show(Place{77, 0, 23, 50}));
}

} // namespace
