/*
 * Derives the folder page's values from plain strings: the product folder name taken from the
 * field, the folder that Browse gives, and the free space of a drive. FolderAfterBrowse builds on
 * ProductFolderName, and FreeSpaceOf caps the figure it shows at kLargestSize.
 */
#include "FolderChoice.h"

#include "ComponentSize.h"
#include "util/cString.h"

#include <windows.h>

namespace {

bool EndsWithBackslash(const CString& text) {
    return !text.IsEmpty() && text[text.GetLength() - 1] == '\\';
}

CString WithBackslash(CString folder) {
    if (!EndsWithBackslash(folder)) folder += '\\';
    return folder;
}

} // namespace

CString ProductFolderName(const char* fieldText) {
    cString name(fieldText);
    if (EndsWithBackslash(name)) name.DeleteFrom(name.GetLength() - 1);
    name.FileNameOnly();
    return name;
}

CString FolderAfterBrowse(const char* fieldText, const char* chosen) {
    CString name = ProductFolderName(fieldText);
    cString folder(chosen);
    if (!folder.EndsLike(name)) folder = WithBackslash(folder) + name;
    return WithBackslash(folder);
}

DriveSpace FreeSpaceOf(const char* folder) {
    cString text(folder);
    DriveSpace space;
    space.drive = text.Left(2);
    // A folder that does not begin with a drive letter, a colon and a backslash keeps its
    // two-character drive but gets an empty freeText and usable false.
    if (text[1] != ':' || text[2] != '\\') return space;
    cString root = text.Left(3);
    root.ToUpper();
    ULARGE_INTEGER available, total;
    if (!GetDiskFreeSpaceExA(root, &available, &total, nullptr)) return space;
    // Adding half a megabyte rounds to the nearest one: 1572864 bytes gives 2 and 1048575 gives 1,
    // while under 524288 bytes gives 0, which leaves the drive unusable.
    unsigned long long megabytes = (available.QuadPart + 524288) / 1048576;
    DWORD shown = megabytes > kLargestSize ? kLargestSize : static_cast<DWORD>(megabytes);
    space.freeText = GroupedDigits(shown) + " Mb";
    space.usable = shown != 0;
    return space;
}
