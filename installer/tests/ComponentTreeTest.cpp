// The component tree: lines of "COMPONENTS", levels, the map catalogue with
// its template components, malformed lists, and hints.
#include "ComponentFixture.h"
#include "ComponentTree.h"
#include "InstallState.h"
#include "MemoryTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leading tildes give the depth, and leading semicolons are dropped. Caption and section are
// trimmed, and the section is upper-cased and takes everything after the first ';'. A trailing ';'
// gives an empty section that still counts as present, and a tilde inside the caption stays.
TEST(ComponentLinesTest, DepthCaptionAndSection) {
    struct Case {
        const char* text;
        int depth;
        const char* caption;
        const char* section;
        bool hasSection;
    } cases[] = {{"Program;program", 0, "Program", "PROGRAM", true},
                 {"~~Help files;Help", 2, "Help files", "HELP", true},
                 {";;Leading;x", 0, "Leading", "X", true},
                 {" Spaced ; docs ", 0, "Spaced", "DOCS", true},
                 {"A;b;c", 0, "A", "B;C", true},
                 {"Group;", 0, "Group", "", true},
                 {"~No separator", 1, "No separator", "", false},
                 {"a~b;c", 0, "a~b", "C", true}};
    for (const Case& c : cases) {
        std::vector<ComponentLine> lines;
        ParseComponentLines(c.text, lines);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].depth, c.depth) << c.text;
        EXPECT_STREQ(lines[0].caption, c.caption) << c.text;
        EXPECT_STREQ(lines[0].section, c.section) << c.text;
        EXPECT_EQ(lines[0].hasSection, c.hasSection) << c.text;
    }
}

TEST(ComponentLinesTest, BlankLinesAreSkipped) {
    std::vector<ComponentLine> lines;
    // Empty lines, blank lines, a line of tildes alone and a lone ';' yield no component, while
    // the leading tab is trimmed from B.
    ParseComponentLines("\r\n  \r\n~~~\r\nA;S\r\n;\r\n\tB;T\r\n", lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0].caption, "A");
    EXPECT_STREQ(lines[1].caption, "B");
}

class ComponentTreeTest : public ComponentFixture {};

// Each level indents two spaces. A list that starts deep still starts at the top, and a jump of
// several levels nests only one below the previous item, so C lands beside B.
TEST_F(ComponentTreeTest, TildesGiveTheLevels) {
    struct Case {
        const char* label;
        const char* list;
        const char* picture;
    } cases[] = {
        {"levels", "A;S\r\n~B;S\r\n~~C;S\r\n~D;S\r\nE;S",
         "A [1]\n  B [1]\n    C [1]\n  D [1]\nE [1]\n"},
        {"deeper start", "~~A;S\r\nB;S", "A [1]\nB [1]\n"},
        {"jump of levels", "A;S\r\n~~~B;S\r\n~C;S", "A [1]\n  B [1]\n  C [1]\n"},
        {"back out of two levels", "A;S\r\n~B;S\r\n~~C;S\r\nD;S",
         "A [1]\n  B [1]\n    C [1]\nD [1]\n"},
        {"blank lines", "\r\n  \r\nA;S\r\n\r\n~B;S", "A [1]\n  B [1]\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Built(c.list), c.picture) << c.label;
    EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(ComponentTreeTest, ItemsShowTheirSizesAndCarryTheirSections) {
    // Sizes are shown through SizeText: 2 M is 2 097 152 bytes, shown as 2 048 Kb, and 300k as 300
    // Kb. Group has no section yet still counts among the four items.
    std::string picture = Built("Program;program\r\n~Help;HELP\r\n~Samples;SAMPLES\r\nGroup;",
                                "[PROGRAM]\r\nsize=2 M\r\n[HELP]\r\nsize=300k\r\n"
                                "[SAMPLES]\r\nsize=5\r\n");
    EXPECT_EQ(picture,
              "Program [2 048 Kb] [1]\n  Help [300 Kb] [1]\n  Samples [5] [1]\nGroup [1]\n");
    const ComponentItem* program = m_tree->Data(m_tree->Find("Program"));
    EXPECT_EQ(program->size, 2097152u);
    EXPECT_STREQ(program->section, "PROGRAM");
    EXPECT_STREQ(program->map, "");
    EXPECT_STREQ(m_tree->Data(m_tree->Find("Group"))->section, "");
    EXPECT_EQ(m_items->GetSize(), 4);
}

TEST_F(ComponentTreeTest, LineWithoutSeparatorIsAGroupWithANote) {
    // The size key before any section header does not reach Tools. Tools is a line without ';', so
    // it shows no size and becomes a group, reported once in the diagnostics.
    EXPECT_EQ(Built("Tools\r\n~Editor;EDITOR", "size=9\r\n[EDITOR]\r\nsize=3\r\n"),
              "Tools [1]\n  Editor [3] [1]\n");
    EXPECT_EQ(Diagnostics(),
              std::vector<std::string>{
                  "COMPONENTS: lines without \";\" taken as groups: 1, the first: Tools"});
}

// Line n has n tildes. Levels 0 to 100 keep one item each, so the first-child chain is 101 long
// and the other 899 lines are dropped, while Last, back at level 0, is kept.
TEST_F(ComponentTreeTest, ThousandLevelsStopAtTheDeepestAllowed) {
    std::string list;
    for (int depth = 0; depth < 1000; ++depth) list += std::string(depth, '~') + "L;S\r\n";
    list += "Last;S";
    Built(list);
    int depth = 0;
    for (TreeItem item = m_tree->FirstChild(nullptr); item; item = m_tree->FirstChild(item))
        ++depth;
    EXPECT_EQ(depth, kMaxComponentDepth + 1);
    EXPECT_NE(m_tree->Find("Last"), nullptr);
    EXPECT_EQ(Diagnostics(),
              std::vector<std::string>{
                  "COMPONENTS: lines nested deeper than 100 levels dropped: 899, the first: L"});
}

class MapTreeTest : public ComponentTreeTest {
protected:
    // North has data, index and notes files, Alps only a data file, and West none, so West is the
    // map expected to be left out.
    MapTreeTest() {
        AddFile("north.dat", 7000);
        AddFile("north.idx", 100);
        AddFile("north.txt", 3);
        AddFile("alps.dat", 50);
        AddCatalogue(std::string("\x02|1Europe\r\n@north.dat North\r\n"
                                 "@alps.dat Alps\r\n@west.dat West"));
    }

    const std::string m_sections = "[MAPS]\r\npath=<temp>ostrand-components\\maps.cat\r\n"
                                   "[MAPDATA]\r\ncmd1=copy <mapsrc><map>.dat <mapdst>\r\n"
                                   "[MAPINDEX]\r\ncmd1=copy <mapsrc><map>.idx <mapdst>\r\n"
                                   "[MAPNOTES]\r\ncmd1=copy <mapsrc><map>.txt <mapdst>\r\n"
                                   "[PROGRAM]\r\nsize=2 K\r\n";
};

// Under Maps the catalogue's Europe group appears, and each map gets copies of those Maps children
// whose commands find files for it. Extras, whose NONE section copies nothing, is dropped, while
// its child Notes moves up. North's size, 7 103, is 7 000 + 100 + 3. The map items carry the map
// name and no section; the copies carry their section and no map.
TEST_F(MapTreeTest, EachMapGetsTheComponentsThatHaveFilesForIt) {
    std::string picture =
        Built("Program;PROGRAM\r\nMaps;maps\r\n~Map data;MAPDATA\r\n"
              "~~Index;MAPINDEX\r\n~Extras;NONE\r\n~~Notes;MAPNOTES\r\nTools;TOOLS",
              m_sections);
    EXPECT_EQ(picture, "Program [2 048] [1]\n"
                       "Maps [1] +\n"
                       "  Europe [1] +\n"
                       "    North [7 103] [1]\n"
                       "      Map data [7 000] [1]\n"
                       "        Index [100] [1]\n"
                       "      Notes [3] [1]\n"
                       "    Alps [50] [1]\n"
                       "      Map data [50] [1]\n"
                       "Tools [1]\n");
    const ComponentItem* north = m_tree->Data(m_tree->Find("North"));
    EXPECT_STREQ(north->map, "north");
    EXPECT_STREQ(north->section, "");
    const ComponentItem* data = m_tree->Data(m_tree->Find("Map data"));
    EXPECT_STREQ(data->map, "");
    EXPECT_STREQ(data->section, "MAPDATA");
    EXPECT_EQ(TheInstallState().m_mapTree.GetSize(), 1);
    EXPECT_STREQ(TheInstallState().m_mapFolder, PathOf("").c_str());
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{
                                 "Map catalogue: maps without files left out: 1, the first: west"});
}

TEST_F(MapTreeTest, SecondMapsLineShowsOnlyWhatItRead) {
    // Two Maps lines read the catalogue twice, giving two entries in m_mapTree. Neither has
    // children in the list, so their maps show no components.
    std::string picture = Built("Maps;MAPS\r\nMore maps;MAPS", m_sections);
    EXPECT_EQ(picture,
              "Maps [1] +\n  Europe [1] +\n    North [7 103] [1]\n    Alps [50] [1]\n"
              "More maps [1] +\n  Europe [1] +\n    North [7 103] [1]\n    Alps [50] [1]\n");
    EXPECT_EQ(TheInstallState().m_mapTree.GetSize(), 2);
}

TEST_F(MapTreeTest, MissingCatalogueLeavesTheMapsItemAlone) {
    // Without the MAPS section there is no catalogue path, so Maps shows no maps and its template
    // child Map data does not show either.
    EXPECT_EQ(Built("Maps;MAPS\r\n~Map data;MAPDATA\r\nTools;TOOLS"), "Maps [1] +\nTools [1]\n");
}

class HintTest : public ComponentTreeTest {};

TEST_F(HintTest, NearestSectionWithAHintGivesTwoLinesAtLeast) {
    // Deep has no section, so it takes Help's hint from its parent. A one-line hint gets a CRLF
    // and a \xA0 byte added, and the \xB6 in Help's hint becomes a CRLF. An empty hint, or no hint
    // up the chain, gives kEmptyHint.
    Built("Program;PROGRAM\r\n~Help;HELP\r\n~~Deep;DEEP\r\nTools;TOOLS\r\nGroup;\r\n~Member;MEMBER",
          "[PROGRAM]\r\nhint=The program\r\n[HELP]\r\nhint=Line one\xB6Line two\r\n"
          "[TOOLS]\r\nhint=\r\n");
    struct Case {
        const char* item;
        const char* hint;
    } cases[] = {{"Program", "The program\r\n\xA0"},
                 {"Help", "Line one\r\nLine two"},
                 {"Deep", "Line one\r\nLine two"},
                 {"Tools", kEmptyHint},
                 {"Member", kEmptyHint}};
    for (const Case& c : cases)
        EXPECT_STREQ(ComponentHint(*m_tree, m_tree->Find(c.item)), c.hint) << c.item;
    EXPECT_STREQ(ComponentHint(*m_tree, nullptr), kEmptyHint);
}

} // namespace
