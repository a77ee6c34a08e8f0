/*
 * Table tests of the collation functions. Each comparison case gives two texts and the expected
 * sign. Each prefix case gives a stored text, a key, a length and an end character, with the
 * expected results of both prefix checks.
 */
#include "util/Collation.h"

#include <gtest/gtest.h>

namespace {

// Only the sign of CollateCompare is pinned, not its magnitude, so results are reduced to -1, 0 or
// 1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CollationTest, FoldsAsciiAndCyrillicLettersOfCodePage1251) {
    struct Case {
        const char* label;
        const char* a;
        const char* b;
        int order; // sign of Compare(a, b)
    };
    const Case cases[] = {
        {"ASCII either case", "Hello", "hELLO", 0},
        {"ASCII order ignores case", "apple", "BANANA", -1},
        {"a shorter text first in any case", "abc", "ABCD", -1},
        {"empty equals null", "", nullptr, 0},
        {"shorter first", "ab", "abc", -1},
        {"Cyrillic a-ya either case", "\xE0\xE1\xE2\xFF", "\xC0\xC1\xC2\xDF", 0},
        {"Cyrillic order: a before ya", "\xC0", "\xFF", -1},
        {"yo folds", "\xB8", "\xA8", 0},
        {"lje folds", "\x9A", "\x8A", 0},
        {"nje folds", "\x9C", "\x8C", 0},
        {"bytes from 0x80 after ASCII", "z", "\xC0", -1},
        {"other bytes are not folded", "\x9E", "\x8E", 1},
        {"Latin letter and Cyrillic look-alike differ", "A", "\xC0", -1},
        {"digits before letters", "9", "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Sign(CollateCompare(c.a, c.b)), c.order);
        // Swapping the arguments must flip the sign. So every row also checks that the order is
        // antisymmetric, and the zero rows check that equality holds both ways.
        EXPECT_EQ(Sign(CollateCompare(c.b, c.a)), -c.order);
    }
}

TEST(CollationTest, PrefixAndWordPrefix) {
    struct Case {
        const char* label;
        const char* stored;
        const char* key;
        int n;
        char end;
        bool prefix;
        bool word;
    };
    // CollatePrefix compares the first n characters ignoring case. CollateWordPrefix also needs
    // the character at position n to be a space or the end character. An end character of 0 also
    // accepts the end of the text, as the two "smith" rows show.
    const Case cases[] = {
        {"prefix in either case", "Smithson", "SMITH", 5, ',', true, false},
        {"word ends at a space", "smith john", "Smith", 5, ',', true, true},
        {"word ends at the end character", "smith,john", "SMITH", 5, ',', true, true},
        {"end of text is not a word end", "smith", "smith", 5, ',', true, false},
        {"end character 0 accepts the end of text", "smith", "smith", 5, 0, true, true},
        {"key shorter than n", "smith", "smi", 5, ',', false, false},
        {"stored shorter than n", "smi", "smith", 5, ',', false, false},
        {"Cyrillic prefix", "\xE8\xE2\xE0\xED \xEF", "\xC8\xC2\xC0\xCD", 4, 0, true, true},
        {"n of 0", "anything", "x", 0, ',', true, true},
        {"mismatch", "jones", "smith", 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CollatePrefix(c.stored, c.key, c.n), c.prefix);
        EXPECT_EQ(CollateWordPrefix(c.stored, c.key, c.n, c.end), c.word);
    }
}

} // namespace
