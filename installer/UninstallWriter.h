// What a completed installation leaves for its removal: the uninstaller
// "uninst.exe" in the installation folder, registered under the system's
// Uninstall key, and the uninstall record "uninst.dat" beside it. The run
// writes the uninstaller before the remaining commands and the record after
// them, so the record's newest entries are the record and the uninstaller.
#pragma once

#include "framework/Win32Types.h"

// The resource package that carries the uninstaller.
inline constexpr char kPackageType[] = "BIN";
inline constexpr int kPackageNumber = 139;

// Takes "uninst.exe" from the package of packageModule (null: this program)
// and writes it into the installation folder, then registers it as the
// subkey "UNINSTALLREGKEY" of the Uninstall key, with the values
// "DisplayName" ("UNINSTALLDISPLAYNAME") and "UninstallString" (its path).
// The file and a newly created subkey become undo entries. False, with
// nothing written or registered, when the package or its entry is unusable
// (missing, damaged) or the file cannot be written.
bool WriteUninstaller(HMODULE packageModule = nullptr);

// Saves the undo list and the texts of section "UNINSTALL" as the record,
// keeping the entries of an earlier record there that this run did not
// repeat, so that one uninstaller removes both installations, and registers
// the record's digest beside the uninstaller. An earlier record is merged
// only when its digest is the registered one; otherwise a new record is
// started and a diagnostic says so.
void WriteUninstallRecord();
