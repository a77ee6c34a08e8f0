// Watches the system's temporary folder for the "_istmp*.dir" folder that a
// setup program works in, on a thread of its own, and sets an event when
// that folder has come and gone. The thread touches no window; the event is
// all it shares with the caller.
//
//   HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
//   StartTempFolderWatcher(done, kTempFolderLimitMs);
//   ... start the program, wait for done ...
//   CloseHandle(done);
#pragma once

#include "framework/Win32Types.h"

// The watch starts at once: the folders present now are noted and changes
// are recorded from now on, before the caller starts its program, so a
// quick program's folder is never taken for an old one. Then a thread
// waits:
// 1. for a new matching folder, at most limitMs after each change of folder
//    names in the temporary folder;
// 2. for that folder to be removed, without a limit.
// It ends early when done is set, and sets done when it ends for any reason,
// at once when it cannot start. The thread holds its own handle to done, so
// the caller may close its handle at any time.
void StartTempFolderWatcher(HANDLE done, DWORD limitMs);
