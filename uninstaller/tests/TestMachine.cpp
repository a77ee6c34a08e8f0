#include "TestMachine.h"

#include "RecordFile.h"
#include "UndoEntry.h"

#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <shlwapi.h>

namespace testmachine {

namespace {

const DWORD kProgramTimeout = 60000;
const DWORD kGoneTimeout = 30000;
const DWORD kPollInterval = 50;

void CollectTree(const CString& folder, const std::string& relative, std::set<std::string>& tree) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + relative.c_str() + "*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree.insert(relative + name + "\\");
            CollectTree(folder, relative + name + "\\", tree);
        } else {
            tree.insert(relative + name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void CollectKeys(HKEY key, const std::string& relative, std::set<std::string>& keys) {
    char name[256];
    BYTE data[1024];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof name, dataLength = sizeof data - 1, type = 0;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &dataLength) !=
            ERROR_SUCCESS)
            break;
        data[dataLength] = 0;
        if (type == REG_SZ) keys.insert(relative + name + "=" + reinterpret_cast<char*>(data));
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        keys.insert(relative + name + "\\");
        HKEY subkey;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS) continue;
        CollectKeys(subkey, relative + name + "\\", keys);
        RegCloseKey(subkey);
    }
}

struct Watch {
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    Watch& watch = *reinterpret_cast<Watch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner != watch.processId || !IsWindowVisible(window) || lstrcmpA(className, "#32770") != 0)
        return TRUE;
    watch.box = window;
    return FALSE;
}

CString WindowText(HWND window) {
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Message boxes put their text in a static control with id 0xFFFF.
void AnswerBox(HWND window, const std::function<int(const Box&)>& answer) {
    Box box{WindowText(window), WindowText(GetDlgItem(window, 0xFFFF)),
            WindowText(GetDlgItem(window, IDYES))};
    int button = answer(box);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
    for (DWORD waited = 0; IsWindow(window) && waited < kGoneTimeout; waited += kPollInterval)
        Sleep(kPollInterval);
}

} // namespace

CString ScratchFolder() {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    CString folder = CString(temp) + "ostrand_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    RemoveTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

void RemoveTree(const CString& folder) {
    std::set<std::string> tree = TreeOf(folder);
    for (auto entry = tree.rbegin(); entry != tree.rend(); ++entry) {
        CString path = folder + entry->c_str();
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        if (entry->back() == '\\')
            RemoveDirectoryA(path);
        else
            DeleteFileA(path);
    }
    RemoveDirectoryA(folder);
}

bool Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

FILETIME LastWriteTime(const CString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWriteTime(const CString& path, const FILETIME& time) {
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

FILETIME StampTime(const char* stamp) {
    FILETIME time = {};
    EXPECT_TRUE(UndoStampTime(stamp, time)) << stamp;
    return time;
}

const char kProductScript[] = "UNINSTALLREGKEY=OstrandTestProduct\r\n"
                              "UNINSTALLDISPLAYNAME=Test Product\r\n"
                              "[UNINSTALL]\r\n"
                              "TITLE=Remove Product\r\n"
                              "CONFIRM=Remove Product and all its parts?\r\n"
                              "FILESCHANGED=Changed since installation: <file>. Delete them?\r\n"
                              "BUTTONS=Delete;Keep\r\n"
                              "OKMSG=Product was removed.\r\n"
                              "ERRMSG=Some parts of Product stayed.\r\n"
                              "CANTDELFILE=Cannot delete <file>\r\n"
                              "CANTDELDIR=Cannot remove <file>\r\n";

CString ProductRegistration() { return CString(kUninstallKey) + "\\OstrandTestProduct"; }

std::set<std::string> TreeOf(const CString& folder) {
    std::set<std::string> tree;
    CollectTree(folder, "", tree);
    return tree;
}

std::set<std::string> KeysOf(const char* keyPath) {
    std::set<std::string> keys;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return keys;
    CollectKeys(key, "", keys);
    RegCloseKey(key);
    return keys;
}

void CreateKey(HKEY root, const char* keyPath, const char* valueName, const char* data) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (data)
        RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                       lstrlenA(data) + 1);
    RegCloseKey(key);
}

bool KeyExists(HKEY root, const char* keyPath) {
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void DeleteKeyTree(HKEY root, const char* keyPath) { SHDeleteKeyA(root, keyPath); }

int RunAnswering(const CString& program, const CString& folder,
                 const std::function<int(const Box&)>& answer) {
    CString commandLine = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                        folder, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    DWORD waited = 0;
    while (WaitForSingleObject(process.hProcess, kPollInterval) == WAIT_TIMEOUT) {
        waited += kPollInterval;
        if (waited > kProgramTimeout) {
            TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hProcess);
            return -1;
        }
        Watch watch{process.dwProcessId, nullptr};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&watch));
        if (watch.box) AnswerBox(watch.box, answer);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

bool WaitUntilGone(const CString& path) {
    for (DWORD waited = 0; waited < kGoneTimeout; waited += kPollInterval) {
        if (!Exists(path)) return true;
        Sleep(kPollInterval);
    }
    return false;
}

} // namespace testmachine
