// What the tests of the installation run share: a scratch folder with a
// product's source files and an installation folder, snapshots of files
// and keys to compare before and after, the whole run driven through the
// real background window and progress dialog, and an answerer for the
// overwrite question that presses its buttons as a user would.
#pragma once

#include "BoxAnswerer.h"
#include "SystemSnapshot.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class OverwriteQuestion;
class ProgressDialog;

// The test's registry keys: HKCU\Software\OstrandRunTest and the Uninstall
// registration, each path that exists with its values.
std::vector<std::string> SnapshotKeys();

// The small drive that scripts/small-drive.sh maps: a real file system of
// at most a few MiB, where writes run out of space.
inline constexpr char kSmallDrive[] = "S:\\";
bool SmallDriveReady();

// Presses a button of each overwrite question shown: the function gets the
// question and gives the button's index (0 overwrite ... 4 cancel).
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(std::function<int(OverwriteQuestion&)> answer);
    ~QuestionAnswerer();
    QuestionAnswerer(const QuestionAnswerer&) = delete;
    QuestionAnswerer& operator=(const QuestionAnswerer&) = delete;

    std::vector<std::string> texts; // every question's message, in order

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::function<int(OverwriteQuestion&)> m_answer;
    std::vector<HWND> m_answered;
    UINT_PTR m_timer;
};

// How a run ended.
struct RunOutcome {
    std::string finalText;      // the final message's text
    std::vector<SeenBox> boxes; // every message box but the final one
    BYTE cancelled, error;
    unsigned long long total, done;
    int percentage;
    bool finished; // the run returned before its dialog was freed
};

class RunTest : public testing::Test {
protected:
    RunTest();
    ~RunTest() override;

    // The source folder and the installation folder, with a backslash.
    std::string src() const { return m_root + "src\\"; }
    std::string dst() const { return m_root + "dst\\"; }
    const std::string& root() const { return m_root; }
    // Empty source and installation folders again.
    void resetFolders();

    // Runs step 4 with the commands, answering each message box with answer
    // (the final message with OK); duringRun, when given, is called by a
    // timer each tick while the progress dialog exists.
    RunOutcome run(const std::vector<std::string>& commands,
                   std::function<int(const SeenBox&)> answer = nullptr,
                   std::function<void(ProgressDialog&)> duringRun = nullptr);

private:
    std::string m_root; // the scratch folder, with a backslash
};
