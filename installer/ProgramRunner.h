// The "run" commands of a prerequisite section: outside programs started
// plainly, waited for until they end, or waited for until the temporary
// folder that they work in has come and gone.
//
//   ExecuteRunCommand(background, "run is \"<install>\\disk1\\setup.exe /q\"");
//
// Forms, the two words ignoring case: "run " + command line; "run wait " +
// command line; "run is " + command line. The rest of the line has its
// aliases expanded and its first token (in double quotes when it holds
// blanks) is the whole command line, program and arguments.
#pragma once

#include "framework/Win32Types.h"

class BackgroundWindow;

// How long a temporary-folder run waits for the folder to appear, counted
// from the last change of folder names in the temporary folder.
enum : DWORD { kTempFolderLimitMs = 120000 };

// Starts the line's program; the waiting forms keep the background window
// busy and its messages pumped while they wait. A line that is not a run
// command, or whose program does not start, is reported as "Failed to
// execute: " + line. Whether the program started.
bool ExecuteRunCommand(BackgroundWindow& background, const char* line,
                       DWORD folderLimitMs = kTempFolderLimitMs);
