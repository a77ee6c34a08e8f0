#include "UndoEntry.h"

#include "util/cStringArray.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The predefined roots are 0x80000000 plus a small number.
const ULONG_PTR kRootBase = 0x80000000;
const int kRootCount = 3; // HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE
const int kStampDigits = 14;
const LONGLONG kStampSlack = 2 * 10000000LL; // two seconds in file time units

bool IsDigits(const CString& text, int count) {
    if (text.GetLength() != count) return false;
    for (int i = 0; i < count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Win32 drops trailing dots and spaces from a path part, so "..." or ". "
// would mean the same as an empty part.
bool IsPlainPart(const CString& part) {
    for (int i = 0; i < part.GetLength(); ++i)
        if (part[i] != '.' && part[i] != ' ') return true;
    return false;
}

// Win32 opens the device for these names in any folder, with any extension:
// "C:\Product\NUL.txt" is the null device. COM and LPT count with any digit,
// and with the superscript digits that some systems accept as well.
bool IsDeviceName(const CString& part) {
    cString base = part;
    int dot = base.Find('.');
    if (dot >= 0) base = base.Left(dot);
    base.Trim(" ", false, true);
    base.MakeUpper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
        if (base == device) return true;
    if (base.GetLength() != 4 || (!base.BeginsAs("COM") && !base.BeginsAs("LPT"))) return false;
    unsigned char last = static_cast<unsigned char>(base[3]);
    return (last >= '0' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
}

bool HasUnsafeCharacter(const cString& path, int from) {
    for (int i = 0; i < path.GetLength(); ++i) {
        unsigned char ch = static_cast<unsigned char>(path[i]);
        if (ch < 32 || std::strchr("*?\"<>|", ch) || (ch == ':' && i >= from)) return true;
    }
    return false;
}

bool IsSafeKeyPath(const cString& path) {
    return !path.IsEmpty() && !path.BeginsAs("\\") && !path.EndsAs("\\") && path.Find("\\\\") < 0;
}

LONGLONG Ticks(const FILETIME& time) {
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                 time.dwLowDateTime);
}

RemoveOutcome RemoveFile(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return kAbsent;
    if (DeleteFileA(path)) return kRemoved;
    // An installed file may carry the read-only mark of its source medium.
    if ((attributes & FILE_ATTRIBUTE_READONLY) &&
        SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY) && DeleteFileA(path))
        return kRemoved;
    return kFailed;
}

RemoveOutcome RemoveFolder(const char* path) {
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return kAbsent;
    if (RemoveDirectoryA(path)) return kRemoved;
    return GetLastError() == ERROR_DIR_NOT_EMPTY ? kNotEmpty : kFailed;
}

RemoveOutcome RemoveKey(HKEY root, const CString& path) {
    HKEY key;
    LONG status = RegOpenKeyExA(root, path, 0, KEY_READ, &key);
    if (status == ERROR_FILE_NOT_FOUND) return kAbsent;
    if (status != ERROR_SUCCESS) return kFailed;
    DWORD subkeys = 0;
    status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return kFailed;
    // Older systems delete a key with all its subkeys: never ask them to.
    if (subkeys > 0) return kNotEmpty;

    int split = path.ReverseFind('\\');
    HKEY parent = root;
    if (split >= 0 &&
        RegOpenKeyExA(root, path.Left(split), 0, KEY_READ | KEY_WRITE, &parent) != ERROR_SUCCESS)
        return kFailed;
    status = RegDeleteKeyA(parent, path.Mid(split + 1));
    if (parent != root) RegCloseKey(parent);
    return status == ERROR_SUCCESS ? kRemoved : kFailed;
}

// Which backslash ends the root of a path: "C:\\" or "\\\\server\\share\\".
int RootBackslash(const cString& path) { return path.BeginsAs("\\\\") ? 3 : 0; }

// The folders on an entry's way below the trusted folder, each held open
// without sharing deletion, so that none can be renamed or replaced by a
// link until the entry is removed.
class WayHold {
public:
    WayHold() = default;
    ~WayHold() {
        for (HANDLE folder : m_held) CloseHandle(folder);
    }
    WayHold(const WayHold&) = delete;
    WayHold& operator=(const WayHold&) = delete;

    // kRemoved when the way is plain and held, kAbsent when a folder on it
    // is missing, kRefused when one is a link, kFailed when one cannot be
    // opened.
    RemoveOutcome Hold(const CString& text, const FileIdentity& trusted) {
        cString path(text);
        path.Replace("/", "\\");
        int rootBackslash = RootBackslash(path);
        bool inside = IsFolder(path.Left(path.Find('\\', rootBackslash) + 1), trusted);
        // cString::Find(char, n) finds the (n+1)-th backslash.
        for (int n = rootBackslash + 1, end; (end = path.Find('\\', n)) > 0; ++n) {
            CString folder = path.Left(end);
            if (!inside) {
                inside = IsFolder(folder, trusted);
                continue;
            }
            RemoveOutcome outcome = HoldFolder(folder);
            if (outcome != kRemoved) return outcome;
        }
        return kRemoved;
    }

private:
    static bool IsFolder(const CString& path, const FileIdentity& folder) {
        return folder.IsKnown() && IdentityOf(path) == folder;
    }

    RemoveOutcome HoldFolder(const CString& folder) {
        HANDLE handle = CreateFileA(
            folder, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kAbsent
                                                                                  : kFailed;
        }
        m_held.push_back(handle);
        BY_HANDLE_FILE_INFORMATION info;
        DWORD byPath = GetFileAttributesA(folder);
        if (!GetFileInformationByHandle(handle, &info) || byPath == INVALID_FILE_ATTRIBUTES)
            return kFailed;
        // Some systems show a link only to the attributes read by path.
        if ((info.dwFileAttributes | byPath) & FILE_ATTRIBUTE_REPARSE_POINT) return kRefused;
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? kRemoved : kAbsent;
    }

    std::vector<HANDLE> m_held;
};

} // namespace

bool UndoEntry::Parse(const char* line) {
    *this = UndoEntry();
    cString rest(line);
    cString typeText = rest.GetQuoted();
    int parsedType = IsDigits(typeText, 1) ? typeText[0] - '0' : 0;
    if (parsedType == kUndoKey) {
        cString rootText = rest.GetQuoted();
        if (!IsDigits(rootText, 1) || rootText[0] - '0' >= kRootCount) return false;
        root = reinterpret_cast<HKEY>(kRootBase + (rootText[0] - '0'));
        cString keyPath = rest.GetQuoted();
        if (!IsSafeKeyPath(keyPath)) return false;
        path = keyPath;
    } else if (parsedType == kUndoFile || parsedType == kUndoFolder) {
        path = rest.GetQuoted();
        if (!IsSafeUndoPath(path)) return false;
        if (parsedType == kUndoFile) timeStamp = rest.GetQuoted();
        if (!timeStamp.IsEmpty() && !IsDigits(timeStamp, kStampDigits)) return false;
    } else {
        return false;
    }
    rest.Trim();
    if (!rest.IsEmpty()) return false;
    type = parsedType;
    return true;
}

CString FileUndoLine(const char* path, const FILETIME* lastWrite) {
    CString line = CString("1 \"") + path + "\"";
    if (lastWrite) line += " " + UndoTimeStamp(*lastWrite);
    return line;
}

CString FolderUndoLine(const char* path) { return CString("2 \"") + path + "\""; }

CString KeyUndoLine(HKEY root, const char* keyPath) {
    unsigned number = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(root) & 0xFFFF);
    return "3 " + cString(static_cast<int>(number)) + " \"" + keyPath + "\"";
}

CString UndoTimeStamp(const FILETIME& time) {
    SYSTEMTIME parts = {};
    FileTimeToSystemTime(&time, &parts);
    CString stamp;
    stamp.Format("%04d%02d%02d%02d%02d%02d", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
                 parts.wMinute, parts.wSecond);
    return stamp;
}

bool UndoStampTime(const char* stamp, FILETIME& time) {
    SYSTEMTIME parts = {};
    return std::sscanf(stamp, "%4hu%2hu%2hu%2hu%2hu%2hu", &parts.wYear, &parts.wMonth, &parts.wDay,
                       &parts.wHour, &parts.wMinute, &parts.wSecond) == 6 &&
           SystemTimeToFileTime(&parts, &time);
}

bool IsSafeUndoPath(const char* text) {
    cString path(text);
    path.Replace("/", "\\");
    int partsNeeded = 1; // below a drive: at least one part
    int start = 3;
    bool onDrive = path.GetLength() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') &&
                   path[1] == ':' && path[2] == '\\';
    if (!onDrive) {
        // "\\server\share\..." but not the "\\?\" and "\\.\" device namespaces.
        if (!path.BeginsAs("\\\\") || path[2] == '?' || path[2] == '.') return false;
        partsNeeded = 3;
        start = 2;
    }
    if (HasUnsafeCharacter(path, onDrive ? 2 : 0)) return false;
    if (path.GetLength() >= MAX_PATH) return false;
    cStringArray parts(cString(path.Mid(start)), "\\", true);
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!IsPlainPart(parts[i]) || IsDeviceName(parts[i])) return false;
    return parts.GetSize() >= partsNeeded;
}

CString UndoPathShare(const char* text) {
    cString path(text);
    path.Replace("/", "\\");
    if (!path.BeginsAs("\\\\")) return CString();
    int shareEnd = path.Find('\\', 3); // the fourth backslash
    return shareEnd < 0 ? CString(path) : path.Left(shareEnd);
}

FileIdentity IdentityOf(const char* path) {
    FileIdentity identity;
    HANDLE file = CreateFileA(path, FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return identity;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info))
        identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    CloseHandle(file);
    return identity;
}

bool FileChangedSince(const UndoEntry& entry) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (entry.type != kUndoFile || entry.timeStamp.IsEmpty() ||
        !GetFileAttributesExA(entry.path, GetFileExInfoStandard, &data))
        return false;
    FILETIME stamped;
    if (!UndoStampTime(entry.timeStamp, stamped)) return true;
    return std::llabs(Ticks(data.ftLastWriteTime) - Ticks(stamped)) > kStampSlack;
}

RemoveOutcome RemoveUndoEntry(const UndoEntry& entry, const FileIdentity* trustedFolder) {
    WayHold way;
    if (trustedFolder && entry.type != kUndoKey) {
        RemoveOutcome outcome = way.Hold(entry.path, *trustedFolder);
        if (outcome != kRemoved) return outcome;
    }
    switch (entry.type) {
    case kUndoFile:
        return RemoveFile(entry.path);
    case kUndoFolder:
        return RemoveFolder(entry.path);
    case kUndoKey:
        return RemoveKey(entry.root, entry.path);
    default:
        return kAbsent;
    }
}
