// How the uninstaller removes its own program, which cannot be deleted while
// it runs. No path ever passes through a command interpreter or a command
// line: the program copies itself to the temporary folder and starts the
// copy, handing it a handle to wait on and the paths through a pipe. The copy
// waits until the uninstaller has ended, deletes the program, removes the
// folders that were left only for it (when empty by then) and has its own
// file deleted when the system next starts.
#pragma once

#include "util/cStringArray.h"

// What the copy's command line begins with, followed by the handle number.
inline constexpr char kFinishArgument[] = "/finish ";

// The temporary folder, ending with a backslash; empty when there is none.
CString TempFolder();

// Starts the copy; false when it cannot be made or started.
bool StartSelfRemoval(const CString& program, const cStringArray& folders);

// The copy's part: arguments is its command line after kFinishArgument.
// Returns the exit code: 0 when the program went, 1 otherwise.
int FinishSelfRemoval(const char* arguments);
