#include "UndoEntry.h"

#include "util/cStringArray.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    cStringArray parts(cString(path.Mid(start)), "\\", true);
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!IsPlainPart(parts[i])) return false;
    return parts.GetSize() >= partsNeeded;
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

RemoveOutcome RemoveUndoEntry(const UndoEntry& entry) {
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
