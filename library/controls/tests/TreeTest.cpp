// The tree component over a real "SysTreeView32" under Wine: items, the
// pre-order walk, long texts, image lists, keys, and the tri-state checks
// driven by mouse and keyboard.
#include "ControlTestSupport.h"

#include "controls/ITree.h"
#include "controls/LibraryResources.h"
#include "framework/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tree of checks with items made from a list of (name, parent, data,
// state) rows; items are found by name.
class CheckTree : public ::testing::Test {
protected:
    // One row of build; state is passed to addItem as both of its state arguments and data goes
    // through setItemData.
    struct Row {
        const char* name;
        const char* parent; // null: a root item
        DWORD data;
        int state;
    };

    // put places the tree at (0, 0), 200 by 150, inside the window and returns it with its own
    // type.
    void SetUp() override { tree = window.put(new ITreeChecks(), 0, 0, 200, 150); }

    // Rows must name a parent before its children, since the parent is looked up among the rows
    // already added; an unknown parent name yields null and makes a root. Every item is expanded
    // afterwards so children have rows for walks and hit tests.
    void build(std::initializer_list<Row> rows) {
        for (const Row& row : rows) {
            HTREEITEM parent = row.parent ? item(row.parent) : nullptr;
            HTREEITEM added = tree->addItem(row.name, row.state, row.state, parent);
            tree->setItemData(added, row.data);
            names.push_back(row.name);
            items.push_back(added);
        }
        for (HTREEITEM each : items) tree->expand(each, TVE_EXPAND);
    }

    // A linear search by name; with duplicate names the first wins, and a name not found gives
    // null.
    HTREEITEM item(const char* name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return items[i];
        return nullptr;
    }

    // The states of all items in the order they were made.
    std::vector<int> states() const {
        // The order follows the rows given to build, not the tree's display order.
        std::vector<int> all;
        for (HTREEITEM each : items) all.push_back(tree->getCheck(each));
        return all;
    }

    // Counts the evCheckChanged events in the window's log, including those from earlier steps of
    // the same test.
    int checkEvents() const { return window.window->log.count(evCheckChanged); }

    PlacingWindow window;
    ITreeChecks* tree = nullptr;
    std::vector<std::string> names;
    std::vector<HTREEITEM> items;
};

TEST_F(CheckTree, NextItemWalksInPreOrder) {
    // The shape is A with children B and C, C with child D, and E a second root.
    build({{"A", nullptr, 0, 0},
           {"B", "A", 0, 0},
           {"C", "A", 0, 0},
           {"D", "C", 0, 0},
           {"E", nullptr, 0, 0}});
    std::vector<CString> walked;
    // nextItem(nullptr) starts at the first root; the walk ends when nextItem returns null after
    // E.
    for (HTREEITEM at = tree->nextItem(nullptr); at; at = tree->nextItem(at))
        walked.push_back(tree->getItemText(at));
    EXPECT_EQ(walked, (std::vector<CString>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(tree->getCount(), 5);
    EXPECT_EQ(tree->getRootItem(), item("A"));
    EXPECT_EQ(tree->getChildItem(item("A")), item("B"));
    EXPECT_EQ(tree->getParentItem(item("D")), item("C"));
    EXPECT_EQ(tree->getNextSiblingItem(item("A")), item("E"));
    EXPECT_TRUE(tree->itemHasChildren(item("C")));
    EXPECT_FALSE(tree->itemHasChildren(item("D")));
}

TEST_F(CheckTree, ItemFieldsAndLongTextsReadWhole) {
    build({{"A", nullptr, 7, 1}});
    HTREEITEM a = item("A");
    EXPECT_EQ(tree->getItemData(a), 7u);
    // Lengths on both sides of 256 and well past it; the final 'z' shows that the read returns the
    // tail and is not cut short.
    for (size_t length : {255u, 256u, 600u}) {
        std::string text(length, 'x');
        text.back() = 'z';
        tree->setItemText(a, text.c_str());
        EXPECT_STREQ(tree->getItemText(a), text.c_str()) << length;
    }
    int image = -1, selected = -1;
    tree->setItemImage(a, 2, 1);
    EXPECT_TRUE(tree->getItemImage(a, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 1);
    tree->selectItem(a);
    EXPECT_EQ(tree->getSelectedItem(), a);
    EXPECT_TRUE(tree->getItemState(a, TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_TRUE(tree->deleteItem(a));
    EXPECT_EQ(tree->getCount(), 0);
}

TEST(TreeTest, WithoutAWindowItemOperationsAreNeutral) {
    ITree tree;
    // Without a window every call returns a neutral value: null handles, -1 as data, empty text,
    // zero counts, and 100 as the preferred width and minimum height.
    HTREEITEM made = tree.addItem("lost", -1, -1, nullptr);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(tree.getItemData(nullptr), static_cast<DWORD>(-1));
    EXPECT_STREQ(tree.getItemText(nullptr), "");
    EXPECT_EQ(tree.getCount(), 0);
    EXPECT_EQ(tree.nextItem(nullptr), nullptr);
    EXPECT_EQ(tree.setImagelist(AfxGetModuleHandle(), kBitmapTreeChecks, 16, 0, 0), nullptr);
    EXPECT_EQ(tree.preferredSize(RECT{}).cx, 100);
    EXPECT_EQ(tree.minimumSize().cy, 100);
    ITreeChecks checks;
    // The check calls on a tree without a window must simply do nothing.
    checks.setCheck(nullptr, 1, true, true);
    checks.setCheckAll(1);
    EXPECT_EQ(checks.getCheck(nullptr), 0);
}

TEST_F(CheckTree, CheckImagesAndImageLists) {
    // The tree made by SetUp already holds the check images: three of 16 by 16 pixels.
    HIMAGELIST checks = tree->getImagelist();
    ASSERT_TRUE(checks) << "library bitmap 378";
    EXPECT_EQ(ImageList_GetImageCount(checks), 3);
    int width = 0, height = 0;
    ImageList_GetIconSize(checks, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // A second create returns 1 and keeps the image list it already has.
    EXPECT_EQ(tree->create(window.window->getHandle()), 1) << "a second create changes nothing";
    EXPECT_EQ(tree->getImagelist(), checks);

    // The extra bitmap is appended to the new list, so it holds six images; the old list is
    // returned and the caller must destroy it.
    HIMAGELIST previous = tree->setImagelist(AfxGetModuleHandle(), kBitmapTreeChecks, 16,
                                             kBitmapTreeChecks, RGB(255, 255, 255));
    EXPECT_EQ(previous, checks) << "the previous list goes to the caller";
    EXPECT_EQ(ImageList_GetImageCount(tree->getImagelist()), 6) << "the extra bitmap appended";
    ImageList_Destroy(previous);
    // An unknown bitmap id returns null and leaves the current list in place.
    EXPECT_EQ(tree->setImagelist(AfxGetModuleHandle(), 9999, 16, 0, 0), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(tree->getImagelist()), 6)
        << "a missing bitmap changes nothing";
}

// A tree of checks that records the messages of its window.
class RecordingTree : public ITreeChecks {
public:
    // Only these two messages are recorded, with their lParam, before the base class handles them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == TVM_SETIMAGELIST || message == WM_DESTROY) seen.push_back({message, lParam});
        return ITreeChecks::WindowProc(message, wParam, lParam);
    }
    struct Seen {
        UINT message;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
};

// Destroying the window sends WM_DESTROY first and then TVM_SETIMAGELIST with lParam 0, so the
// list is detached only while the window is already going.
TEST(TreeTest, TheImageListIsDetachedWhenTheWindowGoes) {
    PlacingWindow window;
    auto* tree = window.put(new RecordingTree(), 0, 0, 100, 100);
    ASSERT_TRUE(tree->getImagelist());
    tree->seen.clear();
    tree->destroyWindow();
    ASSERT_EQ(tree->seen.size(), 2u);
    EXPECT_EQ(tree->seen[0].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(tree->seen[1].message, static_cast<UINT>(TVM_SETIMAGELIST));
    EXPECT_EQ(tree->seen[1].lParam, 0);
    EXPECT_EQ(tree->getCount(), 0) << "no window, no items";
}

// States are 0 unchecked, 1 checked, 2 partly checked; the start is P 2, X 0, Y 1, Y1 1, Y2 1, Q
// 1, Z1 1, Z2 1.
TEST_F(CheckTree, TriStateRules) {
    struct Case {
        const char* label;
        const char* item;
        int state; // -1: toggle as a click does
        std::vector<int> expected;
    };
    // P(data 0): X, Y(Y1, Y2); Q(data 1): Z1, Z2 - in this order.
    const Case cases[] = {
        {"toggling a partly checked parent clears it and its subtree",
         "P",
         -1,
         {0, 0, 0, 0, 0, 1, 1, 1}},
        {"checking the last unchecked child of a data-0 parent checks it",
         "X",
         1,
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"unchecking one child of a full parent makes it partly checked",
         "Z1",
         0,
         {2, 0, 1, 1, 1, 2, 0, 1}},
        {"a checked parent with data stays partly checked without its children",
         "Z1",
         -2,
         {2, 0, 1, 1, 1, 2, 0, 0}},
    };
    // Each case starts from a fresh tree, and names and items are cleared too, so no lookup
    // returns a handle of a deleted item.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        tree->deleteAllItems();
        names.clear();
        items.clear();
        build({{"P", nullptr, 0, 2},
               {"X", "P", 5, 0},
               {"Y", "P", 0, 1},
               {"Y1", "Y", 6, 1},
               {"Y2", "Y", 7, 1},
               {"Q", nullptr, 1, 1},
               {"Z1", "Q", 8, 1},
               {"Z2", "Q", 9, 1}});
        // As a click would: an unchecked item becomes 1, while both checked and partly checked
        // items become 0; the first case turns P from 2 to 0 and clears its whole subtree.
        if (test.state == -1) {
            int now = tree->getCheck(item(test.item));
            tree->setCheck(item(test.item), now == 0 ? 1 : 0, true, true);
        } else if (test.state == -2) {
            tree->setCheck(item("Z1"), 0, false, true);
            tree->setCheck(item("Z2"), 0, false, true);
        } else {
            tree->setCheck(item(test.item), test.state, true, true);
        }
        EXPECT_EQ(states(), test.expected);
    }
}

TEST_F(CheckTree, RecalcTreeAndCheckAll) {
    // G has children H (data 1, state 0) and I (data 2, state 1); L is a root with data 0.
    build({{"G", nullptr, 0, 1}, {"H", "G", 1, 0}, {"I", "G", 2, 1}, {"L", nullptr, 0, 1}});
    // Null recalculates the whole tree: G, with one child checked and one not, becomes 2.
    tree->recalcTree(nullptr);
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 1, 1})) << "a leaf without data keeps its state";
    tree->setCheckAll(1);
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1}));
    // Unchecking everything leaves L at 1, while G, also with data 0 but with children, becomes 0.
    tree->setCheckAll(0);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 1}));
    // Only G's children become 2; G itself stays at 0.
    tree->setSubitemsCheck(item("G"), 2);
    EXPECT_EQ(states(), (std::vector<int>{0, 2, 2, 1}));
}

// The tree view follows a press with its own drag detection until a button
// message arrives: the release is queued before the press.
void ClickAt(HWND window, POINT at, bool twice = false) {
    // The release is posted before the press is sent: the press runs synchronously and the tree's
    // drag detection inside it finds the queued release and ends, and Pump then delivers what
    // remains.
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    UINT press = twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    SendMessageA(window, press, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump(10);
}

// A point of the item's row where the hit test answers the part.
POINT PointOn(ITree* tree, HTREEITEM item, UINT part) {
    RECT row = {};
    // FALSE asks for the whole row, not just the text, so the scan also crosses the icon.
    TreeView_GetItemRect(tree->getHandle(), item, &row, FALSE);
    for (int x = row.left; x < row.right; ++x) {
        TVHITTESTINFO hit = {};
        hit.pt = {x, (row.top + row.bottom) / 2};
        SendMessageA(tree->getHandle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.hItem == item && (hit.flags & part)) return hit.pt;
    }
    return {-1, -1};
}

TEST_F(CheckTree, AClickOnTheIconTogglesAClickOnTheTextDoesNot) {
    build({{"Parent", nullptr, 0, 1}, {"Child", "Parent", 1, 1}, {"Other", "Parent", 2, 1}});
    HWND handle = tree->getHandle();
    POINT icon = PointOn(tree, item("Child"), TVHT_ONITEMICON);
    POINT label = PointOn(tree, item("Child"), TVHT_ONITEMLABEL);
    ASSERT_GE(icon.x, 0);
    ASSERT_GE(label.x, 0);

    // A click on the text selects the item and leaves every check and the event count alone.
    ClickAt(handle, label);
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(checkEvents(), 0);
    EXPECT_EQ(tree->getSelectedItem(), item("Child")) << "the text click selects";

    // Child goes from 1 to 0, its parent becomes partly checked, and one evCheckChanged names the
    // tree and, in lParam, Child.
    ClickAt(handle, icon);
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(checkEvents(), 1);
    const Recorded* changed = window.window->log.find(evCheckChanged);
    EXPECT_EQ(changed->target, tree);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(changed->lParam), item("Child"));

    // The double click turns Child back to 1, which makes the parent 1 again, and adds no event.
    ClickAt(handle, icon, true);
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1})) << "a double click toggles once more";
    EXPECT_EQ(checkEvents(), 1) << "and is consumed";
}

TEST_F(CheckTree, SpaceTogglesTheSelectedItemAndEnterOpensIt) {
    build({{"Parent", nullptr, 0, 0}, {"Child", "Parent", 1, 0}});
    tree->expand(item("Parent"), TVE_COLLAPSE);
    tree->selectItem(item("Parent"));
    // Space checks the selected Parent and, with it, its collapsed Child, raising one event.
    Type(tree->getHandle(), {VK_SPACE});
    EXPECT_EQ(states(), (std::vector<int>{1, 1}));
    EXPECT_EQ(checkEvents(), 1);

    // The first Enter expands and counts one action; the second collapses; after
    // setEnterExpandes(false) a third leaves it collapsed, and the action count has reached 2.
    Type(tree->getHandle(), {VK_RETURN});
    EXPECT_TRUE(tree->getItemState(item("Parent"), TVIS_EXPANDED));
    EXPECT_EQ(window.window->actionsOf(tree), 1);
    Type(tree->getHandle(), {VK_RETURN});
    EXPECT_FALSE(tree->getItemState(item("Parent"), TVIS_EXPANDED));
    tree->setEnterExpandes(false);
    Type(tree->getHandle(), {VK_RETURN});
    EXPECT_FALSE(tree->getItemState(item("Parent"), TVIS_EXPANDED));
    EXPECT_EQ(window.window->actionsOf(tree), 2);

    MSG enter = {tree->getHandle(), WM_CHAR, VK_RETURN, 0, 0, {0, 0}};
    // preTranslateMessage returns 1 for Enter as a character and 0 for an ordinary letter.
    EXPECT_EQ(tree->preTranslateMessage(&enter), 1) << "Enter makes no character";
    MSG letter = {tree->getHandle(), WM_CHAR, 'a', 0, 0, {0, 0}};
    EXPECT_EQ(tree->preTranslateMessage(&letter), 0);
}

} // namespace
