// langpack: builds language files from their readable form and back. See
// LangPack.h for the commands.
#include "LangPack.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunLangPack(args, std::cout, std::cerr);
}
