// The whole installation of the sample product, driven from outside the
// installer as a user drives it: every page, the questions, the copy, the
// uninstaller, with the files and keys of the system compared before and
// after.
#include "SampleInstallation.h"
#include "UserDriver.h"

#include <gtest/gtest.h>

namespace {

const std::string kRoot = "C:\\ostrand-e2e\\";
const std::string kMedium = kRoot + "medium\\";
const std::string kTarget = kRoot + "target\\";
const std::string kFolder = kTarget + "Harbor Atlas\\";

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class EndToEndTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CreateDirectoryA(kRoot.c_str(), nullptr);
        std::string failure = LayOutMedium(OSTRAND_SAMPLE_DIR, ProgramFolder(), kMedium);
        ASSERT_EQ(failure, "");
    }
    static void TearDownTestSuite() { RemoveTree(kRoot); }

    EndToEndTest() {
        RemoveLeftovers();
        CreateDirectoryA(kTarget.c_str(), nullptr);
    }
    ~EndToEndTest() override { RemoveLeftovers(); }

    static void RemoveLeftovers() {
        RemoveTree(kTarget);
        RemoveTree(ProgramMenuFolder() + "Harbor Atlas\\");
        DeleteFileA((DesktopFolder() + "Harbor Atlas read-me.lnk").c_str());
        DeleteKeyTree(HKEY_CURRENT_USER, sample::kProductKey);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, sample::kRegistration);
    }

    SystemState snapshot() const { return SnapshotSystem({kTarget}); }

    // The system ends up as it was: the uninstaller finishes its removal
    // after its process has ended, so the comparison waits for it.
    void expectAsBefore(const SystemState& before) const {
        WaitUntil([&] { return snapshot() == before; }, 10000);
        EXPECT_EQ(Joined(Differences(before, snapshot())), "");
    }

    ProcessRun startInstaller(const std::string& medium = kMedium) const {
        return ProcessRun("\"" + medium + "Ostrand.exe\"");
    }
};

TEST_F(EndToEndTest, InstallPutsEverythingInPlaceAndUninstallLeavesNothing) {
    SystemState before = snapshot();
    {
        ProcessRun installer = startInstaller();
        ASSERT_TRUE(installer.started());
        ASSERT_TRUE(AcceptLicence());
        ASSERT_TRUE(ReachComponents(kFolder));
        ASSERT_TRUE(Finish());
        ASSERT_TRUE(AnswerBox(sample::kCaption, sample::kInstalled, IDOK));
        ASSERT_TRUE(installer.waitForEnd());
    }
    for (const char* file :
         {"readme.txt", "atlas.ini", "ports.dat", "uninst.exe", "uninst.dat", "help\\guide.txt",
          "maps\\catalog.txt", "maps\\OSTBY.map", "maps\\OSTBY.idx", "maps\\OSTBY.snd",
          "maps\\OSTBY.tid", "maps\\SKARHOLM.map", "maps\\NORDVIK.map", "maps\\NORDVIK.snd",
          "maps\\NORDV26.tid", "maps\\HOLMEN.map", "maps\\HOLMEN.tid"})
        EXPECT_TRUE(PathExists(kFolder + file)) << file;
    EXPECT_FALSE(PathExists(kFolder + "maps\\SKARHOLM.snd")); // the chart has no soundings
    EXPECT_EQ(ReadWholeFile(kFolder + "maps\\OSTBY.map"),
              ReadWholeFile(kMedium + "maps\\OSTBY.map"));
    for (const std::string& shortcut :
         {ProgramMenuFolder() + "Harbor Atlas\\Read me.lnk",
          ProgramMenuFolder() + "Harbor Atlas\\Remove Harbor Atlas.lnk",
          ProgramMenuFolder() + "Harbor Atlas\\User's guide.lnk",
          DesktopFolder() + "Harbor Atlas read-me.lnk"})
        EXPECT_TRUE(PathExists(shortcut)) << shortcut;
    std::string product = std::string(sample::kProductKey) + "\\2.1";
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, product, "Folder"), kFolder);
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, product, "Charts"), kFolder + "maps\\");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, sample::kRegistration, "DisplayName"),
              "Harbor Atlas 2.1");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, sample::kRegistration, "UninstallString"),
              kFolder + "uninst.exe");

    ASSERT_TRUE(Uninstall());
    expectAsBefore(before);
}

// Each way of leaving before the copy: the installer ends without a final
// message and nothing of the product is on the system.
TEST_F(EndToEndTest, LeavingAtAnyPageLeavesNothing) {
    struct Case {
        const char* label;
        int nextPresses; // pages passed in the wizard; -1 declines the licence
    } cases[] = {{"licence declined", -1},
                 {"cancel on the welcome page", 0},
                 {"cancel on the folder page", 1},
                 {"cancel on the components page", 2},
                 {"cancel on the last page", 3}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        SystemState before = snapshot();
        ProcessRun installer = startInstaller();
        if (test.nextPresses < 0) {
            ASSERT_TRUE(PressButton(sample::kLicenceTitle, sample::kDecline));
        } else {
            ASSERT_TRUE(AcceptLicence());
            const char* headings[] = {sample::kWelcome, sample::kFolderPage,
                                      sample::kComponentsPage, sample::kLastPage};
            for (int page = 1; page <= test.nextPresses; ++page)
                ASSERT_TRUE(NextTo(headings[page]));
            ASSERT_TRUE(PressButton(sample::kCaption, sample::kCancel));
            ASSERT_TRUE(AnswerBox(sample::kCaption, sample::kClose, IDYES));
        }
        EXPECT_TRUE(installer.waitForEnd());
        expectAsBefore(before);
    }
}

// The stop button while a large file is copied: the question, then the
// run undone and the final message that says so.
TEST_F(EndToEndTest, StopDuringTheCopyUndoesEverything) {
    const std::string medium = kRoot + "large medium\\";
    ASSERT_EQ(LayOutMedium(OSTRAND_SAMPLE_DIR, ProgramFolder(), medium), "");
    HANDLE large = CreateFileA((medium + "program\\charts.pak").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(large, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 256LL << 20;
    SetFilePointerEx(large, size, nullptr, FILE_BEGIN);
    SetEndOfFile(large);
    CloseHandle(large);

    SystemState before = snapshot();
    {
        ProcessRun installer = startInstaller(medium);
        ASSERT_TRUE(AcceptLicence());
        ASSERT_TRUE(ReachComponents(kFolder));
        ASSERT_TRUE(Finish());
        ASSERT_TRUE(PressButton(sample::kCaption, sample::kStop));
        ASSERT_TRUE(AnswerBox(sample::kCaption, sample::kAbortQuery, IDYES));
        ASSERT_TRUE(AnswerBox(sample::kCaption, sample::kCancelled, IDOK));
        EXPECT_TRUE(installer.waitForEnd());
    }
    expectAsBefore(before);
    RemoveTree(medium);
}

// A file of the user's where the product puts one of its own: Skip keeps
// it through the installation, and the uninstaller leaves it too.
TEST_F(EndToEndTest, SkippedFileOfTheUserOutlivesTheUninstaller) {
    CreateDirectoryA(kFolder.c_str(), nullptr);
    WriteFileAt(kFolder + "readme.txt", "my own notes on the harbours", 2019);
    SystemState before = snapshot();
    {
        ProcessRun installer = startInstaller();
        ASSERT_TRUE(AcceptLicence());
        ASSERT_TRUE(ReachComponents(kFolder));
        ASSERT_TRUE(Finish());
        ASSERT_TRUE(PressButton(sample::kCaption, sample::kSkip));
        ASSERT_TRUE(AnswerBox(sample::kCaption, sample::kInstalled, IDOK));
        ASSERT_TRUE(installer.waitForEnd());
    }
    EXPECT_EQ(ReadWholeFile(kFolder + "readme.txt"), "my own notes on the harbours");
    EXPECT_TRUE(PathExists(kFolder + "atlas.ini"));
    ASSERT_TRUE(Uninstall());
    expectAsBefore(before);
}

} // namespace
