#include "InstallState.h"

#include "Diagnostics.h"
#include "SetupScript.h"

InstallState& TheInstallState() {
    static InstallState state;
    return state;
}

void ExpandAliases(CString& text) { TheInstallState().ExpandAliases(text); }

void InstallState::SetInstallFolder(const char* folder) {
    m_installFolder = folder;
    if (m_installFolder.IsEmpty() || m_installFolder[m_installFolder.GetLength() - 1] != '\\')
        m_installFolder += '\\';
    m_aliasCache.Clear();
}

void InstallState::SetDefaultInstallFolder() {
    CString folder = ScriptValue("DEFINSTDIR");
    if (folder.IsEmpty()) ReportDiagnostic("DEFINSTDIR=?");
    ExpandAliases(folder);
    SetInstallFolder(folder);
}

const char* InstallState::FinalMessageKey() const {
    if (m_cancelled) return "INSTALLCANCELLED";
    if (m_error) return "INSTALLWASERROR";
    return "INSTALLOK";
}
