#include "PrerequisiteTestSupport.h"

#include "OstrandApp.h"
#include "Diagnostics.h"
#include "WindowTestSupport.h"
#include "framework/CFile.h"

#include <fstream>

namespace {

const UINT kSampleMs = 20;
const DWORD kPollMs = 20;

int g_standInCount = 0;            // numbers the logs and events of this process
StateSampler* g_sampler = nullptr; // the one sampler alive

std::string ProcessUnique(const char* stem) {
    return stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(g_standInCount);
}

BOOL CALLBACK NoteChildText(HWND child, LPARAM texts) {
    char text[256] = "";
    GetWindowTextA(child, text, sizeof text);
    if (*text) reinterpret_cast<std::vector<std::string>*>(texts)->push_back(text);
    return TRUE;
}

} // namespace

StandIn::StandIn() {
    ++g_standInCount;
    m_log = TempFolder() + ProcessUnique("standin-") + ".log";
    m_holdName = ProcessUnique("StandInHold-");
    m_hold = CreateEventA(nullptr, TRUE, FALSE, m_holdName.c_str());
    DeleteFileA(m_log.c_str());
}

StandIn::~StandIn() {
    release();
    CloseHandle(m_hold);
    DeleteFileA(m_log.c_str());
}

std::string StandIn::commandLine(const std::string& options, bool hold) const {
    std::string line = "\"";
    line += CFile::ProgramFolder();
    line += "SetupStandIn.exe " + options + " /log " + m_log;
    if (hold) line += " /hold " + m_holdName;
    line += "\"";
    return line;
}

std::vector<std::string> StandIn::log() const {
    std::vector<std::string> lines;
    std::ifstream file(m_log);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool StandIn::logged(const std::string& line) const {
    for (const std::string& entry : log())
        if (entry == line) return true;
    return false;
}

std::string StandIn::createdFolder() const {
    for (const std::string& entry : log())
        if (entry.rfind("created ", 0) == 0) return entry.substr(8);
    return "";
}

void StandIn::release() { SetEvent(m_hold); }

bool StandIn::waitFor(const std::string& line, DWORD limitMs) const {
    DWORD start = GetTickCount();
    while (!logged(line)) {
        // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
        // Pumping between polls keeps this thread's windows answering.
        if (GetTickCount() - start > limitMs) return false;
        PumpPendingMessages();
        Sleep(kPollMs);
    }
    return true;
}

std::string TempFolder() {
    char path[MAX_PATH + 1] = "";
    GetTempPathA(sizeof path, path);
    return path;
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BackgroundWindow& SharedBackground() {
    static BackgroundWindow* background = [] {
        auto* window = new BackgroundWindow();
        window->create(nullptr);
        ShowWindow(window->getHandle(), SW_SHOWNORMAL);
        return window;
    }();
    return *background;
}

DiagnosticReceiver& SharedReceiver() {
    static DiagnosticReceiver receiver(true);
    return receiver;
}

std::vector<std::string> ReceivedDiagnostics() {
    std::vector<std::string> texts;
    for (const std::string& line : SharedReceiver().Lines()) {
        // Keeps the text between the first ": " and the last CRLF, so "Ostrand: Failed to load
        // x\r\n" gives "Failed to load x". A line without ": " stays whole.
        size_t start = line.find(": ");
        size_t end = line.rfind("\r\n");
        texts.push_back(start == std::string::npos ? line
                                                   : line.substr(start + 2, end - start - 2));
    }
    return texts;
}

StateSampler::StateSampler(const char* caption, const char* screenshot)
    : m_caption(caption), m_screenshot(screenshot ? screenshot : ""),
      m_timer(SetTimer(nullptr, 0, kSampleMs, Tick)) {
    g_sampler = this;
}

StateSampler::~StateSampler() {
    KillTimer(nullptr, m_timer);
    g_sampler = nullptr;
}

void CALLBACK StateSampler::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_sampler) return;
    g_sampler->busy.push_back(SharedBackground().isBusy());
    HWND window =
        g_sampler->m_caption.empty() ? nullptr : FindWindowA(nullptr, g_sampler->m_caption.c_str());
    bool shown = window && IsWindowVisible(window);
    // Child texts and the desktop screenshot are taken on the first tick that sees the window.
    // They are taken again on later ticks only while no child text has been noted yet.
    if (shown && g_sampler->captionWindowTexts.empty()) {
        EnumChildWindows(window, NoteChildText,
                         reinterpret_cast<LPARAM>(&g_sampler->captionWindowTexts));
        if (!g_sampler->m_screenshot.empty())
            SaveWindowBitmap(GetDesktopWindow(), g_sampler->m_screenshot.c_str());
    }
    g_sampler->captionShown.push_back(shown);
}
