// uninst.exe: removes an installation made by Ostrand (see Uninstaller.h).
#include "SelfRemoval.h"
#include "Uninstaller.h"

#include "framework/CFile.h"

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    if (std::strncmp(arguments, kFinishArgument, sizeof kFinishArgument - 1) == 0)
        return FinishSelfRemoval(arguments + sizeof kFinishArgument - 1);
    // The record names its files in long form, as the folder comes.
    return Uninstaller(CFile::ProgramFolder()).Run();
}
