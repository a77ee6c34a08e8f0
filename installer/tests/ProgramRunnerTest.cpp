// The run commands under Wine with real processes: the setup stand-in
// program shows whether a form returned before the program ended, after it
// ended, or after its temporary folder had come and gone.
#include "ProgramRunner.h"

#include "Diagnostics.h"
#include "InstallState.h"
#include "PrerequisiteTestSupport.h"
#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kMissingProgram[] = "C:\\nowhere\\missing.exe";

bool AnyOf(const std::vector<bool>& samples) {
    return std::find(samples.begin(), samples.end(), true) != samples.end();
}

// A folder of the watched pattern that the test makes before a run.
class OldFolder {
public:
    explicit OldFolder(const std::string& name) : m_path(TempFolder() + name) {
        m_made = CreateDirectoryA(m_path.c_str(), nullptr) != 0;
    }
    ~OldFolder() {
        if (m_made) RemoveDirectoryA(m_path.c_str());
    }
    OldFolder(const OldFolder&) = delete;
    OldFolder& operator=(const OldFolder&) = delete;

    bool made() const { return m_made; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    bool m_made;
};

std::string g_rescuedFolder; // removed by the rescue timer

void CALLBACK RemoveRescuedFolder(HWND, UINT, UINT_PTR, DWORD) {
    RemoveDirectoryA(g_rescuedFolder.c_str());
}

class ProgramRunnerTest : public testing::Test {
protected:
    ProgramRunnerTest() : m_background(SharedBackground()) { SharedReceiver().Clear(); }

    bool run(const std::string& line, DWORD folderLimitMs = kTempFolderLimitMs) {
        return ExecuteRunCommand(m_background, line.c_str(), folderLimitMs);
    }

    BackgroundWindow& m_background;
    StandIn m_standIn;
};

TEST_F(ProgramRunnerTest, LinesThatStartNothingAreReportedAsRead) {
    TheInstallState().SetInstallFolder("C:\\Product");
    const char* lines[] = {
        "copy a b",
        "run",
        "runner.exe",
        "run ",
        "run wait ",
        "run is \"\"",
        "run C:\\nowhere\\missing.exe",
        "run wait \"<install>missing.exe /quiet\"",
        "RUN IS C:\\nowhere\\missing.exe",
    };
    for (const char* line : lines) {
        SharedReceiver().Clear();
        EXPECT_FALSE(run(line)) << line;
        EXPECT_EQ(ReceivedDiagnostics(),
                  std::vector<std::string>{"Failed to execute: " + std::string(line)})
            << line;
        EXPECT_FALSE(m_background.isBusy()) << line;
    }
}

TEST_F(ProgramRunnerTest, PlainFormDoesNotWait) {
    StateSampler sampler;
    EXPECT_TRUE(run("Run " + m_standIn.commandLine("/nofolder /wait 0", true)));
    EXPECT_FALSE(m_standIn.logged("ended"));
    EXPECT_FALSE(AnyOf(sampler.busy));
    EXPECT_TRUE(ReceivedDiagnostics().empty());
    m_standIn.release();
    EXPECT_TRUE(m_standIn.waitFor("ended"));
}

TEST_F(ProgramRunnerTest, WaitFormReturnsWhenTheProgramHasEnded) {
    StateSampler sampler;
    EXPECT_TRUE(run("run WAIT " + m_standIn.commandLine("/nofolder /wait 300")));
    EXPECT_TRUE(m_standIn.logged("ended"));
    EXPECT_TRUE(AnyOf(sampler.busy));
    EXPECT_FALSE(m_background.isBusy());
}

// The stand-in is held after it has removed its folder: the run returns
// then, before the program ends.
TEST_F(ProgramRunnerTest, TempFolderFormReturnsWhenTheFolderHasGone) {
    StateSampler sampler;
    EXPECT_TRUE(run("RUN is " + m_standIn.commandLine("/wait 300", true)));
    std::string folder = m_standIn.createdFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(m_standIn.logged("removing " + folder));
    EXPECT_FALSE(m_standIn.logged("ended"));
    EXPECT_FALSE(FolderExists(TempFolder() + folder));
    EXPECT_TRUE(AnyOf(sampler.busy));
    EXPECT_FALSE(m_background.isBusy());
    m_standIn.release();
    EXPECT_TRUE(m_standIn.waitFor("ended"));
}

// A watcher that took an old folder would wait for it to go; a timer
// removes it after five seconds so that such a fault fails instead of
// hanging. The stand-in takes the first free number, so the two rounds swap
// the names of the old and the new folder: where the system lists folders
// in an order of their names, the old one comes last in one of the rounds.
TEST_F(ProgramRunnerTest, FolderFromBeforeTheStartIsNotTheOneWatched) {
    struct Case {
        const char* old;
        const char* created;
    } cases[] = {{"_istmp2.dir", "_istmp1.dir"}, {"_istmp1.dir", "_istmp2.dir"}};
    for (const Case& c : cases) {
        StandIn standIn;
        OldFolder folder(c.old);
        ASSERT_TRUE(folder.made()) << c.old;
        g_rescuedFolder = folder.path();
        UINT_PTR rescue = SetTimer(nullptr, 0, 5000, RemoveRescuedFolder);
        EXPECT_TRUE(run("run is " + standIn.commandLine("/wait 300"))) << c.old;
        KillTimer(nullptr, rescue);
        EXPECT_TRUE(FolderExists(folder.path())) << c.old;
        EXPECT_EQ(standIn.createdFolder(), c.created);
        EXPECT_TRUE(standIn.logged("removing " + std::string(c.created))) << c.old;
    }
}

TEST_F(ProgramRunnerTest, WithoutAFolderTheRunEndsAfterTheLimit) {
    const DWORD limitMs = 600;
    DWORD start = GetTickCount();
    EXPECT_TRUE(run("run is " + m_standIn.commandLine("/nofolder /wait 0"), limitMs));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, limitMs - 20); // the tick count moves in steps of about 16 ms
    EXPECT_LT(elapsed, 20000u);
    EXPECT_TRUE(m_standIn.logged("ended"));
}

// The line is expanded before its first token is taken, so an alias inside
// the quotes counts.
TEST_F(ProgramRunnerTest, AliasesAreExpandedInTheCommandLine) {
    TheInstallState().SetInstallFolder(CFile::ProgramFolder());
    std::string line = m_standIn.commandLine("/nofolder /wait 0");
    std::string program = std::string(CFile::ProgramFolder()) + "SetupStandIn.exe";
    line.replace(line.find(program), program.size(), "<install>SetupStandIn.exe");
    EXPECT_TRUE(run("run wait " + line));
    EXPECT_TRUE(m_standIn.logged("ended"));
}

// Programs that fail to start end their watcher at once, through the event
// that the run then releases; runs follow each other while those watchers
// may still be finishing. The limit only bounds a fault here: a program
// takes a few hundred milliseconds to start under Wine.
TEST_F(ProgramRunnerTest, RepeatedTempFolderRunsEndCleanly) {
    const DWORD limitMs = 5000;
    for (int round = 0; round < 40; ++round)
        ASSERT_FALSE(run(std::string("run is ") + kMissingProgram, limitMs)) << round;
    for (int round = 0; round < 4; ++round) {
        ASSERT_FALSE(run(std::string("run is ") + kMissingProgram, limitMs)) << round;
        ASSERT_TRUE(run("run is " + m_standIn.commandLine("/wait 100"), limitMs)) << round;
    }
    std::vector<std::string> log = m_standIn.log();
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& line) { return line.rfind("removing ", 0) == 0; }),
        4);
    EXPECT_FALSE(m_background.isBusy());
}

} // namespace
