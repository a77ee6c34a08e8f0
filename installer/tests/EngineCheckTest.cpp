// The database engine check under Wine with real COM: an automation server
// registered under the engine's ProgID in the test prefix (and removed
// again) stands in for the engine, and the setup stand-in program can
// register it as an engine setup would. Message boxes are answered as a user
// would.
#include "EngineCheck.h"

#include "OstrandApp.h"
#include "BackgroundWindow.h"
#include "StubBackground.h"
#include "BoxAnswerer.h"
#include "Diagnostics.h"
#include "EngineStandIn.h"
#include "InstallState.h"
#include "PrerequisiteTestSupport.h"
#include "SetupScript.h"
#include "WindowTestSupport.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kQuestion[] = "The database engine is missing. Install it now?";
const char kFailure[] = "The database engine could not be installed.";
const char kTitle[] = "Engine Setup";
const char kInstalling[] = "Installing the database engine...";

// The script's "DAO" section: the level (none: no "LEVEL" key) and the
// command keys as they stand.
std::string Script(const char* level, const std::string& commands) {
    std::string script = "INSTCAPTION=Product Setup\r\nINSTALLOK=Installed.\r\n[DAO]\r\n";
    if (level) script += "LEVEL=" + std::string(level) + "\r\n";
    return script + "TITLE=" + kTitle + "\r\nNODAOMSG=" + kQuestion +
           "\r\nINSTALLMSG=" + kInstalling + "\r\nFAILMSG=" + kFailure + "\r\n" + commands;
}

std::vector<std::string> Texts(const std::vector<SeenBox>& boxes) {
    std::vector<std::string> texts;
    for (const SeenBox& box : boxes) texts.push_back(box.text);
    return texts;
}

// The question is answered as the test says; every other box with OK.
int Answer(const SeenBox& box, int questionAnswer) {
    return box.text == kQuestion ? questionAnswer : IDOK;
}

class EngineCheckTest : public testing::Test {
protected:
    EngineCheckTest() {
        UnregisterEngine();
        SharedReceiver().Clear();
    }
    ~EngineCheckTest() override { EXPECT_EQ(UnregisterEngine(), S_OK); }

    void load(const std::string& script) { SetupScript().LoadFromText(script.c_str()); }
    // "run wait" for the stand-in, which registers the engine with an answer
    // if one is given.
    std::string installCommand(const char* answer) const {
        std::string options = "/nofolder /wait 0";
        if (answer) options += std::string(" /register ") + answer;
        return "run wait " + m_standIn.commandLine(options);
    }

    StandIn m_standIn;
};

TEST_F(EngineCheckTest, ProbeAnswersAsTheServerDoes) {
    struct Case {
        const char* label;
        const char* answer; // null: nothing registered
        bool present;
        const char* version;
    } cases[] = {
        {"not registered", nullptr, false, ""},
        {"version", "3.60", true, "3.60"},
        {"empty version", "", false, ""},
        {"the call reports an exception", "<call fails>", false, ""},
        {"no Version member", "<no version>", false, ""},
        {"creation fails", "<no object>", false, ""},
    };
    for (const Case& c : cases) {
        UnregisterEngine();
        if (c.answer) {
            ASSERT_EQ(RegisterEngine(c.answer), S_OK) << c.label;
        }
        TheInstallState().m_engineVersion = "stale";
        EXPECT_EQ(ProbeEngine(), c.present) << c.label;
        EXPECT_STREQ(TheInstallState().m_engineVersion, c.version) << c.label;
    }
}

// The probe starts and ends COM only for itself: a thread that had none has
// none afterwards, and a thread that had it keeps it.
TEST_F(EngineCheckTest, ProbeLeavesComAsItFoundIt) {
    ASSERT_EQ(RegisterEngine("3.60"), S_OK);
    EXPECT_TRUE(ProbeEngine());
    HRESULT fresh = CoInitialize(nullptr);
    EXPECT_EQ(fresh, S_OK); // S_FALSE would mean the probe left COM running
    EXPECT_TRUE(ProbeEngine());
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    CoUninitialize();
}

TEST_F(EngineCheckTest, LevelDecidesBetweenNextStepAndAbort) {
    enum Install { none, installs, fails, noFirstCommand };
    const SequenceMessage kNext = kNextStepMessage, kAbort = kAbortMessage;
    const std::vector<std::string> kQuiet, kAsked = {kQuestion}, kFailed = {kQuestion, kFailure};
    struct Case {
        const char* label;
        const char* level;
        bool presentBefore;
        int answer;
        Install install;
        SequenceMessage result;
        std::vector<std::string> boxes;
        const char* version; // afterwards; "untouched" when nothing was probed
    } cases[] = {
        {"no LEVEL key", nullptr, false, IDOK, installs, kNext, kQuiet, "untouched"},
        {"level 0", "0", false, IDOK, installs, kNext, kQuiet, "untouched"},
        {"level 1, engine there", "1", true, IDOK, none, kNext, kQuiet, "3.50"},
        {"level 2, engine there", "2", true, IDOK, none, kNext, kQuiet, "3.50"},
        {"level 1, Cancel", "1", false, IDCANCEL, installs, kNext, kAsked, ""},
        {"level 2, Cancel", "2", false, IDCANCEL, installs, kAbort, kAsked, ""},
        {"level 1, OK, installed", "1", false, IDOK, installs, kNext, kAsked, "3.60"},
        {"level 2, OK, installed", "2", false, IDOK, installs, kNext, kAsked, "3.60"},
        {"level 1, OK, still missing", "1", false, IDOK, fails, kNext, kFailed, ""},
        {"level 2, OK, still missing", "2", false, IDOK, fails, kAbort, kFailed, ""},
        {"level 3, OK, still missing", "3", false, IDOK, fails, kAbort, kFailed, ""},
        {"level 2, no cmd1", "2", false, IDOK, noFirstCommand, kAbort, kFailed, ""},
    };
    for (const Case& c : cases) {
        UnregisterEngine();
        if (c.presentBefore) {
            ASSERT_EQ(RegisterEngine("3.50"), S_OK) << c.label;
        }
        std::string commands = c.install == installs ? "cmd1=" + installCommand("3.60")
                               : c.install == fails  ? "cmd1=" + installCommand(nullptr)
                                                     : "cmd2=" + installCommand("3.60");
        load(Script(c.level, commands + "\r\n"));
        TheInstallState().m_engineVersion = "untouched";
        int answer = c.answer;
        BoxAnswerer answerer([answer](const SeenBox& box) { return Answer(box, answer); });
        EXPECT_EQ(CheckDatabaseEngine(SharedBackground()), c.result) << c.label;
        EXPECT_EQ(Texts(answerer.boxes), c.boxes) << c.label;
        EXPECT_STREQ(TheInstallState().m_engineVersion, c.version) << c.label;
    }
    EXPECT_TRUE(ReceivedDiagnostics().empty());
}

TEST_F(EngineCheckTest, QuestionAndFailureBoxesFollowTheScript) {
    load(Script("1", "cmd1=" + installCommand(nullptr) + "\r\n"));
    BoxAnswerer answerer(IDOK);
    CheckDatabaseEngine(SharedBackground());
    ASSERT_EQ(answerer.boxes.size(), 2u);
    const SeenBox& question = answerer.boxes[0];
    EXPECT_EQ(question.caption, kTitle);
    EXPECT_EQ(question.buttons, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(question.icon, LoadIconA(nullptr, IDI_WARNING));
    const SeenBox& failure = answerer.boxes[1];
    EXPECT_EQ(failure.caption, kTitle);
    EXPECT_EQ(failure.buttons, (std::vector<int>{IDOK}));
    EXPECT_EQ(failure.icon, LoadIconA(nullptr, IDI_ERROR));
}

// The message window stands while the commands run, busy or not; a command
// whose program is missing is reported and the next one still runs.
TEST_F(EngineCheckTest, SectionShowsItsMessageWhileItsCommandsRun) {
    std::string wait = "run wait " + m_standIn.commandLine("/nofolder /wait 200");
    load(Script("2", "cmd1=" + wait + "\r\ncmd2=run wait C:\\nowhere\\missing.exe\r\ncmd3=" + wait +
                         "\r\ncmd5=" + wait + "\r\n"));
    StateSampler sampler(kTitle, BesideProgram("prerequisite-section.bmp"));
    RunPrerequisiteSection(SharedBackground(), "DAO");
    std::vector<std::string> log = m_standIn.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 2); // cmd5 follows a gap
    EXPECT_EQ(ReceivedDiagnostics(),
              std::vector<std::string>{"Failed to execute: run wait C:\\nowhere\\missing.exe"});
    ASSERT_FALSE(sampler.captionShown.empty());
    EXPECT_TRUE(std::all_of(sampler.captionShown.begin(), sampler.captionShown.end(),
                            [](bool shown) { return shown; }));
    EXPECT_EQ(sampler.captionWindowTexts, std::vector<std::string>{kInstalling});
    EXPECT_EQ(FindWindowA(nullptr, kTitle), nullptr);
}

TEST_F(EngineCheckTest, SectionWithoutFirstCommandRunsNothing) {
    load(Script("2", "cmd2=" + installCommand("3.60") + "\r\n"));
    RunPrerequisiteSection(SharedBackground(), "DAO");
    PumpPendingMessages();
    EXPECT_TRUE(m_standIn.log().empty());
    EXPECT_TRUE(ReceivedDiagnostics().empty());
    EXPECT_FALSE(ProbeEngine());
}

// Step 2 of the sequence posts the check's answer: the installation goes on
// to its final message, or ends at once without it.
TEST_F(EngineCheckTest, StepTwoPostsTheAnswerToTheSequence) {
    struct Case {
        const char* level;
        std::vector<std::string> boxes;
    } cases[] = {
        {"1", {kQuestion, "Installed."}},
        {"2", {kQuestion}},
    };
    for (const Case& c : cases) {
        load(Script(c.level, ""));
        BoxAnswerer answerer([](const SeenBox& box) { return Answer(box, IDCANCEL); });
        StubBackground background;
        background.skipped.insert(3);
        ASSERT_TRUE(background.create(nullptr));
        background.runStep(2);
        PumpPendingMessages();
        EXPECT_EQ(Texts(answerer.boxes), c.boxes) << c.level;
        EXPECT_EQ(TakeQuitMessage(), 0) << c.level;
        EXPECT_FALSE(IsWindow(background.getHandle())) << c.level;
    }
}

} // namespace
