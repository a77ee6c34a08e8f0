/*
 * Checks how wConfig reads a script text into named sections of sDictionary entries and how it
 * looks values up, along with wConfigLang, which also keeps or drops language blocks. Lines end
 * only at CR LF. Comments and lines without an equals sign are dropped, keys and section names are
 * upper-cased, and here-blocks gather raw lines into one value. Dump flattens the result into
 * header and entry lines in section order, with the default section first as "[]" after any load.
 * Parse and ExpectParses run a script through it.
 */
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every section as "[NAME]" followed by its entries as "KEY=value", in order.
Lines Dump(const wConfig& config) {
    Lines lines;
    const cSectionList& sections = config.GetSections();
    for (int i = 0; i < sections.GetCount(); ++i) {
        // Appended piece by piece: GCC 12 warns falsely on "[" + std::string + "]".
        std::string header = "[";
        header += sections.GetName(i).GetString();
        lines.push_back(header + "]");
        const sDictionary& entries = *sections.GetAt(i);
        for (int j = 0; j < entries.Count(); ++j)
            lines.push_back(std::string(entries.getName(j)) + "=" +
                            entries.getValue(j).GetString());
    }
    return lines;
}

// Each call parses into a fresh config, so cases never share state.
Lines Parse(const char* script) {
    wConfig config;
    config.LoadFromText(script);
    return Dump(config);
}

struct ScriptCase {
    const char* label;
    const char* script;
    Lines expected;
};

void ExpectParses(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) EXPECT_EQ(Parse(c.script), c.expected) << c.label;
}

TEST(wConfigTest, OnlyCrLfEndsALine) {
    // A lone LF or CR stays inside the line, so a whole LF script reads as one line. That line
    // becomes a header whose text after the bracket is ignored, or a comment. An empty or null
    // script still gives the empty default section.
    ExpectParses({
        {"crlf lines", "A=1\r\nB=2", {"[]", "A=1", "B=2"}},
        {"lf alone keeps one line", "A=1\nB=2", {"[]", "A=1\nB=2"}},
        {"cr alone keeps one line", "A=1\rB=2", {"[]", "A=1\rB=2"}},
        {"lf script is one header", "[S]\nA=1\nB=2", {"[]", "[S]"}},
        {"lf script is one comment", ";c\nA=1", {"[]"}},
        {"final crlf", "A=1\r\n", {"[]", "A=1"}},
        {"empty script", "", {"[]"}},
        {"null script", nullptr, {"[]"}},
    });
}

TEST(wConfigTest, LinesAreTrimmedAndCommentsSkipped) {
    // Whitespace is trimmed from both ends before a line is judged. ";" and "--" start comments
    // even after indentation, but a single dash is part of a key.
    ExpectParses({
        {"whitespace at both ends", "  \tA=1 \t\r\n", {"[]", "A=1"}},
        {"semicolon", ";A=1\r\n  ; B=2", {"[]"}},
        {"double dash", "--A=1\r\n\t-- B=2", {"[]"}},
        {"single dash is a key", "-A=1", {"[]", "-A=1"}},
        {"line without equals", "just words\r\nA=1", {"[]", "A=1"}},
        {"blank lines", "\r\n\r\n \r\nA=1", {"[]", "A=1"}},
    });
}

TEST(wConfigTest, KeysAreUpperCasedButNeitherSideIsTrimmed) {
    // Only the line is trimmed, so spaces around the equals sign stay in key and value: "name = x"
    // stores key "NAME " and value " x". The value is everything after the first equals sign, and
    // a repeated key keeps its place but takes the later value.
    ExpectParses({
        {"spaces belong to key and value", "name = x", {"[]", "NAME = x"}},
        {"further equals in the value", "url=a=b=c", {"[]", "URL=a=b=c"}},
        {"cyrillic key upper-cased", "\xEA\xEB\xFE\xF7=1", {"[]", "\xCA\xCB\xDE\xD7=1"}},
        {"empty value", "A=", {"[]", "A="}},
        {"repeated key takes the later value", "A=1\r\nB=2\r\na=3", {"[]", "A=3", "B=2"}},
    });
    wConfig config;
    config.LoadFromText("name = x");
    EXPECT_STREQ(config.GetValue("NAME", "def"), "def");
    EXPECT_STREQ(config.GetValue("NAME ", "def"), " x");
    EXPECT_STREQ(config.GetValue("name ", "def"), " x"); // ASCII letters fold
}

TEST(wConfigTest, PilcrowBecomesALineBreak) {
    // The high byte in these values turns into CR LF wherever it appears, inside a here-block too.
    ExpectParses({
        {"one-line value", "TEXT=Line one\xB6Line two", {"[]", "TEXT=Line one\r\nLine two"}},
        {"several", "T=\xB6\xB6", {"[]", "T=\r\n\r\n"}},
        {"in a here-block",
         "T=<<\r\na\xB6"
         "b\r\n>>",
         {"[]", "T=a\r\nb"}},
    });
}

TEST(wConfigTest, HereBlocksKeepRawLines) {
    // A value of exactly "<<" opens a block of raw lines, joined with CR LF, up to a line that
    // starts with ">>" in the first column; the rest of that line is ignored. Text after "<<" is
    // dropped, and inner lines are neither trimmed nor parsed. Without a closing line the block
    // takes the rest, so "a", "B=1" and the empty last line give "a\r\nB=1\r\n". Only the start of
    // the value counts: "<<=x" opens a block, and " <<" does not.
    ExpectParses({
        {"three lines with indentation",
         "LIST=<<\r\n  one\r\n\ttwo \r\nthree\r\n>>\r\nNEXT=1",
         {"[]", "LIST=  one\r\n\ttwo \r\nthree", "NEXT=1"}},
        {"closed at once", "LIST=<<\r\n>>\r\nNEXT=1", {"[]", "LIST=", "NEXT=1"}},
        {"rest of the closing line ignored", "L=<<\r\na\r\n>> B=2\r\nC=3", {"[]", "L=a", "C=3"}},
        {"text after << dropped", "L=<< ignored\r\na\r\n>>", {"[]", "L=a"}},
        {"indented >> does not close", "L=<<\r\n >>\r\n>>", {"[]", "L= >>"}},
        {"lines inside are not parsed",
         "L=<<\r\n[S]\r\n;c\r\nK=v\r\n\r\n>>\r\nB=2",
         {"[]", "L=[S]\r\n;c\r\nK=v\r\n", "B=2"}},
        {"no closing line takes the rest", "L=<<\r\na\r\nB=1\r\n", {"[]", "L=a\r\nB=1\r\n"}},
        {"last line opens", "L=<<", {"[]", "L="}},
        {"space before << is a plain value", "L= <<\r\nB=1", {"[]", "L= <<", "B=1"}},
        {"equals in the key part", "K=<<=x\r\na\r\n>>", {"[]", "K=a"}},
        {"hash line is never a here-block", "#K=<<\r\nB=1\r\n>>", {"[]", "#K=<<", "B=1"}},
        {"block inside a section", "[S]\r\nL=<<\r\nx\r\n>>", {"[]", "[S]", "L=x"}},
    });
}

TEST(wConfigTest, SectionHeaders) {
    // Headers fold to upper case, and a repeated header continues the section found earlier.
    // Entries before any header, and entries under "[]", go to the default section.
    ExpectParses({
        {"same section in any case, continued",
         "[setup]\r\nA=1\r\n[Other]\r\nB=2\r\n[SETUP]\r\nA=3\r\nC=4",
         {"[]", "[SETUP]", "A=3", "C=4", "[OTHER]", "B=2"}},
        {"missing bracket takes the rest", "[no end\r\nA=1", {"[]", "[NO END]", "A=1"}},
        {"rest of the header line ignored", "[S] A=1", {"[]", "[S]"}},
        {"cyrillic name upper-cased", "[\xF3\xF1\xF2]\r\nA=1", {"[]", "[\xD3\xD1\xD2]", "A=1"}},
        {"empty name is the default section",
         "[S]\r\nA=1\r\n[]\r\nB=2",
         {"[]", "B=2", "[S]", "A=1"}},
        {"keys before the first header", "TOP=1\r\n[S]\r\nA=2", {"[]", "TOP=1", "[S]", "A=2"}},
    });
}

const char kLookupScript[] = "TITLE=Product\r\n"
                             "SHARED=default\r\n"
                             "[SETUP]\r\n"
                             "SHARED=setup\r\n"
                             "ONLY=here\r\n"
                             "[\xD3\xD1\xD2]\r\n"
                             "\xEA\xEB\xFE\xF7=cyr\r\n";

TEST(wConfigTest, SingleKeyLookupFallsBackToTheDefaultSection) {
    wConfig config;
    config.LoadFromText(kLookupScript);
    // After loading, the default section is current. Single-key lookups search the current section
    // first and then the default one.
    EXPECT_STREQ(config.GetCurrentSection(), "");
    EXPECT_STREQ(config.GetValue("title", "-"), "Product");
    EXPECT_STREQ(config.GetValue("ONLY", "-"), "-");

    config.SetCurrentSection("setup");
    EXPECT_STREQ(config.GetCurrentSection(), "SETUP");
    EXPECT_STREQ(config.GetValue("SHARED", "-"), "setup");
    EXPECT_STREQ(config.GetValue("ONLY", "-"), "here");
    EXPECT_STREQ(config.GetValue("TITLE", "-"), "Product");
    EXPECT_STREQ(config.GetValue("NONE", "-"), "-");

    config.SetCurrentSection("new section"); // appended, empty
    EXPECT_STREQ(config.GetCurrentSection(), "NEW SECTION");
    // There are four sections now: the default, SETUP, the third header and the new one.
    EXPECT_EQ(config.GetSections().GetCount(), 4);
    EXPECT_STREQ(config.GetValue("TITLE", "-"), "Product");
}

TEST(wConfigTest, SectionLookupHasNoFallback) {
    wConfig config;
    config.LoadFromText(kLookupScript);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Setup", "only", "here"},
        {"SETUP", "TITLE", "-"},  // no fallback
        {"", "TITLE", "Product"}, // the default section by name
        {"missing", "TITLE", "-"},
        {"\xF3\xF1\xF2", "\xCA\xCB\xDE\xD7", "cyr"}, // section folds Cyrillic
        {"\xD3\xD1\xD2", "\xEA\xEB\xFE\xF7", "-"},   // keys fold ASCII only
    };
    for (const Case& c : cases)
        EXPECT_STREQ(config.GetValue(c.section, c.key, "-"), c.expected)
            << c.section << "/" << c.key;
    EXPECT_EQ(config.GetSections().GetCount(), 3); // lookups add nothing
}

TEST(wConfigTest, LoadReplacesTheOldScriptAndMakesTheDefaultCurrent) {
    wConfig config;
    // Section A and its X vanish with the second load.
    config.LoadFromText("[A]\r\nX=1");
    config.SetCurrentSection("A");
    config.LoadFromText("[B]\r\nY=2");
    EXPECT_EQ(Dump(config), (Lines{"[]", "[B]", "Y=2"}));
    EXPECT_STREQ(config.GetCurrentSection(), "");

    // Clear removes even the default section, so lookups return the fallback value until
    // InitDefault recreates that section empty.
    config.Clear();
    EXPECT_EQ(config.GetSections().GetCount(), 0);
    EXPECT_STREQ(config.GetValue("Y", "-"), "-");
    config.InitDefault();
    EXPECT_EQ(Dump(config), (Lines{"[]"}));
}

TEST(wConfigTest, FillDictLetsTheCurrentSectionWin) {
    wConfig config;
    config.LoadFromText(
        "PATH_A=da\r\nPATH_B=db\r\nOTHER=o\r\n[S]\r\nPATH_B=sb\r\nPATH_C=sc\r\nXPATH_D=x");
    struct Case {
        const char* label;
        const char* current;
        bool fromCurrent;
        bool fromDefault;
        bool strip;
        std::string expected;
    } cases[] = {
        {"both, stripped", "S", true, true, true, "A=da;B=sb;C=sc;"},
        {"both, kept", "S", true, true, false, "PATH_A=da;PATH_B=sb;PATH_C=sc;"},
        {"current only", "S", true, false, true, "B=sb;C=sc;"},
        {"default only", "S", false, true, true, "A=da;B=db;"},
        {"current is the default", "", true, false, true, ""},
    };
    // FillDict copies only keys that begin with the prefix, so XPATH_D never qualifies. Default
    // entries come first, then the current section's, which overwrite in place; that is how B
    // becomes sb. Strip drops the prefix from the copied names. With the default section current,
    // taking from the current section alone adds nothing.
    for (const Case& c : cases) {
        config.SetCurrentSection(c.current);
        sDictionary target;
        config.FillDict("PATH_", target, c.fromCurrent, c.fromDefault, c.strip);
        std::string got;
        for (int i = 0; i < target.Count(); ++i)
            got += std::string(target.getName(i)) + "=" + target.getValue(i).GetString() + ";";
        EXPECT_EQ(got, c.expected) << c.label;
    }
}

// A block starts at a "#NAME" line and ends at a line holding "#" alone. The block name is read
// only up to the first space.
const char kLanguageScript[] = "COMMON=1\r\n"
                               "#RUSSIAN\r\n"
                               "HELLO=privet\r\n"
                               "[PAGE]\r\n"
                               "TITLE=ru\r\n"
                               "#\r\n"
                               "SHARED=2\r\n"
                               "#english comment after a space\r\n"
                               "HELLO=hello\r\n"
                               "TITLE=en\r\n"
                               "#\r\n"
                               "END=3";

TEST(wConfigLangTest, KeepsCommonLinesAndTheRequestedLanguage) {
    struct Case {
        const char* label;
        const char* language;
        Lines expected;
    } cases[] = {
        {"english",
         "ENGLISH",
         {"[]", "COMMON=1", "[PAGE]", "SHARED=2", "HELLO=hello", "TITLE=en", "END=3"}},
        {"russian",
         "RUSSIAN",
         {"[]", "COMMON=1", "HELLO=privet", "[PAGE]", "TITLE=ru", "SHARED=2", "END=3"}},
        {"language asked in lower case",
         "english",
         {"[]", "COMMON=1", "[PAGE]", "SHARED=2", "END=3"}},
        {"no language", "", {"[]", "COMMON=1", "[PAGE]", "SHARED=2", "END=3"}},
    };
    // The lower-case block name in the script matches ENGLISH, but a lower-case request matches no
    // block, and neither does an empty one, so only common lines remain. The [PAGE] header inside
    // the Russian block still switches the section when that block is dropped, which is why
    // SHARED=2 lands in PAGE.
    for (const Case& c : cases) {
        wConfigLang config;
        config.LoadFromText(kLanguageScript, c.language);
        EXPECT_EQ(Dump(config), c.expected) << c.label;
    }
}

TEST(wConfigLangTest, EachLoadStartsWithNoBlockOpen) {
    wConfigLang config;
    config.LoadFromText("#RUSSIAN\r\nA=1", "ENGLISH"); // block left open
    config.LoadFromText("B=2", "ENGLISH");
    // The block that the first load left open does not hide B=2 in the second load.
    EXPECT_EQ(Dump(config), (Lines{"[]", "B=2"}));
}

TEST(wConfigLangTest, HereBlocksInsideLanguageBlocksStayWhole) {
    // Inside a here-block a "#" line is raw text, not the end of the language block, so the whole
    // value is kept or dropped with its block.
    const char script[] = "#RUSSIAN\r\nL=<<\r\n#\r\nX=1\r\n>>\r\n#\r\nA=2";
    wConfigLang config;
    config.LoadFromText(script, "ENGLISH");
    EXPECT_EQ(Dump(config), (Lines{"[]", "A=2"}));
    config.LoadFromText(script, "RUSSIAN");
    EXPECT_EQ(Dump(config), (Lines{"[]", "L=#\r\nX=1", "A=2"}));
}

TEST(wConfigLangTest, PlainConfigStoresHashKeys) {
    // Plain wConfig knows no language blocks. "#KEY=value" is an ordinary key, and "#RUSSIAN" is
    // dropped because it has no equals sign.
    EXPECT_EQ(Parse("#KEY=value\r\n#RUSSIAN\r\nA=1"), (Lines{"[]", "#KEY=value", "A=1"}));
}

TEST(wConfigTest, ClassRecords) {
    wConfigLang config;
    // wConfigLang derives from wConfig and carries its own runtime class name.
    EXPECT_TRUE(config.IsKindOf(RUNTIME_CLASS(wConfig)));
    EXPECT_STREQ(config.GetRuntimeClass()->m_lpszClassName, "wConfigLang");
}

} // namespace
