// scriptpack: packs plain-text setup scripts into the installer's data file
// and back, and shows what data files hold. See ScriptPack.h for the commands.
#include "ScriptPack.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunScriptPack(args, std::cout, std::cerr);
}
