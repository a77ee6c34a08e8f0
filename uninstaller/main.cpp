// uninst.exe: removes an installation made by Ostrand (see Uninstaller.h).
#include "Uninstaller.h"

#include "framework/CFile.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The record names its files in long form, as the folder comes.
    return Uninstaller(CFile::ProgramFolder()).Run();
}
