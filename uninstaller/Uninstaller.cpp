#include "Uninstaller.h"

#include "RecordFile.h"
#include "SelfRemoval.h"

#include "util/cString.h"

#include <cstring>

namespace {

const char kNoRecordCaption[] = "Uninstall";
const char kNoRecordMessage[] = "The uninstall record\n%s\nis missing or damaged.\n\n"
                                "Nothing was removed.";
const char kUntrustedMessage[] =
    "The uninstall record\n%s\ncannot be trusted: it is not the record registered at "
    "installation, or it names something that is never removed.\n\nNothing was removed.";
// Lists of files show this many; the rest are counted.
const int kPathsListed = 10;

// Renames the Yes and No buttons of the next message box this thread shows.
class ButtonRenamer {
public:
    ButtonRenamer(const CString& yes, const CString& no) {
        s_yes = yes;
        s_no = no;
        if (!yes.IsEmpty() || !no.IsEmpty())
            s_hook = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
    }
    ~ButtonRenamer() { Unhook(); }
    ButtonRenamer(const ButtonRenamer&) = delete;
    ButtonRenamer& operator=(const ButtonRenamer&) = delete;

private:
    static void Unhook() {
        if (s_hook) UnhookWindowsHookEx(s_hook);
        s_hook = nullptr;
    }
    // The box is built but not yet shown when it is first activated.
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        LRESULT next = CallNextHookEx(s_hook, code, wParam, lParam);
        if (code == HCBT_ACTIVATE) {
            HWND box = reinterpret_cast<HWND>(wParam);
            if (!s_yes.IsEmpty()) SetDlgItemTextA(box, IDYES, s_yes);
            if (!s_no.IsEmpty()) SetDlgItemTextA(box, IDNO, s_no);
            Unhook();
        }
        return next;
    }

    static inline HHOOK s_hook = nullptr;
    static inline CString s_yes;
    static inline CString s_no;
};

CString Filled(const CString& text, const CString& file) {
    cString filled = text;
    filled.ReplaceSubstring("<file>", file);
    return filled;
}

// The paths one to a line, the first kPathsListed of them, then a count.
CString ListOf(const cStringArray& paths) {
    CString list;
    for (int i = 0; i < paths.GetSize() && i < kPathsListed; ++i)
        list += (i > 0 ? "\n" : "") + paths[i];
    if (paths.GetSize() > kPathsListed) {
        CString more;
        more.Format("\n... (%d more)", paths.GetSize() - kPathsListed);
        list += more;
    }
    return list;
}

// A path as the Uninstall key's "UninstallString" holds it, maybe quoted.
CString Unquoted(const CString& text) {
    cString path = text;
    path.Trim();
    path.Trim("\"", true, true);
    return path;
}

// The program's own entry in the system's list of installed programs: a key
// directly below the Uninstall key.
bool IsRegistration(const UndoEntry& entry) {
    CString prefix = CString(kUninstallKey) + "\\";
    return entry.type == kUndoKey && entry.root == HKEY_LOCAL_MACHINE &&
           _strnicmp(entry.path, prefix, prefix.GetLength()) == 0 &&
           entry.path.Find('\\', prefix.GetLength()) < 0;
}

} // namespace

Uninstaller::Uninstaller(const char* folder)
    : m_folder(folder), m_recordPath(m_folder + kRecordFileName),
      m_programPath(m_folder + kUninstallerFileName) {}

UninstallExit Uninstaller::Run() {
    RecordState state = LoadRecord();
    if (state != kRecordTrusted) {
        bool untrusted = state == kRecordUntrusted;
        CString message;
        message.Format(untrusted ? kUntrustedMessage : kNoRecordMessage, m_recordPath.GetString());
        MessageBoxA(nullptr, message, kNoRecordCaption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        return untrusted ? kUntrusted : kNoRecord;
    }
    if (Ask(Text("CONFIRM"), MB_YESNO | MB_ICONQUESTION) != IDYES) return kDeclined;

    // A folder cannot be removed while it is some process's current folder.
    SetCurrentDirectoryA(TempFolder());
    AskAboutChangedFiles();
    RemoveAll(kUndoFile);
    RemoveAll(kUndoFolder);
    RemoveAll(kUndoKey);
    if (m_failed) {
        KeepWhatIsLeft();
        ReportWhatIsLeft();
        Ask(Text("ERRMSG"), MB_OK | MB_ICONWARNING);
        return kUninstalledWithErrors;
    }
    RemoveRegistration();
    if (!DeleteFileA(m_recordPath)) m_filesFailed.Add(m_recordPath);
    ReportWhatIsLeft();
    Ask(Text(m_failed ? "ERRMSG" : "OKMSG"),
        MB_OK | (m_failed ? MB_ICONWARNING : MB_ICONINFORMATION));
    StartSelfRemoval(m_programPath, m_foldersLeft);
    return m_failed ? kUninstalledWithErrors : kUninstalled;
}

RecordState Uninstaller::LoadRecord() {
    m_folderIdentity = IdentityOf(m_folder);
    m_programIdentity = IdentityOf(m_programPath);
    m_recordIdentity = IdentityOf(m_recordPath);
    m_registration = FindRegistration();
    CString expected =
        m_registration.IsEmpty() ? CString() : UninstallValue(m_registration, kDigestValueName);
    RecordState state = ReadTrustedRecord(m_recordPath, expected, m_lines);
    if (state != kRecordTrusted) return state;
    if (m_lines.GetSize() == 0) return kRecordDamaged;
    for (int i = 0; i < m_lines.GetSize(); ++i) {
        if (!IsEntryLine(m_lines[i])) continue;
        Item item;
        item.line = m_lines[i];
        if (!item.entry.Parse(item.line) || !IsSafeHere(item.entry)) return kRecordUntrusted;
        item.own = item.entry.type == kUndoFile && IsOwnFile(item.entry.path);
        m_items.Add(item);
    }
    return kRecordTrusted;
}

// The Uninstall subkey whose "UninstallString" names this program, by
// whatever path; empty when there is none.
CString Uninstaller::FindRegistration() const {
    HKEY uninstall;
    if (!m_programIdentity.IsKnown() ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &uninstall) != ERROR_SUCCESS)
        return CString();
    CString found;
    char name[256];
    for (DWORD index = 0; found.IsEmpty(); ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(uninstall, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        CString program = Unquoted(UninstallValue(name, "UninstallString"));
        if (!program.IsEmpty() && IdentityOf(program) == m_programIdentity) found = name;
    }
    RegCloseKey(uninstall);
    return found;
}

// A network path is only removed from the share the product was installed
// on: any other, an administrative one above all, is not this product's.
bool Uninstaller::IsSafeHere(const UndoEntry& entry) const {
    if (entry.type == kUndoKey) return true;
    CString share = UndoPathShare(entry.path);
    return share.IsEmpty() || _stricmp(share, UndoPathShare(m_folder)) == 0;
}

bool Uninstaller::IsOwnFile(const CString& path) const {
    FileIdentity identity = IdentityOf(path);
    return identity.IsKnown() && (identity == m_programIdentity || identity == m_recordIdentity);
}

CString Uninstaller::Text(const char* name) const { return RecordText(m_lines, name); }

int Uninstaller::Ask(const char* text, UINT flags) const {
    return MessageBoxA(nullptr, text, Text("TITLE"), flags | MB_SETFOREGROUND);
}

void Uninstaller::AskAboutChangedFiles() {
    CUIntArray changed; // indexes of m_items
    cStringArray paths;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const Item& item = m_items[i];
        if (item.own || !FileChangedSince(item.entry)) continue;
        changed.Add(i);
        paths.Add(item.entry.path);
    }
    if (changed.GetSize() == 0) return;

    cStringArray buttons(Text("BUTTONS"), ";", true);
    ButtonRenamer renamer(buttons.GetSize() > 0 ? buttons[0] : CString(),
                          buttons.GetSize() > 1 ? buttons[1] : CString());
    if (Ask(Filled(Text("FILESCHANGED"), ListOf(paths)), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return;
    for (int i = 0; i < changed.GetSize(); ++i) m_items[changed[i]].keep = true;
}

void Uninstaller::RemoveAll(int type) {
    for (int i = 0; i < m_items.GetSize(); ++i) {
        Item& item = m_items[i];
        if (item.entry.type != type || item.keep || item.own || IsRegistration(item.entry))
            continue;
        RemoveOutcome outcome = RemoveUndoEntry(item.entry, &m_folderIdentity);
        item.remains = outcome == kNotEmpty || outcome == kFailed || outcome == kRefused;
        if (outcome == kNotEmpty && type == kUndoFolder) m_foldersLeft.Add(item.entry.path);
        if (outcome != kFailed && outcome != kRefused) continue;
        m_failed = true;
        // The record has no text for keys.
        if (type == kUndoFile) m_filesFailed.Add(item.entry.path);
        if (type == kUndoFolder) m_foldersFailed.Add(item.entry.path);
    }
}

// The registration goes last: while anything failed, the list of installed
// programs still offers the uninstaller.
void Uninstaller::RemoveRegistration() {
    for (int i = 0; i < m_items.GetSize(); ++i)
        if (IsRegistration(m_items[i].entry) && RemoveUndoEntry(m_items[i].entry) == kFailed)
            m_failed = true;
}

// Rewrites the record with the entries that are still there, its own and the
// registration, and the texts, and registers its new digest. Changed files
// the user kept are his now.
void Uninstaller::KeepWhatIsLeft() {
    cStringArray lines;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const Item& item = m_items[i];
        if (item.remains || item.own || IsRegistration(item.entry)) lines.Add(item.line);
    }
    for (int i = 0; i < m_lines.GetSize(); ++i)
        if (!IsEntryLine(m_lines[i])) lines.Add(m_lines[i]);
    if (!WriteRecordFile(m_recordPath, lines) ||
        !RegisterDigest(m_registration, RecordDigest(m_recordPath)))
        m_filesFailed.Add(m_recordPath);
}

// One message for everything that stayed: the files, then the folders.
void Uninstaller::ReportWhatIsLeft() {
    CString message;
    if (m_filesFailed.GetSize() > 0) message = Filled(Text("CANTDELFILE"), ListOf(m_filesFailed));
    if (m_foldersFailed.GetSize() > 0)
        message +=
            (message.IsEmpty() ? "" : "\n\n") + Filled(Text("CANTDELDIR"), ListOf(m_foldersFailed));
    if (message.IsEmpty()) return;
    m_failed = true;
    Ask(message, MB_OK | MB_ICONWARNING);
}
