// The diagnostics viewer: a window of class "ErrTarget" that receives the
// installer's diagnostic lines. Package authors run it beside the installer
// to see why a script misbehaves; the end-to-end tests use it to capture them.
//
//   DiagnosticsViewer.exe [log file]
//
// Every line is listed with the time it arrived and, when a log file is
// named, appended to that file at once, so a crash loses nothing.
#include "DiagnosticProtocol.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const int kListId = 100;
// A sender could claim any size; longer lines are cut here.
const DWORD kLongestLine = 64 * 1024;

std::string g_logPath; // empty when no log file was named

// The text of a WM_COPYDATA block without its terminating NUL or line end.
std::string ReceivedLine(const COPYDATASTRUCT& data) {
    const char* bytes = static_cast<const char*>(data.lpData);
    DWORD size = bytes ? data.cbData : 0;
    if (size > kLongestLine) size = kLongestLine;
    std::string line(bytes ? bytes : "", size);
    line.resize(line.find('\0') == std::string::npos ? line.size() : line.find('\0'));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string TimeNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return text;
}

void AppendToLog(const std::string& entry) {
    if (g_logPath.empty()) return;
    HANDLE file = CreateFileA(g_logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string text = entry + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void AddLine(HWND window, const std::string& line) {
    std::string entry = TimeNow() + "  " + line;
    HWND list = GetDlgItem(window, kListId);
    LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    AppendToLog(entry);
}

void CreateList(HWND window) {
    CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
                    0, window, reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr),
                    nullptr);
    SendMessageA(GetDlgItem(window, kListId), WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
}

bool IsHandshake(WPARAM wParam, LPARAM lParam) {
    return wParam == kDiagnosticHandshakeWParam && lParam == kDiagnosticHandshakeLParam;
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateList(window);
        return 0;
    case WM_SIZE:
        MoveWindow(GetDlgItem(window, kListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COPYDATA:
        AddLine(window, ReceivedLine(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)));
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        if (message == kDiagnosticHandshakeMessage && IsHandshake(wParam, lParam))
            return kDiagnosticHandshakeAnswer;
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The whole command line names the log file; quotes around it are dropped.
std::string LogPathFrom(const char* commandLine) {
    std::string path = commandLine ? commandLine : "";
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    return path;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    g_logPath = LogPathFrom(commandLine);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ViewerProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kDiagnosticTargetClass;
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window =
        CreateWindowA(kDiagnosticTargetClass, "Ostrand diagnostics", WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 640, 360, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
