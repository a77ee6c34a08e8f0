/*
 * Tests the character helpers of cString: case mapping for every single-byte value, conversion
 * between the Windows and DOS code pages, and the guess of whether a text is in the DOS page.
 * Expected results come from tables built in the test itself, not from the code under test. Each
 * operation is run on a single char, a CString, a char buffer and a cString member to check that
 * all forms agree. Pointer comparisons check that a copy which an operation leaves unchanged keeps
 * sharing its buffer, while a changed copy gets its own.
 */
#include "util/cString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Byte = unsigned char;

// Both conversions go through unsigned char, so bytes above 127 compare as 128 to 255 instead of
// negative values.
char AsChar(int b) { return static_cast<char>(b); }
int AsByte(char ch) { return static_cast<Byte>(ch); }

// The case table of code page 1251 as its (lower, upper) pairs.
struct CaseTable {
    int upper[256];
    int lower[256];
    bool isUpper[256] = {};
    bool isLower[256] = {};

    // Every byte starts mapped to itself, and Pair then links each pair both ways and marks both
    // letters, so any byte left unpaired is its own upper and lower form.
    CaseTable() {
        for (int b = 0; b < 256; ++b) upper[b] = lower[b] = b;
        for (int i = 0; i < 26; ++i) Pair('a' + i, 'A' + i);
        for (int i = 0; i < 32; ++i) Pair(0xE0 + i, 0xC0 + i);
        const int extras[][2] = {{0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C},
                                 {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1},
                                 {0xB3, 0xB2}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA},
                                 {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}};
        for (const auto& extra : extras) Pair(extra[0], extra[1]);
    }
    void Pair(int lowerByte, int upperByte) {
        upper[lowerByte] = upperByte;
        lower[upperByte] = lowerByte;
        isLower[lowerByte] = isUpper[upperByte] = true;
    }
};

// Every byte but NUL, in order.
CString AllBytes() {
    CString text;
    // NUL is skipped because it would end the C string.
    for (int b = 1; b < 256; ++b) text += AsChar(b);
    return text;
}

TEST(cStringCaseTest, EveryByteMapsAsTheCaseTableSays) {
    const CaseTable table;
    int upperLetters = 0;
    int lowerLetters = 0;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(AsByte(cString::ToUpper(AsChar(b))), table.upper[b]) << "byte " << b;
        EXPECT_EQ(AsByte(cString::ToLower(AsChar(b))), table.lower[b]) << "byte " << b;
        EXPECT_EQ(cString::IsUpperLetter(static_cast<Byte>(b)), table.isUpper[b]) << "byte " << b;
        EXPECT_EQ(cString::IsLowerLetter(static_cast<Byte>(b)), table.isLower[b]) << "byte " << b;
        upperLetters += cString::IsUpperLetter(static_cast<Byte>(b));
        lowerLetters += cString::IsLowerLetter(static_cast<Byte>(b));
    }
    // 26 ASCII pairs, 32 pairs in the contiguous block and the 15 listed extras, each counted once
    // per side.
    EXPECT_EQ(upperLetters, 26 + 32 + 15);
    EXPECT_EQ(lowerLetters, 26 + 32 + 15);
}

TEST(cStringCaseTest, UpperAndLowerAreInverseOnLettersAndLeaveTheRest) {
    for (int b = 0; b < 256; ++b) {
        char ch = AsChar(b);
        if (cString::IsLowerLetter(static_cast<Byte>(b))) {
            EXPECT_TRUE(cString::IsUpperLetter(static_cast<Byte>(cString::ToUpper(ch))));
            // Upper then lower must give back the same byte; this fails if two lower letters share
            // one upper form.
            EXPECT_EQ(cString::ToLower(cString::ToUpper(ch)), ch) << "byte " << b;
        } else if (cString::IsUpperLetter(static_cast<Byte>(b))) {
            EXPECT_EQ(cString::ToUpper(cString::ToLower(ch)), ch) << "byte " << b;
        } else {
            EXPECT_EQ(cString::ToUpper(ch), ch) << "byte " << b;
            EXPECT_EQ(cString::ToLower(ch), ch) << "byte " << b;
        }
    }
}

TEST(cStringCaseTest, TextFormsAgreeWithTheCharacterForm) {
    const CString all = AllBytes();
    CString upper;
    CString lower;
    for (int i = 0; i < all.GetLength(); ++i) {
        upper += cString::ToUpper(all[i]);
        lower += cString::ToLower(all[i]);
    }

    cString member(all);
    member.ToUpper();
    EXPECT_STREQ(member, upper);
    member.ToLower();
    EXPECT_STREQ(member, lower);

    CString reference = all;
    cString::ToUpper(reference);
    EXPECT_STREQ(reference, upper);
    cString::ToLower(reference);
    EXPECT_STREQ(reference, lower);

    char buffer[256];
    // 255 bytes plus the terminator exactly fill the 256-byte buffer.
    memcpy(buffer, all.GetString(), all.GetLength() + 1);
    cString::ToUpper(buffer);
    EXPECT_STREQ(buffer, upper);
    cString::ToLower(buffer);
    EXPECT_STREQ(buffer, lower);
    cString::ToUpper(static_cast<char*>(nullptr)); // must not crash

    EXPECT_STREQ(cString::UpperCase(all), upper);
    EXPECT_STREQ(cString::LowerCase(all), lower);
    // A null source gives an empty result.
    EXPECT_STREQ(cString::UpperCase(nullptr), "");
}

// A per-character operation applied to a text that it does not change.
struct SharingCase {
    const char* label;
    const char* text;
    std::function<void(CString&)> apply;
};

TEST(cStringCaseTest, UnchangedTextStaysShared) {
    const SharingCase cases[] = {
        {"to upper", "ABC \xC0\xDF 123", [](CString& s) { cString::ToUpper(s); }},
        {"to lower", "abc \xE0\xFF 123", [](CString& s) { cString::ToLower(s); }},
        {"dos to win, ascii", "plain text", [](CString& s) { cString::DosToWin(s, false); }},
        {"dos to win, forced ascii", "plain", [](CString& s) { cString::DosToWin(s, true); }},
        {"win to dos, ascii", "plain text", [](CString& s) { cString::WinToDos(s); }},
        {"replace absent", "abc", [](CString& s) { cString::Replace(s, "xy", "ab"); }},
        {"replace same", "abc", [](CString& s) { cString::Replace(s, "ab", "ab"); }},
        {"member to upper", "UPPER", [](CString& s) { static_cast<cString&>(s).ToUpper(); }},
    };
    for (const SharingCase& c : cases) {
        cString original(c.text);
        cString copy = original;
        c.apply(copy);
        EXPECT_STREQ(copy, c.text) << c.label;
        // Equal pointers show the copy still shares the original's reference-counted buffer, so an
        // operation that changes nothing must not take a private copy.
        EXPECT_EQ(copy.GetString(), original.GetString()) << c.label;
    }
}

TEST(cStringCaseTest, ChangedTextLeavesItsCopiesAlone) {
    cString original("mixed Case \xE0");
    cString copy = original;
    cString::ToUpper(copy);
    EXPECT_STREQ(copy, "MIXED CASE \xC0");
    EXPECT_STREQ(original, "mixed Case \xE0");
    // Once a character changes, the copy has its own buffer and the original text stays intact.
    EXPECT_NE(copy.GetString(), original.GetString());
}

// Windows letters and their DOS positions: the 64 basic letters and the five
// letters of the pair table.
std::vector<std::pair<int, int>> CyrillicLetters() {
    std::vector<std::pair<int, int>> letters;
    // The basic letters fall into two runs: 0xC0..0xEF (48 bytes) move down by 0x40 and 0xF0..0xFF
    // (16 bytes) move down by 0x10.
    for (int b = 0xC0; b <= 0xEF; ++b) letters.push_back({b, b - 0x40});
    for (int b = 0xF0; b <= 0xFF; ++b) letters.push_back({b, b - 0x10});
    const int extras[][2] = {{0xAF, 0xB1}, {0xA8, 0xB4}, {0xA1, 0xB5}, {0xA2, 0xB6}, {0xAA, 0xBB}};
    for (const auto& extra : extras) letters.push_back({extra[0], extra[1]});
    return letters;
}

TEST(cStringCaseTest, EveryCyrillicLetterRoundTripsBetweenCodePages) {
    const auto letters = CyrillicLetters();
    // 48 + 16 + 5 = 69 letters.
    ASSERT_EQ(letters.size(), 69u);
    cString windows;
    cString dos;
    for (const auto& [win, dosByte] : letters) {
        EXPECT_EQ(AsByte(cString::WinToDos(AsChar(win))), dosByte) << "win " << win;
        // The conversion is forced because, per DosToWinByteRules, an unforced lone letter byte is
        // left as it is.
        EXPECT_EQ(AsByte(cString::DosToWin(AsChar(dosByte), true)), win) << "dos " << dosByte;
        windows += AsChar(win);
        dos += AsChar(dosByte);
    }
    cString converted = windows;
    converted.WinToDos();
    EXPECT_STREQ(converted, dos);
    converted.DosToWin(false); // recognised as DOS text
    EXPECT_STREQ(converted, windows);
}

TEST(cStringCaseTest, DosToWinByteRules) {
    struct Case {
        const char* label;
        int dos;
        bool force;
        int windows;
    } cases[] = {
        {"ascii", 'a', true, 'a'},
        {"first letter", 0x80, true, 0xC0},
        {"first letter unforced", 0x80, false, 0x80},
        {"0xAF", 0xAF, true, 0xEF},
        {"box drawing", 0xB0, true, 0xB0},
        {"pair letter", 0xB1, false, 0xAF},
        {"pair letter forced", 0xBB, true, 0xAA},
        {"0xDE forced", 0xDE, true, 0xB6},
        {"0xDE alone unforced", 0xDE, false, 0xDE},
        {"0xE0", 0xE0, true, 0xF0},
        {"0xEF", 0xEF, true, 0xFF},
        {"above letters", 0xF0, true, 0xF0},
        {"0xC0 has no letter", 0xC0, true, 0xC0},
    };
    // Unforced, a lone DOS letter stays unless it is in the pair table, as 0xB1 is; 0xDE converts
    // only when forced; bytes with no letter, such as 0xB0, 0xC0 and 0xF0, pass through even when
    // forced.
    for (const Case& c : cases)
        EXPECT_EQ(AsByte(cString::DosToWin(AsChar(c.dos), c.force)), c.windows) << c.label;

    EXPECT_EQ(AsByte(cString::WinToDos(AsChar(0xB6))), 0xDE);
    EXPECT_EQ(AsByte(cString::WinToDos(AsChar(0x80))), 0x80); // no DOS position
    EXPECT_EQ(cString::WinToDos('z'), 'z');
}

TEST(cStringCaseTest, DosToWinOnText) {
    struct Case {
        const char* label;
        const char* text;
        bool force;
        const char* expected;
    } cases[] = {
        {"undecided keeps all but pair bytes", "abc\xB1\xC0", false, "abc\xAF\xC0"},
        {"0xDE after lower ascii", "a\xDE", false, "a\xB6"},
        {"0xDE after upper ascii", "A\xDE", false, "A\xDE"},
        {"0xDE after converted lower", "\xB6\xDE", false, "\xA2\xB6"},
        {"0xDE first", "\xDE", false, "\xDE"},
        {"dos word detected", "\x8F\xE0\xA8\xA2\xA5\xE2", false, "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"forced", "\x8F\xE0", true, "\xCF\xF0"},
        {"windows word left alone", "\xCF\xF0\xE8\xE2\xE5\xF2", false, "\xCF\xF0\xE8\xE2\xE5\xF2"},
    };
    // Member and buffer forms must agree. Unforced, 0xDE converts after a lower-case ASCII letter
    // or a converted lower letter but stays after an upper-case one or at the start, and a text
    // judged to be DOS is converted as a whole.
    for (const Case& c : cases) {
        cString member(c.text);
        member.DosToWin(c.force);
        EXPECT_STREQ(member, c.expected) << c.label << " (member)";

        // Sixteen bytes hold the longest case, six bytes plus the terminator.
        char buffer[16];
        strcpy(buffer, c.text);
        cString::DosToWin(buffer, c.force);
        EXPECT_STREQ(buffer, c.expected) << c.label << " (buffer)";
    }
    cString::DosToWin(static_cast<char*>(nullptr), true); // must not crash
    cString::WinToDos(static_cast<char*>(nullptr));
}

TEST(cStringCaseTest, NeedConvertDosToWinWeighsTypicalBytes) {
    struct Case {
        const char* label;
        const char* text;
        bool expected;
    } cases[] = {
        {"null", nullptr, false},
        {"empty", "", false},
        {"ascii", "plain text", false},
        {"dos word", "\x8F\xE0\xA8\xA2\xA5\xE2", true},
        {"windows word", "\xCF\xF0\xE8\xE2\xE5\xF2", false},
        {"tie", "\x80\xC0", false},
        {"neutral only", "\xE0\xE1\xA1\xB0", false},
        {"dos box drawing", "\xB1\xB4\xB5\xB6\xBB", true},
        {"windows extras", "\xB2\xB3\xB8\xB9\xBA\xBF", false},
        {"windows high", "\xF8\xFF\x80", false},
    };
    // The cases cover null, empty, plain ASCII, a word in each page, single groups of bytes and a
    // tie; a tie must not decide for DOS.
    for (const Case& c : cases)
        EXPECT_EQ(cString::NeedConvertDosToWin(c.text), c.expected) << c.label;
}

} // namespace
