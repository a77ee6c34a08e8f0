// What the tests of the installer's dialogs do to windows as a user would,
// and read back from them.
#pragma once

#include "framework/CString.h"

#include <windows.h>

// Presses and releases the left button in the middle of the window.
void ClickMiddle(HWND window);
bool CloseItemGreyed(HWND window);
CString TextOf(HWND window);
