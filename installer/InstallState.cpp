/*
 * Holds the process-wide installation record as one function-local static. Undo entries go in at
 * the front with full paths, so UndoAll walks them newest first. Setting the folder clears the
 * alias cache, so aliases are resolved again against the new folder.
 */
#include "InstallState.h"

#include "Diagnostics.h"
#include "MapCatalogue.h"
#include "SetupScript.h"
#include "UndoEntry.h"

InstallState& TheInstallState() {
    static InstallState state;
    return state;
}

void ExpandAliases(CString& text) { TheInstallState().ExpandAliases(text); }

InstallState::~InstallState() { FreeCatalogue(m_mapTree); }

void InstallState::SetInstallFolder(const char* folder) {
    m_installFolder = folder;
    // An empty folder becomes a lone backslash.
    if (m_installFolder.IsEmpty() || m_installFolder[m_installFolder.GetLength() - 1] != '\\')
        m_installFolder += '\\';
    m_aliasCache.Clear();
}

void InstallState::SetDefaultInstallFolder() {
    CString folder = ScriptValue("DEFINSTDIR");
    // A missing value is reported, but the run goes on with an empty folder, which
    // SetInstallFolder turns into a backslash.
    if (folder.IsEmpty()) ReportDiagnostic("DEFINSTDIR=?");
    ExpandAliases(folder);
    SetInstallFolder(folder);
}

const char* InstallState::FinalMessageKey() const {
    // Cancellation is checked before the error flag, so a run that was stopped after an ignored
    // file error still reports that it was cancelled.
    if (m_cancelled) return "INSTALLCANCELLED";
    if (m_error) return "INSTALLWASERROR";
    return "INSTALLOK";
}

namespace {

// A path without drive or with "." and ".." parts means what it meant when it
// was used; the uninstaller runs with another current folder and accepts only
// full paths, so entries are recorded in full.
CString FullPath(const char* path) {
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? CString(full) : CString(path);
}

} // namespace

void InstallState::AddUndoEntry(int type, const char* path, const FILETIME* lastWrite) {
    if (type == kUndoFile) m_undoList.InsertAt(0, FileUndoLine(FullPath(path), lastWrite));
    if (type == kUndoFolder) m_undoList.InsertAt(0, FolderUndoLine(FullPath(path)));
}

void InstallState::AddRegistryUndoEntry(HKEY root, const char* keyPath) {
    m_undoList.InsertAt(0, KeyUndoLine(root, keyPath));
}

void InstallState::UndoAll() {
    for (int i = 0; i < m_undoList.GetSize(); ++i) {
        UndoEntry entry;
        if (entry.Parse(m_undoList[i])) RemoveUndoEntry(entry);
    }
    m_undoList.RemoveAll();
}
