// The uninstaller: started from the system's list of installed programs, it
// reads the uninstall record beside itself, asks before touching anything,
// removes what the installation recorded, newest first (files, then empty
// folders, then registry keys), and finally removes itself, the record and
// the folders the installation made that are empty by then.
//
// Its questions and messages are the record's texts in message boxes with
// the caption "TITLE":
//   CONFIRM       Yes / No before anything is removed;
//   FILESCHANGED  when installed files were changed since (their last-write
//                 time is not the recorded one): "<file>" becomes the list of
//                 them; Yes deletes them, No keeps them. "BUTTONS" may rename
//                 the two buttons: the texts for Yes and No, split at ";";
//   CANTDELFILE, CANTDELDIR   the files and folders that could not be
//                 removed, in one message: "<file>" becomes the list;
//   OKMSG, ERRMSG the end, without or with such failures.
// A missing or damaged record is reported in a fixed message and nothing is
// removed. So is a record that cannot be trusted: its digest is not the one
// registered for this program, or an entry is malformed, unsafe or on
// another machine's share than the program's. Folders on the way to an
// entry inside the program's folder must be plain folders when it is
// removed; an entry behind a link stays and is reported.
//
// When something could not be removed, the program, its registration and a
// record of what is left stay, so that the user can run it again once the
// cause (a file in use, say) is gone.
#pragma once

#include "RecordFile.h"
#include "UndoEntry.h"

#include "framework/CArray.h"
#include "util/cStringArray.h"

// The program's exit codes.
enum UninstallExit {
    kUninstalled = 0,
    kUninstalledWithErrors = 1, // something stayed; ERRMSG was shown
    kDeclined = 2,              // the user said No to CONFIRM
    kNoRecord = 3,              // missing or damaged record; nothing removed
    kUntrusted = 4,             // a record that cannot be trusted; nothing removed
};

class Uninstaller {
public:
    // folder: where the program and its record are, ending with a backslash.
    explicit Uninstaller(const char* folder);
    UninstallExit Run();

private:
    RecordState LoadRecord();
    CString FindRegistration() const;
    bool IsSafeHere(const UndoEntry& entry) const;
    bool IsOwnFile(const CString& path) const;
    CString Text(const char* name) const;
    int Ask(const char* text, UINT flags) const;
    void AskAboutChangedFiles();
    void RemoveAll(int type);
    void RemoveRegistration();
    void KeepWhatIsLeft();
    void ReportWhatIsLeft();

    CString m_folder;
    CString m_recordPath;
    CString m_programPath;
    FileIdentity m_folderIdentity;
    FileIdentity m_programIdentity;
    FileIdentity m_recordIdentity;
    CString m_registration; // the Uninstall subkey that names this program
    cStringArray m_lines;
    struct Item {
        CString line;
        UndoEntry entry;
        bool own = false;     // this program or its record, by whatever name
        bool keep = false;    // a changed file the user keeps
        bool remains = false; // still there after its removal was tried
    };
    CArray<Item> m_items;       // the record's entries, newest first
    cStringArray m_foldersLeft; // recorded folders not empty while the program runs
    cStringArray m_filesFailed; // files and folders that could not be removed
    cStringArray m_foldersFailed;
    bool m_failed = false;
};
