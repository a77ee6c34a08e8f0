// Finishing the wizard: the commands of the checked components, the map
// catalogue's copy lines and the commands of each map's components.
#include "CheckStates.h"
#include "ComponentCommands.h"
#include "ComponentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Program holds Help, Group has an empty section and holds Member, and Maps reads the catalogue
// and keeps Map data as the template for each map.
const char kList[] = "Program;PROGRAM\r\n~Help;HELP\r\nGroup;\r\n~Member;MEMBER\r\n"
                     "Maps;MAPS\r\n~Map data;MAPDATA";

// MEMBER has no cmd2, so its cmd3 lies past the first gap and yields nothing. FILESUBST turns
// alps.txt into common.txt once the map name is put in.
const char kSections[] =
    "[PROGRAM]\r\nsize=1\r\ncmd1=copy <cd>app.exe <install>\r\n"
    "cmd2=shortcut <install>app.exe \"<desktop>App.lnk\"\r\n"
    "[HELP]\r\nsize=1\r\ncmd1=copy <cd>help.chm <install>\r\n"
    "[MEMBER]\r\nsize=1\r\ncmd1=registry HKEY_CURRENT_USER\\Software\\P V 1\r\n"
    "cmd3=never read\r\n"
    "[MAPS]\r\npath=<temp>ostrand-components\\maps.cat\r\n"
    "dest=<install>maps\r\n"
    "[MAPDATA]\r\ncmd1=copy <mapsrc><map>.dat <mapdst>\r\n"
    "cmd2=open <mapdst><map>.txt\r\n"
    "[FILESUBST]\r\nalps.txt=common.txt\r\n";

const char* const kProgram[] = {"copy <cd>app.exe <install>",
                                "shortcut <install>app.exe \"<desktop>App.lnk\""};
const char kHelp[] = "copy <cd>help.chm <install>";
const char kMember[] = "registry HKEY_CURRENT_USER\\Software\\P V 1";
// The catalogue copy line quotes both paths. Each map starts with a copy of all its files by name
// pattern, before its components' commands, and Alps's notes file comes out substituted.
const char kMaps[] = "copy \"<temp>ostrand-components\\maps.cat\" \"<mapdst>\"";
const char* const kNorth[] = {"copy \"<mapsrc>\\north.*\" \"<mapdst>\"",
                              "copy <mapsrc>north.dat <mapdst>", "open <mapdst>north.txt"};
const char* const kAlps[] = {"copy \"<mapsrc>\\alps.*\" \"<mapdst>\"",
                             "copy <mapsrc>alps.dat <mapdst>", "open <mapdst>common.txt"};

class ComponentCommandsTest : public ComponentFixture {
protected:
    // North and Alps each have a data file in the folder, and the catalogue groups them under
    // Europe.
    ComponentCommandsTest() {
        AddFile("north.dat", 70);
        AddFile("alps.dat", 5);
        AddCatalogue(std::string("\x02|1Europe\r\n@north.dat North\r\n"
                                 "@alps.dat Alps"));
    }

    // The commands appended after the toggles, one per line.
    std::vector<std::string> Commands(const std::vector<const char*>& toggles) {
        Built(kList, kSections);
        for (const char* caption : toggles) ToggleCheck(*m_tree, m_tree->Find(caption));
        cStringArray commands;
        // A line put in first shows that the commands are appended after existing ones, so only
        // the lines from index 1 on are returned.
        commands.Add("already there");
        AppendComponentCommands(*m_tree, commands);
        std::vector<std::string> lines;
        for (int i = 1; i < commands.GetSize(); ++i) lines.push_back(commands[i].GetString());
        EXPECT_STREQ(commands[0], "already there");
        return lines;
    }
};

// Unchecking Europe, the sole child of Maps, unchecks Maps too, so even the catalogue copy line
// goes. Unchecking only Map data still leaves each map's own copy line.
TEST_F(ComponentCommandsTest, CheckedComponentsGiveTheirCommandsInTreeOrder) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* label;
        std::vector<const char*> toggles;
        Lines commands;
    } cases[] = {
        {"everything",
         {},
         {kProgram[0], kProgram[1], kHelp, kMember, kMaps, kNorth[0], kNorth[1], kNorth[2],
          kAlps[0], kAlps[1], kAlps[2]}},
        {"an unchecked component hides what it holds", {"Program", "Group", "Maps"}, {}},
        {"a partly checked component keeps its own commands",
         {"Help", "Member", "Maps"},
         {kProgram[0], kProgram[1]}},
        {"a group without section gives only its members'", {"Program", "Maps"}, {kMember}},
        {"an unchecked map", {"Program", "Group", "North"}, {kMaps, kAlps[0], kAlps[1], kAlps[2]}},
        {"a map without its components",
         {"Program", "Group", "Map data"},
         {kMaps, kNorth[0], kAlps[0], kAlps[1], kAlps[2]}},
        {"the only catalogue group unchecked takes the maps item along",
         {"Program", "Group", "Europe"},
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Commands(c.toggles), c.commands) << c.label;
}

TEST_F(ComponentCommandsTest, NothingCheckedOrNothingListedAddsNothing) {
    // The second build reuses the same empty array, so a nonzero size here could come only from
    // the empty list.
    Built(kList, kSections);
    SetAllChecks(*m_tree, kUnchecked);
    cStringArray commands;
    AppendComponentCommands(*m_tree, commands);
    EXPECT_EQ(commands.GetSize(), 0);

    Built("", kSections);
    AppendComponentCommands(*m_tree, commands);
    EXPECT_EQ(commands.GetSize(), 0);
}

} // namespace
