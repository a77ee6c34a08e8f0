// The whole way: files, folders and keys laid out as an installation makes
// them, the uninstaller and its record written by the installer's own code,
// then uninst.exe run as the system's list of programs starts it, with its
// message boxes answered from this process as a user would. Afterwards the
// machine must look as before, except for a changed file the user kept.
#include "InstallState.h"
#include "RecordFile.h"
#include "SetupScript.h"
#include "TestFiles.h"
#include "TestMachine.h"
#include "UndoEntry.h"
#include "UninstallWriter.h"

#include "framework/CFile.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testmachine;
using testfiles::WriteFile;

const char kTestKey[] = "Software\\OstrandRoundTrip";
const FILETIME kInstalled = StampTime("20230601120000");
const FILETIME kEdited = StampTime("20230701093000");

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = ScratchFolder();
        m_install = m_base + "Product\\";
        SetupScript().LoadFromText(kProductScript);
        TheInstallState().SetInstallFolder(m_install);
        TheInstallState().m_undoList.RemoveAll();
        // What the machine held before the installation.
        CreateDirectoryA(m_base + "Shared", nullptr);
        WriteFile(m_base + "Shared\\user.txt", "the user's");
        CreateKey(HKEY_CURRENT_USER, kTestKey, "Kept", "yes");
    }
    void TearDown() override {
        TheInstallState().m_undoList.RemoveAll();
        RemoveTree(m_base);
        DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, ProductRegistration());
    }

    // Creates and records as the installation run does; copied files carry
    // the source's time stamp.
    void Install() {
        InstallState& state = TheInstallState();
        for (const CString& folder :
             {m_install.Left(m_install.GetLength() - 1), m_install + "bin"}) {
            CreateDirectoryA(folder, nullptr);
            state.AddUndoEntry(kUndoFolder, folder);
        }
        for (const CString& file : {m_install + "bin\\app.exe", m_install + "readme.txt",
                                    m_base + "Shared\\plugin.dll"}) {
            WriteFile(file, file.GetString());
            SetLastWriteTime(file, kInstalled);
            state.AddUndoEntry(kUndoFile, file, &kInstalled);
        }
        WriteFile(m_base + "Shared\\app.lnk", "shortcut");
        state.AddUndoEntry(kUndoFile, m_base + "Shared\\app.lnk");

        HMODULE ostrand = LoadLibraryExA(CFile::ProgramFolder() + "Ostrand.exe", nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE);
        WriteUninstaller(ostrand);
        FreeLibrary(ostrand);
        for (const char* key : {"\\Product", "\\Product\\Settings"}) {
            CreateKey(HKEY_CURRENT_USER, CString(kTestKey) + key, "Value", "data");
            state.AddRegistryUndoEntry(HKEY_CURRENT_USER, CString(kTestKey) + key);
        }
        WriteUninstallRecord();
        state.m_undoList.RemoveAll();
    }

    void WriteRecord(const std::vector<CString>& entries) {
        cStringArray lines;
        for (const CString& entry : entries) lines.Add(entry);
        lines.Add("TITLE=Remove Product");
        lines.Add("CONFIRM=Remove Product?");
        ASSERT_TRUE(WriteRecordFile(m_install + kRecordFileName, lines));
    }

    CString m_base;    // the test's scratch folder
    CString m_install; // the installation folder inside it
};

TEST_F(RoundTripTest, UninstallerLeavesTheMachineAsBefore) {
    struct Case {
        const char* label;
        int changedAnswer;              // to FILESCHANGED
        std::set<std::string> leftOver; // besides what was there before
    } cases[] = {
        {"changed file kept", IDNO, {"Product\\", "Product\\readme.txt"}},
        {"changed file deleted too", IDYES, {}},
    };
    for (const Case& c : cases) {
        std::set<std::string> filesBefore = TreeOf(m_base);
        std::set<std::string> keysBefore = KeysOf(kTestKey);
        Install();
        ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration())) << c.label;
        WriteFile(m_install + "readme.txt", "edited by the user");
        SetLastWriteTime(m_install + "readme.txt", kEdited);

        std::vector<Box> boxes;
        int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
            boxes.push_back(box);
            if (box.text.Find("Delete them?") >= 0) return c.changedAnswer;
            return box.text.Find("Remove Product") == 0 ? IDYES : IDOK;
        });
        EXPECT_EQ(exitCode, 0) << c.label;
        ASSERT_EQ(boxes.size(), 3u) << c.label;
        for (const Box& box : boxes) EXPECT_STREQ(box.caption, "Remove Product") << c.label;
        EXPECT_STREQ(boxes[0].text, "Remove Product and all its parts?") << c.label;
        EXPECT_STREQ(boxes[1].text,
                     "Changed since installation: " + m_install + "readme.txt. Delete them?")
            << c.label;
        EXPECT_STREQ(boxes[1].yesText, "Delete") << "BUTTONS renames the buttons";
        EXPECT_STREQ(boxes[2].text, "Product was removed.") << c.label;

        // The program goes after it has ended, and the folder with it when empty.
        EXPECT_TRUE(WaitUntilGone(m_install + kUninstallerFileName)) << c.label;
        if (c.leftOver.empty()) {
            EXPECT_TRUE(WaitUntilGone(m_install)) << c.label;
        }
        std::set<std::string> expected = filesBefore;
        expected.insert(c.leftOver.begin(), c.leftOver.end());
        EXPECT_EQ(TreeOf(m_base), expected) << c.label;
        EXPECT_EQ(KeysOf(kTestKey), keysBefore) << c.label;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration())) << c.label;
        RemoveTree(m_install);
    }
}

// The batch file that removes the program must not read "%" as a variable,
// and must name folders in the command interpreter's code page.
TEST_F(RoundTripTest, SelfRemovalCopesWithAnyFolderName) {
    m_install = m_base + "Caf\xE9 100% done\\";
    TheInstallState().SetInstallFolder(m_install);
    Install();
    int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [](const Box& box) {
        return box.text.Find("?") >= 0 ? IDYES : IDOK;
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(WaitUntilGone(m_install));
}

// A file in use stays, and so do the program, its registration and a record
// of what is left: once the file is free, a second run removes the rest.
TEST_F(RoundTripTest, FileInUseStaysUntilTheUninstallerRunsAgain) {
    Install();
    CString busy = m_install + "bin\\app.exe";
    HANDLE held = CreateFileA(busy, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<Box> boxes;
    int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
        boxes.push_back(box);
        return boxes.size() == 1 ? IDYES : IDOK;
    });
    CloseHandle(held);

    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_STREQ(boxes[1].text, "Cannot delete " + busy);
    EXPECT_STREQ(boxes[2].text, "Some parts of Product stayed.");
    EXPECT_EQ(TreeOf(m_install), (std::set<std::string>{"bin\\", "bin\\app.exe", kRecordFileName,
                                                        kUninstallerFileName}));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, CString(kTestKey) + "\\Product"));
    cStringArray left;
    ASSERT_TRUE(ReadRecordFile(m_install + kRecordFileName, left));
    EXPECT_GE(left.AsString("|").Find(busy), 0);
    EXPECT_LT(left.AsString("|").Find("readme.txt"), 0) << "removed entries are dropped";

    boxes.clear();
    exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
        boxes.push_back(box);
        return IDYES;
    });
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_STREQ(boxes[1].text, "Product was removed.");
    EXPECT_TRUE(WaitUntilGone(m_install));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
}

TEST_F(RoundTripTest, DecliningRemovesNothing) {
    Install();
    std::set<std::string> installed = TreeOf(m_base);
    int exitCode =
        RunAnswering(m_install + kUninstallerFileName, m_base, [](const Box&) { return IDNO; });
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(TreeOf(m_base), installed);
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
}

TEST_F(RoundTripTest, BadRecordRemovesNothing) {
    CString kept = m_install + "kept.txt";
    CString victim = m_base + "victim.txt";
    struct Case {
        const char* label;
        std::vector<CString> entries; // none: no record at all
        const char* rawRecord;        // written as it stands instead
    } cases[] = {
        {"missing", {}, nullptr},
        {"damaged", {}, "not a data file at all"},
        {"escaping path",
         {FileUndoLine(kept, nullptr), FileUndoLine(m_install + "..\\victim.txt", nullptr)},
         nullptr},
        {"relative path",
         {FileUndoLine(kept, nullptr), FileUndoLine("victim.txt", nullptr)},
         nullptr},
        {"unknown root",
         {FileUndoLine(kept, nullptr), "3 5 \"Software\\OstrandRoundTrip\""},
         nullptr},
    };
    for (const Case& c : cases) {
        CreateDirectoryA(m_install, nullptr);
        ASSERT_TRUE(CopyFileA(CFile::ProgramFolder() + kUninstallerFileName,
                              m_install + kUninstallerFileName, FALSE));
        WriteFile(kept, "kept");
        WriteFile(victim, "victim");
        if (c.rawRecord) WriteFile(m_install + kRecordFileName, c.rawRecord);
        if (!c.entries.empty()) WriteRecord(c.entries);
        std::set<std::string> before = TreeOf(m_base);

        std::vector<Box> boxes;
        // A user who would say Yes to everything.
        int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
            boxes.push_back(box);
            return box.caption == "Remove Product" ? IDYES : IDOK;
        });
        EXPECT_EQ(exitCode, 3) << c.label;
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_STREQ(boxes[0].caption, "Uninstall") << c.label;
        EXPECT_GE(boxes[0].text.Find("is missing or damaged"), 0) << c.label;
        EXPECT_GE(boxes[0].text.Find(m_install + kRecordFileName), 0) << c.label;
        Sleep(500); // a self-removal, were one started, would be under way
        EXPECT_EQ(TreeOf(m_base), before) << c.label;
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kTestKey)) << c.label;
        RemoveTree(m_install);
    }
}

} // namespace
