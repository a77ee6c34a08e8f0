// resourcepack: builds and lists the installer's resource packages. See
// ResourcePack.h for the commands.
#include "ResourcePack.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunResourcePack(args, std::cout, std::cerr);
}
