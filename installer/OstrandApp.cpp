/*
 * Runs the installer's life: InitInstance reads the program folder, loads the setup script from
 * it, creates the background window as the maximised main window and hands control to its step 1.
 * OnIdle lets that window free its closed pages. ExitInstance and the destructor both tear the
 * window down through DeleteBackground, which nulls the pointer so that a second call does
 * nothing.
 */
#include "OstrandApp.h"

#include "BackgroundWindow.h"
#include "SetupScript.h"
#include "framework/CFile.h"

IMPLEMENT_DYNAMIC(OstrandApp, CWinApp)

OstrandApp::OstrandApp() : CWinApp("Ostrand") {}

OstrandApp::~OstrandApp() { DeleteBackground(); }

bool OstrandApp::InitInstance() {
    m_programFolder = CFile::ProgramFolder();
    // Without its script the installer has nothing to say: it ends at once,
    // showing nothing, with exit code 0.
    if (!LoadSetupScript(m_programFolder)) return false;
    m_background = new BackgroundWindow();
    if (!m_background->create(nullptr)) {
        DeleteBackground();
        return false;
    }
    m_hMainWnd = m_background->getHandle();
    ShowWindow(m_hMainWnd, SW_SHOWMAXIMIZED);
    UpdateWindow(m_hMainWnd);
    m_background->runStep(1);
    return true;
}

bool OstrandApp::OnIdle(LONG count) {
    if (m_background) m_background->releaseClosedPages();
    return CWinApp::OnIdle(count);
}

int OstrandApp::ExitInstance() {
    DeleteBackground();
    CWinApp::ExitInstance();
    return 0; // the installer always ends with exit code 0
}

void OstrandApp::DeleteBackground() {
    if (!m_background) return;
    m_background->showWindow(0);
    m_background->destroyWindow();
    delete m_background;
    m_background = nullptr;
}

void PumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        // GetMessageA returns 0 for WM_QUIT and has already taken it off the queue, so it is
        // posted again with the same exit code for the main loop to find.
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
