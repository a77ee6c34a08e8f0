// The installer's application object: takes the program folder, loads the
// setup script from it and opens the installer's main window, whose end ends
// the program. Without a readable script it ends at once with exit code 0.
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
