// Undo entries: one text line for each thing an installation created, kept
// newest first. The installer writes them and undoes them when a run is
// stopped; the uninstaller reads them back from the uninstall record.
//
//   1 "C:\Product\app.exe" 20240131120000   a file; the time stamp (the
//                                           source's last-write time, UTC)
//                                           only for copied files
//   2 "C:\Product"                          a folder
//   3 2 "Software\Vendor\Product"           a registry key: root 0 HKCR,
//                                           1 HKCU, 2 HKLM, then the key path
//
// An entry is only ever acted on when it is safe: a fully qualified path
// without relative parts, wildcards or device names, or a key below one of
// the three roots. Removing never recurses, so nothing but the named file,
// empty folder or key without subkeys can go.
#pragma once

#include "framework/Win32Types.h"
#include "util/cString.h"

enum UndoType { kUndoFile = 1, kUndoFolder = 2, kUndoKey = 3 };

// What became of one removal.
enum RemoveOutcome {
    kRemoved,  // it was there and is gone
    kAbsent,   // it was not there (any more)
    kNotEmpty, // a folder or key that still holds something; left alone
    kFailed,   // it is still there for another reason
    kRefused,  // its way leads through a link inside the trusted folder; left alone
};

// What names a file or folder whatever path text leads to it (short names,
// "/" separators, trailing dots): its volume and file index. All zero when
// it cannot be opened.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;

    bool IsKnown() const { return volume || indexHigh || indexLow; }
    bool operator==(const FileIdentity& other) const = default;
};
FileIdentity IdentityOf(const char* path);

struct UndoEntry {
    int type = 0;      // an UndoType; 0 for a line that is not a safe entry
    CString path;      // the file or folder path, or the key path
    CString timeStamp; // files: 14 digits, or empty
    HKEY root = nullptr;

    // False (type 0) for a line that is not a well-formed, safe entry.
    bool Parse(const char* line);
};

// The entry lines.
CString FileUndoLine(const char* path, const FILETIME* lastWrite);
CString FolderUndoLine(const char* path);
CString KeyUndoLine(HKEY root, const char* keyPath);
// "%04d%02d%02d%02d%02d%02d" of a UTC file time, and back: false for a
// stamp that names no time.
CString UndoTimeStamp(const FILETIME& time);
bool UndoStampTime(const char* stamp, FILETIME& time);

// The ANSI file functions take no longer paths (MAX_PATH).
inline constexpr int kMaxUndoPath = 260;

// True when a fully qualified path, shorter than kMaxUndoPath, names something
// below a drive or a network share: no ".", ".." or empty parts, no
// wildcards, no streams, no device namespace and no device names ("NUL",
// "COM1.txt").
bool IsSafeUndoPath(const char* path);
// "\\server\share" of a network path; empty for a path on a drive.
CString UndoPathShare(const char* path);

// True when the file's last-write time is not its time stamp (two seconds of
// slack for file systems that store even seconds). A file without a time
// stamp, or one that does not exist, counts as unchanged.
bool FileChangedSince(const UndoEntry& entry);

// Removes what the entry names, never more; an unsafe entry is left alone.
// With a trusted folder, every folder on the way below it must be a plain
// folder (no junction or symbolic link, which would lead the removal
// elsewhere), and is held open so that it cannot be swapped meanwhile.
RemoveOutcome RemoveUndoEntry(const UndoEntry& entry, const FileIdentity* trustedFolder = nullptr);
