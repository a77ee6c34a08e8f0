// Reads the text of one item of a list box or combo box window whole.
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

// lengthMessage and textMessage are the window's pair (LB_GETTEXTLEN and
// LB_GETTEXT, CB_GETLBTEXTLEN and CB_GETLBTEXT); "" without a window or
// out of range.
CString ReadItemText(HWND window, UINT lengthMessage, UINT textMessage, int index);
