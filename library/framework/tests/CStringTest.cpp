/*
 * Tests the framework string class: construction from null, counted, repeated, unsigned and wide
 * text; buffers that copies share until one is written, and that stay shared when a write changes
 * nothing; case changes limited to ASCII letters; appends, assignments and Format that read from
 * the string being changed; concatenation, byte-order comparison, Find, clamped substrings,
 * bounds-checked character access, printf-style Format, GetBuffer and ReleaseBuffer, moves and the
 * assignment forms. Whether a buffer is shared is seen by comparing the pointers GetString
 * returns.
 */
#include "framework/CString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CStringTest, ConstructorsGiveTheExpectedText) {
    // The unsigned-char constructor copies each byte as it is, so these two bytes give a length of
    // 2.
    const unsigned char bytes[] = {0xC0, 'b', 0};
    struct Case {
        const char* label;
        CString value;
        const char* text;
        int length;
    } cases[] = {
        {"default", CString(), "", 0},
        {"null pointer", CString(static_cast<const char*>(nullptr)), "", 0},
        {"text", CString("abc"), "abc", 3},
        {"first count bytes", CString("abcdef", 4), "abcd", 4},
        {"negative count", CString("abc", -2), "", 0},
        {"repeated char", CString('x', 3), "xxx", 3},
        {"unsigned bytes", CString(bytes),
         "\xC0"
         "b",
         2},
        {"wide ascii", CString(L"wide"), "wide", 4},
    };
    // For each case the text, the length and IsEmpty must agree, so a negative count or a null
    // pointer gives length 0.
    for (const Case& c : cases) {
        EXPECT_STREQ(c.value, c.text) << c.label;
        EXPECT_EQ(c.value.GetLength(), c.length) << c.label;
        EXPECT_EQ(c.value.IsEmpty(), c.length == 0) << c.label;
    }
}

TEST(CStringTest, CopiesShareTheBufferUntilOneIsWritten) {
    CString original("shared text");
    CString copy = original;
    // Equal pointers show the copy shares the original's buffer rather than duplicating it.
    EXPECT_EQ(copy.GetString(), original.GetString());

    // The first real write gives the copy its own buffer, leaving the original's text untouched.
    copy.SetAt(0, 'S');
    EXPECT_NE(copy.GetString(), original.GetString());
    EXPECT_STREQ(original, "shared text");
    EXPECT_STREQ(copy, "Shared text");

    CString other = original;
    other += "!";
    EXPECT_STREQ(original, "shared text");
    EXPECT_STREQ(other, "shared text!");
}

TEST(CStringTest, WritesThatChangeNothingKeepTheBufferShared) {
    CString original("ALREADY UPPER 123");
    CString copy = original;
    // Upper-casing text that is already upper case, setting a character to its current value and
    // setting out of range all change nothing, so the buffer stays shared.
    copy.MakeUpper();
    copy.SetAt(0, 'A');
    copy.SetAt(99, 'x');
    copy.SetAt(-1, 'x');
    EXPECT_EQ(copy.GetString(), original.GetString());

    // Lower-casing does change the text, so only the copy is rewritten.
    copy.MakeLower();
    EXPECT_STREQ(copy, "already upper 123");
    EXPECT_STREQ(original, "ALREADY UPPER 123");
}

TEST(CStringTest, CaseChangesOnlyAsciiLetters) {
    // Only a to z and A to Z change case; every other byte stays as it is.
    CString text("Mixed \xC0\xE0 Case");
    text.MakeUpper();
    EXPECT_STREQ(text, "MIXED \xC0\xE0 CASE");
    text.MakeLower();
    EXPECT_STREQ(text, "mixed \xC0\xE0 case");
}

TEST(CStringTest, SelfAppendAndSelfAssignmentKeepTheText) {
    CString text("ab");
    text += text;
    EXPECT_STREQ(text, "abab");
    // The source points one byte into the string's own buffer, so it must be read before that
    // buffer is replaced; the result is "bab".
    text = text.GetString() + 1; // assignment from inside the own buffer
    EXPECT_STREQ(text, "bab");
    const CString& same = text;
    text = same;
    EXPECT_STREQ(text, "bab");
    // Both arguments point into the string that Format overwrites, and the result shows they were
    // read before being replaced.
    text.Format("%s-%s", text.GetString(), text.GetString());
    EXPECT_STREQ(text, "bab-bab");
}

TEST(CStringTest, RepeatedAppendsBuildTheWholeText) {
    CString text;
    std::string model;
    // 2000 single-character appends are compared against a std::string built the same way, so
    // every growth step must keep the earlier text.
    for (int i = 0; i < 2000; ++i) {
        char ch = static_cast<char>('a' + i % 26);
        text += ch;
        model += ch;
    }
    EXPECT_EQ(text.GetLength(), 2000);
    EXPECT_EQ(model, text.GetString());
}

TEST(CStringTest, ConcatenationOperators) {
    CString a("ab");
    EXPECT_STREQ(a + CString("cd"), "abcd");
    EXPECT_STREQ(a + "cd", "abcd");
    EXPECT_STREQ("cd" + a, "cdab");
    EXPECT_STREQ(a + 'c', "abc");
    EXPECT_STREQ('c' + a, "cab");
    // Appending a null pointer adds nothing.
    EXPECT_STREQ(a + static_cast<const char*>(nullptr), "ab");
}

TEST(CStringTest, ComparisonsAreByteOrder) {
    CString b("b");
    EXPECT_TRUE(b == "b");
    EXPECT_TRUE("b" == b);
    EXPECT_TRUE(b == CString("b"));
    EXPECT_TRUE(b != "B");
    EXPECT_TRUE(b < "c");
    EXPECT_TRUE("a" < b);
    EXPECT_TRUE(b > CString("B"));
    EXPECT_TRUE(CString("\xE0") > "z"); // bytes compare unsigned
    // An empty string compares equal to a null pointer.
    EXPECT_TRUE(CString() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(b >= "b" && b <= "b");
}

TEST(CStringTest, FindForms) {
    CString text("banana");
    struct Case {
        const char* label;
        int found;
        int expected;
    } cases[] = {
        {"char", text.Find('n'), 2},
        {"char absent", text.Find('z'), -1},
        {"char from start", text.Find('a', 2), 3},
        {"char from negative start", text.Find('b', -5), 0},
        {"char from past end", text.Find('a', 6), -1},
        {"substring", text.Find("nan"), 2},
        {"substring from", text.Find("an", 2), 3},
        {"substring absent", text.Find("nab"), -1},
        {"empty substring", text.Find(""), 0},
        {"null substring", text.Find(static_cast<const char*>(nullptr)), -1},
        {"substring from past end", text.Find("a", 99), -1},
        {"reverse", text.ReverseFind('a'), 5},
        {"reverse absent", text.ReverseFind('x'), -1},
        {"in empty string", CString().Find('a'), -1},
    };
    // In "banana": 'n' is first at 2; from 2 the next 'a' is at 3; a negative start is treated as
    // 0; a start at the length finds nothing; the empty substring matches at 0; a null substring
    // gives -1; ReverseFind finds the last 'a' at 5.
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.label;
}

TEST(CStringTest, PartsClampTheirRanges) {
    CString text("abcdef");
    struct Case {
        const char* label;
        CString part;
        const char* expected;
    } cases[] = {
        {"left", text.Left(2), "ab"},
        {"left too long", text.Left(99), "abcdef"},
        {"left negative", text.Left(-1), ""},
        {"mid to end", text.Mid(4), "ef"},
        {"mid count", text.Mid(1, 3), "bcd"},
        {"mid count past end", text.Mid(4, 10), "ef"},
        {"mid negative start", text.Mid(-3, 2), "ab"},
        {"mid start past end", text.Mid(10, 2), ""},
        {"mid negative count", text.Mid(2, -1), ""},
        {"right", text.Right(2), "ef"},
        {"right too long", text.Right(99), "abcdef"},
        {"right negative", text.Right(-4), ""},
    };
    // Ranges are clamped to the string: Mid(-3, 2) starts at 0 and keeps its count of 2, giving
    // "ab"; Mid(4, 10) stops at the end with "ef"; negative counts give "".
    for (const Case& c : cases) EXPECT_STREQ(c.part, c.expected) << c.label;
}

TEST(CStringTest, GetAtAndSetAtStayInsideTheString) {
    CString text("abc");
    EXPECT_EQ(text.GetAt(1), 'b');
    EXPECT_EQ(text[2], 'c');
    // Reading at the length or before the start gives 0, and SetAt(3) at the terminator's place is
    // ignored, so the length stays 3.
    EXPECT_EQ(text.GetAt(3), 0);
    EXPECT_EQ(text.GetAt(-1), 0);
    text.SetAt(3, 'x');
    text.SetAt(1, 'B');
    EXPECT_STREQ(text, "aBc");
    EXPECT_EQ(text.GetLength(), 3);
}

TEST(CStringTest, FormatUsesPrintfPatterns) {
    CString text("old");
    text.Format("%d-%s-%05.1f-%x", -42, "mid", 3.14159, 255u);
    // "%05.1f" pads 3.1 with zeros to width 5, giving "003.1", and 255 in hex is "ff".
    EXPECT_STREQ(text, "-42-mid-003.1-ff");
    CString longer;
    // A 300-character result checks that Format grows its buffer to fit whatever the pattern
    // produces.
    longer.Format("%0300d", 7);
    EXPECT_EQ(longer.GetLength(), 300);
    EXPECT_EQ(longer.Right(1), "7");
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, GetBufferAndReleaseBuffer) {
    CString text("abc");
    CString copy = text;
    char* buffer = text.GetBuffer(16);
    // GetBuffer unshares at once, before anything is written, so the copy keeps "abc".
    EXPECT_NE(buffer, copy.GetString()); // unshared before writing
    std::strcpy(buffer, "longer text");
    // The length given to ReleaseBuffer cuts "longer text" to its first 6 characters.
    text.ReleaseBuffer(6);
    EXPECT_STREQ(text, "longer");
    EXPECT_STREQ(copy, "abc");

    std::strcpy(text.GetBuffer(0), "xy");
    // Without a length, ReleaseBuffer measures up to the NUL, giving 2.
    text.ReleaseBuffer();
    EXPECT_STREQ(text, "xy");
    EXPECT_EQ(text.GetLength(), 2);

    CString empty;
    empty.GetBuffer(0);
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());

    CString capped;
    std::memset(capped.GetBuffer(4), 'z', 5); // 4 characters and the NUL's place
    // A length beyond the requested buffer is capped at the 4 characters asked for.
    capped.ReleaseBuffer(100);
    EXPECT_EQ(capped.GetLength(), 4);
}

TEST(CStringTest, MovedFromStringIsEmptyAndUsable) {
    CString source("moving");
    CString target(static_cast<CString&&>(source));
    EXPECT_STREQ(target, "moving");
    // The moved-from string is left empty and can still be appended to.
    EXPECT_TRUE(source.IsEmpty());
    source += "again";
    EXPECT_STREQ(source, "again");
}

TEST(CStringTest, AssignmentForms) {
    CString text;
    // Assignment from a char, a wide string, a null pointer and unsigned bytes each replaces the
    // whole text.
    text = 'q';
    EXPECT_STREQ(text, "q");
    text = L"w";
    EXPECT_STREQ(text, "w");
    text = static_cast<const char*>(nullptr);
    EXPECT_TRUE(text.IsEmpty());
    text = reinterpret_cast<const unsigned char*>("u");
    EXPECT_STREQ(text, "u");
    text.Empty();
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_STREQ(text, "");
}

} // namespace
