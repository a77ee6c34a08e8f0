// uninst.exe: removes an installation made by Ostrand (see Uninstaller.h).
#include "Uninstaller.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString folder(path);
    return Uninstaller(folder.Left(folder.ReverseFind('\\') + 1)).Run();
}
