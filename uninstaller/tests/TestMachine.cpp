/*
 * Provides the uninstall tests with scratch folders, registry keys, file times and folder links,
 * and runs a program while answering its message boxes. Folder and key contents are read into
 * sorted sets of relative paths, and those sets also drive removal. RunAnswering polls the started
 * program every 50 ms, finds a visible dialog it owns, and clicks whichever button the test's
 * callback picks. It then waits for that box to close before polling again. Folder links are first
 * tried as junctions written with a raw reparse buffer; failing that, a host ln -s runs under Wine
 * and its result is awaited by polling the path, since the host process gives nothing to wait on.
 */
#include "TestMachine.h"

#include "RecordFile.h"
#include "UndoEntry.h"

#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <shlwapi.h>
#include <winioctl.h>

namespace testmachine {

namespace {

// All three are milliseconds: a program gets one minute, a box or a path thirty seconds, and each
// is checked every 50 ms.
const DWORD kProgramTimeout = 60000;
const DWORD kGoneTimeout = 30000;
const DWORD kPollInterval = 50;

// folder must end with a backslash, because the search pattern is folder, relative and "*" joined
// directly; a folder enters the set with its trailing backslash before its contents are read, so
// an unreadable folder still appears, just empty.
void CollectTree(const CString& folder, const std::string& relative, std::set<std::string>& tree) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + relative.c_str() + "*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        // Without this the dot entries would loop back into this folder or climb above it.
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
        // One byte of data is held back so the terminator written below always fits, even when a
        // value fills the rest of the buffer.
        DWORD nameLength = sizeof name, dataLength = sizeof data - 1, type = 0;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &dataLength) !=
            ERROR_SUCCESS)
            break;
        data[dataLength] = 0;
        // Only string values are recorded, as relative path, name, "=" and data; values of other
        // types are enumerated but left out.
        if (type == REG_SZ) keys.insert(relative + name + "=" + reinterpret_cast<char*>(data));
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // The subkey is recorded before it is opened, so one that cannot be read still shows up
        // without its contents.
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

// Returning FALSE stops EnumWindows at the first visible dialog-class window owned by the watched
// process, leaving its handle in watch.box; every other window returns TRUE so the enumeration
// goes on.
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
    // When the box has no Yes button, GetDlgItem finds no window and yesText stays empty.
    Box box{WindowText(window), WindowText(GetDlgItem(window, 0xFFFF)),
            WindowText(GetDlgItem(window, IDYES))};
    int button = answer(box);
    // The click is posted rather than sent, so this process never blocks inside the other
    // program's message handling, and it carries the button's handle as a real click would.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
    // Waiting until the box is destroyed keeps the next poll from answering the same box twice;
    // after thirty seconds polling resumes anyway.
    for (DWORD waited = 0; IsWindow(window) && waited < kGoneTimeout; waited += kPollInterval)
        Sleep(kPollInterval);
}

// The mount point form of a reparse buffer, which the SDK headers leave to
// the driver kit.
struct MountPointBuffer {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
    WCHAR paths[MAX_PATH * 2];
};

bool MakeJunction(const CString& link, const CString& target) {
    if (!CreateDirectoryA(link, nullptr)) return false;
    HANDLE folder = CreateFileA(link, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Zeroing leaves substituteOffset and printLength at 0: the substitute name starts the paths
    // array and the print name is empty.
    MountPointBuffer buffer = {};
    buffer.tag = IO_REPARSE_TAG_MOUNT_POINT;
    int length = MultiByteToWideChar(CP_ACP, 0, "\\??\\" + target, -1, buffer.paths, MAX_PATH) - 1;
    buffer.substituteLength = static_cast<WORD>(length * sizeof(WCHAR));
    buffer.printOffset = static_cast<WORD>((length + 1) * sizeof(WCHAR));
    buffer.dataLength = static_cast<WORD>(8 + (length + 2) * sizeof(WCHAR));
    DWORD returned = 0;
    bool made = folder != INVALID_HANDLE_VALUE &&
                DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, &buffer, 8 + buffer.dataLength,
                                nullptr, 0, &returned, nullptr);
    if (folder != INVALID_HANDLE_VALUE) CloseHandle(folder);
    // A failed reparse leaves an ordinary empty folder, which is removed so the host-link fallback
    // can create the name.
    if (!made) RemoveDirectoryA(link);
    return made;
}

// Wine runs host programs: program with the arguments, in the folder. It
// gives no handle to wait on, so the caller waits for what the program does.
bool StartHostProgram(const char* program, const CString& arguments, const CString& folder) {
    CString commandLine = CString(program) + " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The program is named through drive Z:, which Wine maps to the host root by default, while
    // the command line keeps the bare host path as its first word.
    if (!CreateProcessA(CString("Z:") + program, commandLine.GetBuffer(0), nullptr, nullptr, FALSE,
                        0, nullptr, folder, &startup, &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

// Waits up to 30 seconds for the path to be there (or, with !present, gone).
bool WaitFor(const CString& path, bool present) {
    for (DWORD waited = 0; waited < kGoneTimeout; waited += kPollInterval) {
        if (Exists(path) == present) return true;
        Sleep(kPollInterval);
    }
    return false;
}

// Wine's kernel32 names the host path of a file.
CString HostPath(const CString& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    // The function is looked up at runtime because only Wine's kernel32 exports it; elsewhere the
    // lookup fails and the empty result tells callers there is no host path.
    auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR widePath[MAX_PATH];
    if (!unixName || !MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH))
        return CString();
    char* hostPath = unixName(widePath);
    if (!hostPath) return CString();
    CString result = hostPath;
    // The host string is copied into result before HeapFree releases it.
    HeapFree(GetProcessHeap(), 0, hostPath);
    return result;
}

bool MakeHostLink(const CString& link, const CString& target) {
    CString hostTarget = HostPath(target);
    // ln runs in the link's parent folder and gets only the last name, so the link itself never
    // needs a host path; for C:\S\lnk the folder is C:\S and the name is lnk.
    int split = link.ReverseFind('\\');
    return !hostTarget.IsEmpty() &&
           StartHostProgram("/bin/ln", "-s \"" + hostTarget + "\" \"" + link.Mid(split + 1) + "\"",
                            link.Left(split)) &&
           WaitFor(link, true);
}

} // namespace

CString TemporaryFolder() {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

CString ScratchFolder() {
    CString folder = TemporaryFolder() + "ostrand_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    // Removing first clears what an earlier run of the same test may have left behind, so the
    // folder starts empty.
    RemoveTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

void RemoveTree(const CString& folder) {
    std::set<std::string> tree = TreeOf(folder);
    // The set is sorted and a folder entry such as "a\" sorts before everything below it, so
    // walking backwards empties each folder before removing it.
    for (auto entry = tree.rbegin(); entry != tree.rend(); ++entry) {
        CString path = folder + entry->c_str();
        // Normal attributes clear read-only, which would make DeleteFileA fail.
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        if (entry->back() == '\\')
            RemoveDirectoryA(path);
        else
            DeleteFileA(path);
    }
    // The folder itself is not part of its own tree, so it goes last.
    RemoveDirectoryA(folder);
}

bool Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

FILETIME LastWriteTime(const CString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWriteTime(const CString& path, const FILETIME& time) {
    // FILE_WRITE_ATTRIBUTES is enough for SetFileTime; creation and access times are passed as
    // null and keep their values.
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

FILETIME StampTime(const char* stamp) {
    FILETIME time = {};
    // EXPECT rather than ASSERT lets the test continue; a bad stamp then yields a zero time.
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

// The subkey name is the one UNINSTALLREGKEY gives in kProductScript.
CString ProductRegistration() { return CString(kUninstallKey) + "\\OstrandTestProduct"; }

std::set<std::string> TreeOf(const CString& folder) {
    std::set<std::string> tree;
    CollectTree(folder, "", tree);
    return tree;
}

std::set<std::string> KeysOf(const char* keyPath) {
    std::set<std::string> keys;
    HKEY key;
    // A missing key gives an empty set rather than a failure.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return keys;
    CollectKeys(key, "", keys);
    RegCloseKey(key);
    return keys;
}

void CreateKey(HKEY root, const char* keyPath, const char* valueName, const char* data) {
    HKEY key;
    // On failure ASSERT_EQ returns from this helper only, and the calling test goes on without the
    // key; with null data only the key is made.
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

// SHDeleteKeyA removes the key with all its subkeys and values; its result is ignored.
void DeleteKeyTree(HKEY root, const char* keyPath) { SHDeleteKeyA(root, keyPath); }

int RunAnswering(const CString& program, const CString& folder,
                 const std::function<int(const Box&)>& answer) {
    // Quotes keep a program path with blanks as one word.
    CString commandLine = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                        folder, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    DWORD waited = 0;
    // Only the 50 ms waits count toward the minute; time spent inside AnswerBox is not added to
    // waited.
    while (WaitForSingleObject(process.hProcess, kPollInterval) == WAIT_TIMEOUT) {
        waited += kPollInterval;
        if (waited > kProgramTimeout) {
            // On timeout the program is killed and -1 returned, whatever exit code the kill
            // leaves.
            TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hProcess);
            return -1;
        }
        Watch watch{process.dwProcessId, nullptr};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&watch));
        // At most one box is answered per poll; a box opened after it is found on a later poll.
        if (watch.box) AnswerBox(watch.box, answer);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

bool PlantFolderLink(const CString& link, const CString& target) {
    // The host link is tried only when the junction cannot be made.
    return MakeJunction(link, target) || MakeHostLink(link, target);
}

void RemoveFolderLink(const CString& link) {
    // RemoveDirectoryA takes away a junction without touching its target and DeleteFileA covers a
    // link that looks like a file; the host rm runs only when both fail.
    if (RemoveDirectoryA(link) || DeleteFileA(link)) return;
    CString hostLink = HostPath(link);
    // The path handed to rm is absolute, so the working folder does not matter; success is
    // confirmed by waiting for the name to vanish.
    if (!hostLink.IsEmpty() && StartHostProgram("/bin/rm", "-f \"" + hostLink + "\"", "C:\\"))
        WaitFor(link, false);
}

bool WaitUntilGone(const CString& path) { return WaitFor(path, false); }

} // namespace testmachine
