// The installer's application object: takes the program folder, loads the
// setup script from it and opens the installer's main window, whose end ends
// the program. Without a readable script it ends at once with exit code 0.
// Also the message pump that long work on the user-interface thread calls.
#pragma once

#include "framework/CWinApp.h"

class OstrandApp : public CWinApp {
    DECLARE_DYNAMIC(OstrandApp)
public:
    OstrandApp();

    bool InitInstance() override;
    int ExitInstance() override;

    // The folder of the running executable, ending with a backslash.
    const CString& ProgramFolder() const { return m_programFolder; }

private:
    bool CreateMainWindow();

    CString m_programFolder; // where the installer and its setup script live
};

// Dispatches the messages waiting in this thread's queue and returns when it
// is empty, so windows stay painted during long work. A WM_QUIT found there is
// left in the queue for the main loop.
void PumpPendingMessages();
