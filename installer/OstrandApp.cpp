#include "OstrandApp.h"

#include "SetupScript.h"
#include "framework/CFile.h"

IMPLEMENT_DYNAMIC(OstrandApp, CWinApp)

namespace {

const char kMainWindowClass[] = "OstrandMain";

// Top to bottom from deep blue to black, with the program's name on it.
void PaintMainWindow(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int bands = 64;
    for (int band = 0; band < bands; ++band) {
        RECT strip = client;
        strip.top = client.bottom * band / bands;
        strip.bottom = client.bottom * (band + 1) / bands;
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 160 - band * 160 / bands));
        FillRect(dc, &strip, brush);
        DeleteObject(brush);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    client.top += 24;
    client.left += 24;
    DrawTextA(dc, "Ostrand", -1, &client, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EndPaint(window, &paint);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintMainWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

OstrandApp::OstrandApp() : CWinApp("Ostrand") {}

bool OstrandApp::InitInstance() {
    m_programFolder = CFile::ProgramFolder();
    // Without its script the installer has nothing to say: it ends at once,
    // showing nothing, with exit code 0.
    if (!LoadSetupScript(m_programFolder)) return false;
    return CreateMainWindow();
}

int OstrandApp::ExitInstance() {
    CWinApp::ExitInstance();
    return 0; // the installer always ends with exit code 0
}

bool OstrandApp::CreateMainWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = m_hInstance;
    windowClass.hIcon = LoadIconA(m_hInstance, MAKEINTRESOURCEA(128));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.lpszClassName = kMainWindowClass;
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    m_hMainWnd = CreateWindowA(kMainWindowClass, m_appName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               m_hInstance, nullptr);
    if (!m_hMainWnd) return false;
    ShowWindow(m_hMainWnd, SW_SHOWMAXIMIZED);
    UpdateWindow(m_hMainWnd);
    return true;
}

void PumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
