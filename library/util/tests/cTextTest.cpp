/*
 * Checks cText, a text buffer that keeps its own length and capacity, through its storage, two
 * scanners, search and comparison helpers, cutting and numeric operations, path helpers,
 * printf-style formatting and file reading and writing. Text reads a cText by its stored length,
 * and ZeroBehind checks that every byte from the end of the text to the end of the buffer is zero,
 * which many tests assert after a change. Both scanners go through CheckScans, which counts pieces
 * first and then takes them one at a time. File tests build their inputs with the TempFileTest
 * fixture, including sparse files of 2 GB and more.
 */
#include "util/cText.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using testfiles::Strings;

// Uses the stored length, not the terminator, so a zero byte stored inside the text, as hextochar
// can leave, is still compared.
std::string Text(const cText& text) { return std::string(text, text.getLength()); }

// True when every byte from the end of the text to the end of the buffer is zero.
bool ZeroBehind(cText& text) {
    // When the text fills its buffer exactly the loop is empty and the check passes.
    int length = text.getLength();
    int capacity = text.getCapacity();
    const char* buffer = text;
    for (int i = length; i < capacity; ++i)
        if (buffer[i] != 0) return false;
    return true;
}

Strings AllTokens(cText& text) {
    Strings tokens;
    // An empty token ends the loop, so this suits texts whose tokens are all nonempty.
    for (cText token = text.nextToken(1); !token.isEmpty(); token = text.nextToken(1))
        tokens.push_back(Text(token));
    return tokens;
}

TEST(cTextStorage, GrowsToExactlyWhatIsAskedAndNeverShrinks) {
    cText text;
    EXPECT_EQ(text.getCapacity(), 0);
    EXPECT_STREQ(text, "") << "no buffer reads as empty";
    ASSERT_TRUE(text.setText("hello"));
    // Capacity counts the terminator: "hello" needs exactly 6.
    EXPECT_EQ(text.getCapacity(), 6);
    ASSERT_TRUE(text.setText("hi"));
    // A shorter text keeps the 6-byte buffer instead of reallocating.
    EXPECT_EQ(text.getCapacity(), 6);
    EXPECT_TRUE(ZeroBehind(text)) << "the cut-off bytes are zero again";
    ASSERT_TRUE(text.append(" there, world"));
    EXPECT_EQ(Text(text), "hi there, world");
    // "hi" plus 13 appended characters plus the terminator make exactly 16.
    EXPECT_EQ(text.getCapacity(), 16);
    // truncate keeps the 16-byte buffer and zeroes what it cut.
    text.truncate(2);
    EXPECT_EQ(text.getCapacity(), 16);
    EXPECT_TRUE(ZeroBehind(text));
}

TEST(cTextStorage, SetTextForms) {
    struct Case {
        const char* label;
        std::function<void(cText&)> set;
        std::string expected;
    } cases[] = {
        {"whole text", [](cText& t) { t.setText("abc"); }, "abc"},
        {"first bytes", [](cText& t) { t.setText("abcdef", 2); }, "ab"},
        {"null", [](cText& t) { t.setText(nullptr, 5); }, ""},
        {"number", [](cText& t) { t.setText(-1234); }, "-1234"},
        {"smallest int", [](cText& t) { t.setText(INT_MIN); }, "-2147483648"},
        {"append null", [](cText& t) { t.append(nullptr); }, "old"},
        {"append int", [](cText& t) { t.appendInt(42); }, "old42"},
        {"append own tail", [](cText& t) { t.append(static_cast<const char*>(t) + 1); }, "oldld"},
        {"own middle", [](cText& t) { t.setText(static_cast<const char*>(t) + 1, 1); }, "l"},
        {"construct", [](cText& t) { t = cText("new"); }, "new"},
    };
    // Each case starts from "old"; the own-tail and own-middle cases read from the text they
    // change and still expect "oldld" and "l".
    for (const Case& c : cases) {
        cText text("old");
        c.set(text);
        EXPECT_EQ(Text(text), c.expected) << c.label;
        EXPECT_EQ(static_cast<int>(std::strlen(text)), text.getLength()) << c.label;
    }
}

TEST(cTextStorage, BufferForWritingAndSingleCharacters) {
    cText text("previous text");
    // getBuffer(4) sets the length to 4 and, as the next check shows, fills it with spaces rather
    // than the old text.
    char* buffer = text.getBuffer(4);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Text(text), "    ");
    std::memcpy(buffer, "ab\0d", 4);
    // releaseBuffer ends the text at the first zero, so the "d" after it is dropped and must be
    // zeroed.
    text.releaseBuffer();
    EXPECT_EQ(Text(text), "ab");
    EXPECT_TRUE(ZeroBehind(text));

    // getAt gives 0 for indexes outside 0..length-1 and setAt refuses them with false; writing a
    // zero at 1 shortens "aX" to "a".
    EXPECT_EQ(text.getAt(1), 'b');
    EXPECT_EQ(text.getAt(2), 0);
    EXPECT_EQ(text.getAt(-1), 0);
    EXPECT_FALSE(text.setAt(2, 'x'));
    EXPECT_FALSE(text.setAt(-1, 'x'));
    EXPECT_TRUE(text.setAt(1, 'X'));
    EXPECT_EQ(Text(text), "aX");
    EXPECT_TRUE(text.setAt(1, 0));
    EXPECT_EQ(Text(text), "a");

    const std::string endOfFile = "a\x1A"
                                  "b";
    // releaseBuffer keeps the 0x1A byte, whereas appending from a file stops there.
    std::memcpy(text.getBuffer(3), endOfFile.data(), 3);
    text.releaseBuffer();
    EXPECT_EQ(Text(text), endOfFile) << "only a zero ends the text";
}

TEST(cTextStorage, CopiesAndMovesOwnTheirBuffers) {
    cText text("a b c");
    text.setDelimiters(" ");
    text.nextToken(1);
    // Copy construction brings the delimiters and the cursor position along with the text.
    cText copy(text);
    EXPECT_EQ(Text(copy.nextToken(1)), "b") << "the cursor comes along";
    EXPECT_EQ(Text(text.nextToken(1)), "b") << "the original's cursor is its own";
    // The moved-to object keeps the cursor after "b", so its next token is "c".
    cText moved(std::move(copy));
    EXPECT_EQ(Text(moved.nextToken(1)), "c");
    // Copy assignment gives copy its own buffer: changing it leaves moved as it was.
    copy = moved;
    copy.setAt(0, 'z');
    EXPECT_EQ(Text(moved), "a b c");
    EXPECT_EQ(Text(copy), "z b c");
    // Assigning from a temporary replaces the delimiters as well as the text.
    copy = cText("x y");
    EXPECT_EQ(copy.tokens(), 0) << "a copy without delimiters has none";
    // cText answers IsKindOf for its own RUNTIME_CLASS.
    EXPECT_TRUE(moved.IsKindOf(RUNTIME_CLASS(cText)));
}

#if defined(_WIN32)
// A 32-bit process cannot have 2 GB in one block: the text stays as it was.
TEST(cTextStorage, FailedGrowthLeavesTheTextAsItWas) {
    cText text("kept");
    // The failed growth is reported as null, and the old text and its 5-byte buffer must be kept.
    EXPECT_EQ(text.getBuffer(INT_MAX - 16), nullptr);
    EXPECT_EQ(Text(text), "kept");
    EXPECT_EQ(text.getCapacity(), 5);
}
#endif

// A text taken apart by one of the two scanners: set up, counted, then
// taken one piece at a time.
struct ScanCase {
    const char* label;
    const char* text;
    std::function<void(cText&)> setUp;
    Strings pieces;
};

// Member-function pointers let tokens/nextToken and substrings/nextSubstring share one loop.
void CheckScans(const std::vector<ScanCase>& cases, int (cText::*count)() const,
                cText (cText::*next)(int)) {
    for (const ScanCase& c : cases) {
        cText text(c.text);
        c.setUp(text);
        // Taking exactly the counted number of pieces checks that the count agrees with the
        // scanner; one more take must come back empty.
        int found = (text.*count)();
        EXPECT_EQ(found, static_cast<int>(c.pieces.size())) << c.label;
        Strings pieces;
        for (int i = 0; i < found; ++i) pieces.push_back(Text((text.*next)(1)));
        EXPECT_EQ(pieces, c.pieces) << c.label;
        EXPECT_EQ(Text((text.*next)(1)), "") << c.label << ": nothing after the last";
    }
}

// Callers pass string literals or null, so the copied pointers outlive the returned step.
std::function<void(cText&)> Sets(const char* delimiters, const char* quotes) {
    return [=](cText& text) { text.setDelimiters(delimiters, quotes); };
}

std::function<void(cText&)> Brackets(char open, char close) {
    return [=](cText& text) { text.setSubStringDelimiters(open, close); };
}

TEST(cTextTokens, TableOfTexts) {
    // Quote characters act as open and close, so "<a b>" stays whole while brackets outside the
    // set split at the blank; quoted parts keep their marks, an unclosed one runs to the end, and
    // a quote inside a word guards the blanks up to its close.
    CheckScans(
        {
            {"quoted part keeps its quotes", "a;\"b;c\";d", Sets(";", "\""), {"a", "\"b;c\"", "d"}},
            {"blank delimited", "x y", Sets(" ", nullptr), {"x", "y"}},
            {"runs of delimiters", ";;a;; ;b;", Sets("; ", nullptr), {"a", "b"}},
            {"only delimiters", " ;  ", Sets("; ", nullptr), {}},
            {"unclosed quote runs to the end", "a 'b c d", Sets(" ", "'"), {"a", "'b c d"}},
            {"two quote characters", "<a b> [c d]", Sets(" ", "<>"), {"<a b>", "[c", "d]"}},
            {"quote inside a word", "ab'c d'e f", Sets(" ", "'"), {"ab'c d'e", "f"}},
            {"empty text", "", Sets(",", nullptr), {}},
        },
        &cText::tokens, &cText::nextToken);
}

TEST(cTextTokens, CursorMovesOnlyWhenTheTokenExists) {
    cText text("x y");
    text.setDelimiters(" ");
    // Past the last token nextToken returns empty.
    EXPECT_EQ(Text(text.nextToken(1)), "x");
    EXPECT_EQ(Text(text.nextToken(1)), "y");
    EXPECT_EQ(Text(text.nextToken(1)), "");

    // setText keeps the delimiters and restarts the cursor, since nextToken(2) now gives the
    // second word.
    text.setText("one two three four");
    // nextToken(n) skips n-1 tokens and returns the nth.
    EXPECT_EQ(Text(text.nextToken(2)), "two");
    EXPECT_EQ(Text(text.nextToken(3)), "") << "only two remain";
    // An n of zero or less returns empty.
    EXPECT_EQ(Text(text.nextToken(0)), "");
    EXPECT_EQ(Text(text.nextToken(-1)), "");
    EXPECT_EQ(Text(text.nextToken(1)), "three") << "the failed calls left the cursor";
    EXPECT_EQ(text.tokens(), 4) << "counting ignores the cursor";
}

TEST(cTextTokens, SetsWithoutTextKeepTheOldOnes) {
    cText text("a,b 'c,d'");
    // Without delimiters there are no tokens at all, not one token holding the whole text.
    EXPECT_EQ(text.tokens(), 0) << "no delimiters yet";
    EXPECT_EQ(Text(text.nextToken(1)), "");
    text.setDelimiters(",", "'");
    // Null or empty sets leave the earlier sets in force.
    text.setDelimiters(nullptr, nullptr);
    text.setDelimiters("", "");
    EXPECT_EQ(AllTokens(text), (Strings{"a", "b 'c,d'"}));
    // setDelimiters restarts the cursor, as the tokens again come from the start of the text.
    text.setDelimiters(" ", "");
    EXPECT_EQ(AllTokens(text), (Strings{"a,b", "'c,d'"})) << "the quote set stayed";
}

TEST(cTextSubstrings, TableOfTexts) {
    // A run of open characters counts as one, a missing close runs to the end, an open at the very
    // end gives one empty substring, and an open character of 0 finds nothing.
    CheckScans(
        {
            {"brackets", "f(a) + g(b)", Brackets('(', ')'), {"a", "b"}},
            {"repeated opens are skipped", "[[x]] [y]", Brackets('[', ']'), {"x", "y"}},
            {"no close runs to the end", "a {b c", Brackets('{', '}'), {"b c"}},
            {"same open and close", "'a' and 'b'", Brackets('\'', '\''), {"a", "b"}},
            {"empty substring", "()", Brackets('(', ')'), {""}},
            {"open at the end", "x(", Brackets('(', ')'), {""}},
            {"no open", "plain", Brackets('(', ')'), {}},
            {"no open character set", "(a)", Brackets(0, ')'), {}},
        },
        &cText::substrings, &cText::nextSubstring);
}

TEST(cTextSubstrings, NthAndNeutralRequests) {
    cText text("(a)(b)(c)");
    text.setSubStringDelimiters('(', ')');
    // nextSubstring(2) skips "a" and returns "b"; the next request for 2 fails with only "c" left,
    // and failed or zero requests leave the cursor, so 1 then gives "c".
    EXPECT_EQ(Text(text.nextSubstring(2)), "b");
    EXPECT_EQ(Text(text.nextSubstring(2)), "");
    EXPECT_EQ(Text(text.nextSubstring(0)), "");
    EXPECT_EQ(Text(text.nextSubstring(1)), "c");
    text.setSubStringDelimiters('(', ')');
    EXPECT_EQ(Text(text.nextSubstring(1)), "a") << "setting the characters resets the cursor";
}

TEST(cTextSearch, PositionsAndCollation) {
    // 0xC0/0xE0 and 0xA8/0xB8 are Cyrillic letters in either case.
    cText text("Hello \xC0\xE1\xE2 \xB8lka");
    struct Case {
        const char* label;
        int found;
        int expected;
    } cases[] = {
        {"first l", text.find('l'), 2},
        {"last l", text.reversefind('l'), 11},
        {"absent char", text.find('z'), -1},
        {"zero char", text.find('\0'), -1},
        {"ascii other case", text.find("LLO"), 2},
        {"cyrillic other case", text.find("\xE0\xC1"), 6},
        {"yo other case", text.find("\xA8L"), 10},
        {"absent text", text.find("xyz"), -1},
        {"empty text", text.find(""), 0},
        {"static char", cText::find("a.b.c", '.'), 1},
        {"static last char", cText::reversefind("a.b.c", '.'), 3},
        {"static null", cText::find(static_cast<const char*>(nullptr), '.'), -1},
        {"static text", cText::find("abcABC", "Ca"), 2},
        {"own text empty", cText().find('a'), -1},
        {"own text empty, text", cText().find(""), -1},
    };
    // Character find is exact while text find ignores case, also for the high-byte pairs; an empty
    // sought text matches at 0 in a nonempty text but gives -1 in an empty cText, and the zero
    // character is never found.
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.label;
}

TEST(cTextSearch, Comparisons) {
    // stricmp is true for texts equal ignoring case; a null on either side gives false, and an
    // empty cText does not equal "" while the static form finds two empty strings equal.
    EXPECT_TRUE(cText("\xCF\xF0\xE8\xE2\xE5\xF2 World").stricmp("\xEF\xD0\xC8\xC2\xC5\xD2 world"));
    EXPECT_FALSE(cText("abc").stricmp("abcd"));
    EXPECT_FALSE(cText().stricmp(""));
    EXPECT_TRUE(cText::stricmp("", ""));
    EXPECT_FALSE(cText::stricmp(nullptr, ""));
    EXPECT_FALSE(cText::stricmp("a", nullptr));
    EXPECT_TRUE(cText::stricmp("\x9A\x9C\xB8\xFF", "\x8A\x8C\xA8\xDF"))
        << "letters outside the block";
    EXPECT_FALSE(cText::stricmp("\x83", "\x81")) << "a letter the collation does not fold";

    struct Case {
        const char* key;
        const char* text;
        int n;
        char end;
        int expected;
    } cases[] = {
        {"ivan", "Ivan Petrov", 4, ',', 0}, {"ivan", "Ivanov", 4, ',', 1},
        {"ivan", "Ivan,Petrov", 4, ',', 0}, {"ivan", "Ivan", 4, ',', 1},
        {"ivan", "Ivan", 4, '\0', 0},       {"iv", "Ivan", 4, ' ', 1},
        {"anything", "else", 0, ',', 0},    {"\xE8\xE2", "\xC8\xC2 x", 2, ',', 0},
        {"ivan", "Iv", 4, '\0', 1},
    };
    // The result is 0 when the first n characters match ignoring case and the text then has a
    // blank or the end character, or simply ends when that character is zero: "Ivanov" fails on
    // 'o', and "Ivan" with ',' fails. A key or text shorter than n gives 1; n of 0 always matches.
    for (const Case& c : cases)
        EXPECT_EQ(cText::strnicmpbreak(c.key, c.text, c.n, c.end), c.expected)
            << c.key << " in " << c.text << " n=" << c.n;
}

TEST(cTextCutting, TableOfOperations) {
    struct Case {
        const char* label;
        const char* before;
        std::function<bool(cText&)> cut;
        bool changed;
        std::string after;
    } cases[] = {
        {"insert char", "ac", [](cText& t) { return t.insert(1, 'b'); }, true, "abc"},
        {"insert char at length", "ab", [](cText& t) { return t.insert(2, 'c'); }, false, "ab"},
        {"insert zero char", "ab", [](cText& t) { return t.insert(0, '\0'); }, false, "ab"},
        {"insert text", "ad", [](cText& t) { return t.insert(1, "bc"); }, true, "abcd"},
        {"insert text at end", "ab", [](cText& t) { return t.insert(2, "cd"); }, true, "abcd"},
        {"insert into empty", "", [](cText& t) { return t.insert(7, "new"); }, true, "new"},
        {"insert past end", "ab", [](cText& t) { return t.insert(3, "x"); }, false, "ab"},
        {"insert own text", "ab", [](cText& t) { return t.insert(1, t); }, true, "aabb"},
        {"remove range", "abcdef", [](cText& t) { return t.remove(1, 3); }, true, "adef"},
        {"remove to end", "abc", [](cText& t) { return t.remove(1, 3); }, true, "a"},
        {"remove empty range", "abc", [](cText& t) { return t.remove(2, 2); }, false, "abc"},
        {"remove past end", "abc", [](cText& t) { return t.remove(1, 4); }, false, "abc"},
        {"remove negative", "abc", [](cText& t) { return t.remove(-1, 2); }, false, "abc"},
        {"remove after first", "a.b.c", [](cText& t) { return t.remove('.', false, false); }, true,
         "a."},
        {"remove from last", "a.b.c", [](cText& t) { return t.remove('.', true, true); }, true,
         "a.b"},
        {"remove absent char", "abc", [](cText& t) { return t.remove('.', true, true); }, false,
         "abc"},
        {"removeto first", "a.b.c", [](cText& t) { return t.removeto('.', false, false); }, true,
         ".b.c"},
        {"removeto last inclusive", "a.b.c", [](cText& t) { return t.removeto('.', true, true); },
         true, "c"},
        {"removeto text", "key = value", [](cText& t) { return t.removeto(" = ", false, false); },
         true, " = value"},
        {"removeto text inclusive", "key = value",
         [](cText& t) { return t.removeto(" = ", true, true); }, true, "value"},
        {"removeto text by collation",
         "ab\xC0\xC1"
         "cd",
         [](cText& t) { return t.removeto("\xE0\xE1", false, true); }, true, "cd"},
        {"removeto absent text", "abc", [](cText& t) { return t.removeto("x", false, true); },
         false, "abc"},
        {"truncate", "abcdef", [](cText& t) { return t.truncate(3); }, true, "abc"},
        {"truncate at length", "abc", [](cText& t) { return t.truncate(3); }, true, "abc"},
        {"truncate -1", "abc", [](cText& t) { return t.truncate(-1); }, false, "abc"},
        {"truncate past end", "abc", [](cText& t) { return t.truncate(4); }, false, "abc"},
        {"truncate at text", "name.ext", [](cText& t) { return t.truncate(".EXT"); }, true, "name"},
        {"truncate at last keeping it", "a/b/c",
         [](cText& t) { return t.truncate('/', true, false); }, true, "a/b/"},
        {"truncate at last", "a/b/c", [](cText& t) { return t.truncate('/', true, true); }, true,
         "a/b"},
        {"truncate at first", "a/b/c", [](cText& t) { return t.truncate('/', false, true); }, true,
         "a"},
        {"truncate from start keeping", "a/b/c",
         [](cText& t) { return t.truncate('/', false, false); }, false, "a/b/c"},
        {"trim left", "  a b  ",
         [](cText& t) {
             // trimLeft removes the leading blanks and keeps the trailing ones.
             t.trimLeft();
             return true;
         },
         true, "a b  "},
        {"trim right only blanks", "\ta b \t ",
         [](cText& t) {
             // Only spaces go, so the tab before the final space stays.
             t.trimRight();
             return true;
         },
         true, "\ta b \t"},
        {"trim all blanks", "   ",
         [](cText& t) {
             // A text of blanks trims to empty.
             t.trimLeft();
             return true;
         },
         true, ""},
    };
    // remove(from, to) deletes [from, to): (1, 3) on "abcdef" takes "bc", and a to past the length
    // fails. The character forms take two flags, last occurrence and whether the character itself
    // goes, as the "a.b.c" cases show. A single character cannot be inserted at the length though
    // text can, and an empty text takes text at any position.
    for (const Case& c : cases) {
        cText text(c.before);
        EXPECT_EQ(c.cut(text), c.changed) << c.label;
        EXPECT_EQ(Text(text), c.after) << c.label;
        EXPECT_EQ(static_cast<int>(std::strlen(text)), text.getLength()) << c.label;
        EXPECT_TRUE(ZeroBehind(text)) << c.label;
    }
}

TEST(cTextNumbers, NumericTextsAndValues) {
    struct Case {
        const char* text;
        bool numeric;
        bool digitsOnly;
        int value;
    } cases[] = {
        {"123", true, true, 123},
        {"1.5", true, false, 1},
        {"-5", false, false, 0},
        {"", false, false, 0},
        {"12a", false, false, 0},
        {"..", true, false, 0},
        {"99999999999", true, true, INT_MAX},
    };
    for (const Case& c : cases) {
        cText text(c.text);
        // The member isNumeric accepts digits and dots, so "1.5" and ".." pass; the static form
        // accepts digits only, and neither accepts a sign, an empty text or null.
        EXPECT_EQ(text.isNumeric(), c.numeric) << c.text;
        EXPECT_EQ(cText::isNumeric(c.text), c.digitsOnly) << c.text;
        // atoi gives 0 for text the member test rejects, reads leading digits otherwise ("1.5"
        // gives 1) and saturates at INT_MAX.
        EXPECT_EQ(text.atoi(), c.value) << c.text;
    }
    EXPECT_FALSE(cText::isNumeric(nullptr));
}

TEST(cTextNumbers, TrailingZerosAndHexadecimal) {
    struct Case {
        const char* before;
        std::string after;
    } trims[] = {
        {"12.500", "12.5"}, {"12.000", "12.0"}, {"12.", "12.0"},      {"1200", "1200"},
        {"0.0", "0.0"},     {"-1.50", "-1.50"}, {"1.2.300", "1.2.3"},
    };
    for (const Case& c : trims) {
        cText text(c.before);
        // Zeros after the last dot go but one digit stays, so "12." gains a "0"; text without a
        // dot, or starting with a minus, is left as it is.
        text.trimRightNumeric();
        EXPECT_EQ(Text(text), c.after) << c.before;
    }

    struct HexCase {
        const char* before;
        bool ok;
        std::string after;
    } hexes[] = {
        {"41zz", true, "A"},
        {"4a4B", true, "JK"},
        {"414", true, "A"},
        {"zz41", true, ""},
        {"4", false, "4"},
        {"e0ff", true, "\xE0\xFF"},
        {"410042", true, std::string("A\0B", 3)},
    };
    for (const HexCase& c : hexes) {
        cText text(c.before);
        // Each pair of hex digits, either case, becomes one byte until a non-hex character or a
        // single leftover digit; a lone digit fails and keeps the text. A 00 pair stores a zero
        // byte inside the text.
        EXPECT_EQ(text.hextochar(), c.ok) << c.before;
        EXPECT_EQ(Text(text), c.after) << c.before;
    }
}

TEST(cTextNumbers, Coordinates) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"5530.00N", true, 55.5},     {"03730.45W", true, -37.5075},
        {"03730.45E", true, 37.5075}, {"5530.00s", true, -55.5},
        {"4500.60E", true, 45.01},    {"5530.00X", false, 0},
        {"5530.0N", false, 0},        {"55a0.00N", false, 0},
        {"5530.0aN", false, 0},       {"", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        // Degrees and minutes with exactly two decimals, then a hemisphere letter: "5530.00N" is
        // 55 + 30/60 = 55.5 and "03730.45W" is -(37 + 30.45/60) = -37.5075. S and W negate, lower
        // case is accepted, and another letter, one decimal or a stray non-digit fails.
        EXPECT_EQ(cText::transferCoord(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-9) << c.text;
        }
    }
    double value = 0;
    EXPECT_FALSE(cText::transferCoord(nullptr, value));
    cText text("5530.00n");
    // The member form reads the cText's own text into value.
    EXPECT_TRUE(text.transferCoord(value));
    EXPECT_DOUBLE_EQ(value, 55.5);
    EXPECT_EQ(Text(text), "5530.00N") << "the member form upper-cases the text";
}

TEST(cTextPaths, DirectoriesNamesAndLanguageTexts) {
    struct Case {
        const char* label;
        CString result;
        const char* expected;
    } cases[] = {
        {"directory", cText::getDirectory("C:\\Dir\\Sub\\file.txt"), "C:\\Dir\\Sub\\"},
        {"directory without backslash", cText::getDirectory("file.txt"), "file.txt"},
        {"directory of null", cText::getDirectory(nullptr), ""},
        {"name after backslash", cText::getName("C:\\Dir\\file.txt"), "file.txt"},
        {"name after slash", cText::getName("/usr/share/doc/readme"), "readme"},
        {"name after drive", cText::getName("C:file.txt"), "file.txt"},
        {"name of a folder", cText::getName("C:\\Dir\\"), ""},
        {"name of null", cText::getName(nullptr), ""},
        {"first part", cText::getTextLocale("Open|Open it", false, "|"), "Open"},
        {"second part", cText::getTextLocale("Open|Open it", true, "|"), "Open it"},
        {"long separator", cText::getTextLocale("a<->b<->c", true, "<->"), "b<->c"},
        {"no separator in text", cText::getTextLocale("whole", true, "|"), "whole"},
        {"null separator", cText::getTextLocale("whole|x", true, nullptr), "whole|x"},
        {"null text", cText::getTextLocale(nullptr, true, "|"), ""},
    };
    // getDirectory keeps through the last backslash; getName takes what follows the last
    // backslash, slash or drive colon. getTextLocale splits at the first separator only, returning
    // the part before it or all after it, and returns the whole text when the separator is absent
    // or null.
    for (const Case& c : cases) EXPECT_STREQ(c.result, c.expected) << c.label;
}

// Packs the variadic arguments into the va_list EstimateFormat takes and ends it after the call.
int Estimate(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    int estimate = cText::EstimateFormat(pattern, args);
    va_end(args);
    return estimate;
}

TEST(cTextFormat, EstimateFromThePattern) {
    const char* none = nullptr;
    struct Case {
        const char* label;
        int estimate;
        int expected;
    } cases[] = {
        {"plain and percent", Estimate("ab%%c"), 4},
        {"integer", Estimate("%d", 5), 32},
        {"width and precision", Estimate("%8.3d", 5), 43},
        {"star width", Estimate("%*d", -7, 5), 39},
        {"hexadecimal and pointer", Estimate("%x%p", 1u, static_cast<void*>(nullptr)), 64},
        {"long long skips its argument", Estimate("%lld%s", 1LL, "abcd"), 36},
        {"floating point", Estimate("%f", 1.0), 128},
        {"string", Estimate("[%s]", "hello"), 7},
        {"empty string", Estimate("%s", ""), 1},
        {"null string", Estimate("%s", none), 6},
        {"character", Estimate("%c", 'x'), 2},
        {"unknown conversion ends the count", Estimate("ab%qd%d", 1), 2},
        {"huge width saturates", Estimate("%2000000000d%2000000000d", 1, 2), INT_MAX - 1},
    };
    // Plain characters and %% count 1, each integer, hex or pointer conversion 32 plus width and
    // precision ("%8.3d" is 32 + 8 + 3 = 43; star width -7 counts 7, giving 39), %f 128, a string
    // its length but at least 1. %lld takes its 8-byte argument whole, so %s still reads "abcd".
    // An unknown conversion ends the count, and the sum stops at INT_MAX - 1.
    for (const Case& c : cases) EXPECT_EQ(c.estimate, c.expected) << c.label;
}

TEST(cTextFormat, ResultsAndBufferSize) {
    cText text;
    // The buffer grows to the estimate plus one: 32 for %d, 1 for '-', 1 for "x" and 1 for the
    // terminator.
    ASSERT_TRUE(text.format("%d-%s", 42, "x"));
    EXPECT_EQ(Text(text), "42-x");
    EXPECT_EQ(text.getCapacity(), 32 + 1 + 1 + 1) << "grown to the estimate";
    EXPECT_TRUE(ZeroBehind(text));

    // The estimate allows 128 characters; the real text has 308.
    ASSERT_TRUE(text.format("%f", 1e300));
    // 1e300 in %f has 301 integer digits, the point and six decimals, 308 in all, so format grows
    // past the estimate to exactly 309.
    EXPECT_EQ(text.getLength(), 308);
    EXPECT_EQ(text.getCapacity(), 309);

    ASSERT_TRUE(text.format("%s", "short"));
    EXPECT_EQ(Text(text), "short");
    EXPECT_EQ(text.getCapacity(), 309) << "never shrinks";

    std::string wide(1000, 'w');
    ASSERT_TRUE(text.format("%ls|%d", std::wstring(1000, L'w').c_str(), 7));
    EXPECT_EQ(Text(text), wide + "|7") << "an uncounted conversion is measured";

    text.setText("abc");
    // All three arguments point into the buffer being rewritten, yet the expected result reads
    // "abc" three times.
    ASSERT_TRUE(text.format("%s%s%s", static_cast<const char*>(text),
                            static_cast<const char*>(text), static_cast<const char*>(text)));
    EXPECT_EQ(Text(text), "abcabcabc") << "arguments may be the text itself";
    // A null pattern fails and leaves the text as it was.
    EXPECT_FALSE(text.format(nullptr));
    EXPECT_EQ(Text(text), "abcabcabc");
}

// Adds a sparse-file helper to the temporary-file fixture for the 2 GB test.
class cTextFiles : public testfiles::TempFileTest {
protected:
    // A file of size bytes that takes no disk space.
    static bool MakeSparse(const std::string& path, long long size) {
#if defined(_WIN32)
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER end;
        end.QuadPart = size;
        // Moving the pointer to size and setting the end there gives the file that size; the
        // handle is closed either way before returning.
        bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        return ok;
#else
        // Store makes the file exist, empty, since truncate only resizes an existing file.
        Store(path, "");
        return ::truncate(path.c_str(), size) == 0;
#endif
    }
};

TEST_F(cTextFiles, AppendTakesTheRestOfTheFileUpToItsEnd) {
    struct Case {
        const char* label;
        std::string content;
        long skip;
        std::string expected;
    } cases[] = {
        {"whole file", "line 1\r\nline 2\r\n", 0, "old:line 1\r\nline 2\r\n"},
        {"from the position", "0123456789", 4, "old:456789"},
        {"ends at 0x1A",
         "text\x1A"
         "after",
         0, "old:text"},
        {"ends at zero", std::string("text\0after", 10), 0, "old:text"},
        {"empty file", "", 0, "old:"},
    };
    for (const Case& c : cases) {
        std::string path = TempPath(".txt");
        Store(path, c.content);
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        // append reads from the current position, so seeking 4 skips "0123".
        file.Seek(c.skip, CFile::begin);
        cText text("old:");
        // append adds the rest of the file after "old:", ending at the file's end, a 0x1A byte or
        // a zero, and closes the file.
        EXPECT_TRUE(text.append(file)) << c.label;
        EXPECT_FALSE(file.IsOpen()) << c.label;
        EXPECT_EQ(Text(text), c.expected) << c.label;
        EXPECT_TRUE(ZeroBehind(text)) << c.label;
    }
}

TEST_F(cTextFiles, SaveWritesTheTextAndCloses) {
    std::string path = TempPath(".txt");
    cText text("saved \xC0 text");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    // save writes the bytes unchanged, high byte included, and closes the file.
    EXPECT_TRUE(text.save(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Stored(path), "saved \xC0 text");

    CFile closed;
    // An unopened file makes save and append both return false without changing the text.
    EXPECT_FALSE(text.save(closed));
    EXPECT_FALSE(text.append(closed));
    EXPECT_EQ(Text(text), "saved \xC0 text");
}

TEST_F(cTextFiles, FilesOfTwoGigabytesOrMoreAreRefused) {
    // 0x80000000 is exactly 2 GB; 0x100000010 is over 4 GB but its low 32 bits alone read 16, so
    // the refusal must see the full size.
    for (long long size : {0x80000000LL, 0x100000010LL}) {
        std::string path = TempPath(".big");
        ASSERT_TRUE(MakeSparse(path, size)) << size;
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << size;
        cText text("unchanged");
        // A refused file is still closed, and the text keeps its content and the zeros behind it.
        EXPECT_FALSE(text.append(file)) << size;
        EXPECT_FALSE(file.IsOpen()) << size;
        EXPECT_EQ(Text(text), "unchanged") << size;
        EXPECT_TRUE(ZeroBehind(text)) << size;
        // Each large file is removed before the next size is tried.
        std::remove(path.c_str());
    }
}

} // namespace
