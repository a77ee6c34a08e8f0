// Component sizes: size texts, declared sizes, "<map>" references and the
// sizes of the files that copy commands name.
#include "ComponentFixture.h"
#include "ComponentSize.h"

#include <gtest/gtest.h>

namespace {

// Below 10 240 bytes the text gives plain bytes. From there up to 10 Mb it divides by 1024 and
// drops the rest, e.g. 1 234 567 / 1024 = 1205.6 gives 1 205 Kb. Above that it divides by 1 048
// 576, so 12 345 678 gives 11 Mb.
TEST(SizeTextTest, UnitsChangeAtTenKilobytesAndTenMegabytes) {
    struct Case {
        DWORD bytes;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1 000"},
                 {10239, "10 239"},
                 {10240, "10 Kb"},
                 {1234567, "1 205 Kb"},
                 {10485759, "10 239 Kb"},
                 {10485760, "10 Mb"},
                 {12345678, "11 Mb"},
                 {1073741824, "1 024 Mb"},
                 {kLargestSize, "4 095 Mb"}};
    for (const Case& c : cases) EXPECT_STREQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(SizeTextTest, DigitsGroupInThreesFromTheRight) {
    struct Case {
        DWORD n;
        const char* text;
    } cases[] = {{7, "7"},
                 {12, "12"},
                 {123, "123"},
                 {1234, "1 234"},
                 {123456, "123 456"},
                 {1234567, "1 234 567"},
                 {4294967295u, "4 294 967 295"}};
    for (const Case& c : cases) EXPECT_STREQ(GroupedDigits(c.n), c.text) << c.n;
}

// A unit K or M, in either case and after blanks or a tab, multiplies by 1024 or 1 048 576. An
// unknown word such as G or bytes is ignored, and no leading number or a minus gives 0. A product
// past a DWORD stops at kLargestSize, while a plain number that large stops at 2 147 483 647.
TEST(DeclaredSizeTest, NumberThenOptionalUnit) {
    struct Case {
        const char* value;
        DWORD bytes;
    } cases[] = {{"2 M", 2097152},
                 {"300k", 307200},
                 {"5", 5},
                 {"7K", 7168},
                 {"3\tm", 3145728},
                 {"  12 bytes", 12},
                 {"4 G", 4},
                 {"M", 0},
                 {"none", 0},
                 {"-3 K", 0},
                 {"5000 M", kLargestSize},
                 {"4194303 K", 4294966272u},
                 {"99999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(DeclaredSize(c.value), c.bytes) << c.value;
}

TEST(AddSizesTest, StopsAtTheLargestSize) {
    EXPECT_EQ(AddSizes(1, 2), 3u);
    EXPECT_EQ(AddSizes(kLargestSize - 1, 1), kLargestSize);
    EXPECT_EQ(AddSizes(kLargestSize - 1, 2), kLargestSize);
    // 0x80000000 twice is exactly 2^32, one past the largest DWORD, so it saturates too.
    EXPECT_EQ(AddSizes(0x80000000u, 0x80000000u), kLargestSize);
}

class MapReferenceTest : public ComponentFixture {};

// After <map> becomes the map name, the file name around it is looked up in FILESUBST; the name
// ends at a blank, backslash, '<', tab, quote or bar. So north.idx becomes common.idx, and
// north_x.dat becomes <map>.dat, which is left as it is and not replaced again.
TEST_F(MapReferenceTest, EachReferenceBecomesTheMapsFileName) {
    Script("[FILESUBST]\r\nnorth.idx=common.idx\r\nnorth_x.dat=<map>.dat\r\n");
    struct Case {
        const char* label;
        const char* text;
        const char* replaced;
    } cases[] = {
        {"path", "<mapsrc>\\<map>.dat", "<mapsrc>\\north.dat"},
        {"substituted", "copy \"<mapsrc>\\<map>.idx\" <mapdst>",
         "copy \"<mapsrc>\\common.idx\" <mapdst>"},
        {"two references", "<map>.a;<map>.b", "north.a;north.b"},
        {"any case", "<MAP>.dat", "north.dat"},
        {"name ends at a blank", "<map>.dat rest", "north.dat rest"},
        {"name ends at a backslash", "<map>\\x", "north\\x"},
        {"name ends at a bracket", "<map><mapdst>", "north<mapdst>"},
        {"name ends at a tab", "<map>.a\tb", "north.a\tb"},
        {"name ends at a quote", "\"<map>.a\"", "\"north.a\""},
        {"name ends at a bar", "<map>.a|b", "north.a|b"},
        {"substitute holding a reference", "<map>_x.dat", "<map>.dat"},
        {"no reference", "plain <mapsrc>", "plain <mapsrc>"},
        {"reference at the end", "x<map>", "xnorth"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        ReplaceMapReferences(text, "north");
        EXPECT_STREQ(text, c.replaced) << c.label;
    }
}

TEST_F(MapReferenceTest, EmptySubstituteRemovesTheName) {
    Script("[FILESUBST]\r\nsouth.idx=\r\n");
    CString text = "a <map>.idx b";
    ReplaceMapReferences(text, "south");
    // south.idx maps to an empty value, so the name vanishes and the two blanks around it meet.
    EXPECT_STREQ(text, "a  b");
}

class ComponentSizeTest : public ComponentFixture {
protected:
    // Seven files with distinct sizes, so each sum below shows which files a pattern matched.
    ComponentSizeTest() {
        AddFile("app.exe", 3000);
        AddFile("app.dll", 500);
        AddFile("read me.txt", 40);
        AddFile("north.map", 7000);
        AddFile("north.idx", 100);
        AddFile("south.map", 9);
        AddFile("sub\\inner.dll", 11);
    }
};

TEST_F(ComponentSizeTest, DeclaredSizeOrTheCopiedFiles) {
    Script("[DECLARED]\r\nsize=2 M\r\ncmd1=copy \"<temp>ostrand-components\\*.*\" <install>\r\n"
           "[COPIES]\r\n"
           "cmd1=copy <temp>ostrand-components\\app.* <install>\r\n"
           "cmd2=shortcut <install>app.exe <desktop>App.lnk\r\n"
           "CMD3=COPY \"<temp>ostrand-components\\read me.txt\" <install>\r\n"
           "cmd4=copy <temp>ostrand-components\\missing.* <install>\r\n"
           "[GAP]\r\n"
           "cmd1=copy <temp>ostrand-components\\app.exe <install>\r\n"
           "cmd3=copy <temp>ostrand-components\\app.dll <install>\r\n"
           "[FOLDERS]\r\ncmd1=copy <temp>ostrand-components\\* <install>\r\n"
           "[ZERO]\r\nsize=0\r\ncmd1=copy <temp>ostrand-components\\app.exe <install>\r\n"
           "[MAPDATA]\r\ncmd1=copy <temp>ostrand-components\\<map>.* <mapdst>\r\n"
           "[SUBST]\r\ncmd1=copy <temp>ostrand-components\\<map>.dat <mapdst>\r\n"
           "[FILESUBST]\r\nnorth.dat=south.map\r\n");
    // COPIES adds app.exe, app.dll and read me.txt, 3000 + 500 + 40 = 3540; the shortcut and the
    // unmatched missing.* add nothing. GAP stops after cmd1 because cmd2 is absent. A declared
    // size, zero included, wins over the commands. MAPDATA for north matches north.map and
    // north.idx for 7100, and SUBST turns north.dat into south.map for 9.
    struct Case {
        const char* label;
        const char* section;
        const char* map;
        DWORD size;
    } cases[] = {{"declared", "DECLARED", "", 2097152},
                 {"copies of any case, other commands ignored", "COPIES", "", 3540},
                 {"commands end at the first gap", "GAP", "", 3000},
                 {"folders are not counted", "FOLDERS", "", 3000 + 500 + 40 + 7000 + 100 + 9},
                 {"declared zero", "ZERO", "", 0},
                 {"for a map", "MAPDATA", "north", 7100},
                 {"for another map", "MAPDATA", "south", 9},
                 {"a map without files", "MAPDATA", "west", 0},
                 {"substituted file", "SUBST", "north", 9},
                 {"no such section", "NONE", "", 0},
                 {"no section at all", "", "", 0}};
    for (const Case& c : cases) EXPECT_EQ(ComponentSize(c.section, c.map), c.size) << c.label;
}

TEST_F(ComponentSizeTest, EmptySectionDoesNotReadTheDefaultSection) {
    // These keys stand before any section header, and an empty section name must not reach them,
    // so the size is 0 and not 5 M.
    Script("size=5 M\r\ncmd1=copy <temp>ostrand-components\\app.exe <install>\r\n");
    EXPECT_EQ(ComponentSize("", ""), 0u);
}

TEST_F(ComponentSizeTest, MatchingFilesOnlyFilesAndOnlyMatches) {
    // Only files count: *.map gives 7000 + 9, the bare folder name sub gives 0, and its contents
    // through sub\* give 11.
    EXPECT_EQ(MatchingFilesSize(PathOf("*.map").c_str()), 7009u);
    EXPECT_EQ(MatchingFilesSize(PathOf("sub").c_str()), 0u);
    EXPECT_EQ(MatchingFilesSize(PathOf("sub\\*").c_str()), 11u);
    EXPECT_EQ(MatchingFilesSize(PathOf("nothing*").c_str()), 0u);
    EXPECT_EQ(MatchingFilesSize(""), 0u);
    EXPECT_EQ(MatchingFilesSize("Z:\\no\\such\\folder\\*"), 0u);
}

} // namespace
