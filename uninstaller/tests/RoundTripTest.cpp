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
#include "util/cString.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testmachine;
using testfiles::FileBytes;
using testfiles::WriteFile;

const char kTestKey[] = "Software\\OstrandRoundTrip";
const FILETIME kInstalled = StampTime("20230601120000");
const FILETIME kEdited = StampTime("20230701093000");

// Deletes the uninstaller's helpers in the temporary folder once they have
// ended; returns how many there were.
int RemoveHelpers() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(TemporaryFolder() + "uninst-*.exe", &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        CString path = TemporaryFolder() + found.cFileName;
        for (int tries = 0; tries < 600 && !DeleteFileA(path); ++tries) Sleep(50);
        ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// The files the system deletes when it next starts.
std::string PendingDeletions() {
    char data[65536] = "";
    DWORD size = sizeof data - 1;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        size = 0;
    RegCloseKey(key);
    std::string text(data, size);
    std::replace(text.begin(), text.end(), '\0', '|');
    return text;
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveHelpers();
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
        RemoveHelpers();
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
        lines.Add("OKMSG=Product was removed.");
        ASSERT_TRUE(WriteRecordFile(m_install + kRecordFileName, lines));
    }

    // A copy of the built uninstaller in the installation folder.
    void PlaceUninstaller() {
        CreateDirectoryA(m_install, nullptr);
        ASSERT_TRUE(CopyFileA(CFile::ProgramFolder() + kUninstallerFileName,
                              m_install + kUninstallerFileName, FALSE));
    }

    // Registers the program as the installer does, with the given digest.
    void Register(const CString& digest) {
        CreateKey(HKEY_LOCAL_MACHINE, ProductRegistration(), "UninstallString",
                  m_install + kUninstallerFileName);
        CreateKey(HKEY_LOCAL_MACHINE, ProductRegistration(), kDigestValueName, digest);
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

// Characters of the ANSI code pages 1251 and 1252 that their OEM code pages
// (866, 437) turn into a quote or a character the command interpreter acts
// on, as far as this system's ANSI code page holds them.
std::string HostileCharacters() {
    const char* meta = "\"<>|&^%!(),;=";
    std::string found;
    for (auto [ansi, oem] : {std::pair{1251u, 866u}, std::pair{1252u, 437u}}) {
        for (int code = 0x80; code <= 0xFF; ++code) {
            char byte = static_cast<char>(code), converted = 0, here = 0;
            WCHAR wide = 0;
            BOOL lost = FALSE;
            if (!MultiByteToWideChar(ansi, 0, &byte, 1, &wide, 1) ||
                !WideCharToMultiByte(oem, 0, &wide, 1, &converted, 1, nullptr, nullptr) ||
                !converted || !std::strchr(meta, converted) ||
                !WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, &here, 1, nullptr,
                                     &lost) ||
                lost)
                continue;
            if (found.find(here) == std::string::npos) found += here;
        }
    }
    return found;
}

// Whatever the folder is called, the program, its folder and its helper go,
// and no part of the name is ever run as a command.
TEST_F(RoundTripTest, SelfRemovalCopesWithAnyFolderName) {
    std::string hostile = HostileCharacters();
    ASSERT_GE(hostile.size(), 8u);
    CString injected = m_base + "injected";
    CString tempInjected = TemporaryFolder() + "injected";
    for (const std::string& name : {std::string("Caf\xE9 100% done"), "Product " + hostile,
                                    // What quotes that the conversion turns into '"' would run.
                                    "a\x94 & md injected & \x93" + std::string("b"),
                                    std::string("x\x84, %PATH% ^& (y) ; = ! \x8B\x9B\xAB\xBB")}) {
        m_install = m_base + name.c_str() + "\\";
        TheInstallState().SetInstallFolder(m_install);
        Install();
        int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [](const Box& box) {
            return box.text.Find("?") >= 0 ? IDYES : IDOK;
        });
        EXPECT_EQ(exitCode, 0) << name;
        EXPECT_TRUE(WaitUntilGone(m_install)) << name;
        EXPECT_FALSE(Exists(injected)) << name;
        EXPECT_FALSE(Exists(tempInjected)) << name;
    }
    EXPECT_EQ(TreeOf(m_base), (std::set<std::string>{"Shared\\", "Shared\\user.txt"}));
    // Each helper has its own file deleted when the system next starts.
    EXPECT_EQ(RemoveHelpers(), 4);
    EXPECT_NE(PendingDeletions().find("uninst-"), std::string::npos);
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

// A user who may write to the installation folder swaps a subfolder for a
// link to a folder of his choice after the installation: what the record
// names behind it stays, and the one message about what stayed names it.
TEST_F(RoundTripTest, LinkPlantedInTheFolderIsNotFollowed) {
    Install();
    CString outside = m_base + "Outside";
    CreateDirectoryA(outside, nullptr);
    WriteFile(outside + "\\app.exe", "not the product's");
    SetLastWriteTime(outside + "\\app.exe", kInstalled);
    ASSERT_TRUE(MoveFileA(m_install + "bin", m_base + "Moved"));
    if (!PlantFolderLink(m_install + "bin", outside)) GTEST_SKIP() << "no links here";

    std::vector<Box> boxes;
    int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
        boxes.push_back(box);
        return boxes.size() == 1 ? IDYES : IDOK;
    });
    RemoveFolderLink(m_install + "bin");
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text.Find("Cannot delete " + m_install + "bin\\app.exe"), 0)
        << boxes[1].text.GetString();
    EXPECT_STREQ(boxes[2].text, "Some parts of Product stayed.");
    EXPECT_EQ(FileBytes(outside + "\\app.exe"), "not the product's");
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
}

// What could not be removed comes in one message, however much it is.
TEST_F(RoundTripTest, WhatStaysIsReportedInOneMessage) {
    Install();
    std::vector<HANDLE> held;
    for (int i = 0; i < 12; ++i) {
        CString path;
        path.Format("%sbin\\busy%02d.dat", m_install.GetString(), i);
        WriteFile(path, "busy");
        held.push_back(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        TheInstallState().AddUndoEntry(kUndoFile, path);
    }
    TheInstallState().AddUndoEntry(kUndoFolder, m_install + "bin");
    WriteUninstallRecord();
    std::vector<Box> boxes;
    int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
        boxes.push_back(box);
        return boxes.size() == 1 ? IDYES : IDOK;
    });
    for (HANDLE file : held) CloseHandle(file);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text.Find("Cannot delete " + m_install + "bin\\busy11.dat\n"), 0)
        << "newest first: " << boxes[1].text.GetString();
    EXPECT_GE(boxes[1].text.Find("busy02.dat\n... (2 more)"), 0) << boxes[1].text.GetString();
    EXPECT_LT(boxes[1].text.Find("busy01.dat"), 0);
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

// A user who may write to the installation folder must not decide what the
// uninstaller removes: a record that is not the registered one, or that names
// what is never removed, removes nothing, and says why.
TEST_F(RoundTripTest, BadRecordRemovesNothing) {
    CString kept = m_install + "kept.txt";
    CString victim = m_base + "victim.txt";
    CString victimKey = CString(kTestKey) + "\\Victim";
    const char* damaged = "is missing or damaged";
    const char* untrusted = "cannot be trusted";
    enum Digest { kNone, kRegistered, kOther };
    struct Case {
        const char* label;
        std::vector<CString> entries; // none: no record at all
        const char* rawRecord;        // written as it stands instead
        Digest digest;
        int exitCode;
        const char* message;
    } cases[] = {
        {"missing", {}, nullptr, kNone, 3, damaged},
        {"damaged", {}, "not a data file at all", kRegistered, 3, damaged},
        {"forged, no digest registered",
         {FileUndoLine(victim, nullptr), KeyUndoLine(HKEY_CURRENT_USER, victimKey)},
         nullptr,
         kNone,
         4,
         untrusted},
        {"forged, another digest registered",
         {FileUndoLine(victim, nullptr), KeyUndoLine(HKEY_CURRENT_USER, victimKey)},
         nullptr,
         kOther,
         4,
         untrusted},
        {"escaping path",
         {FileUndoLine(kept, nullptr), FileUndoLine(m_install + "..\\victim.txt", nullptr)},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"relative path",
         {FileUndoLine(kept, nullptr), FileUndoLine("victim.txt", nullptr)},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"unknown root",
         {FileUndoLine(kept, nullptr), "3 5 \"Software\\OstrandRoundTrip\""},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"drive root",
         {FileUndoLine(kept, nullptr), FolderUndoLine("C:\\")},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"device name",
         {FileUndoLine(kept, nullptr), FileUndoLine(m_install + "NUL.txt", nullptr)},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"another machine's share",
         {FileUndoLine(kept, nullptr), FileUndoLine("\\\\elsewhere\\c$\\victim.txt", nullptr)},
         nullptr,
         kRegistered,
         4,
         untrusted},
        {"path too long",
         {FileUndoLine(kept, nullptr),
          FileUndoLine(m_install + CString(std::string(MAX_PATH, 'x').c_str()), nullptr)},
         nullptr,
         kRegistered,
         4,
         untrusted},
    };
    for (const Case& c : cases) {
        PlaceUninstaller();
        WriteFile(kept, "kept");
        WriteFile(victim, "victim");
        CreateKey(HKEY_CURRENT_USER, victimKey, "Value", "victim");
        if (c.rawRecord) WriteFile(m_install + kRecordFileName, c.rawRecord);
        if (!c.entries.empty()) WriteRecord(c.entries);
        if (c.digest != kNone)
            Register(c.digest == kOther ? CString(std::string(64, 'a').c_str())
                                        : RecordDigest(m_install + kRecordFileName));
        std::set<std::string> before = TreeOf(m_base);

        std::vector<Box> boxes;
        // A user who would say Yes to everything.
        int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
            boxes.push_back(box);
            return box.caption == "Remove Product" ? IDYES : IDOK;
        });
        EXPECT_EQ(exitCode, c.exitCode) << c.label;
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_STREQ(boxes[0].caption, "Uninstall") << c.label;
        EXPECT_GE(boxes[0].text.Find(c.message), 0) << c.label << ": " << boxes[0].text.GetString();
        EXPECT_GE(boxes[0].text.Find(m_install + kRecordFileName), 0) << c.label;
        Sleep(500); // a self-removal, were one started, would be under way
        EXPECT_EQ(TreeOf(m_base), before) << c.label;
        EXPECT_EQ(KeysOf(victimKey), (std::set<std::string>{"Value=victim"})) << c.label;
        RemoveTree(m_install);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, ProductRegistration());
    }
}

// The program and its record are known by the files themselves: a record
// that names them by other paths to the same files (short names, "/",
// trailing dots) neither deletes them halfway nor keeps them.
TEST_F(RoundTripTest, OwnFilesAreKnownByAnyName) {
    m_install = m_base + "Product Folder With A Long Name\\";
    PlaceUninstaller();
    CString data = m_install + "data.txt";
    WriteFile(data, "data");
    char shortFolder[MAX_PATH] = "";
    ASSERT_GT(GetShortPathNameA(m_install, shortFolder, MAX_PATH), 0u);
    ASSERT_STRNE(shortFolder, m_install) << "the folder needs a short name of its own";
    cString slashed = m_install;
    slashed.Replace("\\", "/");
    WriteRecord({FileUndoLine(CString(shortFolder) + "UNINST.DAT", nullptr),
                 KeyUndoLine(HKEY_LOCAL_MACHINE, ProductRegistration()),
                 FileUndoLine(slashed + kUninstallerFileName + ".", nullptr),
                 FileUndoLine(CString(shortFolder) + "uninst.exe", nullptr),
                 FileUndoLine(data, nullptr),
                 FolderUndoLine(m_install.Left(m_install.GetLength() - 1))});
    Register(RecordDigest(m_install + kRecordFileName));

    std::vector<Box> boxes;
    int exitCode = RunAnswering(m_install + kUninstallerFileName, m_base, [&](const Box& box) {
        boxes.push_back(box);
        return box.text.Find("?") >= 0 ? IDYES : IDOK;
    });
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_STREQ(boxes[1].text, "Product was removed.");
    EXPECT_TRUE(WaitUntilGone(m_install));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
}

} // namespace
