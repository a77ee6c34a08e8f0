// The parts of undo entries that act on the machine: writing file entries
// with their time stamps, and removing what entries name.
#include "UndoEntry.h"

#include "util/cStringArray.h"

#include <cstdlib>
#include <vector>

namespace {

const LONGLONG kStampSlack = 2 * 10000000LL; // two seconds in file time units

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

CString FileUndoLine(const char* path, const FILETIME* lastWrite) {
    CString line = CString("1 \"") + path + "\"";
    if (lastWrite) line += " " + UndoTimeStamp(*lastWrite);
    return line;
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
    struct Field {
        WORD& value;
        int digits;
    };
    const Field fields[] = {{parts.wYear, 4}, {parts.wMonth, 2},  {parts.wDay, 2},
                            {parts.wHour, 2}, {parts.wMinute, 2}, {parts.wSecond, 2}};
    // Plain digit reading: sscanf would bring a whole scanner into uninst.exe.
    for (const Field& field : fields) {
        for (int i = 0; i < field.digits; ++i, ++stamp) {
            if (*stamp < '0' || *stamp > '9') return false;
            field.value = static_cast<WORD>(field.value * 10 + (*stamp - '0'));
        }
    }
    return SystemTimeToFileTime(&parts, &time);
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
