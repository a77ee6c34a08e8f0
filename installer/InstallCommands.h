// The installation's commands other than "copy ": "shortcut ", "registry "
// and "open ", executed after the files are in place; and the folder maker
// that copying and shortcuts share.
//
//   shortcut "<install>\app.exe" "<programs>\Product\App"   (".lnk" added)
//   registry "HKCU\Software\Vendor\Product" "Folder" "<install>"
//   open "<install>\readme.txt"
#pragma once

#include "util/cStringArray.h"

class ProgressDialog;

// Makes every missing folder of path, from its root down: a drive ("C:"), a
// network share's server ("\\server") or, without either, the current
// drive's root. Each folder made becomes an undo entry. True when the whole
// path exists afterwards.
bool CreateFolderPath(const char* path);

// Executes the shortcut, registry and open lines in order and removes each
// executed one; other lines stay. Stops before a line when the run is
// stopping.
void ExecuteRemainingCommands(ProgressDialog& run, cStringArray& commands);
