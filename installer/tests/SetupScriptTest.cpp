// How the installer reads its script: the two lookup forms, command lists,
// the [FILESUBST] exception, placeholders and system error texts; and a
// script packed by the scriptpack tool, loaded the installer's way.
#include "SetupScript.h"

#include "scriptpack/ScriptPack.h"
#include "framework/CFile.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Default-section keys come first. [DAO] has cmd1 to cmd3, with "CMD2" in capitals, and a cmd5
// after the missing cmd4. [EMPTYFIRST] starts with an empty cmd1, and [FILESUBST] has one mapping
// and one empty value.
const char kScript[] = "INSTCAPTION=Product Setup\r\n"
                       "LICFILE=<cd>licence.txt\r\n"
                       "ASKREWRITEMSG=Replace <file> by <file>?\r\n"
                       "TWOLINES=first\xB6second\r\n"
                       "[Maps]\r\n"
                       "PATH=<cd>maps\\catalogue.dat\r\n"
                       "[DAO]\r\n"
                       "cmd1=run a.exe\r\n"
                       "CMD2=run b.exe\r\n"
                       "cmd3=run c.exe\r\n"
                       "cmd5=run never.exe\r\n"
                       "[EMPTYFIRST]\r\n"
                       "cmd1=\r\n"
                       "cmd2=run b.exe\r\n"
                       "[FILESUBST]\r\n"
                       "old.map=new.map\r\n"
                       "gone.map=\r\n";

class SetupScriptTest : public testing::Test {
protected:
    // Loaded again for each test, so no test sees another's changes.
    SetupScriptTest() { SetupScript().LoadFromText(kScript); }
};

TEST_F(SetupScriptTest, KeysAndSectionsMatchInAnyCase) {
    EXPECT_STREQ(ScriptValue("instcaption"), "Product Setup");
    EXPECT_STREQ(ScriptValue("MAPS", "path"), "<cd>maps\\catalogue.dat");
    EXPECT_STREQ(ScriptValue("maps", "Path"), "<cd>maps\\catalogue.dat");
}

TEST_F(SetupScriptTest, DefaultAndNamedSectionsAreSeparate) {
    // PATH exists only in [Maps]: a lookup without a section reads the default section alone.
    EXPECT_STREQ(ScriptValue("PATH"), "");
    EXPECT_STREQ(ScriptValue("MAPS", "INSTCAPTION"), "");
    EXPECT_STREQ(ScriptValue("NOSECTION", "PATH"), "");
    EXPECT_STREQ(ScriptValue("MISSING"), "");
}

TEST_F(SetupScriptTest, PilcrowBecomesALineBreak) {
    EXPECT_STREQ(ScriptValue("TWOLINES"), "first\r\nsecond");
}

TEST_F(SetupScriptTest, CommandListsEndAtTheFirstGap) {
    struct Case {
        const char* label;
        const char* section;
        const char* joined;
    } cases[] = {{"three then a gap", "DAO", "run a.exe|run b.exe|run c.exe"},
                 {"empty first", "EMPTYFIRST", ""},
                 {"no such section", "NONE", ""}};
    // DAO stops at cmd3 because cmd4 is missing, so cmd5 never counts. An empty cmd1 ends the list
    // at once, and a missing section gives the same empty list.
    for (const Case& c : cases)
        EXPECT_STREQ(ScriptCommands(c.section).AsString("|"), c.joined) << c.label;
}

TEST_F(SetupScriptTest, FileSubstitutionsNameThemselvesWhenMissing) {
    EXPECT_STREQ(ScriptValue("FILESUBST", "old.map"), "new.map");
    // Only [FILESUBST] answers a missing key with the key itself; the other lookups above give an
    // empty string.
    EXPECT_STREQ(ScriptValue("filesubst", "other.map"), "other.map");
    EXPECT_STREQ(ScriptValue("FILESUBST", "gone.map"), ""); // present but empty
}

TEST_F(SetupScriptTest, EachPlaceholderTakesTheNextValue) {
    cString text = ScriptValue("ASKREWRITEMSG");
    text.ReplaceSubstring("<file>", "C:\\old.txt");
    EXPECT_STREQ(text, "Replace C:\\old.txt by <file>?");
    text.ReplaceSubstring("<file>", "new.txt");
    EXPECT_STREQ(text, "Replace C:\\old.txt by new.txt?");
}

TEST(SystemErrorTextTest, KnownErrorsHaveATextWithoutLineEnd) {
    CString text = SystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_NE(text[text.GetLength() - 1], '\n');
    EXPECT_NE(text[text.GetLength() - 1], '\r');
    // A code without a system text gives an empty string.
    EXPECT_TRUE(SystemErrorText(0x2FFFFFFF).IsEmpty());
}

// The tool and the installer agree on the file's name and content key.
TEST(PackedScriptTest, ScriptPackedByTheToolLoadsFromTheProgramFolder) {
    CString folder = CString(::testing::TempDir().c_str()) + "velmar_packed_script\\";
    CreateDirectoryA(folder, nullptr);
    CString text = folder + "setup.txt";
    CString packed = folder + kScriptFileName;
    {
        CFile file;
        ASSERT_TRUE(file.Open(text, CFile::modeCreate | CFile::modeWrite));
        const char script[] = "INSTCAPTION=Packed Setup\r\n[DAO]\r\ncmd1=run a.exe\r\n";
        // sizeof counts the terminating null, which is left out of the file.
        ASSERT_TRUE(file.Write(script, sizeof script - 1));
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunScriptPack({"pack", text.GetString(), packed.GetString()}, out, err), kExitOk)
        << err.str();

    // This test has no fixture loading kScript, so the values checked below come from the packed
    // file.
    ASSERT_TRUE(LoadSetupScript(folder));
    EXPECT_STREQ(ScriptValue("INSTCAPTION"), "Packed Setup");
    EXPECT_STREQ(ScriptCommands("DAO").AsString("|"), "run a.exe");
    // The files go first because RemoveDirectoryA removes only an empty folder; a failed assertion
    // above leaves them in place.
    DeleteFileA(text);
    DeleteFileA(packed);
    RemoveDirectoryA(folder);
}

} // namespace
