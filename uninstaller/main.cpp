// uninst.exe: removes an installation made by Ostrand (see Uninstaller.h).
#include "Uninstaller.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The record names its files in long form; the program may have been
    // started by a short one.
    char longPath[MAX_PATH] = "";
    DWORD length = GetLongPathNameA(path, longPath, MAX_PATH);
    CString folder(length > 0 && length < MAX_PATH ? longPath : path);
    return Uninstaller(folder.Left(folder.ReverseFind('\\') + 1)).Run();
}
