#include "ProgressDialog.h"

#include "OstrandApp.h"
#include "BackgroundWindow.h"
#include "CopyList.h"
#include "Diagnostics.h"
#include "FileCopier.h"
#include "InstallCommands.h"
#include "InstallState.h"
#include "SetupScript.h"
#include "UninstallWriter.h"
#include "controls/sProgressBar.h"
#include "util/cString.h"

#include <objbase.h>

IMPLEMENT_DYNAMIC(ProgressDialog, MessageWindow)

namespace {

const int kPercentRange = 100;
const DWORD kFileTextInterval = 40; // milliseconds between two files' texts
const DWORD kPumpInterval = 30;     // milliseconds between two pumps of the run

// The rounded percentage of done in total, at most 100; 100 for nothing to do.
int Percentage(unsigned long long done, unsigned long long total) {
    if (total == 0) return kPercentRange;
    unsigned long long percent = (done * kPercentRange + total / 2) / total;
    return percent > kPercentRange ? kPercentRange : static_cast<int>(percent);
}

// The file the uninstaller is written to.
CString UninstallerPath() {
    CString path = "<install>\\uninst.exe";
    ExpandAliases(path);
    return path;
}

// A drive's folder ("C:\\...") or a share's ("\\\\server\\share\\...").
bool IsFullFolderPath(const CString& folder) {
    bool drive = folder.GetLength() >= 3 && folder[1] == ':' && folder[2] == '\\';
    bool share = folder.GetLength() > 2 && folder[0] == '\\' && folder[1] == '\\';
    return drive || share;
}

} // namespace

// 1. A status dialog with a bar of 100 and the stop button.
// 2. Widened by half its width on each side: twice as wide, same centre.
// 3. Its own next-step message starts the run.
ProgressDialog::ProgressDialog(BackgroundWindow& background)
    : MessageWindow(background.getHandle(), ScriptValue("INSTCAPTION"), ScriptValue("PREPAREMSG"),
                    kPercentRange, ScriptValue("INSTCANCEL")),
      m_background(background), m_copyingText(ScriptValue("COPYINGMSG")) {
    RECT frame = getWindowRect();
    int half = (frame.right - frame.left) / 2;
    MoveWindow(getHandle(), frame.left - half, frame.top, frame.right - frame.left + 2 * half,
               frame.bottom - frame.top, TRUE);
    updateWindow();
    postMessage(kNextStepMessage, 0, 0);
}

// The run's start waits while the stop question is open: started inside
// the question's message loop, the whole run would pass before the answer.
LRESULT ProgressDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kNextStepMessage) return MessageWindow::WindowProc(message, wParam, lParam);
    if (m_asking) {
        m_startWaiting = true;
    } else if (!m_started) {
        m_started = true;
        Run();
    }
    return 0;
}

HWND ProgressDialog::BackgroundHandle() const { return m_background.getHandle(); }

// A press that waited in the queue while the run ended finds nothing left
// to stop: asking would end a complete installation as cancelled.
void ProgressDialog::stopPressed() {
    if (m_finished || m_asking) return;
    m_asking = true;
    int answer = MessageBoxA(getHandle(), ScriptValue("ABORTQUERY"), ScriptValue("INSTCAPTION"),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    m_asking = false;
    if (answer == IDYES) Abort();
    if (m_startWaiting) {
        m_startWaiting = false;
        postMessage(kNextStepMessage, 0, 0);
    }
}

void ProgressDialog::Abort() {
    requestStop();
    TheInstallState().m_cancelled = 1;
}

// The background window ends its sequence (step -1) only when it closes.
// Looking at the queue costs the emulated system a round trip to its
// server, so the run does it at most every few milliseconds: still at once
// for the eye and the stop button.
void ProgressDialog::Pump() {
    if (GetTickCount() - m_pumpedAt < kPumpInterval) return;
    PumpPendingMessages();
    m_pumpedAt = GetTickCount();
    if (m_background.currentStep() < 0 && !Stopping()) Abort();
}

int ProgressDialog::AskFileError(const char* key, const char* path) {
    DWORD error = GetLastError();
    cString text = ScriptValue(key);
    text.ReplaceSubstring("<file>", path);
    text.ReplaceSubstring("<error>", error ? SystemErrorText(error) : CString());
    int answer =
        MessageBoxA(getHandle(), text, ScriptValue("ERROR"), MB_ABORTRETRYIGNORE | MB_ICONWARNING);
    if (answer == IDABORT) Abort();
    if (answer == IDIGNORE) TheInstallState().m_error = 1;
    return answer;
}

void ProgressDialog::AddProgress(unsigned long long bytes) {
    if (!m_pendingFile.IsEmpty() && GetTickCount() - m_shownAt >= kFileTextInterval)
        ShowFile(nullptr);
    m_bytesDone += bytes;
    int percent = Percentage(m_bytesDone, m_totalBytes);
    Pump();
    if (percent == m_lastPercentage) return;
    m_lastPercentage = percent;
    if (progressBar()) progressBar()->setPosition(percent);
}

bool ProgressDialog::EnsureFolder(const char* folder, const char* askedPath) {
    while (!CreateFolderPath(folder))
        if (AskFileError("CANTDIR", askedPath) != IDRETRY) return false;
    return true;
}

void ProgressDialog::ShowMessage(const char* text) {
    setMessage(text);
    RedrawWindow(getHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Null shows the file that waits; its text is made only when shown.
void ProgressDialog::ShowFile(const char* path) {
    if (path) m_pendingFile = path;
    if (GetTickCount() - m_shownAt < kFileTextInterval) return;
    cString text(m_copyingText);
    text.ReplaceSubstring("<file>", m_pendingFile);
    ShowMessage(text);
    m_pendingFile.Empty();
    m_shownAt = GetTickCount();
}

// Without a full installation folder nothing is written anywhere: the
// files would land beside whatever the current folder is.
void ProgressDialog::Run() {
    const CString& folder = TheInstallState().m_installFolder;
    if (!IsFullFolderPath(folder)) {
        ReportDiagnostic("No installation folder: " + folder);
        TheInstallState().m_error = 1;
        m_finished = true;
        m_background.postNextStep();
        return;
    }
    m_bytesDone = 0;
    m_lastPercentage = 0;
    CopyList copies;
    PrepareCopyList(copies);
    CopyPairs(copies);
    if (!Stopping()) FinishCommands();
    if (Stopping())
        Undo();
    else
        m_kept.DiscardAll();
    m_finished = true;
    m_background.postNextStep();
}

void ProgressDialog::PrepareCopyList(CopyList& copies) {
    m_background.busyOn();
    copies.Prepare(TheInstallState().m_commands);
    copies.SortByDestination();
    m_totalBytes = copies.TotalBytes();
    m_background.busyOff();
}

void ProgressDialog::CopyPairs(const CopyList& copies) {
    FileCopier copier(*this);
    for (int i = 0; i < copies.Count() && !Stopping(); ++i) {
        CString source, destination;
        CopyList::SplitPair(copies.Pair(i), source, destination);
        if (EnsureFolder(destination, destination)) copier.CopyPair(source, destination);
        Pump();
    }
}

// An uninstaller of an earlier installation in the same folder is kept
// aside, so that undoing this run gives it back.
void ProgressDialog::FinishCommands() {
    ShowMessage(ScriptValue("SHORTCUTMSG"));
    Pump();
    CString uninstaller = UninstallerPath();
    if (m_kept.Keep(uninstaller)) {
        if (WriteUninstaller()) {
            m_kept.NoteWritten(uninstaller);
        } else {
            m_kept.Restore(uninstaller); // an earlier installation's stays usable
            ReportDiagnostic(CString("the uninstaller could not be written: ") + uninstaller);
            TheInstallState().m_error = 1;
        }
    } else {
        ReportDiagnostic(CString("uninstaller in use, not replaced: ") + uninstaller);
    }
    bool comInitialised = SUCCEEDED(CoInitialize(nullptr));
    ExecuteRemainingCommands(*this, TheInstallState().m_commands);
    if (comInitialised) CoUninitialize();
    if (!Stopping()) WriteUninstallRecord();
}

// Newest first, then the replaced files back where the run's files were.
void ProgressDialog::Undo() {
    m_background.busyOn();
    if (progressBar()) progressBar()->setPosition(0);
    ShowMessage(ScriptValue("REMOVEMSG"));
    PumpPendingMessages();
    TheInstallState().UndoAll();
    m_kept.RestoreAll();
    m_background.busyOff();
}
