/*
 * Checks PrepareScriptText, which turns an author's script bytes into the stored form: code page
 * 1251 with CR LF line ends. It also checks Cp1251ToUtf8, which goes the other way. Under
 * SourceEncoding::Detect, valid UTF-8 or text starting with a byte order mark is converted,
 * invalid UTF-8 without a mark is kept as 1251, and 1251 text holding a UTF-8 character is kept
 * with a warning. SourceEncoding::Cp1251 keeps the bytes as given. A refusal comes back as ok
 * false with an error that names the line.
 */
#include "scriptpack/ScriptText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The same Cyrillic word in both encodings: "Привет".
const std::string kUtf8Word = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string kCp1251Word = "\xCF\xF0\xE8\xE2\xE5\xF2";

// Only a lone LF gains a CR; an existing CR LF and a lone CR are kept as they are. Under Cp1251
// even a byte order mark stays in the text.
TEST(ScriptTextTest, PreparesAuthorsTextForTheInstaller) {
    struct Case {
        const char* label;
        std::string raw;
        SourceEncoding encoding;
        std::string expected;
    } cases[] = {
        {"lone lf becomes crlf", "A=1\nB=2\n", SourceEncoding::Detect, "A=1\r\nB=2\r\n"},
        {"crlf stays", "A=1\r\nB=2", SourceEncoding::Detect, "A=1\r\nB=2"},
        {"lone cr stays", "A=1\rB=2", SourceEncoding::Detect, "A=1\rB=2"},
        {"lf first", "\nA", SourceEncoding::Detect, "\r\nA"},
        {"utf-8 converted", "T=" + kUtf8Word + "\n", SourceEncoding::Detect,
         "T=" + kCp1251Word + "\r\n"},
        {"bom dropped, ascii",
         "\xEF\xBB\xBF"
         "A=1",
         SourceEncoding::Detect, "A=1"},
        {"bom dropped, utf-8", "\xEF\xBB\xBF" + kUtf8Word, SourceEncoding::Detect, kCp1251Word},
        {"1251 text kept", "T=" + kCp1251Word + "\xB6x", SourceEncoding::Detect,
         "T=" + kCp1251Word + "\xB6x"},
        {"utf-8 pilcrow, quotes, dash, numero", "\xC2\xB6\xE2\x80\x9C\xE2\x80\x94\xE2\x84\x96",
         SourceEncoding::Detect, "\xB6\x93\x97\xB9"},
        {"forced 1251 keeps utf-8 bytes", "\xEF\xBB\xBF" + kUtf8Word, SourceEncoding::Cp1251,
         "\xEF\xBB\xBF" + kUtf8Word},
        {"empty", "", SourceEncoding::Detect, ""},
    };
    for (const Case& c : cases) {
        PreparedText prepared = PrepareScriptText(c.raw, c.encoding);
        EXPECT_TRUE(prepared.ok) << c.label << ": " << prepared.error;
        EXPECT_EQ(prepared.text, c.expected) << c.label;
    }
}

// Lines are counted from 1. After a byte order mark the text must be UTF-8, so a bad or cut-off
// sequence is an error rather than a reason to fall back to 1251.
TEST(ScriptTextTest, RefusesWhatCannotBeStoredAndNamesTheLine) {
    struct Case {
        const char* label;
        std::string raw;
        std::string error;
    } cases[] = {
        {"chinese character", "A=1\nB=2\nC=\xE4\xB8\xAD\n",
         "line 3: character U+4E2D has no code page 1251 form"},
        {"emoji", "\xF0\x9F\x98\x80", "line 1: character U+1F600 has no code page 1251 form"},
        {"malformed after bom",
         "\xEF\xBB\xBF"
         "A\r\nB=\xE9t\xE9",
         "line 2: malformed UTF-8"},
        {"cut off after bom",
         "\xEF\xBB\xBF"
         "A=\xD0",
         "line 1: malformed UTF-8"},
        {"nul byte", std::string("A=1\r\nB=\0x", 8),
         "line 2: NUL byte (the stored script would end there)"},
    };
    for (const Case& c : cases) {
        PreparedText prepared = PrepareScriptText(c.raw, SourceEncoding::Detect);
        EXPECT_FALSE(prepared.ok) << c.label;
        EXPECT_EQ(prepared.error, c.error) << c.label;
    }
}

// Without a mark, sequences that break UTF-8 rules make the whole text count as 1251. These are an
// overlong form, a surrogate, a stray continuation byte and a code point above U+10FFFF. Such text
// passes through unchanged, with no warning.
TEST(ScriptTextTest, InvalidUtf8WithoutMarkIsTakenAs1251) {
    struct Case {
        const char* label;
        std::string raw;
    } cases[] = {
        {"overlong", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"stray continuation", "\x80"},
        {"beyond unicode", "\xF4\x90\x80\x80"},
    };
    for (const Case& c : cases) {
        PreparedText prepared = PrepareScriptText(c.raw, SourceEncoding::Detect);
        EXPECT_TRUE(prepared.ok) << c.label;
        EXPECT_EQ(prepared.text, c.raw) << c.label;
        EXPECT_EQ(prepared.warning, "") << c.label;
    }
}

// 1251 text with one UTF-8 character in it is still taken as 1251, but the
// author is told where the UTF-8 character is.
TEST(ScriptTextTest, MixedTextIsTakenAs1251WithAWarningNamingTheLine) {
    struct Case {
        const char* label;
        std::string raw;
        std::string warning; // the start of it; empty: none
        SourceEncoding encoding;
    } cases[] = {
        {"UTF-8 letter on line 3", "A=\xCF\xF0\xE8\r\nB=1\r\nC=\xD0\x96\r\n",
         "line 3: a UTF-8 character", SourceEncoding::Detect},
        {"UTF-8 quote on line 1", "T=\xE2\x80\x9C\xEE\xEA\n", "line 1: a UTF-8 character",
         SourceEncoding::Detect},
        {"plain 1251", "A=\xCF\xF0\xE8\xE2\xE5\xF2\n", "", SourceEncoding::Detect},
        {"1251 asked for", "A=\xCF\xF0\xE8\r\nC=\xD0\x96\r\n", "", SourceEncoding::Cp1251},
    };
    // Only the start of the warning is compared, and whether it is empty must match too. The
    // wording after the line number may therefore change.
    for (const Case& c : cases) {
        PreparedText prepared = PrepareScriptText(c.raw, c.encoding);
        EXPECT_TRUE(prepared.ok) << c.label;
        EXPECT_EQ(prepared.warning.substr(0, c.warning.size()), c.warning) << c.label;
        EXPECT_EQ(prepared.warning.empty(), c.warning.empty()) << c.label;
    }
}

// Every byte except NUL, CR and LF goes through UTF-8 and back under Detect and must return
// unchanged, so the 1251 mapping loses no character.
TEST(ScriptTextTest, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n' && byte != '\r') all += static_cast<char>(byte);
    std::string utf8 = Cp1251ToUtf8(all);
    // Checking a known pair as well keeps the round trip from passing only because both directions
    // share the same wrong mapping.
    EXPECT_EQ(Cp1251ToUtf8(kCp1251Word), kUtf8Word);
    PreparedText back = PrepareScriptText(utf8, SourceEncoding::Detect);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.text, all);
}

} // namespace
