/*
 * Writes the uninstaller and the uninstall record into the installation folder. WriteUninstaller
 * takes the program out of a resource package in the given module, writes it whole, adds it to the
 * undo list and registers it under the Uninstall key when "UNINSTALLREGKEY" gives a single name.
 * WriteUninstallRecord snapshots the install state's undo list at the moment of the call. It
 * merges the entry lines of an earlier record read against the registered digest, appends the
 * script's record texts, and registers the digest of the new file.
 */
#include "UninstallWriter.h"

#include "InstallState.h"
#include "RecordFile.h"
#include "ResourcePackage.h"
#include "SetupScript.h"
#include "UndoEntry.h"

#include "Diagnostics.h"

#include "framework/CFile.h"

#include <cstdlib>

namespace {

CString InstallPath(const char* fileName) {
    // The "<install>" alias expands to the installation folder.
    CString path = CString("<install>\\") + fileName;
    ExpandAliases(path);
    return path;
}

void SetStringValue(HKEY key, const char* name, const CString& data) {
    // The size includes the terminating null, as REG_SZ data is counted.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                   static_cast<DWORD>(data.GetLength() + 1));
}

bool TakeProgram(HMODULE packageModule, cBuffer& program) {
    ResourcePackage package;
    // An empty program counts as a failure, like a missing package or entry.
    return package.OpenResource(packageModule, kPackageType, kPackageNumber) &&
           package.Extract(kUninstallerFileName, program) && program.GetSize() > 0;
}

// Written whole or not at all: a cut-off uninstaller must not stay.
bool WriteProgram(const cBuffer& program, const CString& path) {
    // The buffer from getBuffer is released with std::free once writing is over, written or not.
    char* bytes = program.getBuffer();
    bool written = false;
    {
        // The inner scope ends the CFile before DeleteFileA runs on the same path.
        CFile file;
        written = bytes && file.Open(path, CFile::modeCreate | CFile::modeWrite) &&
                  file.Write(bytes, static_cast<UINT>(program.GetSize()));
    }
    std::free(bytes);
    if (!written) DeleteFileA(path);
    return written;
}

// The subkey is one name: an empty one would put the values into the
// Uninstall key itself, and a path would leave its upper keys behind.
CString RegistrationName() {
    CString name = ScriptValue("UNINSTALLREGKEY");
    // A name with a backslash is treated as no name, e.g. "Vendor\Product" gives an empty result,
    // which disables registration.
    return name.Find('\\') >= 0 ? CString() : name;
}

void RegisterProgram(const CString& path) {
    CString name = RegistrationName();
    // Without a usable name, nothing is registered.
    if (name.IsEmpty()) return;
    HKEY uninstall;
    // If the Uninstall key cannot be opened, registration is skipped silently and the uninstaller
    // stays written.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | KEY_WRITE, &uninstall) !=
        ERROR_SUCCESS)
        return;
    HKEY product;
    DWORD disposition = 0;
    if (RegCreateKeyExA(uninstall, name, 0, nullptr, 0, KEY_WRITE, nullptr, &product,
                        &disposition) == ERROR_SUCCESS) {
        // A registration left by an earlier installation is not ours to undo.
        if (disposition == REG_CREATED_NEW_KEY)
            TheInstallState().AddRegistryUndoEntry(HKEY_LOCAL_MACHINE,
                                                   CString(kUninstallKey) + "\\" + name);
        SetStringValue(product, "DisplayName", ScriptValue("UNINSTALLDISPLAYNAME"));
        SetStringValue(product, "UninstallString", path);
        RegCloseKey(product);
    }
    RegCloseKey(uninstall);
}

bool HasLineBeginningWith(const cStringArray& lines, const CString& start) {
    // Used to find an earlier entry whose identity the current list already holds.
    for (int i = 0; i < lines.GetSize(); ++i)
        if (cString(lines[i]).BeginsLike(start)) return true;
    return false;
}

} // namespace

bool WriteUninstaller(HMODULE packageModule) {
    cBuffer program;
    CString path = InstallPath(kUninstallerFileName);
    // The undo entry and registration happen only after the program is fully written.
    if (!TakeProgram(packageModule, program) || !WriteProgram(program, path)) return false;
    // The uninstaller is listed in the undo list.
    TheInstallState().AddUndoEntry(kUndoFile, path);
    RegisterProgram(path);
    return true;
}

void WriteUninstallRecord() {
    CString path = InstallPath(kRecordFileName);
    // The record's own path is added before the copy, so the record lists itself.
    TheInstallState().AddUndoEntry(kUndoFile, path);
    const cStringArray& undoList = TheInstallState().m_undoList;
    cStringArray contents;
    // Entries added to the undo list after this point are not in this record.
    for (int i = 0; i < undoList.GetSize(); ++i) contents.Add(undoList[i]);

    // Anybody who may write to the folder could have put a record there:
    // only the one registered for this product is merged.
    CString registration = RegistrationName();
    cStringArray earlier;
    // Without a registration name, an empty digest is passed.
    RecordState earlierState = ReadTrustedRecord(
        path, registration.IsEmpty() ? CString() : UninstallValue(registration, kDigestValueName),
        earlier);
    if (earlierState == kRecordUntrusted || earlierState == kRecordDamaged)
        ReportDiagnostic("The uninstall record found in the installation folder is not the "
                         "registered one; a new record is started: " +
                         path);
    for (int i = 0; i < earlier.GetSize(); ++i) {
        // Only entry lines are merged, and only those whose identity no current line starts with,
        // so current entries win over earlier ones.
        if (IsEntryLine(earlier[i]) && !HasLineBeginningWith(contents, EntryIdentity(earlier[i])))
            contents.Add(earlier[i]);
    }
    // Each record text name is written as name=value from kRecordTextSection.
    for (const char* name : kRecordTextNames)
        contents.Add(CString(name) + "=" + ScriptValue(kRecordTextSection, name));
    // The digest is registered only when the file was written and a registration name exists.
    if (WriteRecordFile(path, contents) && !registration.IsEmpty())
        RegisterDigest(registration, RecordDigest(path));
}
