// Resources of the library module that the standard controls draw: their
// numbers and loaders. The artwork is in resources/controls/.
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

// Bitmaps.
enum : UINT {
    kBitmapBoxChecked = 146,    // 13 x 13 check box, ticked
    kBitmapProgressDone = 155,  // progress picture, last quarter
    kBitmapBoxClear = 196,      // 13 x 13 check box, empty
    kBitmapCancel = 206,        // the cancel glyph of the progress dialog
    kBitmapTreeChecks = 378,    // 48 x 16: empty box, checked box, greyed check
    kBitmapProgressStart = 390, // progress pictures of the first three quarters
    kBitmapProgressHalf = 391,
    kBitmapProgressMost = 392,
};

// The message box's pictures, in resources/core/core.rc.
enum : UINT {
    kBitmapMessagePicture = 137, // beside the text
    kBitmapMessageOk = 152,      // the glyph of the closing button
    kIconMessageBox = 153,       // the small icon
};

// The status light's strip of 14 x 14 lights, in resources/widgets/widgets.rc.
enum : UINT {
    kBitmapLeds = 389,
};

// Texts of the library's string table.
enum : UINT {
    kStringCancel = 2001, // caption of the progress dialog's cancel button
};

// A bitmap of the library, owned by the caller; null when it is missing.
VELMAR_API HBITMAP LoadLibraryBitmap(UINT id);
// A text of the library's string table; empty when it is missing.
VELMAR_API CString LoadLibraryString(UINT id);
