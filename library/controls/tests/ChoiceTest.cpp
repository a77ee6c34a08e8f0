// The choice box over a real "COMBOBOX" under Wine: items and selection kept
// before the window exists and after it goes, selection by text and by data,
// sizes and placement, and the events of the user's picks, typing and keys.
#include "ControlTestSupport.h"

#include "controls/IChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds the items in order and returns the same pointer, so it can be used inline inside put.
IChoice* Filled(IChoice* choice, std::initializer_list<const char*> items) {
    for (const char* item : items) choice->addItem(item);
    return choice;
}

// Only an editable box has an "Edit" child; for other boxes this returns null.
HWND EditOf(IChoice* choice) {
    return FindWindowExA(choice->getHandle(), nullptr, "Edit", nullptr);
}

// Maps the two corners from screen coordinates into the parent's client coordinates.
RECT RectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The ids of the events about the component that reached the window,
// without painting.
std::vector<int> EventsAbout(const ControlWindow* window, IComponent* component) {
    std::vector<int> ids;
    for (const Recorded& event : window->log.events)
        if (event.target == component && event.id != evPaint && event.id != evControlColor)
            ids.push_back(event.id);
    return ids;
}

TEST(ChoiceTest, ItemsAndSelectionKeptBeforeCreateAppearInTheWindow) {
    struct Case {
        const char* label;
        bool sorted;
        const char* items; // getItems(";") after create
        int selected;
    };
    const Case cases[] = {
        {"in the order added", false, "cherry;apple;banana;", 2},
        {"sorted: the selection follows its item", true, "apple;banana;cherry;", 1},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* choice = Filled(new IChoice(false, test.sorted), {"cherry", "apple", "banana"});
        // Without a window there is no index to return, but the item is still kept; deleteItem(3)
        // removes it again.
        EXPECT_EQ(choice->addItem("extra"), -1) << "no index without a window";
        choice->deleteItem(3);
        EXPECT_TRUE(choice->select("banana"));
        EXPECT_EQ(choice->getSelectedIndex(), 2);
        EXPECT_STREQ(choice->getItems(";"), "cherry;apple;banana;");
        window.put(choice, 0, 0, 150, 24);
        ASSERT_TRUE(choice->getHandle());
        // After create, a sorted box puts banana second, and the selection goes with it to index
        // 1.
        EXPECT_STREQ(choice->getItems(";"), test.items);
        EXPECT_EQ(choice->getSelectedIndex(), test.selected);
        EXPECT_STREQ(choice->getSelectedItem(), "banana");
        // Removing the box lets the next case reuse the same window.
        window.window->remove(choice);
    }
}

TEST(ChoiceTest, KeptItemsFollowInsertsAndDeletes) {
    IChoice choice;
    Filled(&choice, {"a", "b", "c"});
    choice.select(1);
    // Index 0 is below the count of 3, so "first" is inserted despite the -1. Index 4 is past the
    // count of 4 and is ignored.
    EXPECT_EQ(choice.insertItem(0, "first"), -1);
    EXPECT_EQ(choice.insertItem(4, "past the end"), -1);
    EXPECT_STREQ(choice.getItems(","), "first,a,b,c,") << "only an index below the count is taken";
    // "b" moved from index 1 to 2, and the selection moved with it.
    EXPECT_STREQ(choice.getSelectedItem(), "b") << "the selection moves with its item";
    choice.deleteItem(0);
    EXPECT_STREQ(choice.getSelectedItem(), "b");
    // After "first" is gone the items are a, b, c, so index 1 is the selected "b".
    choice.deleteItem(1);
    EXPECT_EQ(choice.getSelectedIndex(), -1) << "the selected item is gone";
    choice.select(7);
    EXPECT_EQ(choice.getSelectedIndex(), -1) << "out of range selects nothing";
    EXPECT_STREQ(choice.getItem(5), "");
    choice.deleteAll();
    EXPECT_EQ(choice.countItems(), 0);
    EXPECT_STREQ(choice.getItems(";"), "") << "no separator without items";
}

TEST(ChoiceTest, SetItemsReplacesTheItemsByTheTokensOfAText) {
    struct Case {
        const char* label;
        const char* text;
        const char* delimiters;
        int count;
        const char* items;
    };
    // The third case splits into "\"a" and "b\"", because quotes do not group characters.
    const Case cases[] = {
        {"three tokens", "red;green;blue", ";", 3, "red|green|blue|"},
        {"runs of delimiters and either delimiter", ";;red, green;", ";, ", 2, "red|green|"},
        {"quotes are plain characters", "\"a;b\"", ";", 2, "\"a|b\"|"},
        {"no text", "", ";", 0, ""},
        {"no text at all", nullptr, ";", 0, ""},
        {"no delimiters: no tokens", "red;green", "", 0, ""},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        IChoice windowless;
        windowless.addItem("old");
        // The kept items and the window's items give the same result, and "old" is replaced in
        // both.
        EXPECT_EQ(windowless.setItems(test.text, test.delimiters), test.count);
        EXPECT_STREQ(windowless.getItems("|"), test.items);
        auto* choice = window.put(Filled(new IChoice(), {"old"}), 0, 0, 150, 24);
        EXPECT_EQ(choice->setItems(test.text, test.delimiters), test.count);
        EXPECT_STREQ(choice->getItems("|"), test.items);
        window.window->remove(choice);
    }
}

TEST(ChoiceTest, WithoutAWindowTheWindowOnlyOperationsAreNeutral) {
    IChoice choice(true, false);
    Filled(&choice, {"a"});
    EXPECT_EQ(choice.setItemData(0, 5), -1);
    EXPECT_EQ(choice.getItemData(0), 0u);
    EXPECT_EQ(choice.indexof("a"), -1);
    EXPECT_EQ(choice.getLBTextLen(0), 0);
    EXPECT_STREQ(choice.getLBText(0), "");
    EXPECT_FALSE(choice.selectByData(0));
    // Without a window the preferred size is 20 by 100.
    EXPECT_EQ(choice.preferredSize(RECT{}).cx, 20);
    EXPECT_EQ(choice.preferredSize(RECT{}).cy, 100);
    EXPECT_EQ(choice.create(nullptr), 0);
    // Placing the box does not create its window.
    choice.setWindowPos(1, 2, 3, 4, 1, 1);
    EXPECT_EQ(choice.getHandle(), nullptr);
}

TEST(ChoiceTest, SelectByTextWithAndWithoutAWindow) {
    struct Case {
        const char* label;
        const char* text;
        bool windowed;
        bool found;
        int selected; // -1: unchanged from 0
    };
    // Without a window the search takes an exact match first, then a match ignoring case, and
    // never a prefix: "beta" finds index 1 even though "Beta" at 2 differs only by case. With a
    // window a prefix also matches.
    const Case cases[] = {
        {"exact, windowless", "Beta", false, true, 2},
        {"exact beats a case-insensitive match before it", "beta", false, true, 1},
        {"ignoring case, windowless", "GAMMA", false, true, 3},
        {"prefix, windowless: not found", "Gam", false, false, -1},
        {"no match, windowless", "delta", false, false, -1},
        {"ignoring case, windowed", "GAMMA", true, true, 3},
        {"prefix, windowed", "Gam", true, true, 3},
        {"no match, windowed", "delta", true, false, -1},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* choice = Filled(new IChoice(), {"alpha", "beta", "Beta", "Gamma"});
        choice->select(0);
        if (test.windowed) window.put(choice, 0, 0, 150, 24);
        EXPECT_EQ(choice->select(test.text), test.found);
        EXPECT_EQ(choice->getSelectedIndex(), test.selected == -1 ? 0 : test.selected);
        // Boxes placed in the window are removed through it; boxes never placed are deleted
        // directly.
        if (test.windowed)
            window.window->remove(choice);
        else
            delete choice;
    }
}

TEST(ChoiceTest, SelectByDataLeavesASelectionThatCarriesTheValue) {
    PlacingWindow window;
    auto* choice = window.put(Filled(new IChoice(), {"one", "two", "three"}), 0, 0, 150, 24);
    // Stores the data 10, 20 and 30 under the items one, two and three.
    for (int i = 0; i < 3; ++i) choice->setItemData(i, 10 * (i + 1));
    EXPECT_EQ(choice->getItemData(2), 30u);
    EXPECT_EQ(choice->getItemData(-1), 0u);
    EXPECT_EQ(choice->indexof("TWO"), 1);
    choice->select(1);
    // selectByData reports false when the matching item is already the selection.
    EXPECT_FALSE(choice->selectByData(20)) << "already selected";
    EXPECT_EQ(choice->getSelectedIndex(), 1);
    EXPECT_TRUE(choice->selectByData(30));
    EXPECT_STREQ(choice->getSelectedItem(), "three");
    // No item carries 99, so the selection stays at 2.
    EXPECT_FALSE(choice->selectByData(99));
    EXPECT_EQ(choice->getSelectedIndex(), 2);
}

TEST(ChoiceTest, AGoneWindowLeavesItsItemsAndSelectionToTheBox) {
    PlacingWindow window;
    auto* choice = window.put(Filled(new IChoice(), {"x", "y", "z"}), 0, 0, 150, 24);
    choice->addItem("w");
    choice->select(3);
    // The items, including "w" added after create, and the selection survive the window, and a new
    // window shows them again.
    choice->destroyWindow();
    EXPECT_EQ(choice->getHandle(), nullptr);
    EXPECT_EQ(choice->getSelectedIndex(), 3);
    EXPECT_STREQ(choice->getItems(" "), "x y z w ");
    choice->create(window.window->getHandle());
    EXPECT_STREQ(choice->getSelectedItem(), "w");
    EXPECT_EQ(choice->countItems(), 4);
}

TEST(ChoiceTest, SizesFollowTheFont) {
    PlacingWindow window;
    auto* choice = window.put(new IChoice(), 0, 0, 150, 24);
    // For example, a font height of 13 gives 21 high and a minimum width of 5 × 21 = 105.
    int height = DisplayFontMetrics().tmHeight + 8;
    EXPECT_EQ(choice->preferredSize(RECT{}).cx, 20);
    EXPECT_EQ(choice->preferredSize(RECT{}).cy, height);
    EXPECT_EQ(choice->minimumSize().cx, 5 * height);
    EXPECT_EQ(choice->minimumSize().cy, height);
}

TEST(ChoiceTest, TheClosedBoxIsCentredAndOpensTenHeightsDeep) {
    PlacingWindow window;
    // The box is asked for 10 pixels of height, but the system gives the closed box more.
    auto* choice = window.put(Filled(new IChoice(), {"a", "b"}), 0, 0, 150, 10);
    RECT closed = RectInParent(choice->getHandle());
    int height = closed.bottom - closed.top;
    ASSERT_GT(height, 10);
    choice->setWindowPos(20, 30, 180, height + 40, 0, 1);
    RECT placed = RectInParent(choice->getHandle());
    EXPECT_EQ(placed.left, 20);
    // Asking for the closed height plus 40 leaves 20 pixels above and 20 below, so the top lands
    // at 30 + 20.
    EXPECT_EQ(placed.top, 30 + 20) << "centred in the space";
    EXPECT_EQ(placed.right - placed.left, 180);
    EXPECT_EQ(placed.bottom - placed.top, height) << "the closed height stays";
    RECT opened;
    SendMessageA(choice->getHandle(), CB_GETDROPPEDCONTROLRECT, 0,
                 reinterpret_cast<LPARAM>(&opened));
    RECT field;
    GetWindowRect(choice->getHandle(), &field);
    // The window's height reaches the opened list, whose exact measure is
    // the system's: Wine counts the field within the ten heights.
    EXPECT_GE(opened.bottom - field.top, 9 * height);

    // The window is moved behind the component's back. Repeating the earlier request then leaves
    // it where it is.
    MoveWindow(choice->getHandle(), 0, 0, 100, height, TRUE);
    choice->setWindowPos(20, 30, 180, height + 40, 0, 1);
    EXPECT_EQ(RectInParent(choice->getHandle()).left, 0) << "the same request again moves nothing";
}

TEST(ChoiceTest, APickRaisesTextChangedThenAction) {
    PlacingWindow window;
    auto* choice = window.put(Filled(new IChoice(), {"a", "b", "c"}), 0, 0, 150, 24);
    choice->select(0);
    window.window->log.events.clear();
    // Down on a closed box selects the next item.
    Type(choice->getHandle(), {VK_DOWN});
    EXPECT_EQ(choice->getSelectedIndex(), 1);
    EXPECT_EQ(EventsAbout(window.window, choice),
              (std::vector<int>{evKeyDown, evTextChanged, evAction, evKeyUp}));
}

TEST(ChoiceTest, OpeningTheListRaisesDropDown) {
    PlacingWindow window;
    auto* choice = window.put(Filled(new IChoice(), {"a", "b"}), 0, 0, 150, 24);
    window.window->log.events.clear();
    Type(choice->getHandle(), {VK_F4});
    EXPECT_TRUE(SendMessageA(choice->getHandle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(window.window->log.count(evDropDown), 1);
    // Escape closes the list again so it does not stay open.
    Type(choice->getHandle(), {VK_ESCAPE});
}

TEST(ChoiceTest, TypingInAnEditableBoxRaisesTextChangedAndEnterAndTabReachTheBox) {
    PlacingWindow window;
    auto* choice = window.put(Filled(new IChoice(true, false), {"a"}), 0, 0, 150, 24);
    HWND edit = EditOf(choice);
    ASSERT_TRUE(edit);
    window.window->log.events.clear();
    // 'X' is typed without shift, so the field reads "x".
    Type(edit, {'X', VK_RETURN, VK_TAB});
    EXPECT_STREQ(choice->getText(), "x");
    std::vector<int> keys;
    for (const Recorded& event : window.window->log.events) {
        if (event.target == choice && event.id == evKeyDown) {
            keys.push_back(event.key);
            EXPECT_EQ(event.hwnd, choice->getHandle());
        }
    }
    EXPECT_EQ(keys, (std::vector<int>{VK_RETURN, VK_TAB}))
        << "the edit field's other keys stay its own";
    EXPECT_EQ(window.window->log.count(evTextChanged), 1);
    EXPECT_EQ(window.window->log.count(evAction), 0);
}

TEST(ChoiceTest, TheEditSelectionCanBeSet) {
    PlacingWindow window;
    auto* choice = window.put(new IChoice(true, false), 0, 0, 150, 24);
    choice->setText("folder");
    // Selects characters 1 to 4 of "folder", which is "old".
    choice->setselect(1, 4);
    DWORD start = 0, end = 0;
    SendMessageA(EditOf(choice), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
}

} // namespace
