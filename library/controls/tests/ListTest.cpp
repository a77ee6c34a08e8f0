// The list box over a real "LISTBOX" under Wine: items, single and multiple
// selection, scrolling, the preferred size, and the events of clicks.
#include "ControlTestSupport.h"

#include "controls/IList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A list in an open window, filled with the texts "0", "1", ... .
class ListFixture : public ::testing::Test {
protected:
    // Items are added in order, so index i holds the text of i while the list is unsorted.
    IList* make(IList* made, int items, int height = 100) {
        list = window.put(made, 0, 0, 120, height);
        for (int i = 0; i < items; ++i) list->addItem(std::to_string(i).c_str());
        return list;
    }

    CString texts() {
        CString all;
        // Each item is followed by one space, so three items "a", "b", "c" give "a b c ".
        for (int i = 0; i < list->countItems(); ++i) all += list->getItem(i) + " ";
        return all;
    }

    // The point is the centre of the item's rectangle as the listbox reports it, in the list's
    // client coordinates.
    POINT itemMiddle(int index) {
        RECT item;
        SendMessageA(list->getHandle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    }

    PlacingWindow window;
    IList* list = nullptr;
};

TEST(ListTest, WithoutAWindowEveryOperationIsNeutral) {
    // The same arguments give multiple selection once the list is created, as the next test shows;
    // without a window every query falls back to -1, 0, empty or false.
    IList list(3, true, false);
    EXPECT_EQ(list.addItem("a"), -1);
    EXPECT_EQ(list.addItem("a", 0), -1);
    EXPECT_EQ(list.countItems(), 0);
    EXPECT_STREQ(list.getItem(0), "");
    EXPECT_EQ(list.getItemData(0), 0u);
    EXPECT_EQ(list.setItemData(0, 1), -1);
    EXPECT_EQ(list.find("a"), -1);
    EXPECT_EQ(list.select("a"), -1);
    list.select(0);
    list.delItems(0, 5);
    EXPECT_EQ(list.getSelectedIndex(-1), -1);
    EXPECT_EQ(list.countSelectedItems(), 0);
    EXPECT_FALSE(list.isSelected(0));
    EXPECT_FALSE(list.allowsMultipleSelections());
    EXPECT_EQ(list.getVisibleIndex(), -1);
    EXPECT_EQ(list.preferredSize(RECT{}).cx, 0);
    EXPECT_EQ(list.preferredSize(RECT{}).cy, 0);
    EXPECT_EQ(list.create(nullptr), 0);
}

TEST_F(ListFixture, MultipleSelectionIsReadInAscendingOrder) {
    make(new IList(5, true, false), 6);
    ASSERT_TRUE(list->allowsMultipleSelections());
    // Selected are 1, 3 and 4, so getSelectedIndex(after) returns the next selected index above
    // after: -1 and 0 give 1, 1 gives 3, 3 gives 4, and 4 or 5 give -1.
    for (int index : {4, 1, 3}) list->select(index);
    struct Case {
        int after, expected;
    };
    const Case cases[] = {{-1, 1}, {0, 1}, {1, 3}, {3, 4}, {4, -1}, {5, -1}};
    for (const Case& test : cases)
        EXPECT_EQ(list->getSelectedIndex(test.after), test.expected) << "after " << test.after;
    // getSelectedItem takes the same after argument: the selected item after 1 is "3".
    EXPECT_STREQ(list->getSelectedItem(1), "3");
    EXPECT_STREQ(list->getSelectedItem(4), "");
    EXPECT_EQ(list->countSelectedItems(), 3);
    EXPECT_TRUE(list->isSelected(3));
    EXPECT_FALSE(list->isSelected(2));
    list->deselect(3);
    EXPECT_EQ(list->getSelectedIndex(1), 4);
    EXPECT_EQ(list->countSelectedItems(), 2);
}

TEST_F(ListFixture, SingleSelectionIgnoresAfterAndRaisesListSelect) {
    make(new IList(), 5);
    EXPECT_FALSE(list->allowsMultipleSelections());
    EXPECT_EQ(list->countSelectedItems(), 0);
    list->select(2);
    list->select(3);
    list->deselect(3);
    // With single selection, select(3) replaced 2 and deselect(3) left 3 selected; the after
    // argument has no effect.
    for (int after : {-1, 0, 3, 4}) EXPECT_EQ(list->getSelectedIndex(after), 3) << after;
    EXPECT_EQ(list->countSelectedItems(), 1);
    EXPECT_TRUE(list->isSelected(3));
    EXPECT_FALSE(list->isSelected(2));
    const Recorded* selected = window.window->log.find(evListSelect);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->target, list);
    EXPECT_EQ(selected->hwnd, list->getHandle());
    // The log holds two evListSelect events after the two selects and the deselect.
    EXPECT_EQ(window.window->log.count(evListSelect), 2);
}

TEST_F(ListFixture, SwitchingMultipleSelectionChangesTheStyle) {
    make(new IList(), 0);
    list->setMultipleSelections(true);
    EXPECT_TRUE(list->getStyle() & LBS_MULTIPLESEL);
    EXPECT_TRUE(list->allowsMultipleSelections());
    list->setMultipleSelections(false);
    EXPECT_FALSE(list->allowsMultipleSelections());
}

TEST_F(ListFixture, ItemsAreDeletedReplacedAndInserted) {
    struct Case {
        const char* label;
        int first, last;
        const char* left;
    };
    // Traces on "0" to "6": deleting 2 to 4 leaves 0 1 5 6, a last below first or a negative first
    // deletes nothing, and a last past the end stops at the last item.
    const Case cases[] = {
        {"three items from 2", 2, 4, "0 1 5 6 "},
        {"last before first: nothing", 4, 2, "0 1 2 3 4 5 6 "},
        {"one item", 6, 6, "0 1 2 3 4 5 "},
        {"past the end: to the end", 5, 1000000, "0 1 2 3 4 "},
        {"negative first: nothing", -1, 3, "0 1 2 3 4 5 6 "},
    };
    make(new IList(), 0);
    for (const Case& test : cases) {
        list->clear();
        for (int i = 0; i < 7; ++i) list->addItem(std::to_string(i).c_str());
        list->delItems(test.first, test.last);
        EXPECT_STREQ(texts(), test.left) << test.label;
    }
    list->clear();
    for (const char* text : {"a", "b", "c"}) list->addItem(text);
    list->setItemData(1, 42);
    list->replaceItem("B", 1);
    // Index 3 is past the three items, so nothing is replaced.
    list->replaceItem("nowhere", 3);
    // Inserting at 0 returns the new index 0 and shifts the others down.
    EXPECT_EQ(list->addItem("first", 0), 0);
    EXPECT_STREQ(texts(), "first a B c ");
    EXPECT_EQ(list->getItemData(7), 0u);
}

TEST_F(ListFixture, FindAndSelectByTheBeginningIgnoringCase) {
    make(new IList(), 0);
    for (const char* text : {"Apple", "apricot", "Banana"}) list->addItem(text);
    // find matches the start of each item ignoring case and returns the first match, so "AP" finds
    // "Apple" before "apricot".
    EXPECT_EQ(list->find("AP"), 0);
    EXPECT_EQ(list->find("apr"), 1);
    EXPECT_EQ(list->find("cherry"), -1);
    EXPECT_EQ(list->select("ban"), 2);
    EXPECT_EQ(list->getSelectedIndex(-1), 2);
    // A select that finds nothing returns -1 and keeps the earlier selection.
    EXPECT_EQ(list->select("cherry"), -1);
    EXPECT_EQ(list->getSelectedIndex(-1), 2);
}

TEST_F(ListFixture, MakeVisibleCentresTheItemAsFarAsTheListAllows) {
    make(new IList(), 50, 100);
    int rows = list->getRows();
    ASSERT_GT(rows, 2);
    struct Case {
        int index, top;
    };
    // The top index is index - rows / 2, held between 0 and count - rows. With 7 rows, 25 gives 22
    // and 49 gives 50 - 7 = 43.
    const Case cases[] = {{25, 25 - rows / 2}, {0, 0}, {1, 0}, {49, 50 - rows}};
    for (const Case& test : cases) {
        list->makeVisible(test.index);
        EXPECT_EQ(list->getVisibleIndex(), test.top) << test.index;
    }
    // ensureVisible(10) after the list was scrolled to the end brings item 10 to the top.
    list->ensureVisible(10);
    EXPECT_EQ(list->getVisibleIndex(), 10);
}

TEST_F(ListFixture, PreferredSizeMeasuresTheFirstTenItemsUpTo250) {
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The expected height is a scroll-bar width, five rows of font height and half a scroll-bar
    // width.
    int height = bar + DisplayFontMetrics().tmHeight * 5 + bar / 2;
    // Enough W characters that their extent is over 400 pixels, well past the 250 limit.
    std::string wide(400 / DisplayTextSize("W").cx + 1, 'W');
    ASSERT_GT(DisplayTextSize(wide.c_str()).cx, 400);
    make(new IList(), 0);
    // The width is the widest of the first ten items plus two scroll-bar widths; with no items the
    // text part is 20.
    EXPECT_EQ(list->preferredSize(RECT{}).cx, 20 + 2 * bar) << "no items: the narrowest";
    EXPECT_EQ(list->preferredSize(RECT{}).cy, height) << "rows 0: five rows";
    list->addItem("Wide item text");
    EXPECT_EQ(list->preferredSize(RECT{}).cx, DisplayTextSize("Wide item text").cx + 2 * bar);
    for (int i = 1; i < 10; ++i) list->addItem("i");
    list->addItem(wide.c_str());
    EXPECT_EQ(list->preferredSize(RECT{}).cx, DisplayTextSize("Wide item text").cx + 2 * bar)
        << "the eleventh item is not measured";
    list->addItem(wide.c_str(), 0);
    // Once the wide item is among the first ten it is measured, and the width is held at 250.
    EXPECT_EQ(list->preferredSize(RECT{}).cx, 250);
}

TEST_F(ListFixture, ExplicitAndFlagStyles) {
    make(new IList(), 0);
    // The list shows and hides its scroll bars itself.
    DWORD bars = WS_VSCROLL | WS_HSCROLL;
    // The scroll bar and clip-siblings bits are masked out on both sides, since the list may
    // switch the bars as its content changes.
    EXPECT_EQ(list->getStyle() & ~(WS_CLIPSIBLINGS | bars), (0x10230101u | WS_CHILD) & ~bars);
    EXPECT_EQ(SendMessageA(list->getHandle(), LB_GETHORIZONTALEXTENT, 0, 0), 0);
    auto* sorted = window.put(new IList(3, false, true), 0, 110, 120, 60);
    EXPECT_TRUE(sorted->getStyle() & LBS_SORT);
    EXPECT_TRUE(sorted->getStyle() & WS_BORDER);
    // Only the list built with a true third argument gets a horizontal extent of 1000.
    EXPECT_EQ(SendMessageA(sorted->getHandle(), LB_GETHORIZONTALEXTENT, 0, 0), 1000);
    for (const char* text : {"b", "c", "a"}) sorted->addItem(text);
    EXPECT_STREQ(sorted->getItem(0), "a");
}

TEST_F(ListFixture, AClickSelectsWithListSelectAndADoubleClickIsAnAction) {
    make(new IList(), 4);
    // Clearing the log keeps events from filling the list out of the counts below.
    window.window->log.events.clear();
    POINT second = itemMiddle(1);
    Press(list->getHandle(), second);
    Release(list->getHandle(), second);
    EXPECT_EQ(list->getSelectedIndex(-1), 1);
    EXPECT_EQ(window.window->log.count(evListSelect), 1);
    const Recorded* selected = window.window->log.find(evListSelect);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->target, list);
    EXPECT_EQ(window.window->actionsOf(list), 0);
    // The double-click followed by a release is what fires the single action; the plain click
    // before it fired none.
    SendMessageA(list->getHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    Release(list->getHandle(), second);
    EXPECT_EQ(window.window->actionsOf(list), 1);
}

} // namespace
