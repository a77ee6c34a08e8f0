// The installer's application object: takes the program folder, loads the
// setup script from it, covers the screen with the background window and
// runs the first step of the installation sequence. Without a readable
// script it ends at once with exit code 0; every other ending is 0 too.
// Also the message pump that long work on the user-interface thread calls.
#pragma once

#include "framework/CWinApp.h"

class BackgroundWindow;

class OstrandApp : public CWinApp {
    DECLARE_DYNAMIC(OstrandApp)
public:
    OstrandApp();
    ~OstrandApp() override;

    bool InitInstance() override;
    // Frees the pages the sequence closed while their handlers ran.
    bool OnIdle(LONG count) override;
    // Hides, destroys and frees the background window if it still exists.
    int ExitInstance() override;

    // The folder of the running executable, ending with a backslash.
    const CString& ProgramFolder() const { return m_programFolder; }
    BackgroundWindow* Background() const { return m_background; }

private:
    void DeleteBackground();

    BackgroundWindow* m_background = nullptr; // the main window; owned
    CString m_programFolder;                  // where the installer and its setup script live
};

// Dispatches the messages waiting in this thread's queue and returns when it
// is empty, so windows stay painted during long work. A WM_QUIT found there is
// left in the queue for the main loop.
void PumpPendingMessages();
