// Shell dialogs that the installer's pages use.
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

// Lets the user pick a file-system folder in the shell's folder browser,
// rooted at the desktop, starting at path and showing the selected folder's
// full path in its status line. On confirmation path becomes the chosen
// folder and the result is true; on cancel path stays as it was.
VELMAR_API bool GetDirectoryDialog(HWND owner, CString& path, const char* title);
