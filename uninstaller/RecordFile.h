// The uninstall record "uninst.dat" beside the uninstaller "uninst.exe" in
// the installation folder: a compressed data file without content key that
// holds one string array, the undo entries newest first followed by the
// uninstaller's texts as NAME=text lines.
#pragma once

#include "util/cStringArray.h"

inline constexpr char kRecordFileName[] = "uninst.dat";
inline constexpr char kUninstallerFileName[] = "uninst.exe";
// Under HKEY_LOCAL_MACHINE; each product registers a subkey of it.
inline constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The record's SHA-256 digest, 64 hex digits, beside "DisplayName" and
// "UninstallString" in that subkey. A record is only ever acted on or merged
// when its digest is the registered one: the installation folder may be
// writable by users who must not decide what the uninstaller removes.
inline constexpr char kDigestValueName[] = "RecordDigest";

// Limits of a record that is read at all.
inline constexpr unsigned kMaxRecordBytes = 4 * 1024 * 1024;
inline constexpr int kMaxRecordLines = 100000;
inline constexpr int kMaxRecordLineLength = 1024;

// The texts, in record order, from the script section of the same name.
inline constexpr char kRecordTextSection[] = "UNINSTALL";
inline constexpr const char* kRecordTextNames[] = {
    "TITLE", "CONFIRM", "FILESCHANGED", "BUTTONS", "OKMSG", "ERRMSG", "CANTDELFILE", "CANTDELDIR"};

// False when the file is missing or does not verify; lines are then empty.
bool ReadRecordFile(const char* path, cStringArray& lines);

enum RecordState {
    kRecordTrusted,   // read: its digest is the expected one
    kRecordMissing,   // no such file
    kRecordUntrusted, // its digest is not the expected one (or none is expected)
    kRecordDamaged,   // the right digest, but it does not read back within the limits
};
// Reads the record only when its digest is the expected one; nobody can
// change the file between the check and the reading. Lines stay empty
// unless it is trusted.
RecordState ReadTrustedRecord(const char* path, const CString& expected, cStringArray& lines);
// The digest of the file's bytes; empty when it cannot be read or is larger
// than a record may be.
CString RecordDigest(const char* path);

// A string value of the Uninstall subkey of that name; empty when there is
// none. Registering a digest sets kDigestValueName there.
CString UninstallValue(const char* subkey, const char* name);
bool RegisterDigest(const char* subkey, const CString& digest);
// Replaces the file; false when it cannot be created.
bool WriteRecordFile(const char* path, const cStringArray& lines);

// Entry lines begin with a digit; the rest are texts.
bool IsEntryLine(const char* line);
// What identifies an entry when records are merged: the line up to its
// second double quote (type and path, without a time stamp).
CString EntryIdentity(const char* line);
// The text of a NAME=text line; empty when there is none.
CString RecordText(const cStringArray& lines, const char* name);
