// The application object: one per process. The program defines a global
// object of a class derived from CWinApp and calls AfxWinMain from WinMain,
// which runs InitInstance, the message loop and ExitInstance in that order.
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

class VELMAR_API CWinApp : public CObject {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The name appears in diagnostics; null takes the module's file name.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Overridables.
    // Prepares the program; false ends it at once without a message loop.
    virtual bool InitInstance();
    // Pumps messages until WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    // Cleans up after the loop; the result becomes the process exit code.
    virtual int ExitInstance();

    // Attributes.
    HINSTANCE m_hInstance = nullptr; // the program's module
    HWND m_hMainWnd = nullptr;       // the window whose end ends the program
    CString m_appName;               // set by AfxWinMain when not given
};

// The application object of this process, or null before it is constructed.
VELMAR_API CWinApp* AfxGetApp();

// The program's entry: runs the application object's life cycle.
VELMAR_API int AfxWinMain(HINSTANCE instance);
