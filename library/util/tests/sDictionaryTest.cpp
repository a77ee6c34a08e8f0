/*
 * Checks an ordered store of name and value texts. Entries keep the order they were first added
 * in, and names match with or without ASCII case folding. A name index must stay in step with
 * every change. Writes go through operator[], AddItems and SetEntries, and reads through Count,
 * getName, getValue, Lookup and Exists. EntriesOf reads entries back by position so that both
 * content and order can be compared.
 */
#include "util/sDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Reads by position from 0 to Count() - 1, so the result shows the entries and their order
// together.
Entries EntriesOf(const sDictionary& dictionary) {
    Entries entries;
    for (int i = 0; i < dictionary.Count(); ++i)
        entries.emplace_back(dictionary.getName(i).GetString(), dictionary.getValue(i).GetString());
    return entries;
}

TEST(sDictionaryTest, CaseModeDecidesWhichNamesAreTheSame) {
    struct Case {
        const char* label;
        bool caseSensitive;
        Entries expected;
    } cases[] = {
        {"insensitive folds ascii",
         false,
         {{"Path", "2"}, {"\xCF\xF3\xF2\xFC", "3"}, {"\xEF\xF3\xF2\xFC", "4"}}},
        {"sensitive keeps both",
         true,
         {{"Path", "1"}, {"PATH", "2"}, {"\xCF\xF3\xF2\xFC", "3"}, {"\xEF\xF3\xF2\xFC", "4"}}},
    };
    // Without case sensitivity, "PATH" replaces the value of "Path" but keeps the first spelling
    // and its place; with it, both entries stay. The two high-byte names stay separate in both
    // modes.
    for (const Case& c : cases) {
        sDictionary dictionary(c.caseSensitive);
        dictionary["Path"] = "1";
        dictionary["PATH"] = "2";
        dictionary["\xCF\xF3\xF2\xFC"] = "3"; // Cyrillic letters never fold
        dictionary["\xEF\xF3\xF2\xFC"] = "4";
        EXPECT_EQ(EntriesOf(dictionary), c.expected) << c.label;
        EXPECT_EQ(dictionary.IsCaseSensitive(), c.caseSensitive) << c.label;
    }
    EXPECT_FALSE(sDictionary().IsCaseSensitive());
}

TEST(sDictionaryTest, IndexingAddsAMissingNameButLookupsDoNot) {
    sDictionary dictionary;
    dictionary["first"] = "1";
    EXPECT_FALSE(dictionary.Exists("missing"));
    CString value = "untouched";
    EXPECT_FALSE(dictionary.Lookup("missing", value));
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(dictionary.Count(), 1);

    // Indexing is the one access that adds: the missing name gets an empty value, and after that
    // it is found in any case.
    EXPECT_STREQ(dictionary["missing"], "");
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_TRUE(dictionary.Exists("MISSING"));
    EXPECT_TRUE(dictionary.Lookup("FIRST", value));
    EXPECT_STREQ(value, "1");
    // Positions out of range give an empty text rather than failing.
    EXPECT_STREQ(dictionary.getName(5), "");
    EXPECT_STREQ(dictionary.getValue(-1), "");
}

TEST(sDictionaryTest, RemoveClosesTheGapAndKeepsOrder) {
    sDictionary dictionary;
    dictionary.AddItems("a=1;b=2;c=3", ";", '=');
    // Removal matches names the way lookups do, ignoring case here, and removing an absent name
    // does nothing; a name added later goes to the end.
    dictionary.Remove("B");
    dictionary.Remove("absent");
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{"a", "1"}, {"c", "3"}}));
    dictionary["b"] = "new";
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{"a", "1"}, {"c", "3"}, {"b", "new"}}));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
}

TEST(sDictionaryTest, AddItemsSplitsPiecesAtTheFirstDelimiter) {
    struct Case {
        const char* label;
        const char* text;
        const char* separators;
        char delimiter;
        Entries expected;
    } cases[] = {
        {"pieces, empty piece, bare name",
         "a=1;b=2;;c",
         ";",
         '=',
         {{"a", "1"}, {"b", "2"}, {"c", ""}}},
        {"only the first delimiter splits", "x=1=2", ";", '=', {{"x", "1=2"}}},
        {"repeated name takes the later value", "k=1,K=2", ",", '=', {{"k", "2"}}},
        {"bare name empties an earlier value", "k=1,k", ",", '=', {{"k", ""}}},
        {"empty name", "=v", ";", '=', {{"", "v"}}},
        {"several separators", "a:1 b:2\tc:3", " \t", ':', {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"null text", nullptr, ";", '=', {}},
    };
    // The text splits at any separator character, and each piece splits at its first delimiter.
    // Empty pieces are skipped, a piece without a delimiter gives an empty value, and a repeated
    // name replaces the value under its first spelling.
    for (const Case& c : cases) {
        sDictionary dictionary;
        dictionary.AddItems(c.text, c.separators, c.delimiter);
        EXPECT_EQ(EntriesOf(dictionary), c.expected) << c.label;
    }
}

TEST(sDictionaryTest, SetEntriesGivesEveryNameAValue) {
    cStringArray names("a,b,c", ",", false);
    cStringArray twoValues("1,2", ",", false);
    cStringArray fourValues("1,2,3,4", ",", false);
    sDictionary dictionary;
    dictionary["old"] = "x";

    // The old entries go. Names without a value get an empty one, and values beyond the names are
    // dropped, which leaves three entries.
    dictionary.SetEntries(names, twoValues);
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{"a", "1"}, {"b", "2"}, {"c", ""}}));
    dictionary["c"] = "set"; // must land in the dictionary, not in a scratch value
    EXPECT_STREQ(dictionary.getValue(2), "set");

    dictionary.SetEntries(names, fourValues);
    EXPECT_EQ(dictionary.GetValues().GetSize(), 3);
}

TEST(sDictionaryTest, CopiesAreIndependent) {
    sDictionary original(true);
    original["a"] = "1";
    // The copy keeps the case mode and the runtime class, and writing to it leaves the original
    // alone.
    sDictionary copy = original;
    copy["a"] = "2";
    EXPECT_STREQ(original["a"], "1");
    EXPECT_TRUE(copy.IsCaseSensitive());
    EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(sDictionary)));
}

} // namespace

// Names are found through an index: it must follow every change of the
// entries, and many names must not make each lookup slower.
TEST(sDictionaryTest, LookupsFollowEveryChange) {
    sDictionary dictionary;
    const int count = 20000;
    for (int i = 0; i < count; ++i) dictionary[("Key" + std::to_string(i)).c_str()] = "v";
    // Removing the first of 20000 entries shifts every later one down, so Key19999 now sits at
    // 19998, which is count - 2.
    dictionary.Remove("KEY0");
    CString value;
    EXPECT_FALSE(dictionary.Lookup("key0", value));
    ASSERT_TRUE(dictionary.Lookup("KEY19999", value));
    dictionary["key19999"] = "changed";
    EXPECT_STREQ(dictionary.getValue(count - 2), "changed") << "the gap closed before it";
    EXPECT_EQ(dictionary.Count(), count - 1);

    cStringArray names, values;
    for (const char* name : {"a", "B", "A", "b"}) names.Add(name);
    for (const char* text : {"1", "2", "3", "4"}) values.Add(text);
    // SetEntries replaces every earlier name, Key5 included. With both "a" and "A" given, lookups
    // find the first one.
    dictionary.SetEntries(names, values);
    ASSERT_TRUE(dictionary.Lookup("A", value));
    EXPECT_STREQ(value, "1") << "the first of equal names";
    EXPECT_FALSE(dictionary.Exists("Key5"));
    dictionary.Clear();
    EXPECT_FALSE(dictionary.Exists("a"));
    dictionary["a"] = "again";
    EXPECT_EQ(dictionary.Count(), 1);
}
