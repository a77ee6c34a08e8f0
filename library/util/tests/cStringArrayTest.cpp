/*
 * Checks cStringArray and its tagged variant cStringArrayTagged against plain std::vector models.
 * Helpers read an array back into vectors of strings or tags, so each test compares the whole
 * content after splitting, searching, joining, sorting, exchanging, copying or loading lines from
 * a file. The tagged tests follow a UINT tag kept beside each string and check that every
 * operation that moves strings moves their tags with them. Operations that rebuild the content
 * leave zero tags. Sorting is driven through a comparison callback and, as one test shows, moves
 * elements through the virtual Exchange.
 */
#include "util/cStringArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Takes the base CStringArray, so the same reader serves both derived arrays.
Strings Items(const CStringArray& array) {
    Strings items;
    for (int i = 0; i < array.GetSize(); ++i) items.push_back(array.GetAt(i).GetString());
    return items;
}

std::vector<UINT> Tags(const cStringArrayTagged& array) {
    std::vector<UINT> tags;
    for (int i = 0; i < array.GetSize(); ++i) tags.push_back(array.GetTagAt(i));
    return tags;
}

// Returned by value, which relies on copies carrying the strings, as AssignmentCopiesTheStrings
// checks.
cStringArray Make(const Strings& items) {
    cStringArray array;
    for (const std::string& item : items) array.Add(item.c_str());
    return array;
}

// Plain strcmp order; for the digit strings used here it matches what std::sort gives on
// std::string, so the model and the array sort alike.
int ByteOrder(const char* a, const char* b) { return std::strcmp(a, b); }

TEST(cStringArrayTest, SplitStringCutsAtEverySeparator) {
    struct Case {
        const char* label;
        const char* text;
        const char* separators;
        bool keepEmpty;
        Strings expected;
    } cases[] = {
        {"drops empty", "a,,b,", ",", false, {"a", "b"}},
        {"keeps empty, no trailing", "a,,b,", ",", true, {"a", "", "b"}},
        {"leading separator kept", ",a", ",", true, {"", "a"}},
        {"two trailing separators", "a,,", ",", true, {"a", ""}},
        {"several separators", "a b;c", " ;", false, {"a", "b", "c"}},
        {"no separator in text", "abc", ",", false, {"abc"}},
        {"empty text", "", ",", true, {}},
        {"null text", nullptr, ",", true, {}},
        {"null separators", "a,b", nullptr, false, {"a,b"}},
    };
    // Each array starts with "old", so the expected sizes show that SplitString replaces the
    // content instead of appending, and the constructor form must give the same items. With
    // keepEmpty, "a,," yields "a" and one empty string: a trailing separator closes the last item
    // without opening another, while a leading one opens an empty item.
    for (const Case& c : cases) {
        cStringArray array;
        array.Add("old");
        EXPECT_EQ(array.SplitString(c.text, c.separators, c.keepEmpty),
                  static_cast<int>(c.expected.size()))
            << c.label;
        EXPECT_EQ(Items(array), c.expected) << c.label;
        EXPECT_EQ(Items(cStringArray(c.text, c.separators, c.keepEmpty)), c.expected) << c.label;
    }
}

TEST(cStringArrayTest, FindFoldsAsciiLettersOnly) {
    // Index 4 repeats index 1, so a hit on 1 proves the first match wins; index 3 is the empty
    // string, which a null search text also finds. The third item has bytes above 127, and the
    // cases show that case folding in Find covers ASCII letters only.
    cStringArray array = Make({"setup.ini", "README.TXT", "\xCF\xF0\xE8", "", "README.TXT"});
    struct Case {
        const char* label;
        const char* text;
        bool caseSensitive;
        int expected;
    } cases[] = {
        {"exact", "README.TXT", true, 1},
        {"exact, other case", "readme.txt", true, -1},
        {"folded", "readme.txt", false, 1},
        {"cyrillic other case", "\xEF\xD0\xC8", false, -1},
        {"cyrillic same case", "\xCF\xF0\xE8", false, 2},
        {"prefix only", "setup", false, -1},
        {"empty string", "", true, 3},
        {"null is empty", nullptr, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(array.Find(c.text, c.caseSensitive), c.expected) << c.label;
    EXPECT_EQ(cStringArray().Find("a", true), -1);
}

TEST(cStringArrayTest, AddIfNoMatchAppendsOnlyNewStrings) {
    cStringArray array = Make({"one", "two"});
    // Without case, "TWO" matches "two" and the existing index 1 is returned; with case it is new
    // and is appended at 2.
    EXPECT_EQ(array.AddIfNoMatch("TWO", false), 1);
    EXPECT_EQ(array.AddIfNoMatch("TWO", true), 2);
    EXPECT_EQ(array.AddIfNoMatch("three", true), 3);
    EXPECT_EQ(Items(array), (Strings{"one", "two", "TWO", "three"}));
}

TEST(cStringArrayTest, AsStringJoinsWithTheSeparator) {
    EXPECT_STREQ(cStringArray().AsString(","), "");
    EXPECT_STREQ(Make({"a"}).AsString(","), "a");
    EXPECT_STREQ(Make({"a", "", "c"}).AsString(", "), "a, , c");
    // A null separator joins the items with nothing between them.
    EXPECT_STREQ(Make({"a", "b"}).AsString(nullptr), "ab");
}

TEST(cStringArrayTest, RemoveEmptyStringsAndGrowTo) {
    cStringArray array = Make({"", "a", "", "", "b", ""});
    array.RemoveEmptyStrings();
    EXPECT_EQ(Items(array), (Strings{"a", "b"}));
    array.GrowTo(4);
    EXPECT_EQ(Items(array), (Strings{"a", "b", "", ""}));
    // GrowTo only enlarges; a smaller or negative count leaves all four items.
    array.GrowTo(1);
    array.GrowTo(-3);
    EXPECT_EQ(array.GetSize(), 4);
}

TEST(cStringArrayTest, ExchangeIgnoresBadIndexes) {
    cStringArray array = Make({"a", "b", "c"});
    array.Exchange(0, 2);
    EXPECT_EQ(Items(array), (Strings{"c", "b", "a"}));
    // Each pair names the same index twice or an index out of range, so none of them changes the
    // order.
    for (auto [i, j] : {std::pair{1, 1}, {-1, 0}, {0, 3}, {3, -1}}) array.Exchange(i, j);
    EXPECT_EQ(Items(array), (Strings{"c", "b", "a"}));
}

TEST(cStringArrayTest, AssignmentCopiesTheStrings) {
    cStringArray source = Make({"x", "y"});
    cStringArray target = Make({"old"});
    target = source;
    // Changing the source after assignment must not reach the target, and the target's earlier
    // "old" item must be gone.
    source.SetAt(0, "changed");
    EXPECT_EQ(Items(target), (Strings{"x", "y"}));
}

TEST(cStringArrayTest, SortItemsMatchesASortedModel) {
    // The fixed seed makes the data repeatable; values below 50 give many duplicates, and the
    // sizes cover empty, single, small and larger arrays.
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 10, 257}) {
        Strings model;
        for (int i = 0; i < size; ++i) model.push_back(std::to_string(random() % 50));
        cStringArray array = Make(model);
        array.SortItems(ByteOrder);
        std::sort(model.begin(), model.end());
        EXPECT_EQ(Items(array), model) << "size " << size;
    }
}

TEST(cStringArrayTest, SortItemsHandlesOrderedAndEqualRuns) {
    Strings ascending;
    // Already sorted, reversed and all-equal inputs of 5000 items are the usual hard cases for a
    // simple quicksort; the sort must still finish and order them.
    for (int i = 0; i < 5000; ++i) ascending.push_back(std::to_string(100000 + i));
    Strings descending(ascending.rbegin(), ascending.rend());
    Strings equal(5000, "same");
    for (const Strings& model : {ascending, descending, equal}) {
        cStringArray array = Make(model);
        array.SortItems(ByteOrder);
        Strings sorted = model;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Items(array), sorted);
    }
}

// Records what the comparison is given.
Strings g_pivots;
// Stores each pivot argument, so the first entry shows which element the sort compares against
// first.
int RecordingOrder(const char* element, const char* pivot) {
    g_pivots.push_back(pivot);
    return std::strcmp(element, pivot);
}

// With five items at indexes 0 to 4 the middle is (0 + 4) / 2 = 2, which holds "d" in the unsorted
// input.
TEST(cStringArrayTest, SortItemsComparesElementsWithTheMiddlePivot) {
    g_pivots.clear();
    cStringArray array = Make({"c", "a", "d", "b", "e"});
    array.SortItems(RecordingOrder);
    ASSERT_FALSE(g_pivots.empty());
    EXPECT_EQ(g_pivots.front(), "d"); // (0 + 4) / 2
    EXPECT_EQ(Items(array), (Strings{"a", "b", "c", "d", "e"}));
}

int AlwaysBelow(const char*, const char*) { return -1; }
int AlwaysAbove(const char*, const char*) { return 1; }
// Returns -1, 0 or 1 at random, so repeated answers about the same pair can contradict each other.
int Coin(const char*, const char*) {
    static std::mt19937 random(3);
    return static_cast<int>(random() % 3) - 1;
}

TEST(cStringArrayTest, ContradictoryComparisonsStillEndWithTheSameStrings) {
    Strings model;
    for (int i = 0; i < 100; ++i) model.push_back(std::to_string(i));
    // Inconsistent comparisons may leave any order, so only the contents are checked, by sorting
    // both sides; the sort must neither lose nor duplicate a string.
    for (cStringArray::Comparison compare : {AlwaysBelow, AlwaysAbove, Coin}) {
        cStringArray array = Make(model);
        array.SortItems(compare);
        Strings items = Items(array);
        std::sort(items.begin(), items.end());
        Strings expected = model;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(items, expected);
    }
    cStringArray array = Make({"b", "a"});
    // A null comparison leaves the array as it was.
    array.SortItems(nullptr);
    EXPECT_EQ(Items(array), (Strings{"b", "a"}));
}

// Counts the exchanges that a sort makes through the virtual hook.
class CountingArray : public cStringArray {
public:
    // Forwarding to the base keeps the real swap, so the sorted result can still be checked.
    void Exchange(int i, int j) override {
        ++exchanges;
        cStringArray::Exchange(i, j);
    }
    int exchanges = 0;
};

TEST(cStringArrayTest, SortingMovesElementsOnlyThroughExchange) {
    CountingArray array;
    for (const char* item : {"d", "c", "b", "a"}) array.Add(item);
    array.SortItems(ByteOrder);
    EXPECT_EQ(Items(array), (Strings{"a", "b", "c", "d"}));
    // A count above zero shows that SortItems goes through the virtual Exchange, which is how a
    // derived array keeps extra per-item data in step.
    EXPECT_GT(array.exchanges, 0);
}

TEST(cStringArrayTest, RunTimeClasses) {
    cStringArrayTagged tagged;
    EXPECT_TRUE(tagged.IsKindOf(RUNTIME_CLASS(cStringArrayTagged)));
    EXPECT_TRUE(tagged.IsKindOf(RUNTIME_CLASS(cStringArray)));
    EXPECT_TRUE(tagged.IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_FALSE(cStringArray().IsKindOf(RUNTIME_CLASS(cStringArrayTagged)));
    // The class name reported at run time is the derived class's own name.
    EXPECT_STREQ(tagged.GetRuntimeClass()->m_lpszClassName, "cStringArrayTagged");
}

// Appends items with tags 100 + index, so a test can see where each string's
// tag went. (Not a factory: copying a tagged array drops its tags.)
void AddTagged(cStringArrayTagged& array, const Strings& items) {
    // GetSize is read before Add, so the first item gets 100, the next 101, and so on.
    for (const std::string& item : items) array.Add(item.c_str(), 100 + array.GetSize());
}

TEST(cStringArrayTaggedTest, InsertAtClampsTheIndex) {
    struct Case {
        const char* label;
        int index;
        int position;
    } cases[] = {
        {"past the end appends", 99, 3},
        {"negative inserts first", -5, 0},
        {"minus one appends", -1, 3},
        {"middle", 1, 1},
        {"at count", 3, 3},
    };
    // For three items, 99 and -1 append at 3, -5 inserts at 0, and 1 or 3 insert at that index;
    // the return is the position actually used. The inner loop then finds each old string and
    // checks its tag 100 + letter offset, so insertion must shift tags along with strings.
    for (const Case& c : cases) {
        cStringArrayTagged array;
        AddTagged(array, {"a", "b", "c"});
        EXPECT_EQ(array.InsertAt(c.index, "new", 7), c.position) << c.label;
        EXPECT_STREQ(array.GetAt(c.position), "new") << c.label;
        EXPECT_EQ(array.GetTagAt(c.position), 7u) << c.label;
        EXPECT_EQ(array.GetSize(), 4) << c.label;
        for (const char* item : {"a", "b", "c"}) {
            int index = array.Find(item, true);
            EXPECT_EQ(array.GetTagAt(index), 100u + (item[0] - 'a')) << c.label << " " << item;
        }
    }
}

TEST(cStringArrayTaggedTest, RemovalsKeepTagsWithTheirStrings) {
    cStringArrayTagged array;
    AddTagged(array, {"a", "", "b", "", "c"});
    array.RemoveAt(0);
    // Indexes 9 and -1 are out of range and must be ignored.
    array.RemoveAt(9);
    array.RemoveAt(-1);
    EXPECT_EQ(Items(array), (Strings{"", "b", "", "c"}));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{101, 102, 103, 104}));
    array.RemoveEmptyStrings();
    EXPECT_EQ(Items(array), (Strings{"b", "c"}));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{102, 104}));
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    // Add without a tag gives 0, which also shows that RemoveAll left no stale tag at index 0.
    EXPECT_EQ(array.Add("z"), 0);
    EXPECT_EQ(array.GetTagAt(0), 0u);
}

TEST(cStringArrayTaggedTest, TagAccessOutOfRangeTouchesNoElement) {
    cStringArrayTagged array;
    AddTagged(array, {"a", "b"});
    for (int index : {2, -1, 1000}) {
        // Out of range, TagAt returns a writable scratch value that belongs to no element; it
        // reads 0 on each call even after 55 was written in the previous round.
        UINT& scratch = array.TagAt(index);
        EXPECT_EQ(scratch, 0u) << index;
        scratch = 55;
        array.SetTagAt(index, 66);
        EXPECT_EQ(array.GetTagAt(index), 0u) << index;
        // The call operator is another tag accessor and also gives 0 out of range.
        EXPECT_EQ(array(index), 0u) << index;
    }
    EXPECT_EQ(Tags(array), (std::vector<UINT>{100, 101}));

    array.TagAt(0) = 5;
    array(1) = 6;
    // The const call operator reads the same tags that the non-const form and SetTagAt wrote.
    const cStringArrayTagged& constant = array;
    EXPECT_EQ(constant(0), 5u);
    array.SetTagAt(1, 7);
    EXPECT_EQ(constant(1), 7u);
}

TEST(cStringArrayTaggedTest, StringOperationsKeepTagsAligned) {
    cStringArrayTagged array;
    AddTagged(array, {"a", "b"});
    // "A" matches "a" without case, so index 0 is returned and nothing is added.
    EXPECT_EQ(array.AddIfNoMatch("A", false), 0);
    EXPECT_EQ(array.AddIfNoMatch("c", true), 2);
    // The "c" appended by AddIfNoMatch got tag 0, and GrowTo adds index 3 with tag 0 before it is
    // set to 9.
    array.GrowTo(4);
    array.TagAt(3) = 9;
    EXPECT_EQ(Tags(array), (std::vector<UINT>{100, 101, 0, 9}));
    // Shrinking drops the tags with their strings; growing back gives index 2 a zero tag.
    array.SetSize(2);
    array.SetSize(3);
    EXPECT_EQ(Tags(array), (std::vector<UINT>{100, 101, 0}));

    // SplitString rebuilds the content, so all four new items have tag 0, and the tag storage
    // grows with them, as the write to index 3 shows.
    EXPECT_EQ(array.SplitString("x,y,z,w", ",", false), 4);
    EXPECT_EQ(Tags(array), (std::vector<UINT>{0, 0, 0, 0}));
    array.TagAt(3) = 3;
    EXPECT_EQ(array.GetTagAt(3), 3u);
}

TEST(cStringArrayTaggedTest, SortKeepsEachTagWithItsString) {
    std::mt19937 random(11);
    Strings model;
    for (int i = 0; i < 300; ++i) model.push_back(std::to_string(random() % 1000));
    cStringArrayTagged array;
    AddTagged(array, model);
    array.SortItems(ByteOrder);
    Strings sorted = model;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Items(array), sorted);
    // Tags 100 + i record each string's original position, so after sorting every tag must still
    // point at a model entry equal to its string; equal strings may trade tags without failing
    // this.
    for (int i = 0; i < array.GetSize(); ++i)
        EXPECT_EQ(model[array.GetTagAt(i) - 100], array.GetAt(i).GetString()) << "index " << i;
}

// Larger tags come first: a positive result places the first item after the second.
int ByTagDescending(const char*, UINT tagA, const char*, UINT tagB) {
    return tagA < tagB ? 1 : (tagA > tagB ? -1 : 0);
}

TEST(cStringArrayTaggedTest, SortItemsWithTagSeesTheTags) {
    cStringArrayTagged array;
    AddTagged(array, {"a", "b", "c", "d"});
    array.SortItemsWithTag(ByTagDescending);
    EXPECT_EQ(Items(array), (Strings{"d", "c", "b", "a"}));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{103, 102, 101, 100}));
    // A null callback leaves the current order.
    array.SortItemsWithTag(nullptr);
    EXPECT_EQ(Items(array), (Strings{"d", "c", "b", "a"}));
}

TEST(cStringArrayTaggedTest, ExchangeMovesTagsAndIgnoresBadIndexes) {
    cStringArrayTagged array;
    AddTagged(array, {"a", "b", "c"});
    array.Exchange(0, 2);
    for (auto [i, j] : {std::pair{1, 1}, {-1, 0}, {0, 3}}) array.Exchange(i, j);
    EXPECT_EQ(Items(array), (Strings{"c", "b", "a"}));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{102, 101, 100}));
}

TEST(cStringArrayTaggedTest, CopiesTakeTheStringsWithZeroTags) {
    cStringArrayTagged source;
    AddTagged(source, {"a", "b"});
    // Copy construction takes the strings but not the tags, which start at 0.
    cStringArrayTagged copy(source);
    EXPECT_EQ(Items(copy), (Strings{"a", "b"}));
    EXPECT_EQ(Tags(copy), (std::vector<UINT>{0, 0}));

    cStringArrayTagged assigned;
    AddTagged(assigned, {"old", "old", "old"});
    assigned = source;
    EXPECT_EQ(Items(assigned), (Strings{"a", "b"}));
    EXPECT_EQ(Tags(assigned), (std::vector<UINT>{0, 0}));

    // Assigning from a plain cStringArray gives zero tags for the new size of three.
    assigned = Make({"p", "q", "r"});
    EXPECT_EQ(Tags(assigned), (std::vector<UINT>{0, 0, 0}));

    cStringArrayTagged& self = source;
    // Self-assignment leaves the content alone, so the original tags survive.
    source = self;
    EXPECT_EQ(Tags(source), (std::vector<UINT>{100, 101}));
}

class LoadFromFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own file named after the test, and any leftover is removed first, so
        // the missing-file case really finds no file.
        m_path = ::testing::TempDir() + "velmar_lines_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    void Store(const std::string& bytes) {
        CFile file;
        // An ASSERT in a void helper returns only from Store; the CFile closes when it goes out of
        // scope, before the file is read.
        ASSERT_TRUE(file.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(file.Write(bytes.data(), static_cast<UINT>(bytes.size())));
    }
    const char* Path() const { return m_path.c_str(); }

    std::string m_path;
};

TEST_F(LoadFromFileTest, LinesEndAtEveryKindOfBreak) {
    struct Case {
        const char* label;
        std::string bytes;
        Strings lines;
    } cases[] = {
        {"crlf with empty line", "one\r\n\r\ntwo\r\n", {"one", "", "two"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"cr", "a\rb", {"a", "b"}},
        {"lf cr is one break", "a\n\rb", {"a", "b"}},
        {"cr cr is two", "a\r\rb", {"a", "", "b"}},
        {"lf cr lf", "a\n\r\nb", {"a", "", "b"}},
        {"last line without break", "a\r\nlast", {"a", "last"}},
        {"only a break", "\r\n", {""}},
        {"nul ends the text", std::string("ab\r\ncd\0ef\r\ngh", 13), {"ab", "cd"}},
        {"nul first", std::string("\0ab", 3), {}},
    };
    // Each case loads twice: by path, which returns true whenever the file opens, and from an open
    // CFile, which returns true only if at least one line was read. "lf cr" counts as one break
    // but "cr cr" as two, a last line without a break is kept, and a NUL byte ends the text.
    for (const Case& c : cases) {
        Store(c.bytes);
        cStringArray array = Make({"old"});
        EXPECT_TRUE(array.LoadFromFile(Path())) << c.label;
        EXPECT_EQ(Items(array), c.lines) << c.label;

        CFile file;
        ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
        EXPECT_EQ(array.LoadFromFile(file), !c.lines.empty()) << c.label;
        EXPECT_EQ(Items(array), c.lines) << c.label;
    }
}

TEST_F(LoadFromFileTest, EmptyAndMissingFiles) {
    cStringArray array = Make({"old"});
    // A missing file returns false but still clears the old content.
    EXPECT_FALSE(array.LoadFromFile(Path()));
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_FALSE(array.LoadFromFile(static_cast<const char*>(nullptr)));

    Store("");
    EXPECT_TRUE(array.LoadFromFile(Path())); // opened, though empty
    CFile file;
    ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
    EXPECT_FALSE(array.LoadFromFile(file)); // no line read
    CFile closed;
    // A CFile that was never opened makes the load fail.
    EXPECT_FALSE(array.LoadFromFile(closed));
}

TEST_F(LoadFromFileTest, TaggedArrayGetsZeroTagsForTheLines) {
    Store("x\ny\nz");
    cStringArrayTagged array;
    AddTagged(array, {"old"});
    // The loaded lines replace the old item and carry tag 0, and the tags are sized to match, so
    // the write to index 2 sticks.
    EXPECT_TRUE(array.LoadFromFile(Path()));
    EXPECT_EQ(Items(array), (Strings{"x", "y", "z"}));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{0, 0, 0}));
    array.TagAt(2) = 4;
    EXPECT_EQ(array.GetTagAt(2), 4u);

    CFile file;
    ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
    EXPECT_TRUE(array.LoadFromFile(file));
    EXPECT_EQ(Tags(array), (std::vector<UINT>{0, 0, 0}));
}

} // namespace
