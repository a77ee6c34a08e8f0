// The installer's side: undo entries undone at once when a run stops, the
// uninstaller written out of Ostrand.exe's resource package and registered,
// and the uninstall record written and merged, against the real folders and
// registry of the Wine prefix (test keys under HKEY_CURRENT_USER and one
// Uninstall subkey, all removed again).
#include "InstallState.h"
#include "RecordFile.h"
#include "ResourcePackage.h"
#include "SetupScript.h"
#include "TestMachine.h"
#include "UndoEntry.h"
#include "UninstallWriter.h"

#include "TestFiles.h"
#include "framework/CFile.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

namespace {

using testfiles::FileBytes;
using testfiles::Items;
using testfiles::Strings;
using testfiles::WriteFile;
using namespace testmachine;

const char kTestKey[] = "Software\\OstrandUndoTest";
// The record's texts from kProductScript.
const Strings kTexts = {"TITLE=Remove Product",
                        "CONFIRM=Remove Product and all its parts?",
                        "FILESCHANGED=Changed since installation: <file>. Delete them?",
                        "BUTTONS=Delete;Keep",
                        "OKMSG=Product was removed.",
                        "ERRMSG=Some parts of Product stayed.",
                        "CANTDELFILE=Cannot delete <file>",
                        "CANTDELDIR=Cannot remove <file>"};

// Each test gets a fresh scratch folder as the installation folder and the product script loaded,
// and starts from an empty undo list in the shared state returned by TheInstallState(), whatever
// an earlier test left in it.
class InstallRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = ScratchFolder();
        SetupScript().LoadFromText(kProductScript);
        TheInstallState().SetInstallFolder(m_folder);
        TheInstallState().m_undoList.RemoveAll();
    }
    // UndoAll runs first, while the recorded files and keys still exist. RemoveTree and
    // DeleteKeyTree then clear what no undo entry names, such as the record, the user's files and
    // the product's Uninstall subkey.
    void TearDown() override {
        TheInstallState().UndoAll();
        RemoveTree(m_folder);
        DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, ProductRegistration());
    }

    // A failed read is reported but does not stop the test, so the comparison that follows still
    // runs on whatever lines came back.
    Strings Record() {
        cStringArray lines;
        EXPECT_TRUE(ReadRecordFile(m_folder + kRecordFileName, lines));
        return Items(lines);
    }
    CString Path(const char* name) { return m_folder + name; }
    // Builds the line expected for a file in the installation folder. A null time matches entries
    // that were recorded without one.
    CString FileLine(const char* name, const FILETIME* time) {
        return FileUndoLine(Path(name), time);
    }

    CString m_folder;
};

TEST_F(InstallRecordTest, UndoAllRemovesWhatWasMadeAndKeepsWhatWasThere) {
    // A local state, so this test's entries never mix with the shared one that the fixture undoes.
    InstallState state;
    // There before: a folder with a file, and a key with a value.
    CreateDirectoryA(Path("Old"), nullptr);
    WriteFile(Path("Old\\mine.txt"), "mine");
    CreateKey(HKEY_CURRENT_USER, kTestKey, "Kept", "yes");

    // Made by the installation, recorded as it goes.
    for (const char* folder : {"New", "New\\Deep", "New\\Deep\\Deeper", "Shared"}) {
        CreateDirectoryA(Path(folder), nullptr);
        state.AddUndoEntry(kUndoFolder, Path(folder));
    }
    FILETIME time = StampTime("20220304050607");
    for (const char* file : {"New\\Deep\\Deeper\\a.txt", "New\\b.txt", "Old\\c.txt"}) {
        WriteFile(Path(file), file);
        state.AddUndoEntry(kUndoFile, Path(file), &time);
    }
    // The parent key is recorded before its subkey, so undoing newest first deletes Settings
    // before Product.
    for (const char* key : {"\\Product", "\\Product\\Settings"}) {
        CreateKey(HKEY_CURRENT_USER, CString(kTestKey) + key, "Value", "data");
        state.AddRegistryUndoEntry(HKEY_CURRENT_USER, CString(kTestKey) + key);
    }
    CreateKey(HKEY_CURRENT_USER, kTestKey, "Installed", "1"); // values are not recorded
    // Put there by the user since: keeps its folder.
    WriteFile(Path("Shared\\user.txt"), "user");

    // The last entry added, the Settings key, must come first in the list.
    EXPECT_EQ(Items(state.m_undoList).front(),
              std::string("3 1 \"") + kTestKey + "\\Product\\Settings\"")
        << "newest first";
    state.UndoAll();
    EXPECT_EQ(state.m_undoList.GetSize(), 0);
    // New and everything in it go: its files first, then the emptied folders deepest first. Old
    // keeps mine.txt and loses c.txt. Shared stays because user.txt keeps it from being empty.
    EXPECT_EQ(TreeOf(m_folder),
              (std::set<std::string>{"Old\\", "Old\\mine.txt", "Shared\\", "Shared\\user.txt"}));
    EXPECT_EQ(KeysOf(kTestKey), (std::set<std::string>{"Kept=yes", "Installed=1"}));
}

TEST_F(InstallRecordTest, PathsAreRecordedInFull) {
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, current);
    // Relative names must resolve inside the scratch folder. The test fails at once if they
    // cannot.
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder));
    InstallState state;
    CreateDirectoryA("Made", nullptr);
    state.AddUndoEntry(kUndoFolder, "Made");
    WriteFile(Path("Made\\a.txt"), "a");
    state.AddUndoEntry(kUndoFile, "Made\\..\\Made\\a.txt");
    // The old current directory comes back before the checks, so that TearDown can remove the
    // scratch folder, which Windows refuses while it is a process's current directory.
    SetCurrentDirectoryA(current);

    // Both entries hold full paths. The ".." in the file's name is resolved, and the file is
    // listed first because it is the newer entry.
    EXPECT_EQ(Items(state.m_undoList), (Strings{FileLine("Made\\a.txt", nullptr).GetString(),
                                                FolderUndoLine(Path("Made")).GetString()}));
    state.UndoAll();
    EXPECT_TRUE(TreeOf(m_folder).empty());
}

// The earlier record is merged only while its digest is the registered one:
// a record put into the folder by someone else starts a new one.
TEST_F(InstallRecordTest, SecondInstallationIntoTheFolderMergesTheRecord) {
    FILETIME first = StampTime("20210101100000");
    FILETIME second = StampTime("20220202200000");
    InstallState& state = TheInstallState();
    // The same file as "a.txt", named in upper case. In the first case the merged record keeps
    // only this newer line for it, while b.txt comes over from the earlier record.
    CString upperA = m_folder + "A.TXT";
    struct Case {
        const char* label;
        bool replaced; // the earlier record swapped for another after the first installation
        Strings expected;
    } cases[] = {
        {"registered record",
         false,
         {FileLine(kRecordFileName, nullptr).GetString(), FileLine("c.txt", &second).GetString(),
          FileUndoLine(upperA, &second).GetString(), FileLine("b.txt", &first).GetString()}},
        {"record put there since",
         true,
         {FileLine(kRecordFileName, nullptr).GetString(), FileLine("c.txt", &second).GetString(),
          FileUndoLine(upperA, &second).GetString()}},
    };
    for (const Case& c : cases) {
        // The registration comes before the record, as in a run.
        CreateKey(HKEY_LOCAL_MACHINE, ProductRegistration(), "DisplayName", "Test Product");
        state.m_undoList.RemoveAll();
        state.AddUndoEntry(kUndoFile, Path("a.txt"), &first);
        state.AddUndoEntry(kUndoFile, Path("b.txt"), &first);
        WriteUninstallRecord();
        EXPECT_EQ(UninstallValue("OstrandTestProduct", kDigestValueName),
                  RecordDigest(Path(kRecordFileName)))
            << c.label;
        // The record is swapped only after its digest was registered. The registered digest then
        // no longer matches, so the second write starts a fresh record without b.txt.
        if (c.replaced) {
            cStringArray planted;
            planted.Add(FileLine("b.txt", &first));
            ASSERT_TRUE(WriteRecordFile(Path(kRecordFileName), planted));
        }

        state.m_undoList.RemoveAll();
        state.AddUndoEntry(kUndoFile, upperA, &second); // the same file, named in other case
        state.AddUndoEntry(kUndoFile, Path("c.txt"), &second);
        WriteUninstallRecord();

        Strings expected = c.expected;
        // The record's texts from the script follow the entries.
        expected.insert(expected.end(), kTexts.begin(), kTexts.end());
        EXPECT_EQ(Record(), expected) << c.label;
        EXPECT_EQ(UninstallValue("OstrandTestProduct", kDigestValueName),
                  RecordDigest(Path(kRecordFileName)))
            << c.label;
        // Without this, the next case would find the previous case's record and merge it.
        DeleteFileA(Path(kRecordFileName));
        state.m_undoList.RemoveAll();
    }
}

// The package of Ostrand.exe, for the tests that write the uninstaller.
HMODULE OstrandModule() {
    // LOAD_LIBRARY_AS_DATAFILE maps the file for its resources without running any of its code.
    // The result is null when the file is missing, and callers must free it.
    return LoadLibraryExA(CFile::ProgramFolder() + "Ostrand.exe", nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
}

TEST_F(InstallRecordTest, RecordBeginsWithItselfThenTheUninstaller) {
    std::string built = FileBytes(CFile::ProgramFolder() + "uninst.exe");
    // The size check keeps the byte comparison further down from passing on two empty files.
    ASSERT_GT(built.size(), 1000u);
    HMODULE module = OstrandModule();
    EXPECT_TRUE(WriteUninstaller(module));
    WriteUninstallRecord();
    FreeLibrary(module);

    CString program = Path(kUninstallerFileName);
    Strings record = Record();
    ASSERT_GE(record.size(), 3u);
    // The record lists itself, then the registration key, then the uninstaller, newest first.
    EXPECT_EQ(record[0], FileLine(kRecordFileName, nullptr).GetString());
    EXPECT_EQ(record[1], KeyUndoLine(HKEY_LOCAL_MACHINE, ProductRegistration()).GetString());
    EXPECT_EQ(record[2], FileUndoLine(program, nullptr).GetString());
    EXPECT_EQ(FileBytes(program), built);

    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, ProductRegistration(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char value[MAX_PATH] = "";
    DWORD size = sizeof value;
    RegQueryValueExA(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                     &size);
    EXPECT_STREQ(value, program);
    // The stored size counts the terminating zero, so a path of 30 characters gives 31.
    EXPECT_EQ(size, static_cast<DWORD>(program.GetLength() + 1)) << "stored with its zero";
    size = sizeof value;
    RegQueryValueExA(key, "DisplayName", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    EXPECT_STREQ(value, "Test Product");
    RegCloseKey(key);

    // Undoing the shared list must take away the registration and leave the folder empty.
    TheInstallState().UndoAll();
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
    EXPECT_TRUE(TreeOf(m_folder).empty());
}

// This test program carries no package: an empty uninstaller must not be
// written, registered or recorded as if it were one.
TEST_F(InstallRecordTest, WithoutAPackageNothingIsWrittenOrRegistered) {
    // A null module stands for a program without a package. Nothing may be written, and no undo
    // entry may be added either.
    EXPECT_FALSE(WriteUninstaller(nullptr));
    EXPECT_FALSE(Exists(Path(kUninstallerFileName)));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
    EXPECT_EQ(TheInstallState().m_undoList.GetSize(), 0);
}

TEST_F(InstallRecordTest, RegistrationNeedsOneSubkeyName) {
    // An empty name and a name that contains a backslash are both refused as the registration
    // subkey.
    for (const char* name : {"", "Vendor\\Product"}) {
        SetupScript().LoadFromText(CString("UNINSTALLREGKEY=") + name + "\r\n");
        HMODULE module = OstrandModule();
        EXPECT_TRUE(WriteUninstaller(module));
        FreeLibrary(module);
        Strings undo = Items(TheInstallState().m_undoList);
        // The uninstaller is still written and recorded, but no key is recorded with it.
        EXPECT_EQ(undo, Strings{FileLine(kUninstallerFileName, nullptr).GetString()}) << name;
        HKEY uninstall;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &uninstall),
                  ERROR_SUCCESS);
        // Null buffers make this query test only whether an UninstallString value sits directly
        // under the Uninstall key.
        EXPECT_NE(
            RegQueryValueExA(uninstall, "UninstallString", nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS)
            << name;
        RegCloseKey(uninstall);
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, CString(kUninstallKey) + "\\Vendor"));
        // Removes this round's uninstaller before the next name is tried.
        TheInstallState().UndoAll();
    }
}

// A registration that existed before the installation is not recorded, so undoing the installation
// leaves it in place.
TEST_F(InstallRecordTest, ReinstallDoesNotRecordAnEarlierRegistration) {
    CreateKey(HKEY_LOCAL_MACHINE, ProductRegistration(), "DisplayName", "earlier");
    HMODULE module = OstrandModule();
    EXPECT_TRUE(WriteUninstaller(module));
    FreeLibrary(module);
    EXPECT_EQ(Items(TheInstallState().m_undoList),
              Strings{FileLine(kUninstallerFileName, nullptr).GetString()});
    TheInstallState().UndoAll();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ProductRegistration()));
}

TEST(OstrandPackageTest, OstrandCarriesTheUninstaller) {
    HMODULE module =
        LoadLibraryExA(CFile::ProgramFolder() + "Ostrand.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    ResourcePackage package;
    // No package at the next number: the package sits only at kPackageNumber and holds nothing but
    // the uninstaller.
    EXPECT_FALSE(package.OpenResource(module, kPackageType, kPackageNumber + 1));
    ASSERT_TRUE(package.OpenResource(module, kPackageType, kPackageNumber));
    EXPECT_EQ(Items(package.EntryNames()), Strings{kUninstallerFileName});
    FreeLibrary(module);
}

} // namespace
