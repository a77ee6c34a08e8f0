// The installation state: the final message, the installation folder and the
// path aliases against the real registry and folders of the Wine prefix.
#include "DiagnosticReceiver.h"
#include "InstallState.h"
#include "OstrandApp.h"
#include "SetupScript.h"

#include "framework/CFile.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

// Appends a backslash only when the text is empty or does not already end in one, so "" becomes
// "\" and "C:\Temp\" is left as it is; the expected folders are normalised this way to match
// aliases that end in one backslash.
CString WithBackslash(CString folder) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\') folder += '\\';
    return folder;
}

// The return value of SHGetFolderPathA is ignored, so a failed lookup leaves the buffer empty and
// yields "\", which the length check in EveryAliasNamesItsFolder rejects.
CString ShellFolder(int csidl) {
    char folder[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder);
    return WithBackslash(folder);
}

// Works on a copy because ExpandAliases rewrites its argument in place, which leaves the literal
// case text untouched.
CString Expanded(InstallState& state, const char* text) {
    CString expanded = text;
    state.ExpandAliases(expanded);
    return expanded;
}

// The cancelled flag outranks the error flag: with both set, the key is INSTALLCANCELLED, not
// INSTALLWASERROR.
TEST(InstallStateTest, FinalMessageFollowsTheFlags) {
    struct Case {
        const char* label;
        BYTE cancelled, error;
        const char* key;
    } cases[] = {{"clean", 0, 0, "INSTALLOK"},
                 {"error ignored", 0, 1, "INSTALLWASERROR"},
                 {"cancelled", 1, 0, "INSTALLCANCELLED"},
                 {"cancelled after an error", 1, 1, "INSTALLCANCELLED"}};
    for (const Case& c : cases) {
        // A fresh state for each case keeps flags from an earlier case from leaking into the next.
        InstallState state;
        state.m_cancelled = c.cancelled;
        state.m_error = c.error;
        EXPECT_STREQ(state.FinalMessageKey(), c.key) << c.label;
    }
}

// The diagnostics of alias resolution go to a receiver in this process.
class AliasTest : public testing::Test {
protected:
    // Loading an empty script gives every test a script with no keys; tests that need keys load
    // their own text afterwards.
    AliasTest() : m_receiver(true) { SetupScript().LoadFromText(""); }

    OstrandApp m_app;
    DiagnosticReceiver m_receiver;
    InstallState m_state;
};

// One backslash is added only when missing, so an empty folder is stored as a lone "\" rather than
// left empty.
TEST_F(AliasTest, InstallFolderAlwaysEndsWithOneBackslash) {
    struct Case {
        const char* label;
        const char* folder;
        const char* stored;
    } cases[] = {{"plain", "C:\\Product", "C:\\Product\\"},
                 {"with backslash", "D:\\Product\\", "D:\\Product\\"},
                 {"empty", "", "\\"}};
    for (const Case& c : cases) {
        m_state.SetInstallFolder(c.folder);
        EXPECT_STREQ(m_state.m_installFolder, c.stored) << c.label;
    }
}

TEST_F(AliasTest, EveryAliasNamesItsFolder) {
    // One buffer serves three API calls, so each result is copied into a CString before the next
    // call overwrites it.
    char buffer[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, buffer);
    CString temp = WithBackslash(buffer);
    GetSystemDirectoryA(buffer, MAX_PATH);
    CString system = WithBackslash(buffer);
    GetWindowsDirectoryA(buffer, MAX_PATH);
    CString windows = WithBackslash(buffer);
    m_state.SetInstallFolder("C:\\Product");
    struct Case {
        const char* text;
        CString expected;
    } cases[] = {{"<cd>", CFile::ProgramFolder()},
                 {"<install>", "C:\\Product\\"},
                 {"<INSTALL>", "C:\\Product\\"},
                 {"<programfiles>", ShellFolder(CSIDL_PROGRAM_FILES)},
                 {"<programmenu>", ShellFolder(CSIDL_PROGRAMS)},
                 {"<StartMenu>", ShellFolder(CSIDL_STARTMENU)},
                 {"<desktop>", ShellFolder(CSIDL_DESKTOPDIRECTORY)},
                 {"<temp>", temp},
                 {"<system>", system},
                 {"<windows>", windows}};
    for (const Case& c : cases) {
        // A length above 3 rules out an empty result, a lone "\" from a failed lookup and a bare
        // drive root such as "C:\".
        EXPECT_GT(c.expected.GetLength(), 3) << c.text;
        // Compared without regard to case because the folder APIs and the alias code may case
        // paths differently; the "<INSTALL>" case shows that alias names also match in any case.
        EXPECT_EQ(_stricmp(Expanded(m_state, c.text), c.expected), 0)
            << c.text << " gave " << Expanded(m_state, c.text).GetString() << ", expected "
            << c.expected.GetString();
    }
    // No known alias may produce a diagnostic.
    EXPECT_TRUE(m_receiver.Deliveries().empty());
}

// Unmatched "<" stays literal; doubled backslashes collapse except a leading pair; in
// "<<install>>x" the first "<" and the last ">" fall away, so one ">" is left after the folder.
TEST_F(AliasTest, TextsAroundAliasesAndBackslashes) {
    m_state.SetInstallFolder("C:\\Product");
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
    } cases[] = {
        {"folder and file", "<install>\\uninst.dat", "C:\\Product\\uninst.dat"},
        {"doubled backslash inside", "<install>\\maps\\\\a.txt", "C:\\Product\\maps\\a.txt"},
        {"two aliases", "<install>a;<install>b", "C:\\Product\\a;C:\\Product\\b"},
        {"no closing bracket", "<install\\\\x", "<install\\x"},
        {"closing before opening", "a>b<c", "a>b<c"},
        {"extra brackets trimmed", "<<install>>x", "C:\\Product\\>x"},
        {"network path keeps its start", "\\\\server\\\\share", "\\\\server\\share"},
        {"runs of backslashes", "a\\\\\\\\b", "a\\b"},
        {"no aliases", "plain text", "plain text"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(Expanded(m_state, c.text), c.expected) << c.label;
}

TEST_F(AliasTest, NetworkPathEndingInTempKeepsItsStart) {
    CString expanded = Expanded(m_state, "\\\\server\\<temp>");
    EXPECT_EQ(expanded.Find("\\\\server\\"), 0) << expanded.GetString();
    // The search starts at index 1, so the leading pair at 0 does not count; any doubled backslash
    // where "server\" meets the temp folder would be found.
    EXPECT_EQ(expanded.Find("\\\\", 1), -1) << expanded.GetString();
}

// An unknown alias expands to nothing. "<NOWHERE>" adds no second line, and the line reports it in
// lower case, so names are matched without regard to case. After SetInstallFolder the same name is
// reported again.
TEST_F(AliasTest, UnknownAliasIsReportedOncePerCacheLifetime) {
    EXPECT_STREQ(Expanded(m_state, "a<nowhere>b"), "ab");
    EXPECT_STREQ(Expanded(m_state, "<NOWHERE>"), "");
    ASSERT_EQ(m_receiver.Lines().size(), 1u);
    EXPECT_EQ(m_receiver.Lines()[0], "Ostrand: Unknown alias <nowhere>\r\n");

    m_state.SetInstallFolder("C:\\Other");
    Expanded(m_state, "<nowhere>");
    EXPECT_EQ(m_receiver.Lines().size(), 2u);
}

TEST_F(AliasTest, ResolvedFoldersStayUntilTheInstallFolderChanges) {
    m_state.SetInstallFolder("C:\\First");
    EXPECT_STREQ(Expanded(m_state, "<install>"), "C:\\First\\");
    // Writing the field directly skips the cache reset that SetInstallFolder performs, so the old
    // resolution is still returned.
    m_state.m_installFolder = "C:\\Sneaked\\"; // not through SetInstallFolder
    EXPECT_STREQ(Expanded(m_state, "<install>"), "C:\\First\\");
    m_state.SetInstallFolder("C:\\Second");
    EXPECT_STREQ(Expanded(m_state, "<install>"), "C:\\Second\\");
}

TEST_F(AliasTest, MapFoldersComeFromTheScriptAndFollowTheInstallFolder) {
    // <mapsrc> is the folder part of path: "<cd>catalogue\\maps.dat" loses its file name and one
    // backslash, leaving the program folder plus "catalogue\".
    SetupScript().LoadFromText("[MAPS]\r\npath=<cd>catalogue\\\\maps.dat\r\n"
                               "dest=<install>maps\r\n");
    m_state.SetInstallFolder("C:\\First");
    EXPECT_STREQ(Expanded(m_state, "<mapdst>a.map"), "C:\\First\\maps\\a.map");
    EXPECT_STREQ(Expanded(m_state, "<mapsrc>"), CFile::ProgramFolder() + "catalogue\\");
    m_state.SetInstallFolder("D:\\Second");
    EXPECT_STREQ(Expanded(m_state, "<mapdst>a.map"), "D:\\Second\\maps\\a.map");
}

// A folder that names its own alias, directly or through the other map
// alias, ends with the inner reference read as empty.
TEST_F(AliasTest, SelfReferringMapFoldersEnd) {
    SetupScript().LoadFromText("[MAPS]\r\ndest=<mapdst>maps\r\npath=<mapsrc>x\\cat.dat\r\n");
    EXPECT_STREQ(Expanded(m_state, "<mapdst>"), "maps\\");
    EXPECT_STREQ(Expanded(m_state, "<mapsrc>"), "x\\");

    // Trace: <mapdst> is "<mapsrc>d"; <mapsrc> is the folder of "<mapdst>p\cat.dat", where the
    // inner <mapdst> is empty, giving "p\"; so <mapdst> becomes "p\d\".
    SetupScript().LoadFromText("[MAPS]\r\ndest=<mapsrc>d\r\npath=<mapdst>p\\cat.dat\r\n");
    // Resetting the install folder drops the folders cached under the first script, so the second
    // script is read.
    m_state.SetInstallFolder("C:\\Product");
    EXPECT_STREQ(Expanded(m_state, "<mapdst>"), "p\\d\\");
    EXPECT_TRUE(m_receiver.Deliveries().empty());
}

TEST_F(AliasTest, FolderHoldingBracketsIsNotExpandedAgain) {
    // Text inside the stored folder is taken as it is, so its "<install>" stays literal instead of
    // recursing.
    m_state.SetInstallFolder("C:\\<install>");
    EXPECT_STREQ(Expanded(m_state, "<install>x"), "C:\\<install>\\x");
}

TEST_F(AliasTest, DefaultInstallFolderComesFromTheScript) {
    SetupScript().LoadFromText("DEFINSTDIR=<programfiles>Product\r\n");
    m_state.SetDefaultInstallFolder();
    EXPECT_EQ(_stricmp(m_state.m_installFolder, ShellFolder(CSIDL_PROGRAM_FILES) + "Product\\"), 0)
        << m_state.m_installFolder.GetString();
    EXPECT_TRUE(m_receiver.Deliveries().empty());
}

TEST_F(AliasTest, MissingDefaultInstallFolderIsReported) {
    // The constructor's empty script has no DEFINSTDIR, so the folder falls back to "\" and
    // exactly one line is reported.
    m_state.SetDefaultInstallFolder();
    EXPECT_STREQ(m_state.m_installFolder, "\\");
    ASSERT_EQ(m_receiver.Lines().size(), 1u);
    EXPECT_EQ(m_receiver.Lines()[0], "Ostrand: DEFINSTDIR=?\r\n");
}

TEST_F(AliasTest, FreeFunctionUsesTheProcessState) {
    // Sets the process-wide state, not m_state, because the free ExpandAliases reads
    // TheInstallState().
    TheInstallState().SetInstallFolder("E:\\Shared");
    CString text = "<install>file";
    ExpandAliases(text);
    EXPECT_STREQ(text, "E:\\Shared\\file");
}

} // namespace
