// The application object: one per process. The program defines a global
// object of a class derived from CWinApp and calls AfxWinMain from WinMain,
// which runs InitInstance, the message loop and ExitInstance in that order.
// The loop offers every message to pre-translation first and does idle work
// whenever the queue runs empty. The object also keeps the program's profile:
// integers and strings under its registry key.
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

class VELMAR_API CWinApp : public CObject {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The name appears in diagnostics and in the profile's key; null takes
    // the module's file name.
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
    // Offers a message to the window objects of its window and ancestors
    // before it is translated and dispatched; true when one consumed it.
    virtual bool PreTranslateMessage(MSG* message);
    // Idle work while the queue is empty; count is 0 after each new message.
    // True asks for another call before the loop waits for a message.
    virtual bool OnIdle(LONG count);

    // Modeless windows are disabled while a modal run is active. Calls nest:
    // every false is undone by one true.
    void EnableModeless(bool enable);
    bool IsModelessEnabled() const { return m_modelessDisabled == 0; }

    // Profile: values live in HKEY_CURRENT_USER under
    // "Software\<registry key>\<application name>\<section>", or
    // "Software\<application name>\<section>" without a registry key.
    void SetRegistryKey(const char* company);
    CString ProfileKeyPath(const char* section) const;
    int GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    bool WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry,
                             const char* defaultValue = nullptr) const;
    bool WriteProfileString(const char* section, const char* entry, const char* value);

    // Attributes.
    HINSTANCE m_hInstance = nullptr; // the program's module
    HWND m_hMainWnd = nullptr;       // the window whose end ends the program
    CString m_appName;               // set by AfxWinMain when not given
    CString m_registryKey;           // the company part of the profile key; may be empty

private:
    int m_modelessDisabled = 0; // EnableModeless(false) calls not yet undone
};

// The application object of this process, or null before it is constructed.
VELMAR_API CWinApp* AfxGetApp();

// The program's entry: runs the application object's life cycle.
VELMAR_API int AfxWinMain(HINSTANCE instance);

// Takes one message from the queue (waiting for it) and, unless the
// application object (or, without one, the window tree) pre-translates it,
// translates and dispatches it. False when the message is WM_QUIT.
VELMAR_API bool AfxPumpMessage(MSG& message);

// Whether a message starts a new round of idle work: paint and timer
// messages do not.
VELMAR_API bool AfxIsIdleMessage(const MSG& message);
