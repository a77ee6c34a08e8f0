/*
 * Checks the array classes by their results: how GrownSize picks a block size, that slots opened
 * past the end read as all-one bits, how bad indexes are refused or ignored, and each class's
 * element size. For cTextArray it follows the pool that holds the texts, the case-ignoring sorted
 * find and insertfind, and prefix searches that walk an order array. A counting class shows which
 * objects cObjectArray deletes. Values and Texts copy an array into a vector so that one
 * comparison covers every element.
 */
#include "tables/cArray.h"
#include "tables/cObjectArray.h"
#include "tables/cTextArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<UINT> Values(const cUintArray& array) {
    std::vector<UINT> values;
    for (int i = 0; i < array.count(); ++i) values.push_back(array.value(i));
    return values;
}

std::vector<std::string> Texts(const cTextArray& array) {
    std::vector<std::string> texts;
    for (int i = 0; i < array.count(); ++i) {
        const char* text = static_cast<const char*>(array.getAt(i));
        texts.push_back(text ? text : "<none>");
    }
    return texts;
}

// 16 needing 17 doubles to 32, and needing exactly 16 also gives 32, so the result must exceed the
// need; 16 for 100 goes 32, 64, 128; 64 for 10 drops to the floor of 16; a need of 1 << 30 would
// take 1 << 31 and gives 0.
TEST(cArrayTest, GrowthDoublesToTheSmallestSizeAboveTheNeed) {
    struct Case {
        int current;
        int64_t needed;
        int floor;
        int expected;
    };
    const Case cases[] = {
        {16, 17, 16, 32},
        {16, 16, 16, 32},
        {16, 100, 16, 128},
        {256, 257, 256, 512},
        {64, 10, 16, 16},
        {0, 3, 16, 16},
        {16, INT_MAX / 2, 16, 1 << 30},
        {16, int64_t(1) << 30, 16, 0}, // a block of 2 GB: refused
        {16, int64_t(5) << 30, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " for " + std::to_string(c.needed));
        EXPECT_EQ(cArray::GrownSize(c.current, c.needed, c.floor), c.expected);
    }
}

// Inserting at 5 into an empty array returns the new count 6 and fills slots 0 to 4 with all-one
// bytes, read here as -1.
TEST(cArrayTest, InsertBeyondTheCountLeavesAGapOfOneBits) {
    cArray array;
    int value = 42;
    EXPECT_EQ(array.insert(&value, 5), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*static_cast<int*>(array.getAt(i)), -1) << i;
    EXPECT_EQ(*static_cast<int*>(array.getAt(5)), 42);
    EXPECT_EQ(array.getAt(6), nullptr);
    EXPECT_EQ(array.getAt(-1), nullptr);
}

TEST(cArrayTest, InsertRemoveAndSetKeepTheOtherElements) {
    cUintArray array;
    for (UINT v : {10u, 20u, 30u}) array.add(&v);
    UINT fifteen = 15;
    EXPECT_EQ(array.insert(&fifteen, 1), 4);
    EXPECT_EQ(Values(array), (std::vector<UINT>{10, 15, 20, 30}));
    array.remove(0);
    array.remove(4);  // beyond: nothing
    array.remove(-1); // nothing
    EXPECT_EQ(Values(array), (std::vector<UINT>{15, 20, 30}));
    UINT seven = 7;
    EXPECT_EQ(array.setAt(&seven, 1), 3);
    // Index 4 with a count of 3 opens slot 3 as 0xFFFFFFFF and returns the new count 5.
    EXPECT_EQ(array.setAt(&seven, 4), 5); // past the end it inserts
    EXPECT_EQ(Values(array), (std::vector<UINT>{15, 7, 30, 0xFFFFFFFF, 7}));
    EXPECT_EQ(array.insert(&seven, -1), -1);
    EXPECT_EQ(array.setAt(&seven, -3), -1);
    EXPECT_EQ(array.count(), 5);
    // find returns the first match; search starts at the given index, so from 2 it reaches the
    // second 7.
    EXPECT_EQ(array.find(&seven), 1);
    EXPECT_EQ(array.search(&seven, 2), 4);
    // Traced: 15 to 10, 30 to 25, 0xFFFFFFFF to 0xFFFFFFFA; the 7s are not above 10 and stay.
    array.sub(10, 5); // every element above 10 loses 5
    EXPECT_EQ(Values(array), (std::vector<UINT>{10, 7, 25, 0xFFFFFFFA, 7}));
    array.reset();
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.elementSize(), 4);
}

TEST(cArrayTest, ManyElementsGrowTheBlock) {
    cWordArray words;
    for (int i = 0; i < 5000; ++i) {
        WORD w = static_cast<WORD>(i);
        ASSERT_EQ(words.add(&w), i);
    }
    EXPECT_EQ(*static_cast<WORD*>(words.getAt(4999)), 4999);
    // An element of the array itself may be inserted while the block moves.
    EXPECT_EQ(words.insert(words.getAt(4999), 100000), 100001);
    EXPECT_EQ(*static_cast<WORD*>(words.getAt(100000)), 4999);
    EXPECT_EQ(*static_cast<WORD*>(words.getAt(99999)), 0xFFFF);
}

TEST(cArrayTest, ElementSizesByType) {
    EXPECT_EQ(cByteArray().elementSize(), 1);
    EXPECT_EQ(cWordArray().elementSize(), 2);
    EXPECT_EQ(cUintArray().elementSize(), 4);
    EXPECT_EQ(cPointArray().elementSize(), 8);
    EXPECT_EQ(cArray().elementSize(), 4);
    EXPECT_EQ(cTextArray().elementSize(), 4);
}

TEST(cTextArrayTest, TextsLiveInThePoolAndRemovalKeepsTheOthers) {
    cTextArray texts;
    texts.add("alpha");
    texts.add("beta");
    texts.add(nullptr);
    texts.add("gamma");
    // Each text counts with its end zero: alpha 6, beta 5, gamma 6; the null entry takes no pool
    // bytes.
    EXPECT_EQ(texts.poolUsed(), 6 + 5 + 6);
    texts.remove(1);
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"alpha", "<none>", "gamma"}));
    EXPECT_EQ(texts.poolUsed(), 6 + 6);
    texts.setAt("a much longer text than before", 0);
    texts.setAt("delta", 5);
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"a much longer text than before", "<none>",
                                                      "gamma", "<none>", "<none>", "delta"}));
    // The pool stays under 64 bytes after two thousand swaps only if the space of replaced texts
    // is taken back.
    for (int i = 0; i < 2000; ++i) texts.setAt(i % 2 ? "odd" : "even", 2); // no growth without end
    EXPECT_LT(texts.poolUsed(), 64);
    texts.reset();
    EXPECT_EQ(texts.count(), 0);
    EXPECT_EQ(texts.poolUsed(), 0);
    EXPECT_EQ(texts.getAt(0), nullptr);
}

TEST(cTextArrayTest, ThePoolGrowsPastItsFirstBlock) {
    cTextArray texts;
    std::string longText(1000, 'x');
    for (int i = 0; i < 50; ++i) texts.add((longText + std::to_string(i)).c_str());
    EXPECT_EQ(static_cast<const char*>(texts.getAt(49)), longText + "49");
    EXPECT_EQ(static_cast<const char*>(texts.getAt(0)), longText + "0");
}

TEST(cTextArrayTest, FindIsABinarySearchAndInsertfindKeepsEqualKeysInOrder) {
    cTextArray texts;
    // Equal keys, ignoring case, go after those already there, so the three apples keep their
    // insertion order.
    for (const char* key : {"pear", "Apple", "fig", "APPLE", "apple"}) texts.insertfind(key);
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"Apple", "APPLE", "apple", "fig", "pear"}));
    EXPECT_EQ(texts.find("aPPle"), 0);
    // find returns the match, or the index where the text would go, up to the count for a key
    // after all others.
    EXPECT_EQ(texts.find("banana"), 3); // where it would go
    EXPECT_EQ(texts.find("zebra"), 5);
    EXPECT_EQ(texts.search("FIG", 0), 3);
    EXPECT_EQ(texts.search("fig", 4), -1);
}

TEST(cTextArrayTest, PrefixSearchesWalkThroughAnOrder) {
    cTextArray texts;
    for (const char* t : {"John Smith", "Johnny", "jo", "John-Paul"}) texts.add(t);
    cUintArray order; // shows rows 3, 2, 1, 0
    for (UINT row : {3u, 2u, 1u, 0u}) order.add(&row);
    EXPECT_EQ(texts.search("john", 4, 0, nullptr), 0);
    EXPECT_EQ(texts.search("john", 4, 0, &order), 0); // position 0 shows row 3
    // Position 1 shows row 2, "jo", too short for four characters, so the search goes on to
    // position 2, "Johnny".
    EXPECT_EQ(texts.search("john", 4, 1, &order), 2);
    EXPECT_EQ(texts.search("johnx", 5, 0, nullptr), -1);
    EXPECT_EQ(texts.search("john", 4, '-', 0, &order), 0); // "John-Paul"
    // Here a space after the match is accepted as well as the end character, while the n of Johnny
    // is not.
    EXPECT_EQ(texts.search("john", 4, '-', 1, &order), 3); // "John Smith"
    EXPECT_EQ(texts.search("john", 4, 0, 0, nullptr), 0);
    EXPECT_EQ(texts.search("jo", 2, 0, 0, nullptr), 2);  // the end of the text with end 0
    EXPECT_EQ(texts.search("x", 0, '-', 1, nullptr), 1); // n = 0 always matches
}

// Counts the objects alive, so that ownership faults show.
class Tracked : public CObject {
public:
    explicit Tracked(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Tracked() override { --*m_alive; }

private:
    int* m_alive;
};

// The array holds pointers, passed by address, and the counter shows it deleting an object when it
// removes, replaces or resets it, or when it is destroyed; a pointer already stored is refused.
TEST(cObjectArrayTest, OwnsItsObjects) {
    int alive = 0;
    {
        cObjectArray objects;
        CObject* items[4];
        for (CObject*& item : items) {
            item = new Tracked(&alive);
            objects.add(&item);
        }
        EXPECT_EQ(alive, 4);
        EXPECT_EQ(objects.add(&items[0]), -1); // stored once only
        objects.remove(1);
        EXPECT_EQ(alive, 3);
        CObject* replacement = new Tracked(&alive);
        objects.setAt(&replacement, 0);
        EXPECT_EQ(alive, 3);
        objects.setAt(&replacement, 0); // the same object again: kept
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(objects.setAt(&items[2], 0), -1); // stored elsewhere: refused
        EXPECT_EQ(objects.object(0), replacement);
        CObject* late = new Tracked(&alive);
        objects.insert(&late, 10); // the gap holds no objects
        EXPECT_EQ(objects.object(5), nullptr);
        objects.reset();
        EXPECT_EQ(alive, 0);
        CObject* last = new Tracked(&alive);
        objects.add(&last);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
