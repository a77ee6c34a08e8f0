// The check rules over the component tree: toggling, groups of three states,
// Select all and Clear all, the required size, and the order of the walk.
#include "CheckStates.h"
#include "ComponentFixture.h"
#include "ComponentSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Group has no files of its own, Own has; every component needs 10 bytes.
const char kList[] = "Group;\r\n~A;C\r\n~B;C\r\nOwn;C\r\n~C;C\r\n~~D;C\r\n~E;C";

// Each test starts from kList, in which every component but Group takes 10 bytes from section C.
// In the expected States strings, 0, 1 and 2 read as unchecked, checked and partly checked.
class CheckStatesTest : public ComponentFixture {
protected:
    CheckStatesTest() { Built(kList, "[C]\r\nsize=10\r\n"); }

    // Toggles by caption so the cases can name items; the captions in kList are all distinct.
    void Toggle(const char* caption) { ToggleCheck(*m_tree, m_tree->Find(caption)); }
};

// A component with files of its own stays partly checked while only its children are off, whereas
// Group, which has none, goes off with its last child. The required size adds 10 for each item
// checked or partly checked except Group, e.g. 30 for A, B and a partly checked Own.
TEST_F(CheckStatesTest, GroupsFollowWhatTheyHold) {
    struct Case {
        const char* label;
        std::vector<const char*> toggles;
        const char* states;
        DWORD required;
    } cases[] = {
        {"all start checked",
         {},
         "Group:1 A [10]:1 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         60},
        {"one of two children off",
         {"A"},
         "Group:2 A [10]:0 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         50},
        {"all children off",
         {"A", "B"},
         "Group:0 A [10]:0 B [10]:0 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         40},
        {"one back on",
         {"A", "B", "B"},
         "Group:2 A [10]:0 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         50},
        {"all back on",
         {"A", "B", "A", "B"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         60},
        {"own files keep a group partly checked",
         {"C", "E"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:2 C [10]:0 D [10]:0 E [10]:0",
         30},
        {"a partly checked group goes off whole",
         {"A", "Group"},
         "Group:0 A [10]:0 B [10]:0 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         40},
        {"a group off and on again",
         {"Own", "Own"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1",
         60},
        {"a child of an unchecked group with files",
         {"Own", "E"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:2 C [10]:0 D [10]:0 E [10]:1",
         40},
        {"change climbs two levels",
         {"E", "D"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:2 C [10]:2 D [10]:0 E [10]:0",
         40},
        {"the only child decides its parent",
         {"Own", "D"},
         "Group:1 A [10]:1 B [10]:1 Own [10]:2 C [10]:1 D [10]:1 E [10]:0",
         50},
    };
    // Each case rebuilds the tree, so its toggles start from the all-checked state and not from
    // the previous case's.
    for (const Case& c : cases) {
        Built(kList, "[C]\r\nsize=10\r\n");
        for (const char* caption : c.toggles) Toggle(caption);
        EXPECT_EQ(m_tree->States(), c.states) << c.label;
        EXPECT_EQ(RequiredSize(*m_tree), c.required) << c.label;
    }
}

TEST_F(CheckStatesTest, SelectAllAndClearAllReachEveryItem) {
    Toggle("A");
    Toggle("D");
    // After toggling A and D the tree holds mixed states, so this shows that SetAllChecks
    // overrides them on every level.
    SetAllChecks(*m_tree, kUnchecked);
    EXPECT_EQ(m_tree->States(), "Group:0 A [10]:0 B [10]:0 Own [10]:0 C [10]:0 D [10]:0 E [10]:0");
    EXPECT_EQ(RequiredSize(*m_tree), 0u);
    SetAllChecks(*m_tree, kChecked);
    EXPECT_EQ(m_tree->States(), "Group:1 A [10]:1 B [10]:1 Own [10]:1 C [10]:1 D [10]:1 E [10]:1");
    EXPECT_EQ(RequiredSize(*m_tree), 60u);
}

TEST_F(CheckStatesTest, ToggleWithoutAnItemChangesNothing) {
    // Both calls must accept null and leave the all-checked tree, and so its 60 bytes, unchanged.
    ToggleCheck(*m_tree, nullptr);
    UpdateAncestors(*m_tree, nullptr);
    EXPECT_EQ(RequiredSize(*m_tree), 60u);
}

TEST_F(CheckStatesTest, RequiredSizeStopsAtTheLargestSize) {
    Built("A;BIG\r\nB;BIG", "[BIG]\r\nsize=3000 M\r\n");
    // Each component declares 3000 M, 3 145 728 000 bytes. The sum, 6 291 456 000, overflows a
    // DWORD, so the total sticks at 0xFFFFFFFF, which SizeText truncates to 4 095 Mb.
    EXPECT_EQ(RequiredSize(*m_tree), 0xFFFFFFFFu);
    EXPECT_STREQ(SizeText(RequiredSize(*m_tree)), "4 095 Mb");
}

TEST_F(CheckStatesTest, EmptyTreeNeedsNothing) {
    // With no components, each call must cope with a tree that has no items at all.
    Built("");
    EXPECT_EQ(RequiredSize(*m_tree), 0u);
    EXPECT_STREQ(SizeText(RequiredSize(*m_tree)), "0");
    SetAllChecks(*m_tree, kChecked);
    EXPECT_EQ(NextItem(*m_tree, nullptr), nullptr);
}

TEST_F(CheckStatesTest, WalkVisitsParentsBeforeChildren) {
    // Each section name is one letter, so the joined string spells the visiting order: depth
    // first, every parent before its children, and siblings in list order.
    Built("A;A\r\n~B;B\r\n~C;C\r\n~~D;D\r\nE;E");
    std::string order;
    for (TreeItem item = NextItem(*m_tree, nullptr); item; item = NextItem(*m_tree, item))
        order += m_tree->Data(item)->section.GetString();
    EXPECT_EQ(order, "ABCDE");
}

} // namespace
