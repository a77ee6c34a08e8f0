/*
 * Drives one whole installation run (step 4) inside the test process and records how it ended.
 * RunTest gives each test its own scratch folder and empties the shared install state and the
 * test's registry keys. run() queues the commands and makes a WatchedBackground whose step-4 page
 * is a WatchedProgress, then pumps messages until the window has gone or a quit message is taken.
 * The dialog writes its figures into the outcome from its destructor, and a message box answerer
 * fills in the boxes. Timer callbacks get no object, so g_questions, g_duringRun and g_background
 * link them to the live answerer and run, one at a time.
 */
#include "RunTestSupport.h"

#include "OstrandApp.h"
#include "PageTestSupport.h"

#include "BackgroundWindow.h"
#include "Diagnostics.h"
#include "InstallState.h"
#include "OverwriteQuestion.h"
#include "ProgressDialog.h"
#include "SetupScript.h"
#include "controls/IButton.h"
#include "core/ComponentWindow.h"
#include "framework/CWnd.h"
#include "util/wConfig.h"

#include <algorithm>

namespace {

// Loaded by every RunTest. run() tells the final message from other boxes by the caption "Run
// Setup" with OK as its only button, and UNINSTALLREGKEY names the same key as kRegistration.
const char kScript[] = "INSTCAPTION=Run Setup\r\n"
                       "PREPAREMSG=Preparing\r\n"
                       "INSTCANCEL=Stop\r\n"
                       "COPYINGMSG=Copying <file>\r\n"
                       "SHORTCUTMSG=Shortcuts\r\n"
                       "REMOVEMSG=Removing\r\n"
                       "ABORTQUERY=Stop the installation?\r\n"
                       "CLOSEMSG=Quit the setup?\r\n"
                       "ERROR=File error\r\n"
                       "CANTDIR=Cannot make <file>: <error>\r\n"
                       "CANTFILEOPEN=Cannot open <file>: <error>\r\n"
                       "CANTFILECREATE=Cannot create <file>: <error>\r\n"
                       "CANTFILEWRITE=Cannot write <file>: <error>\r\n"
                       "ASKREWRITEMSG=Replace <file> with <file>?\r\n"
                       "ASKREWRITEBTN=Overwrite;Overwrite all;Skip;Skip all;Cancel\r\n"
                       "INSTALLOK=Installed.\r\n"
                       "INSTALLWASERROR=Installed with errors.\r\n"
                       "INSTALLCANCELLED=Cancelled.\r\n"
                       "UNINSTALLREGKEY=OstrandRunTest\r\n"
                       "UNINSTALLDISPLAYNAME=Run Test Product\r\n";

const char kTestKey[] = "Software\\OstrandRunTest";
const char kRegistration[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OstrandRunTest";

QuestionAnswerer* g_questions = nullptr;
std::function<void(ProgressDialog&)> g_duringRun;
BackgroundWindow* g_background = nullptr;

// A handle counts as a question only when it is visible and its permanent CWnd is a
// ComponentWindow whose owner is an OverwriteQuestion; any other handle gives null.
OverwriteQuestion* QuestionOf(HWND window) {
    auto* object = dynamic_cast<ComponentWindow*>(CWnd::FromHandlePermanent(window));
    return object && IsWindowVisible(window) ? dynamic_cast<OverwriteQuestion*>(object->owner)
                                             : nullptr;
}

BOOL CALLBACK FindQuestion(HWND window, LPARAM found) {
    if (!QuestionOf(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A progress dialog that leaves its figures behind when it is freed.
class WatchedProgress : public ProgressDialog {
public:
    WatchedProgress(BackgroundWindow& background, RunOutcome& outcome)
        : ProgressDialog(background), m_outcome(outcome) {}
    // Copies the figures as they stand when the dialog is freed, so run() can report them after
    // the dialog is gone.
    ~WatchedProgress() override {
        m_outcome.total = TotalBytes();
        m_outcome.done = BytesDone();
        m_outcome.percentage = LastPercentage();
        m_outcome.finished = Finished();
    }

private:
    RunOutcome& m_outcome;
};

class WatchedBackground : public BackgroundWindow {
public:
    explicit WatchedBackground(RunOutcome& outcome) : m_outcome(outcome) {}

protected:
    IDialog* startStep(int step) override {
        if (step == 4) return new WatchedProgress(*this, m_outcome);
        return BackgroundWindow::startStep(step);
    }

private:
    RunOutcome& m_outcome;
};

// Calls the hook only while the current page is a progress dialog, so it runs neither before step
// 4 has made the dialog nor after the page has changed.
void CALLBACK DuringRunTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_duringRun || !g_background) return;
    if (auto* dialog = dynamic_cast<ProgressDialog*>(g_background->currentPage()))
        g_duringRun(*dialog);
}

} // namespace

// True only when S: exists, its size can be read and it holds under 4 MiB (4u << 20 = 4 194 304
// bytes), so an ordinary large drive at that letter does not count.
bool SmallDriveReady() {
    ULARGE_INTEGER total = {};
    return GetDriveTypeA(kSmallDrive) != DRIVE_NO_ROOT_DIR &&
           GetDiskFreeSpaceExA(kSmallDrive, nullptr, &total, nullptr) &&
           total.QuadPart < (4u << 20);
}

// HKCU comes first, then HKLM, so snapshots taken before and after a run list their keys in the
// same order.
std::vector<std::string> SnapshotKeys() {
    std::vector<std::string> keys;
    SnapshotKeysInto(HKEY_CURRENT_USER, kTestKey, keys);
    SnapshotKeysInto(HKEY_LOCAL_MACHINE, kRegistration, keys);
    return keys;
}

// A 30 ms thread timer without a window; the answerer makes itself the one that Tick reaches.
QuestionAnswerer::QuestionAnswerer(std::function<int(OverwriteQuestion&)> answer)
    : m_answer(std::move(answer)), m_timer(SetTimer(nullptr, 0, 30, Tick)) {
    g_questions = this;
}

QuestionAnswerer::~QuestionAnswerer() {
    KillTimer(nullptr, m_timer);
    g_questions = nullptr;
}

// The question's message is its last label; pressing a button may open a
// box whose loop ticks again, so a question is pressed only once.
void CALLBACK QuestionAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&window));
    if (!window || !g_questions) return;
    std::vector<HWND>& answered = g_questions->m_answered;
    if (std::find(answered.begin(), answered.end(), window) != answered.end()) return;
    answered.push_back(window);
    OverwriteQuestion* question = QuestionOf(window);
    // The text is taken before the press, while the question still exists; the answer's index goes
    // straight to answerButton, so it must be 0 to 4.
    g_questions->texts.push_back(question->messageText().GetString());
    int index = g_questions->m_answer(*question);
    ClickMiddle(question->answerButton(index)->getHandle());
}

RunTest::RunTest() {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    m_root = std::string(temp) + "ostrand-run-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++serial) + "\\";
    resetFolders();
    SetupScript().LoadFromText(kScript);
    InstallState& state = TheInstallState();
    // The flags, undo list and command list are shared across tests; they are emptied so that a
    // run sees only its own commands, and <install> is then pointed at dst().
    state.m_cancelled = state.m_error = state.m_overwriteAll = state.m_skipAll = 0;
    state.m_undoList.RemoveAll();
    state.m_commands.RemoveAll();
    state.SetInstallFolder(dst().c_str());
    DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kRegistration);
}

void RunTest::resetFolders() {
    RemoveTree(m_root);
    CreateDirectoryA(m_root.c_str(), nullptr);
    CreateDirectoryA(src().c_str(), nullptr);
    CreateDirectoryA(dst().c_str(), nullptr);
}

RunTest::~RunTest() {
    RemoveTree(m_root);
    DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kRegistration);
    // Takes any quit message that a run left queued, so it is not there when the next test pumps.
    TakeQuitMessage();
}

// The sequence ends with the final message (answered OK), after which the
// background window closes itself; a confirmed close ends it too.
RunOutcome RunTest::run(const std::vector<std::string>& commands,
                        std::function<int(const SeenBox&)> answer,
                        std::function<void(ProgressDialog&)> duringRun) {
    for (const std::string& line : commands) TheInstallState().m_commands.Add(line.c_str());
    RunOutcome outcome{};
    // A box captioned "Run Setup" with OK alone is the final message: its text goes into finalText
    // and it is answered OK without being kept. Every other box is kept and answered by answer, or
    // with Cancel when no answer is given.
    BoxAnswerer boxes([&](const SeenBox& box) {
        bool final = box.caption == "Run Setup" && box.buttons == std::vector<int>{IDOK};
        if (final) {
            outcome.finalText = box.text;
            return IDOK;
        }
        outcome.boxes.push_back(box);
        return answer ? answer(box) : IDCANCEL;
    });
    auto* background = new WatchedBackground(outcome);
    background->create(nullptr);
    ShowWindow(background->getHandle(), SW_SHOWNORMAL);
    g_background = background;
    g_duringRun = duringRun;
    UINT_PTR timer = SetTimer(nullptr, 0, 1, DuringRunTick);
    background->runStep(4);
    // Waits up to 50 ms for input, pumps, and stops when the window has destroyed itself or a quit
    // message was taken.
    while (IsWindow(background->getHandle())) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpPendingMessages();
        if (TakeQuitMessage() >= 0) break;
    }
    // The timer and globals are cleared before the delete so no tick reaches a freed window; the
    // flags are read after it, so they include whatever the teardown set.
    KillTimer(nullptr, timer);
    g_duringRun = nullptr;
    g_background = nullptr;
    delete background;
    outcome.cancelled = TheInstallState().m_cancelled;
    outcome.error = TheInstallState().m_error;
    return outcome;
}
