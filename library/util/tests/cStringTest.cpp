/*
 * Checks cString, a CString subclass that adds no data, by running tables of cases through its
 * constructors, assignments, search, edit and parsing methods and comparing the resulting text
 * with literals. Each failure is tagged with its case label. ExpectEdits and ExpectTokens share
 * the loop for in-place edits and for calls that consume a token and leave a rest. Many cases fix
 * how negative or out-of-range positions, null pointers and empty strings are handled.
 */
#include "util/cString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Compile-time check that deriving from CString added no fields, so a cString has exactly the
// layout of its base.
static_assert(sizeof(cString) == sizeof(CString), "cString adds no data");

// Takes a CString by reference, as framework code does.
void AppendBang(CString& text) { text += "!"; }

TEST(cStringTest, ConstructorsGiveTheExpectedText) {
    // Exercises the const unsigned char* overload; the byte above 0x7F must come through as it is.
    const unsigned char bytes[] = {0xC0, 'z', 0};
    // Each case holds the constructed value itself, so every constructor runs while the array is
    // built, before the loop compares anything.
    struct Case {
        const char* label;
        cString value;
        const char* text;
    } cases[] = {
        {"default", cString(), ""},
        {"from CString", cString(CString("base")), "base"},
        {"one char", cString('x'), "x"},
        {"first count bytes", cString("abcdef", 3), "abc"},
        {"negative count", cString("abc", -1), ""},
        {"pointer", cString("text"), "text"},
        {"null pointer", cString(static_cast<const char*>(nullptr)), ""},
        {"unsigned pointer", cString(bytes), "\xC0z"},
        {"int", cString(42), "42"},
        {"negative int", cString(-7), "-7"},
        {"smallest int", cString(INT_MIN), "-2147483648"},
    };
    // The cases show that a negative count and a null pointer both give empty text, and INT_MIN is
    // written with its sign and all ten digits.
    for (const Case& c : cases) EXPECT_STREQ(c.value, c.text) << c.label;
}

TEST(cStringTest, AssignmentsGiveTheExpectedText) {
    const unsigned char bytes[] = {'u', 0xFF, 0};
    // Each assignment returns the object, so each comparison reads the text just assigned; the
    // wide literal comes out narrowed, and a null pointer empties the text.
    cString text("old");
    EXPECT_STREQ(text = CString("base"), "base");
    EXPECT_STREQ(text = 'c', "c");
    EXPECT_STREQ(text = "plain", "plain");
    EXPECT_STREQ(text = bytes, "u\xFF");
    EXPECT_STREQ(text = L"wide", "wide");
    EXPECT_STREQ(text = 1234, "1234");
    EXPECT_STREQ(text = static_cast<const char*>(nullptr), "");
}

TEST(cStringTest, PassesWhereverACStringIsExpected) {
    cString text("hi");
    // AppendBang sees only a CString&, yet its append shows up in the cString.
    AppendBang(text);
    CString base = text;
    const char* raw = text;
    EXPECT_STREQ(base, "hi!");
    EXPECT_EQ(raw, text.GetString());
    EXPECT_EQ(base.GetString(), text.GetString()); // shared, not copied
}

TEST(cStringTest, ConstantIndexCountsNegativeFromTheEnd) {
    const cString text("abc");
    struct Case {
        int index;
        char expected;
    } cases[] = {{0, 'a'}, {2, 'c'}, {-1, 'c'}, {-3, 'a'}, {3, 0}, {-4, 0}, {INT_MIN, 0}};
    // In "abc", -1 is the last character and -3 the first; every index outside -3..2, INT_MIN
    // included, reads as the zero character.
    for (const Case& c : cases) EXPECT_EQ(text[c.index], c.expected) << "index " << c.index;
}

TEST(cStringTest, WritableIndexOutOfRangeWritesNoString) {
    cString text("abc");
    for (int index : {3, 4, -4, INT_MAX, INT_MIN}) {
        // Outside -3..2 the returned reference does not point into the text, as the unchanged
        // "abc" and length 3 after the loop confirm.
        char& scratch = text[index];
        EXPECT_EQ(scratch, 0) << "index " << index; // reset by each call
        scratch = 'x';
    }
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(text.GetLength(), 3);
    // In range, negative indexes write through as well: -1 is the last character.
    text[-1] = 'Z';
    text[0] = 'A';
    EXPECT_STREQ(text, "AbZ");
}

TEST(cStringTest, WritableIndexUnsharesBeforeTheWrite) {
    cString original("shared");
    cString copy = original;
    // ASSERT stops the test if the buffer was not shared, since the checks below would then prove
    // nothing about unsharing.
    ASSERT_EQ(copy.GetString(), original.GetString());
    // The writable index must give the copy its own buffer before writing; otherwise the original
    // would read "Shared" too.
    copy[0] = 'S';
    EXPECT_STREQ(copy, "Shared");
    EXPECT_STREQ(original, "shared");
}

TEST(cStringTest, FindWithCountPicksTheNthOccurrence) {
    const cString text("banana");
    struct Case {
        const char* label;
        char ch;
        int n;
        int expected;
    } cases[] = {
        {"first", 'a', 0, 1},
        {"second", 'a', 1, 3},
        {"third", 'a', 2, 5},
        {"too many", 'a', 3, -1},
        {"last", 'a', -1, 5},
        {"before last", 'a', -2, 3},
        {"from end", 'a', -3, 1},
        {"too many back", 'a', -4, -1},
        {"absent", 'x', 0, -1},
        {"huge n", 'a', INT_MAX, -1},
        {"huge back", 'a', INT_MIN, -1},
    };
    // The 'a's of "banana" sit at 1, 3 and 5: n counts from 0 forward and from -1 backward, so -1
    // gives 5 and -3 gives 1; an n beyond the occurrences, INT_MAX and INT_MIN included, gives -1.
    for (const Case& c : cases) EXPECT_EQ(text.Find(c.ch, c.n), c.expected) << c.label;
}

TEST(cStringTest, FindWithCountWinsOverTheBaseStartPosition) {
    cString text("banana");
    // Through the CString reference the int argument is the base class's start position, not an
    // occurrence count.
    const CString& base = text;
    EXPECT_EQ(text.Find('a', 1), 3); // second occurrence
    EXPECT_EQ(base.Find('a', 1), 1); // the base: search from position 1
    EXPECT_EQ(text.Find('n'), 2);    // the base forms stay visible
    EXPECT_EQ(text.Find("na"), 2);
    // With a string the base meaning stays: the search for "na" starts at 3 and finds the second
    // one at 4.
    EXPECT_EQ(text.Find("na", 3), 4);
}

TEST(cStringTest, FindNoCaseAndCountOf) {
    struct Case {
        const char* label;
        const char* text;
        const char* sought;
        int expected;
    } cases[] = {
        {"ascii", "Hello World", "wORLD", 6},
        {"cyrillic other case", "\xC0\xC1\xC2\xC3", "\xE2\xE3", 2},
        {"extra letter pair", "x\xA8", "\xB8", 1},
        {"empty text gives 0", "abc", "", 0},
        {"null text gives 0", "abc", nullptr, 0},
        {"absent", "abc", "d", -1},
        {"longer than string", "ab", "abc", -1},
        {"at the very end", "abc", "C", 2},
    };
    // An empty or null sought text matches at 0; one longer than the string gives -1. The
    // high-byte cases expect case to be ignored beyond ASCII as well.
    for (const Case& c : cases)
        EXPECT_EQ(cString(c.text).FindNoCase(c.sought), c.expected) << c.label;

    // Adjacent commas each count, so "a,b,,c" gives 3.
    EXPECT_EQ(cString("a,b,,c").CountOf(','), 3);
    EXPECT_EQ(cString("abc").CountOf('x'), 0);
}

TEST(cStringTest, CompareUpperCaseGivesTheSignedDifference) {
    struct Case {
        const char* label;
        const char* text;
        const char* other;
        int expected;
    } cases[] = {
        {"equal ignoring case", "Readme.TXT", "README.txt", 0},
        {"cyrillic equal", "\xE0\xC1", "\xC0\xE1", 0},
        {"first difference", "abc", "abd", 'C' - 'D'},
        {"high byte sorts first", "\xC0", "A", -64 - 'A'},
        {"shorter sorts first", "ab", "abc", -'C'},
        {"null equals empty", "", nullptr, 0},
        {"longer than null", "a", nullptr, 'A'},
    };
    // The result is the difference of the first unequal upper-cased characters as signed char:
    // "abc" vs "abd" gives 'C' - 'D' = -1; 0xC0 is -64, so against "A" it gives -64 - 65 = -129; a
    // shorter string meets the other's next character with a zero, as in 0 - 'C' = -67. A null
    // other acts as an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(cString(c.text).CompareUpperCase(c.other), c.expected) << c.label;
}

TEST(cStringTest, CompareLimitComparesAtMostNCharacters) {
    const cString text("abcdef");
    // At n = 3 "abc" matches; at 4 'd' is below 'x', so the result is negative. An n of zero or
    // less compares nothing and gives 0, and a null other sorts below a nonempty text.
    EXPECT_EQ(text.CompareLimit("abcxyz", 3), 0);
    EXPECT_LT(text.CompareLimit("abcxyz", 4), 0);
    EXPECT_EQ(text.CompareLimit("zzz", 0), 0);
    EXPECT_EQ(text.CompareLimit("zzz", -5), 0);
    EXPECT_GT(text.CompareLimit(nullptr, 1), 0);
}

TEST(cStringTest, BeginsAndEndsWithOrWithoutCase) {
    struct Case {
        const char* label;
        const char* text;
        const char* part;
        bool beginsAs, beginsLike, endsAs, endsLike;
    } cases[] = {
        {"same case", "setup.ini", "setup", true, true, false, false},
        {"other case", "setup.ini", "SETUP", false, true, false, false},
        {"ending", "setup.ini", ".INI", false, false, false, true},
        {"cyrillic other case", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xEF\xD0\xC8", false, true, false,
         false},
        {"cyrillic ending", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xC5\xD2", false, false, false, true},
        {"whole string", "abc", "abc", true, true, true, true},
        {"longer part", "ab", "abc", false, false, false, false},
        {"empty part", "abc", "", true, true, true, true},
        {"null part", "abc", nullptr, true, true, true, true},
        {"empty string", "", "a", false, false, false, false},
    };
    for (const Case& c : cases) {
        cString text(c.text);
        // The As forms match case exactly and the Like forms ignore it; an empty or null part
        // matches at both ends, and a part longer than the text gives false for all four.
        EXPECT_EQ(text.BeginsAs(c.part), c.beginsAs) << c.label;
        EXPECT_EQ(text.BeginsLike(c.part), c.beginsLike) << c.label;
        EXPECT_EQ(text.EndsAs(c.part), c.endsAs) << c.label;
        EXPECT_EQ(text.EndsLike(c.part), c.endsLike) << c.label;
    }
}

// An editing step applied to a copy of text, with the text it should leave.
struct EditCase {
    const char* label;
    const char* text;
    // Edits a fresh copy built from text for each case, so one case cannot affect the next.
    std::function<void(cString&)> edit;
    const char* expected;
};

void ExpectEdits(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        cString text(c.text);
        c.edit(text);
        EXPECT_STREQ(text, c.expected) << c.label;
        // Comparing GetLength with strlen catches an edit that leaves the stored length out of
        // step with the terminator.
        EXPECT_EQ(text.GetLength(), static_cast<int>(strlen(c.expected))) << c.label;
    }
}

TEST(cStringTest, TrimRemovesTheSetAtTheChosenEnds) {
    // Without arguments Trim removes space, tab, CR and LF from both ends; the two flags pick left
    // and right, and a null set changes nothing.
    ExpectEdits({
        {"whitespace", " \t\r\nab c\n ", [](cString& s) { s.Trim(); }, "ab c"},
        {"set both", "xyaxbyx", [](cString& s) { s.Trim("xy", true, true); }, "axb"},
        {"left only", "xxaxx", [](cString& s) { s.Trim("x", true, false); }, "axx"},
        {"right only", "xxaxx", [](cString& s) { s.Trim("x", false, true); }, "xxa"},
        {"all trimmed", "xxx", [](cString& s) { s.Trim("x", true, true); }, ""},
        {"null set", " a ", [](cString& s) { s.Trim(nullptr, true, true); }, " a "},
        {"empty string", "", [](cString& s) { s.Trim(); }, ""},
    });
}

TEST(cStringTest, DeletionsStayInsideTheString) {
    // Delete clamps its range: a count past the end stops there, a count of zero or less or a pos
    // at the length removes nothing, and a negative pos becomes 0 with the count kept, so (-5, 1)
    // on "abc" removes 'a'. DeleteTo(n) drops the first n characters and DeleteFrom(n) keeps only
    // them; DeleteFromChar's flag says whether the '=' goes as well.
    ExpectEdits({
        {"middle", "abcdef", [](cString& s) { s.Delete(1, 2); }, "adef"},
        {"end clamped", "abcdef", [](cString& s) { s.Delete(4, 10); }, "abcd"},
        {"huge count", "abcdef", [](cString& s) { s.Delete(4, INT_MAX); }, "abcd"},
        {"zero count", "abc", [](cString& s) { s.Delete(1, 0); }, "abc"},
        {"negative count", "abc", [](cString& s) { s.Delete(1, -3); }, "abc"},
        {"pos at length", "abc", [](cString& s) { s.Delete(3, 1); }, "abc"},
        {"negative pos clamped", "abc", [](cString& s) { s.Delete(-5, 1); }, "bc"},
        {"delete to", "abcdef", [](cString& s) { s.DeleteTo(2); }, "cdef"},
        {"delete to past end", "abc", [](cString& s) { s.DeleteTo(9); }, ""},
        {"delete from", "abcdef", [](cString& s) { s.DeleteFrom(2); }, "ab"},
        {"delete from past end", "abc", [](cString& s) { s.DeleteFrom(3); }, "abc"},
        {"delete from negative", "abc", [](cString& s) { s.DeleteFrom(-1); }, ""},
        {"from char inclusive", "key=value", [](cString& s) { s.DeleteFromChar('=', true); },
         "key"},
        {"from char kept", "key=value", [](cString& s) { s.DeleteFromChar('=', false); }, "key="},
        {"from char absent", "key", [](cString& s) { s.DeleteFromChar('=', true); }, "key"},
    });
}

TEST(cStringTest, InsertPlacesTextBeforeThePosition) {
    // The text goes before the character at pos; a pos past the end appends and a negative one
    // does nothing. Inserting the string into itself inserts the old "abc", giving "aabcbc".
    ExpectEdits({
        {"front", "abc", [](cString& s) { s.Insert(0, "X"); }, "Xabc"},
        {"middle", "abc", [](cString& s) { s.Insert(1, "XY"); }, "aXYbc"},
        {"past end appends", "abc", [](cString& s) { s.Insert(10, "X"); }, "abcX"},
        {"negative does nothing", "abc", [](cString& s) { s.Insert(-1, "X"); }, "abc"},
        {"empty text", "abc", [](cString& s) { s.Insert(1, ""); }, "abc"},
        {"null text", "abc", [](cString& s) { s.Insert(1, nullptr); }, "abc"},
        {"own text", "abc", [](cString& s) { s.Insert(1, s); }, "aabcbc"},
    });
}

TEST(cStringTest, ExtractReturnsThePartItDeletes) {
    struct Case {
        const char* label;
        int pos, count;
        const char* part;
        const char* rest;
    } cases[] = {
        {"middle", 1, 2, "bc", "adef"},
        {"end clamped", 4, 10, "ef", "abcd"},
        {"negative pos clamped", -2, 2, "ab", "cdef"},
        {"past end", 10, 2, "", "abcdef"},
        {"zero count", 2, 0, "", "abcdef"},
    };
    for (const Case& c : cases) {
        cString text("abcdef");
        // Extract returns what it removes and clamps like Delete: (-2, 2) starts at 0 and takes
        // "ab"; a pos past the end takes nothing.
        EXPECT_STREQ(text.Extract(c.pos, c.count), c.part) << c.label;
        EXPECT_STREQ(text, c.rest) << c.label;
    }
}

TEST(cStringTest, PathPartsSplitAtTheLastBackslash) {
    // Only the backslash separates: PathOnly keeps through the last one and FileNameOnly keeps
    // what follows, so a trailing backslash gives an empty name; with no backslash both leave the
    // text as is.
    ExpectEdits({
        {"path only", "C:\\dir\\file.txt", [](cString& s) { s.PathOnly(); }, "C:\\dir\\"},
        {"file name only", "C:\\dir\\file.txt", [](cString& s) { s.FileNameOnly(); }, "file.txt"},
        {"path without backslash", "file.txt", [](cString& s) { s.PathOnly(); }, "file.txt"},
        {"name without backslash", "file.txt", [](cString& s) { s.FileNameOnly(); }, "file.txt"},
        {"slash is no separator", "a/b\\c/d", [](cString& s) { s.FileNameOnly(); }, "c/d"},
        {"trailing backslash", "C:\\dir\\", [](cString& s) { s.FileNameOnly(); }, ""},
    });
}

TEST(cStringTest, ReplaceSubstringReplacesTheFirstOccurrence) {
    struct Case {
        const char* label;
        const char* text;
        const char* from;
        const char* to;
        bool replaced;
        const char* expected;
    } cases[] = {
        {"first only", "abab", "ab", "X", true, "Xab"},
        {"longer replacement", "a%1b", "%1", "value", true, "avalueb"},
        {"null to deletes", "abc", "b", nullptr, true, "ac"},
        {"absent", "abc", "x", "y", false, "abc"},
        {"empty from", "abc", "", "y", false, "abc"},
        {"null from", "abc", nullptr, "y", false, "abc"},
    };
    // Only the first match changes, and the result says whether one was found; a null replacement
    // deletes the match, and an empty or null search text gives false.
    for (const Case& c : cases) {
        cString text(c.text);
        EXPECT_EQ(text.ReplaceSubstring(c.from, c.to), c.replaced) << c.label;
        EXPECT_STREQ(text, c.expected) << c.label;
    }

    cString placeholders("%s and %s");
    placeholders.ReplaceSubstring("%s", "one");
    placeholders.ReplaceSubstring("%s", "two");
    EXPECT_STREQ(placeholders, "one and two");
}

TEST(cStringTest, ReplaceTranslatesCharacters) {
    struct Case {
        const char* label;
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"pairs", "abcab", "ab", "xy", "xycxy"},
        {"first pair wins", "a", "aa", "xy", "x"},
        {"surplus from ignored", "abc", "abc", "x", "xbc"},
        {"surplus to ignored", "abc", "a", "xyz", "xbc"},
        {"swap", "ab", "ab", "ba", "ba"},
        {"null from", "abc", nullptr, "x", "abc"},
        {"null to", "abc", "a", nullptr, "abc"},
    };
    // Member form, static CString form and static buffer form must all give the same text for each
    // case.
    for (const Case& c : cases) {
        cString member(c.text);
        // Each character of from maps to the one at the same place in to; the first matching pair
        // wins, surplus characters on either side are ignored, and each character is mapped once,
        // which is why "ab" with "ab"->"ba" swaps.
        member.Replace(c.from, c.to);
        EXPECT_STREQ(member, c.expected) << c.label << " (member)";

        CString reference(c.text);
        cString::Replace(reference, c.from, c.to);
        EXPECT_STREQ(reference, c.expected) << c.label << " (CString)";

        // Sixteen bytes hold the longest case text, "abcab", and its terminator.
        char buffer[16];
        strcpy(buffer, c.text);
        cString::Replace(buffer, c.from, c.to);
        EXPECT_STREQ(buffer, c.expected) << c.label << " (buffer)";
    }
    cString::Replace(static_cast<char*>(nullptr), "a", "b"); // must not crash
}

TEST(cStringTest, SqueezeSpacesKeepsSingleSpacesBetweenWords) {
    // Leading spaces go and each later run shrinks to one, trailing runs included, so "  a   b  "
    // becomes "a b "; tabs are not touched.
    ExpectEdits({
        {"runs", "  a   b  ", [](cString& s) { s.SqueezeSpaces(); }, "a b "},
        {"only spaces", "    ", [](cString& s) { s.SqueezeSpaces(); }, ""},
        {"tabs are no spaces", "a\t\tb", [](cString& s) { s.SqueezeSpaces(); }, "a\t\tb"},
        {"nothing to do", "a b", [](cString& s) { s.SqueezeSpaces(); }, "a b"},
    });
}

// A consuming call on a copy of text: the piece it returns and the rest it leaves.
struct TokenCase {
    const char* label;
    const char* text;
    // Consumes from the copy and returns the piece; the copy is left holding the rest.
    std::function<cString(cString&)> take;
    const char* token;
    const char* rest;
};

void ExpectTokens(const std::vector<TokenCase>& cases) {
    for (const TokenCase& c : cases) {
        cString text(c.text);
        EXPECT_STREQ(c.take(text), c.token) << c.label;
        EXPECT_STREQ(text, c.rest) << c.label;
    }
}

TEST(cStringTest, GetTokenWithSeparatorsConsumesTheSeparatorsAround) {
    // A separator set skips leading separators, returns up to the next one and consumes the run
    // after it; the key path literal holds two backslashes after "Software", eaten as one run, and
    // a null set returns the whole text.
    auto commaSpace = [](cString& s) { return s.GetToken(", "); };
    ExpectTokens({
        {"leading separators", ",, alpha, beta", commaSpace, "alpha", "beta"},
        {"last token", "beta", commaSpace, "beta", ""},
        {"only separators", ", ,", commaSpace, "", ""},
        {"empty", "", commaSpace, "", ""},
        {"key path", "Software\\\\Vendor\\x", [](cString& s) { return s.GetToken("\\"); },
         "Software", "Vendor\\x"},
        {"null separators", "a b", [](cString& s) { return s.GetToken(nullptr); }, "a b", ""},
    });
}

TEST(cStringTest, GetTokenBetweenTwoCharacters) {
    // Text before the open character goes with the token and its close; with no open nothing is
    // consumed, and with no close the token runs to the end. With one character for both, the
    // first opens and the next closes.
    auto brackets = [](cString& s) { return s.GetToken('[', ']'); };
    ExpectTokens({
        {"section header", "x[SETUP]rest", brackets, "SETUP", "rest"},
        {"no open", "no header", brackets, "", "no header"},
        {"no close", "x[open end", brackets, "open end", ""},
        {"empty token", "[]after", brackets, "", "after"},
        {"same open and close", "a'q'b", [](cString& s) { return s.GetToken('\'', '\''); }, "q",
         "b"},
    });
}

TEST(cStringTest, GetIntTokenParsesLikeStrtol) {
    struct Case {
        const char* label;
        const char* text;
        int base;
        int value;
        const char* rest;
    } cases[] = {
        {"leading spaces", "  42abc", 10, 42, "abc"},
        {"no number", "abc", 10, 0, "abc"},
        {"negative", "-17 x", 10, -17, " x"},
        {"hex prefix", "0x1Fg", 0, 31, "g"},
        {"octal prefix", "017", 0, 15, ""},
        {"base 16", "ffz", 16, 255, "z"},
        {"sign alone", "+", 10, 0, "+"},
        {"empty", "", 10, 0, ""},
        {"too large", "99999999999 x", 10, INT_MAX, " x"},
        {"too small", "-99999999999", 10, INT_MIN, ""},
        {"invalid base 1", "11", 1, 0, "11"},
        {"invalid base 37", "11", 37, 0, "11"},
        {"negative base", "11", -2, 0, "11"},
    };
    for (const Case& c : cases) {
        cString text(c.text);
        // GetIntToken skips leading spaces, uses strtol's base rules (0 chooses by prefix),
        // saturates at INT_MAX or INT_MIN and removes only what it parsed; with no digits, a bare
        // sign or a base of 1, 37 or -2 it returns 0 and leaves the text alone.
        EXPECT_EQ(text.GetIntToken(c.base), c.value) << c.label;
        EXPECT_STREQ(text, c.rest) << c.label;
    }
}

TEST(cStringTest, GetQuotedTakesQuotedOrPlainTokens) {
    // After leading whitespace, a token starting with a double quote runs to its close or the end
    // and loses its quotes; otherwise it runs to the next blank or tab and keeps any quote inside.
    // Whitespace after the token is consumed.
    auto quoted = [](cString& s) { return s.GetQuoted(); };
    ExpectTokens({
        {"quoted path", "  \"C:\\My Files\\a.txt\"  next", quoted, "C:\\My Files\\a.txt", "next"},
        {"plain word", "plain word", quoted, "plain", "word"},
        {"unclosed quote", "\"open to the end", quoted, "open to the end", ""},
        {"empty quotes", "\"\" rest", quoted, "", "rest"},
        {"all whitespace", " \t\r\n", quoted, "", ""},
        {"quote inside word", "a\"b c", quoted, "a\"b", "c"},
        {"tab separated", "one\ttwo", quoted, "one", "two"},
    });
}

TEST(cStringTest, UnquoteJoinsQuotedPieces) {
    struct Case {
        const char* label;
        const char* text;
        bool skipSpaces;
        const char* result;
        int quotedLength;
    } cases[] = {
        {"spaced chain", "'ab' & \"cd\"", true, "abcd", 4},
        {"spaces kept", "'ab' & \"cd\"", false, "ab & \"cd\"", 2},
        {"tight chain", "'ab'&'cd'", false, "abcd", 4},
        {"plain text", "plain", true, "plain", 0},
        {"unclosed quote", "'open", true, "open", 0},
        {"piece then unclosed", "'a'&'open", true, "aopen", 1},
        {"other quote inside", "\"it's\"", true, "it's", 4},
        {"empty pieces", "''&\"\"", true, "", 0},
        {"empty", "", true, "", 0},
    };
    for (const Case& c : cases) {
        cString text(c.text);
        // Quoted pieces linked by '&' are joined and the count of characters from closed quotes
        // returned: with spaces skipped "'ab' & \"cd\"" gives 4; without, joining stops at the
        // blank after 'ab', the rest stays raw and 2 is returned. An unclosed quote loses its mark
        // but is not counted.
        EXPECT_EQ(text.Unquote(c.skipSpaces), c.quotedLength) << c.label;
        EXPECT_STREQ(text, c.result) << c.label;
    }
}

TEST(cStringTest, QuoteForQueryIsUndoneByUnquote) {
    struct Case {
        const char* label;
        const char* text;
        const char* quoted;
    } cases[] = {
        {"no quotes", "plain text", "'plain text'"},
        {"apostrophe", "it's", "\"it's\""},
        {"double quotes", "say \"hi\"", "'say \"hi\"'"},
        {"both", "it's \"x\"", "\"it's \"&'\"x\"'"},
        {"both adjacent", "'\"", "\"'\"&'\"'"},
        {"empty", "", "''"},
    };
    for (const Case& c : cases) {
        cString text(c.text);
        // The text is wrapped in single quotes unless it holds one, then in double quotes; text
        // with both is split into pieces, each quoted with the mark it lacks and joined by '&'
        // without blanks, so Unquote restores it with either setting.
        text.QuoteForQuery();
        EXPECT_STREQ(text, c.quoted) << c.label;
        for (bool skipSpaces : {true, false}) {
            cString back(text);
            back.Unquote(skipSpaces);
            EXPECT_STREQ(back, c.text) << c.label << " skipSpaces " << skipSpaces;
        }
    }

    cString wrapped("x");
    wrapped.QuoteForQuery('#');
    EXPECT_STREQ(wrapped, "#x#");
}

} // namespace
