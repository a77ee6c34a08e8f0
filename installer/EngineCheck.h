// The database engine check of step 2: when the setup script's "DAO" section
// asks for the engine and it is missing, the installer offers to run the
// engine's own setup programs, probes again, and tells the sequence whether
// to go on or to end.
//
//   background.postMessage(CheckDatabaseEngine(background), 0, 0);
//
// The engine is probed the way a program without its class library reaches
// it: through its registered automation object, read by IDispatch.
#pragma once

#include "framework/Win32Types.h"

class BackgroundWindow;
enum SequenceMessage : UINT;

// The automation object that the 3.5 engine registers.
inline constexpr wchar_t kEngineProgId[] = L"DAO.DBEngine.35";

// "LEVEL" of section "DAO": 0 or missing checks nothing; 1 tells the user
// and goes on; 2 and more abort (without the final message) while the
// engine is still missing. The question and the failure message are boxes
// owned by the background window. Next step or abort.
SequenceMessage CheckDatabaseEngine(BackgroundWindow& background);

// Forgets the stored engine version, asks the engine for its "Version" and
// stores the answer in the installation state. Whether the engine answered
// with a text that is not empty; a missing class, a failing creation or
// call, or an exception reported by the call count as no engine.
bool ProbeEngine();

// Shows the section's "TITLE" and "INSTALLMSG" in a message window while
// its "cmd1", "cmd2", ... run, up to the first empty one.
void RunPrerequisiteSection(BackgroundWindow& background, const char* section);
