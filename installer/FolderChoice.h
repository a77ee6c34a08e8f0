// The rules of the wizard's folder page that need no window: what Browse
// makes of the folder the user picked, and the free space of the drive that
// Next checks before it leaves the page.
//
//   FolderAfterBrowse("C:\\Program Files\\Product\\", "E:\\Apps")  // "E:\Apps\Product\"
//   DriveSpace space = FreeSpaceOf("C:\\Product\\");  // space.freeText "12 345 Mb"
#pragma once

#include "framework/CString.h"

// The last part of the field's folder, after one trailing backslash is
// dropped: the product's own folder name ("Product" above).
CString ProductFolderName(const char* fieldText);

// The chosen folder, with the product folder name appended when it does not
// end with that name already (compared ignoring case), and a backslash at
// the end.
CString FolderAfterBrowse(const char* fieldText, const char* chosen);

struct DriveSpace {
    bool usable = false; // a drive root of the form "C:\" with at least about 1 MB free
    CString drive;       // the first two characters of the folder, "C:"
    CString freeText;    // whole megabytes free, "12 345 Mb"; empty when unknown
};

// The space free to this user on the folder's drive. Only a folder that
// begins with a drive letter, a colon and a backslash is looked at; the
// 64-bit query counts drives above 2 GB in full. Megabytes are rounded to
// the nearest whole one.
DriveSpace FreeSpaceOf(const char* folder);
