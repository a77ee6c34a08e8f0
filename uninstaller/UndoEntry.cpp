#include "UndoEntry.h"

#include "util/cStringArray.h"

#include <cstdint>
#include <cstring>

namespace {

// The predefined roots are 0x80000000 plus a small number.
const uintptr_t kRootBase = 0x80000000;
const int kRootCount = 3; // HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE
const int kStampDigits = 14;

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

CString FolderUndoLine(const char* path) { return CString("2 \"") + path + "\""; }

CString KeyUndoLine(HKEY root, const char* keyPath) {
    unsigned number = static_cast<unsigned>(reinterpret_cast<uintptr_t>(root) & 0xFFFF);
    return "3 " + cString(static_cast<int>(number)) + " \"" + keyPath + "\"";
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
    if (path.GetLength() >= kMaxUndoPath) return false;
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
