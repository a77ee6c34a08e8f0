#include "InstallCommands.h"

#include "CopyList.h"
#include "Diagnostics.h"
#include "InstallState.h"
#include "ProgressDialog.h"
#include "UndoEntry.h"
#include "util/cShellLink.h"
#include "util/cString.h"

#include <shellapi.h>

namespace {

const char kOpenWord[] = "open ";
const char kShortcutWord[] = "shortcut ";
const char kRegistryWord[] = "registry ";

bool IsFolder(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "C:", "\\server" or nothing.
CString RootOf(const cString& path) {
    if (path[1] == ':') return path.Left(2);
    if (!path.BeginsAs("\\\\")) return CString();
    int third = path.Find('\\', 2);
    return third < 0 ? CString(path) : path.Left(third);
}

// The shell's verb on the file; a failure changes nothing but is reported.
void OpenFile(ProgressDialog& run, cString line) {
    CString verb = line.GetQuoted();
    CString file = line.GetQuoted();
    ExpandAliases(file);
    HINSTANCE result =
        ShellExecuteA(run.BackgroundHandle(), verb, file, nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) ReportDiagnostic(CString("cannot open ") + file);
}

CString PifOf(const cString& path) { return path.Left(path.GetLength() - 3) + "pif"; }

// A shortcut that was there before is kept aside, so that undoing gives it
// back; when it cannot be moved the command is left out. The shell may save
// a DOS program's shortcut as ".pif" instead: one that was there before the
// save is the user's, never taken for ours.
void SaveShortcut(ProgressDialog& run, const CString& target, const cString& path) {
    if (!run.Kept().Keep(path)) {
        ReportDiagnostic(CString("shortcut in use, not replaced: ") + path);
        return;
    }
    CString pif = PifOf(path);
    bool pifBefore = IsFile(pif);
    cShellLink link;
    link.SetPath(target);
    link.Save(path, true);
    CString saved = IsFile(path) ? CString(path) : !pifBefore && IsFile(pif) ? pif : CString();
    if (saved.IsEmpty()) {
        run.Kept().Restore(path);
        return;
    }
    TheInstallState().AddUndoEntry(kUndoFile, saved);
    run.Kept().NoteWritten(saved);
}

void MakeShortcut(ProgressDialog& run, cString line) {
    line.GetToken(" ");
    CString target = line.GetQuoted();
    cString path = line.GetQuoted();
    if (target.IsEmpty() || path.IsEmpty()) {
        ReportDiagnostic("shortcut without target or path");
        return;
    }
    ExpandAliases(target);
    ExpandAliases(path);
    if (!path.EndsLike(".lnk")) path += ".lnk";
    cString folder(path);
    folder.PathOnly();
    if (run.EnsureFolder(folder, path)) SaveShortcut(run, target, path);
    run.Pump();
}

HKEY RootKey(const cString& keyPath) {
    if (keyPath.BeginsLike("HKCR\\")) return HKEY_CLASSES_ROOT;
    if (keyPath.BeginsLike("HKCU\\")) return HKEY_CURRENT_USER;
    if (keyPath.BeginsLike("HKLM\\")) return HKEY_LOCAL_MACHINE;
    return nullptr;
}

// Every key of the path that does not exist is made and recorded, from the
// root down. False when one cannot be made.
bool CreateKeyPath(HKEY root, cString rest, CString& full) {
    while (!rest.IsEmpty()) {
        CString part = rest.GetToken("\\");
        if (part.IsEmpty()) continue;
        full += full.IsEmpty() ? part : "\\" + part;
        HKEY key;
        if (RegOpenKeyExA(root, full, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            if (RegCreateKeyExA(root, full, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
                ERROR_SUCCESS)
                return false;
            TheInstallState().AddRegistryUndoEntry(root, full);
        }
        RegCloseKey(key);
    }
    return true;
}

// A line that ends after its key path names no value: nothing is written.
void SetRegistryValue(cString line) {
    line.GetToken(" ");
    cString keyPath = line.GetQuoted();
    HKEY root = RootKey(keyPath);
    if (!root) return;
    line.Trim();
    if (line.IsEmpty()) {
        ReportDiagnostic(CString("registry without value: ") + keyPath);
        return;
    }
    CString name = line.GetQuoted();
    CString data = line.GetQuoted();
    ExpandAliases(data);
    keyPath.DeleteTo(5);
    CString full;
    if (!CreateKeyPath(root, keyPath, full) || full.IsEmpty()) return;
    HKEY key;
    if (RegOpenKeyExA(root, full, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                   static_cast<DWORD>(data.GetLength() + 1));
    RegCloseKey(key);
}

// Whether the line was one of the three commands.
bool ExecuteCommand(ProgressDialog& run, const CString& line) {
    if (IsCommand(line, kOpenWord))
        OpenFile(run, line);
    else if (IsCommand(line, kShortcutWord))
        MakeShortcut(run, line);
    else if (IsCommand(line, kRegistryWord))
        SetRegistryValue(line);
    else
        return false;
    return true;
}

} // namespace

bool CreateFolderPath(const char* path) {
    cString rest(path);
    rest.Replace("/", "\\");
    CString built = RootOf(rest);
    rest.DeleteTo(built.GetLength());
    while (!rest.IsEmpty() && rest != "\\") {
        built += '\\';
        if (rest[0] == '\\') rest.DeleteTo(1);
        int end = rest.Find('\\');
        if (end < 0) end = rest.GetLength();
        built += rest.Left(end);
        rest.DeleteTo(end);
        if (IsFolder(built)) continue;
        if (!CreateDirectoryA(built, nullptr)) return false;
        TheInstallState().AddUndoEntry(kUndoFolder, built);
    }
    return true;
}

void ExecuteRemainingCommands(ProgressDialog& run, cStringArray& commands) {
    for (int i = 0; i < commands.GetSize();) {
        if (run.Stopping()) return;
        if (ExecuteCommand(run, commands[i]))
            commands.RemoveAt(i);
        else
            ++i;
    }
}
