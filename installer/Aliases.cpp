// Path aliases: "<name>" in a script text stands for a well-known folder.
#include "InstallState.h"

#include "Diagnostics.h"
#include "SetupScript.h"
#include "framework/CFile.h"
#include "util/cConfig.h"

namespace {

const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion"
                                "\\Explorer\\Shell Folders";

CString ShellFolder(const char* valueName) {
    return GetRegistryValue(HKEY_CURRENT_USER, kShellFoldersKey, valueName);
}

// The platform's folder calls fill buffers of MAX_PATH characters; a longer
// folder counts as none.
CString FolderFromBuffer(const char* folder, UINT length) {
    return length > 0 && length < MAX_PATH ? CString(folder) : CString();
}

CString CurrentFolder(InstallState&) { return CFile::ProgramFolder(); }
CString InstallFolder(InstallState& state) { return state.m_installFolder; }
CString ProgramMenuFolder(InstallState&) { return ShellFolder("Programs"); }
CString StartMenuFolder(InstallState&) { return ShellFolder("Start Menu"); }
CString DesktopFolder(InstallState&) { return ShellFolder("Desktop"); }

CString ProgramFilesFolder(InstallState&) {
    CString folder = GetRegistryValue(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir");
    return folder.IsEmpty() ? CString("C:\\Program Files") : folder;
}

CString TempFolder(InstallState&) {
    char folder[MAX_PATH] = "";
    return FolderFromBuffer(folder, GetTempPathA(MAX_PATH, folder));
}

CString SystemFolder(InstallState&) {
    char folder[MAX_PATH] = "";
    return FolderFromBuffer(folder, GetSystemDirectoryA(folder, MAX_PATH));
}

CString WindowsFolder(InstallState&) {
    char folder[MAX_PATH] = "";
    return FolderFromBuffer(folder, GetWindowsDirectoryA(folder, MAX_PATH));
}

// The folder of the map catalogue file named in section "MAPS".
CString MapSourceFolder(InstallState& state) {
    cString path = ScriptValue("MAPS", "path");
    path.PathOnly();
    state.ExpandAliases(path);
    return path;
}

CString MapDestinationFolder(InstallState& state) {
    CString folder = ScriptValue("MAPS", "dest");
    state.ExpandAliases(folder);
    return folder;
}

struct Alias {
    const char* name;
    CString (*resolve)(InstallState& state);
};

const Alias kAliases[] = {
    {"cd", CurrentFolder},
    {"install", InstallFolder},
    {"programfiles", ProgramFilesFolder},
    {"programmenu", ProgramMenuFolder},
    {"startmenu", StartMenuFolder},
    {"desktop", DesktopFolder},
    {"temp", TempFolder},
    {"system", SystemFolder},
    {"windows", WindowsFolder},
    {"mapsrc", MapSourceFolder},
    {"mapdst", MapDestinationFolder},
};

void CollapseBackslashes(cString& editable) {
    // Position 0 is never looked at, so a leading "\\" of a network path stays.
    for (int pos = editable.GetLength() - 2; pos >= 1; --pos)
        if (editable[pos] == '\\' && editable[pos + 1] == '\\') editable.Delete(pos, 1);
}

} // namespace

void InstallState::ExpandAliases(CString& text) {
    cString editable(text);
    // Scanning goes on behind each inserted folder, so a folder that itself
    // holds "<...>" cannot make the expansion endless.
    for (int from = 0;;) {
        int open = editable.CString::Find('<', from);
        int close = open < 0 ? -1 : editable.CString::Find('>', open);
        if (close < 0) break;
        cString name = editable.Extract(open, close - open + 1);
        name.Trim("<>", true, true);
        CString folder;
        if (!m_aliasCache.Lookup(name, folder)) {
            // An alias met again while it is being resolved ("MAPS" values
            // that name their own alias) counts as empty.
            m_aliasCache[name] = "";
            folder = ResolveAlias(name);
            m_aliasCache[name] = folder;
        }
        editable.Insert(open, folder);
        from = open + folder.GetLength();
    }
    CollapseBackslashes(editable);
    text = editable;
}

CString InstallState::ResolveAlias(const CString& name) {
    const Alias* alias = nullptr;
    for (const Alias& candidate : kAliases)
        if (_stricmp(candidate.name, name) == 0) alias = &candidate;
    if (!alias) {
        ReportDiagnostic("Unknown alias <" + name + ">");
        return CString();
    }
    CString folder = alias->resolve(*this);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
    return folder;
}
