/*
 * Carries out a run command in three steps: ParseRunCommand takes the form word and the command
 * line, StartProgram starts the program, and ExecuteRunCommand reports any failure. Only the plain
 * form returns at once. The waiting forms hold the background window busy between busyOn and
 * busyOff and keep its messages pumped: "wait" polls the process's exit code, while "is" waits on
 * an event that the temporary-folder watcher signals.
 */
#include "ProgramRunner.h"

#include "OstrandApp.h"
#include "BackgroundWindow.h"
#include "Diagnostics.h"
#include "InstallState.h"
#include "TempFolderWatcher.h"
#include "util/cString.h"

#include <vector>

namespace {

enum class RunForm { plain, wait, tempFolder };

const DWORD kExitPollMs = 100;
const DWORD kFolderWaitSliceMs = 200;

// The form and the command line of a run command; false when the line is
// not one.
bool ParseRunCommand(const char* line, RunForm& form, CString& commandLine) {
    // These words are tried after "run " is removed; a line with neither is plain. For example,
    // "run wait setup.exe" gives the wait form and the rest "setup.exe".
    static const struct {
        const char* word;
        RunForm form;
    } kWaitingWords[] = {{"wait ", RunForm::wait}, {"is ", RunForm::tempFolder}};
    cString rest(line);
    if (!rest.BeginsLike("run ")) return false;
    rest.DeleteTo(4);
    form = RunForm::plain;
    for (const auto& waiting : kWaitingWords) {
        if (!rest.BeginsLike(waiting.word)) continue;
        form = waiting.form;
        rest.DeleteTo(static_cast<int>(strlen(waiting.word)));
        break;
    }
    ExpandAliases(rest);
    commandLine = rest.GetQuoted();
    return true;
}

// The system may write into the command line, so it gets a copy.
bool StartProcess(const CString& commandLine, PROCESS_INFORMATION& process) {
    if (commandLine.IsEmpty()) return false;
    // The +1 copies the terminating zero, so the system gets a complete C string.
    std::vector<char> writable(commandLine.GetString(),
                               commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // With no application name, the system takes the program from the first token of the command
    // line.
    return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process) != 0;
}

void CloseProcess(PROCESS_INFORMATION& process) {
    // This only closes the handles; the started program keeps running.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

bool StartWithoutWaiting(const CString& commandLine) {
    PROCESS_INFORMATION process;
    if (!StartProcess(commandLine, process)) return false;
    CloseProcess(process);
    return true;
}

// Also ends when the exit code cannot be read.
bool StartAndWaitForExit(const CString& commandLine) {
    PROCESS_INFORMATION process;
    if (!StartProcess(commandLine, process)) return false;
    DWORD exitCode;
    // Messages are pumped between polls 100 ms apart, so the windows keep painting while the
    // program runs.
    while (GetExitCodeProcess(process.hProcess, &exitCode) && exitCode == STILL_ACTIVE) {
        PumpPendingMessages();
        Sleep(kExitPollMs);
    }
    CloseProcess(process);
    return true;
}

// The watch starts before the program, so it knows the folders that were
// there before; a program that does not start ends the watch at once.
bool StartAndWaitForTempFolder(const CString& commandLine, DWORD limitMs) {
    // The event is manual-reset and starts unsignalled.
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Without an event there can be no watch, so the program is started without waiting.
    if (!done) return StartWithoutWaiting(commandLine);
    StartTempFolderWatcher(done, limitMs);
    PROCESS_INFORMATION process;
    bool started = StartProcess(commandLine, process);
    if (started) {
        CloseProcess(process);
        while (WaitForSingleObject(done, kFolderWaitSliceMs) == WAIT_TIMEOUT) PumpPendingMessages();
    } else {
        SetEvent(done);
    }
    CloseHandle(done);
    return started;
}

bool StartProgram(BackgroundWindow& background, RunForm form, const CString& commandLine,
                  DWORD folderLimitMs) {
    if (form == RunForm::plain) return StartWithoutWaiting(commandLine);
    background.busyOn();
    bool started = form == RunForm::wait ? StartAndWaitForExit(commandLine)
                                         : StartAndWaitForTempFolder(commandLine, folderLimitMs);
    background.busyOff();
    return started;
}

} // namespace

bool ExecuteRunCommand(BackgroundWindow& background, const char* line, DWORD folderLimitMs) {
    RunForm form;
    CString commandLine;
    bool started = ParseRunCommand(line, form, commandLine) &&
                   StartProgram(background, form, commandLine, folderLimitMs);
    // The diagnostic quotes the line as given, before its aliases were expanded.
    if (!started) ReportDiagnostic(CString("Failed to execute: ") + line);
    return started;
}
