#include "RunTestSupport.h"

#include "OstrandApp.h"
#include "PageTestSupport.h"

#include "BackgroundWindow.h"
#include "Diagnostics.h"
#include "InstallState.h"
#include "OverwriteQuestion.h"
#include "ProgressDialog.h"
#include "SetupScript.h"
#include "controls/IButton.h"
#include "core/ComponentWindow.h"
#include "framework/CWnd.h"
#include "util/wConfig.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kScript[] = "INSTCAPTION=Run Setup\r\n"
                       "PREPAREMSG=Preparing\r\n"
                       "INSTCANCEL=Stop\r\n"
                       "COPYINGMSG=Copying <file>\r\n"
                       "SHORTCUTMSG=Shortcuts\r\n"
                       "REMOVEMSG=Removing\r\n"
                       "ABORTQUERY=Stop the installation?\r\n"
                       "CLOSEMSG=Quit the setup?\r\n"
                       "ERROR=File error\r\n"
                       "CANTDIR=Cannot make <file>: <error>\r\n"
                       "CANTFILEOPEN=Cannot open <file>: <error>\r\n"
                       "CANTFILECREATE=Cannot create <file>: <error>\r\n"
                       "CANTFILEWRITE=Cannot write <file>: <error>\r\n"
                       "ASKREWRITEMSG=Replace <file> with <file>?\r\n"
                       "ASKREWRITEBTN=Overwrite;Overwrite all;Skip;Skip all;Cancel\r\n"
                       "INSTALLOK=Installed.\r\n"
                       "INSTALLWASERROR=Installed with errors.\r\n"
                       "INSTALLCANCELLED=Cancelled.\r\n"
                       "UNINSTALLREGKEY=OstrandRunTest\r\n"
                       "UNINSTALLDISPLAYNAME=Run Test Product\r\n";

const char kTestKey[] = "Software\\OstrandRunTest";
const char kRegistration[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OstrandRunTest";

QuestionAnswerer* g_questions = nullptr;
std::function<void(ProgressDialog&)> g_duringRun;
BackgroundWindow* g_background = nullptr;

void SnapshotInto(const std::string& folder, const std::string& relative, TreeSnapshot& tree) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[relative + name] = "<dir>";
            SnapshotInto(path + "\\", relative + name + "\\", tree);
        } else {
            char time[32];
            snprintf(time, sizeof time, " @%08lx%08lx",
                     static_cast<unsigned long>(found.ftLastWriteTime.dwHighDateTime),
                     static_cast<unsigned long>(found.ftLastWriteTime.dwLowDateTime));
            tree[relative + name] = ReadWholeFile(path) + time;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void DeleteKeyTree(HKEY root, const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char name[256];
        DWORD size = sizeof name;
        std::vector<std::string> children;
        for (DWORD i = 0; RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                          ERROR_SUCCESS;
             ++i, size = sizeof name)
            children.push_back(name);
        RegCloseKey(key);
        for (const std::string& child : children) DeleteKeyTree(root, path + "\\" + child);
    }
    RegDeleteKeyA(root, path.c_str());
}

void KeysInto(HKEY root, const std::string& path, std::vector<std::string>& keys) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    keys.push_back(path);
    char name[256];
    BYTE data[512];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name, dataSize = sizeof data - 1;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        data[dataSize] = 0;
        keys.push_back(path + " " + name + "=" + reinterpret_cast<char*>(data));
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        KeysInto(root, path + "\\" + name, keys);
    }
    RegCloseKey(key);
}

OverwriteQuestion* QuestionOf(HWND window) {
    auto* object = dynamic_cast<ComponentWindow*>(CWnd::FromHandlePermanent(window));
    return object && IsWindowVisible(window) ? dynamic_cast<OverwriteQuestion*>(object->owner)
                                             : nullptr;
}

BOOL CALLBACK FindQuestion(HWND window, LPARAM found) {
    if (!QuestionOf(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A progress dialog that leaves its figures behind when it is freed.
class WatchedProgress : public ProgressDialog {
public:
    WatchedProgress(BackgroundWindow& background, RunOutcome& outcome)
        : ProgressDialog(background), m_outcome(outcome) {}
    ~WatchedProgress() override {
        m_outcome.total = TotalBytes();
        m_outcome.done = BytesDone();
        m_outcome.percentage = LastPercentage();
        m_outcome.finished = Finished();
    }

private:
    RunOutcome& m_outcome;
};

class WatchedBackground : public BackgroundWindow {
public:
    explicit WatchedBackground(RunOutcome& outcome) : m_outcome(outcome) {}

protected:
    IDialog* startStep(int step) override {
        if (step == 4) return new WatchedProgress(*this, m_outcome);
        return BackgroundWindow::startStep(step);
    }

private:
    RunOutcome& m_outcome;
};

void CALLBACK DuringRunTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_duringRun || !g_background) return;
    if (auto* dialog = dynamic_cast<ProgressDialog*>(g_background->currentPage()))
        g_duringRun(*dialog);
}

} // namespace

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\");
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

bool SmallDriveReady() {
    ULARGE_INTEGER total = {};
    return GetDriveTypeA(kSmallDrive) != DRIVE_NO_ROOT_DIR &&
           GetDiskFreeSpaceExA(kSmallDrive, nullptr, &total, nullptr) &&
           total.QuadPart < (4u << 20);
}

TreeSnapshot SnapshotTree(const std::string& root) {
    TreeSnapshot tree;
    SnapshotInto(root, "", tree);
    return tree;
}

std::vector<std::string> SnapshotKeys() {
    std::vector<std::string> keys;
    KeysInto(HKEY_CURRENT_USER, kTestKey, keys);
    KeysInto(HKEY_LOCAL_MACHINE, kRegistration, keys);
    return keys;
}

void WriteFileAt(const std::string& path, const std::string& bytes, int year) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    SYSTEMTIME time = {static_cast<WORD>(year), 1, 0, 1, 12, 0, 0, 0};
    FILETIME stamp;
    SystemTimeToFileTime(&time, &stamp);
    SetFileTime(file, &stamp, &stamp, &stamp);
    CloseHandle(file);
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

FILETIME LastWriteOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

QuestionAnswerer::QuestionAnswerer(std::function<int(OverwriteQuestion&)> answer)
    : m_answer(std::move(answer)), m_timer(SetTimer(nullptr, 0, 30, Tick)) {
    g_questions = this;
}

QuestionAnswerer::~QuestionAnswerer() {
    KillTimer(nullptr, m_timer);
    g_questions = nullptr;
}

// The question's message is its last label; pressing a button may open a
// box whose loop ticks again, so a question is pressed only once.
void CALLBACK QuestionAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&window));
    if (!window || !g_questions) return;
    std::vector<HWND>& answered = g_questions->m_answered;
    if (std::find(answered.begin(), answered.end(), window) != answered.end()) return;
    answered.push_back(window);
    OverwriteQuestion* question = QuestionOf(window);
    g_questions->texts.push_back(question->messageText().GetString());
    int index = g_questions->m_answer(*question);
    ClickMiddle(question->answerButton(index)->getHandle());
}

RunTest::RunTest() {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    m_root = std::string(temp) + "ostrand-run-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++serial) + "\\";
    resetFolders();
    SetupScript().LoadFromText(kScript);
    InstallState& state = TheInstallState();
    state.m_cancelled = state.m_error = state.m_overwriteAll = state.m_skipAll = 0;
    state.m_undoList.RemoveAll();
    state.m_commands.RemoveAll();
    state.SetInstallFolder(dst().c_str());
    DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kRegistration);
}

void RunTest::resetFolders() {
    RemoveTree(m_root);
    CreateDirectoryA(m_root.c_str(), nullptr);
    CreateDirectoryA(src().c_str(), nullptr);
    CreateDirectoryA(dst().c_str(), nullptr);
}

RunTest::~RunTest() {
    RemoveTree(m_root);
    DeleteKeyTree(HKEY_CURRENT_USER, kTestKey);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kRegistration);
    TakeQuitMessage();
}

// The sequence ends with the final message (answered OK), after which the
// background window closes itself; a confirmed close ends it too.
RunOutcome RunTest::run(const std::vector<std::string>& commands,
                        std::function<int(const SeenBox&)> answer,
                        std::function<void(ProgressDialog&)> duringRun) {
    for (const std::string& line : commands) TheInstallState().m_commands.Add(line.c_str());
    RunOutcome outcome{};
    BoxAnswerer boxes([&](const SeenBox& box) {
        bool final = box.caption == "Run Setup" && box.buttons == std::vector<int>{IDOK};
        if (final) {
            outcome.finalText = box.text;
            return IDOK;
        }
        outcome.boxes.push_back(box);
        return answer ? answer(box) : IDCANCEL;
    });
    auto* background = new WatchedBackground(outcome);
    background->create(nullptr);
    ShowWindow(background->getHandle(), SW_SHOWNORMAL);
    g_background = background;
    g_duringRun = duringRun;
    UINT_PTR timer = SetTimer(nullptr, 0, 1, DuringRunTick);
    background->runStep(4);
    while (IsWindow(background->getHandle())) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpPendingMessages();
        if (TakeQuitMessage() >= 0) break;
    }
    KillTimer(nullptr, timer);
    g_duringRun = nullptr;
    g_background = nullptr;
    delete background;
    outcome.cancelled = TheInstallState().m_cancelled;
    outcome.error = TheInstallState().m_error;
    return outcome;
}
