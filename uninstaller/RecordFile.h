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

// The texts, in record order, from the script section of the same name.
inline constexpr char kRecordTextSection[] = "UNINSTALL";
inline constexpr const char* kRecordTextNames[] = {
    "TITLE", "CONFIRM", "FILESCHANGED", "BUTTONS", "OKMSG", "ERRMSG", "CANTDELFILE", "CANTDELDIR"};

// False when the file is missing or does not verify; lines are then empty.
bool ReadRecordFile(const char* path, cStringArray& lines);
// Replaces the file; false when it cannot be created.
bool WriteRecordFile(const char* path, const cStringArray& lines);

// Entry lines begin with a digit; the rest are texts.
bool IsEntryLine(const char* line);
// What identifies an entry when records are merged: the line up to its
// second double quote (type and path, without a time stamp).
CString EntryIdentity(const char* line);
// The text of a NAME=text line; empty when there is none.
CString RecordText(const cStringArray& lines, const char* name);
