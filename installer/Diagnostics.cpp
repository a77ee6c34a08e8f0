/*
 * Finds the first top-level window whose class is the diagnostic target class and that answers the
 * handshake, brings it forward and sends it the line by WM_COPYDATA; each report searches afresh.
 */
#include "Diagnostics.h"

#include "DiagnosticProtocol.h"
#include "framework/CWinApp.h"

#include <cstring>

namespace {

// A hung receiver must not hang the installer.
const UINT kReceiverTimeoutMs = 2000;

bool SendToReceiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    // Cleared first so that a call that fails or times out leaves no stale answer.
    answer = 0;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG,
                               kReceiverTimeoutMs, &answer) != 0;
}

bool IsDiagnosticReceiver(HWND window) {
    char className[19] = ""; // the protocol compares at most 18 characters
    GetClassNameA(window, className, sizeof className);
    if (_stricmp(className, kDiagnosticTargetClass) != 0) return false;
    DWORD_PTR answer = 0;
    return SendToReceiver(window, kDiagnosticHandshakeMessage, kDiagnosticHandshakeWParam,
                          kDiagnosticHandshakeLParam, answer) &&
           static_cast<LRESULT>(answer) == kDiagnosticHandshakeAnswer;
}

BOOL CALLBACK FindReceiver(HWND window, LPARAM found) {
    if (!IsDiagnosticReceiver(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE stops EnumWindows at the first receiver found.
    return FALSE;
}

} // namespace

void ReportDiagnostic(const char* text) {
    HWND receiver = nullptr;
    EnumWindows(FindReceiver, reinterpret_cast<LPARAM>(&receiver));
    if (!receiver) return;
    ShowWindowAsync(receiver, IsIconic(receiver) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(receiver);

    CWinApp* app = AfxGetApp();
    // Without an application object the line starts with ": " alone and the sender window is null.
    CString line = app ? app->m_appName : CString();
    line += ": ";
    line += text;
    line += "\r\n";
    COPYDATASTRUCT data = {};
    data.dwData = 0;
    // The length plus one sends the terminating NUL the protocol expects.
    data.cbData = static_cast<DWORD>(line.GetLength() + 1);
    data.lpData = const_cast<char*>(line.GetString());
    HWND sender = app ? app->m_hMainWnd : nullptr;
    DWORD_PTR ignored = 0;
    // The receiver's answer is not used.
    SendToReceiver(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                   reinterpret_cast<LPARAM>(&data), ignored);
}
