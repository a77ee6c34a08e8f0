// The map catalogue: levels, groups, maps sized by their files, what is left
// out, the code page, and catalogues that are malformed or huge.
#include "ComponentFixture.h"
#include "InstallState.h"
#include "MapCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Group[Map=map:size, ...], ..." in file order.
std::string Outline(const cPtrArray& nodes) {
    // Builds the outline recursively: a node's caption, then "=map:size" only when it names a map,
    // then its children in brackets, with ", " between siblings. A group holding North and Alps
    // gives " Europe[North=north:7100, Alps=alps:50]".
    std::string text;
    for (int i = 0; i < nodes.GetSize(); ++i) {
        const CatalogueNode* node = static_cast<const CatalogueNode*>(nodes[i]);
        if (!text.empty()) text.append(", ");
        text.append(node->caption.GetString());
        if (!node->map.IsEmpty())
            text.append("=")
                .append(node->map.GetString())
                .append(":")
                .append(std::to_string(node->size));
        if (node->children.GetSize() > 0)
            text.append("[").append(Outline(node->children)).append("]");
    }
    return text;
}

// Groups nested below each other down to the first node with no children.
int Depth(const cPtrArray& nodes) {
    // Counts levels by following the first node at each level until one has no children, so a map
    // counts as a level too. For example, " Europe[North=north:7100]" gives 2: one for the group
    // and one for the map.
    int depth = 0;
    for (const cPtrArray* level = &nodes; level->GetSize() > 0; ++depth)
        level = &static_cast<const CatalogueNode*>(level->GetAt(0))->children;
    return depth;
}

// Each test parses into m_nodes through Parsed, which frees the previous result first. Cases in
// one loop therefore start from an empty array, and the destructor frees the last one.
class MapCatalogueTest : public ComponentFixture {
protected:
    MapCatalogueTest() {
        // These are the files the catalogues refer to. north.dat and north.idx together give the
        // north map 7000 + 100 = 7100. empty.dat has no bytes, and folder.x is a folder because a
        // file sits inside it.
        AddFile("north.dat", 7000);
        AddFile("north.idx", 100);
        AddFile("alps.dat", 50);
        AddFile("south.map", 9);
        AddFile("empty.dat", 0);
        AddFile("folder.x\\inside.dat", 5);
    }
    ~MapCatalogueTest() override { FreeCatalogue(m_nodes); }

    std::string Parsed(const std::string& text) {
        FreeCatalogue(m_nodes);
        // PathOf("") is passed as the folder whose files give the map sizes in the outlines.
        ParseMapCatalogue(WithEscapes(text).c_str(), PathOf("").c_str(), m_nodes);
        return Outline(m_nodes);
    }

    cPtrArray m_nodes;
};

TEST_F(MapCatalogueTest, LevelCodesNestGroupsAndMaps) {
    struct Case {
        const char* label;
        const char* text;
        const char* outline;
    } cases[] = {
        {"one map", "@north.dat North", "North=north:7100"},
        {"group of maps", "\x02|1 Europe\r\n@north.dat North\r\n@alps.dat Alps",
         " Europe[North=north:7100, Alps=alps:50]"},
        {"nested groups",
         "\x02|1 Europe\r\n@north.dat North\r\n\x03 2 Mountains\r\n@alps.dat Alps\r\n"
         "\x02|4 South\r\n@south.map South map",
         " Europe[North=north:7100,  Mountains[Alps=alps:50]],  South[South map=south:9]"},
        {"a code above the level nests into the open group",
         "\x05 1 A\r\n@alps.dat Alps\r\n"
         "\x04 2 B\r\n@north.dat North",
         " A[Alps=alps:50,  B[North=north:7100]]"},
        {"code, bar and number are optional", "\x02X\r\n@alps.dat Alps", "X[Alps=alps:50]"},
        {"number without blank", "\x02|17Europe\r\n@alps.dat Alps", "Europe[Alps=alps:50]"},
        {"map name up to the first dot", "@north.old.dat Old north", "Old north=north:7100"},
        {"map without caption", "@alps.dat", "=alps:50"},
        {"map name in any case", "@ALPS.DAT Alps", "Alps=ALPS:50"},
        {"map name with a wildcard", "@al?s.dat Alps", "Alps=al?s:50"},
        {"LF alone and empty lines", "\x02 1 G\n\r\n\r\n@alps.dat Alps\r\n", " G[Alps=alps:50]"},
        {"empty text", "", ""},
    };
    // The label streamed after each expectation names the failing case. The notes are checked only
    // once, after all twelve cases, so none of the cases may produce one.
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.outline) << c.label;
    EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(MapCatalogueTest, MapsWithoutFilesAndEmptyGroupsAreLeftOut) {
    struct Case {
        const char* label;
        const char* text;
        const char* outline;
        std::vector<std::string> diagnostics;
    } cases[] = {
        {"map without files",
         "@west.dat West\r\n@alps.dat Alps",
         "Alps=alps:50",
         {"Map catalogue: maps without files left out: 1, the first: west"}},
        {"many maps without files, one note",
         "@west.dat West\r\n@east.dat East\r\n@alps.dat Alps\r\n@nowhere.dat Nowhere",
         "Alps=alps:50",
         {"Map catalogue: maps without files left out: 3, the first: west"}},
        {"map of empty files",
         "@empty.dat Empty",
         "",
         {"Map catalogue: maps without files left out: 1, the first: empty"}},
        {"folders are no files",
         "@folder.x Folder",
         "",
         {"Map catalogue: maps without files left out: 1, the first: folder"}},
        {"map without a name",
         "@.dat Nameless\r\n@alps.dat Alps",
         "Alps=alps:50",
         {"Map catalogue: maps without a name left out: 1, the first: .dat Nameless"}},
        {"group without children",
         "\x02 1 Empty\r\n\x02 2 Full\r\n@alps.dat Alps",
         " Full[Alps=alps:50]",
         {}},
        {"group whose only map has no files",
         "\x02 1 G\r\n@west.dat West",
         "",
         {"Map catalogue: maps without files left out: 1, the first: west"}},
        {"group of empty groups", "\x02 1 A\r\n\x03 2 B\r\n\x04 3 C", "", {}},
    };
    // Notes are compared exactly for each case. Three missing maps give one note with the count
    // and the first name. Groups left empty, even nested three deep, vanish with no note at all.
    for (const Case& c : cases) {
        EXPECT_EQ(Parsed(c.text), c.outline) << c.label;
        EXPECT_EQ(Diagnostics(), c.diagnostics) << c.label;
    }
}

TEST_F(MapCatalogueTest, LineBelowTheTopLevelEndsTheCatalogue) {
    struct Case {
        const char* label;
        const char* text;
        const char* outline;
        const char* diagnostic;
    } cases[] = {
        {"code 1", "@alps.dat Alps\r\n\x01 stray\r\n@north.dat North", "Alps=alps:50",
         "Map catalogue: lines from 2 on dropped, they fit no level"},
        {"high byte", "@alps.dat Alps\r\n\xC5\xE2\r\n@north.dat North", "Alps=alps:50",
         "Map catalogue: lines from 2 on dropped, they fit no level"},
        {"first line", "\x01\r\n@alps.dat Alps", "",
         "Map catalogue: lines from 1 on dropped, they fit no level"},
    };
    // A line whose code fits no level stops the parse. Maps before it stay, everything from it on
    // is dropped, and the note gives its line number counted from 1.
    for (const Case& c : cases) {
        EXPECT_EQ(Parsed(c.text), c.outline) << c.label;
        EXPECT_EQ(Diagnostics(), std::vector<std::string>{c.diagnostic}) << c.label;
    }
}

// Codes are signed bytes: no line reaches a level above 127, so a thousand
// nested groups end there, and a map code (27) climbs back to level 27.
TEST_F(MapCatalogueTest, ThousandNestedGroupsEndAtTheLastLevel) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "\x7F|1 G\r\n";
    text += "@alps.dat Alps\r\n";
    Parsed(text);
    // All thousand groups sit inside one top-level group.
    ASSERT_EQ(m_nodes.GetSize(), 1);
    EXPECT_EQ(Depth(m_nodes), 26) << "groups of levels 2 to 26, then the map";
    EXPECT_TRUE(Diagnostics().empty());
}

// The same fixture under its own name, for the tests that read a catalogue named by the script.
class ReadMapCatalogueTest : public MapCatalogueTest {};

TEST_F(ReadMapCatalogueTest, FileNamedByTheScriptFillsTheState) {
    Script("[MAPS]\r\npath=<temp>ostrand-components\\\\maps.cat\r\n");
    AddCatalogue(std::string("\x02 1 All\r\n@alps.dat Alps\r\n"));
    InstallState& state = TheInstallState();
    ReadMapCatalogue(state);
    EXPECT_EQ(Outline(state.m_mapTree), " All[Alps=alps:50]");
    EXPECT_STREQ(state.m_mapFolder, PathOf("").c_str());
    // A second read appends to m_mapTree rather than replacing it, so the same group appears
    // twice.
    ReadMapCatalogue(state);
    EXPECT_EQ(Outline(state.m_mapTree), " All[Alps=alps:50],  All[Alps=alps:50]");
}

TEST_F(ReadMapCatalogueTest, TenMegabyteCatalogueIsReadWhole) {
    Script("[MAPS]\r\npath=<temp>ostrand-components\\maps.cat\r\n");
    std::string block = "\x02|1 Region\r\n\x03 2 Area\r\n@north.dat North\r\n"
                        "@alps.dat Alps\r\n\x04 3 Nothing here\r\n";
    std::string text;
    int blocks = 0;
    // The five-line block is repeated until the text reaches 10u << 20 = 10,485,760 bytes. The
    // blocks are counted so that each block's Region must come out as its own top-level group.
    for (; text.size() < 10u << 20; ++blocks) text += block;
    AddCatalogue(text);
    const cPtrArray& nodes = TheInstallState().m_mapTree;
    ReadMapCatalogue(TheInstallState());
    ASSERT_EQ(nodes.GetSize(), blocks);
    // In each block, "Nothing here" nests under Area and is dropped as an empty group, so the last
    // Region holds only Area with its two maps.
    EXPECT_EQ(Outline(static_cast<CatalogueNode*>(nodes[blocks - 1])->children),
              " Area[North=north:7100, Alps=alps:50]");
    EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(ReadMapCatalogueTest, DosTextIsConvertedWindowsTextStays) {
    Script("[MAPS]\r\npath=<temp>ostrand-components\\maps.cat\r\n");
    struct Case {
        const char* label;
        const char* caption;
        const char* shown;
    } cases[] = {{"DOS", "\x85\xA2\xE0\xAE\xAF\xA0", "\xC5\xE2\xF0\xEE\xEF\xE0"},
                 {"Windows", "\xC5\xE2\xF0\xEE\xEF\xE0", "\xC5\xE2\xF0\xEE\xEF\xE0"},
                 {"ASCII", "Europe", "Europe"}};
    // Only the first case's caption is expected to come back as other bytes; the second and the
    // plain-letter one come back as written.
    for (const Case& c : cases) {
        AddCatalogue(std::string("@alps.dat ") + c.caption);
        // The catalogue is replaced for each case, and the tree is freed before reading because a
        // read appends to it.
        FreeCatalogue(TheInstallState().m_mapTree);
        ReadMapCatalogue(TheInstallState());
        EXPECT_EQ(Outline(TheInstallState().m_mapTree), std::string(c.shown) + "=alps:50")
            << c.label;
    }
}

TEST_F(ReadMapCatalogueTest, NoPathOrNoFileGivesNoMaps) {
    // Before any script names a path, reading leaves the tree empty without a note. A path to a
    // file that is not there also leaves it empty, but notes the full path.
    ReadMapCatalogue(TheInstallState());
    EXPECT_EQ(TheInstallState().m_mapTree.GetSize(), 0);
    EXPECT_TRUE(Diagnostics().empty());

    Script("[MAPS]\r\npath=<temp>ostrand-components\\missing.cat\r\n");
    ReadMapCatalogue(TheInstallState());
    EXPECT_EQ(TheInstallState().m_mapTree.GetSize(), 0);
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{"Failed to load: " + PathOf("missing.cat")});
}

TEST_F(ReadMapCatalogueTest, TextAfterAZeroByteIsDroppedWithANote) {
    Script("[MAPS]\r\npath=<temp>ostrand-components\\maps.cat\r\n");
    AddCatalogue(std::string("@alps.dat Alps\r\n") + std::string(1, '\0') + "\r\n@north.dat North");
    // The zero byte ends the parsed text, so only the map before it is read, and the note names
    // the catalogue file.
    ReadMapCatalogue(TheInstallState());
    EXPECT_EQ(Outline(TheInstallState().m_mapTree), "Alps=alps:50");
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{"Map catalogue: the text after a zero byte "
                                                      "dropped: " +
                                                      PathOf("maps.cat")});
}

} // namespace
