/*
 * Builds the pipe handoff between the uninstaller and its temporary copy. StartSelfRemoval writes
 * the program path first and then the folders, each ending with a zero byte, and closes the pipe.
 * FinishSelfRemoval reads until the pipe closes, treats path 0 as the program and the rest as
 * folders, then waits on the inherited process handle before deleting anything.
 */
#include "SelfRemoval.h"

#include "UndoEntry.h"

#include <cstdlib>
#include <vector>

namespace {

// The uninstaller shows its last message before it ends: the copy waits as
// long as a user may take to read it.
const DWORD kOriginalTimeout = 10 * 60 * 1000;
// After the process has ended its file may stay mapped a moment.
const int kDeleteTries = 100;
const DWORD kDeleteRetryDelay = 100;
// Reading stops once this many bytes have arrived; the last piece can take the total up to 4095
// bytes beyond it.
const DWORD kMaxInstructions = 64 * 1024;

// The paths, each ending with a zero byte.
bool WritePaths(HANDLE pipe, const cStringArray& paths) {
    for (int i = 0; i < paths.GetSize(); ++i) {
        DWORD written = 0;
        DWORD length = static_cast<DWORD>(paths[i].GetLength() + 1);
        if (!WriteFile(pipe, paths[i].GetString(), length, &written, nullptr) || written != length)
            return false;
    }
    return true;
}

cStringArray ReadPaths(HANDLE pipe) {
    std::vector<char> bytes;
    char piece[4096];
    DWORD read = 0;
    // The loop ends when ReadFile fails or reads nothing, which happens once the writer has closed
    // its end.
    while (bytes.size() < kMaxInstructions && ReadFile(pipe, piece, sizeof piece, &read, nullptr) &&
           read > 0)
        bytes.insert(bytes.end(), piece, piece + read);
    cStringArray paths;
    size_t start = 0;
    // Bytes after the last zero are dropped: "a\0b\0c" gives "a" and "b".
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) continue;
        paths.Add(CString(bytes.data() + start));
        start = i + 1;
    }
    return paths;
}

bool DeleteWhenFree(const CString& path) {
    for (int tries = 0; tries < kDeleteTries; ++tries) {
        // A file that no longer exists counts as deleted. There are 100 tries, 100 ms apart, so
        // about ten seconds in all.
        if (DeleteFileA(path) || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return true;
        Sleep(kDeleteRetryDelay);
    }
    return false;
}

} // namespace

CString TempFolder() {
    char folder[MAX_PATH] = "";
    DWORD length = GetTempPathA(MAX_PATH, folder);
    // When the buffer is too small, GetTempPathA returns the size it needs, so a length of
    // MAX_PATH or more gives empty.
    return length > 0 && length < MAX_PATH ? CString(folder) : CString();
}

bool StartSelfRemoval(const CString& program, const cStringArray& folders) {
    CString copy;
    // The process id keeps each run's copy apart; FALSE lets an old copy of the same name be
    // overwritten.
    copy.Format("%suninst-%lu.exe", TempFolder().GetString(), GetCurrentProcessId());
    if (!CopyFileA(program, copy, FALSE)) return false;

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE self = nullptr, input = nullptr, output = nullptr;
    bool started = false;
    // The pseudo-handle of GetCurrentProcess cannot be passed on, so a real, inheritable handle
    // with only SYNCHRONIZE access is made for the copy to wait on.
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                        SYNCHRONIZE, TRUE, 0) &&
        CreatePipe(&input, &output, &inherited, 0) &&
        SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0)) {
        CString commandLine;
        commandLine.Format("uninst %s%lu", kFinishArgument,
                           static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(self)));
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        PROCESS_INFORMATION process = {};
        // CreateProcessA may write into the command line, hence GetBuffer.
        started = CreateProcessA(copy, commandLine.GetBuffer(0), nullptr, nullptr, TRUE,
                                 IDLE_PRIORITY_CLASS, nullptr, TempFolder(), &startup, &process);
        if (started) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    // The child has its own inherited copies of these, so the parent's copies can be closed.
    for (HANDLE handle : {self, input}) {
        if (handle) CloseHandle(handle);
    }
    if (output) {
        cStringArray paths;
        paths.Add(program);
        for (int i = 0; i < folders.GetSize(); ++i) paths.Add(folders[i]);
        // Paths are written only to a started copy; closing the write end then ends the copy's
        // reading.
        if (started) WritePaths(output, paths);
        CloseHandle(output);
    }
    if (!started) DeleteFileA(copy);
    return started;
}

int FinishSelfRemoval(const char* arguments) {
    HANDLE original =
        reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(std::strtoul(arguments, nullptr, 10)));
    // The copy reads the paths before it waits, so a parent whose write fills the pipe can still
    // finish and end.
    cStringArray paths = ReadPaths(GetStdHandle(STD_INPUT_HANDLE));
    bool ended = WaitForSingleObject(original, kOriginalTimeout) == WAIT_OBJECT_0;
    CloseHandle(original);
    bool removed = false;
    // Nothing is removed unless the original ended within ten minutes and path 0 is safe.
    if (ended && paths.GetSize() > 0 && IsSafeUndoPath(paths[0])) {
        removed = DeleteWhenFree(paths[0]);
        // Recorded folders, deepest first; each goes only when empty.
        for (int i = 1; i < paths.GetSize(); ++i)
            if (IsSafeUndoPath(paths[i])) RemoveDirectoryA(paths[i]);
    }
    char self[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length > 0 && length < MAX_PATH) MoveFileExA(self, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    // The exit code reflects only the program's deletion, not the folders.
    return removed ? 0 : 1;
}
