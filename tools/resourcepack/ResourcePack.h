// The commands of resourcepack, which builds the resource packages that the
// installer carries (see installer/package/ResourcePackage.h), as one
// function that tests call in-process:
//
//   resourcepack build PACKAGE FILE...   entries named after the files
//   resourcepack list PACKAGE            each entry's name and size
//
// Messages go to err and name the file; results go to out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum ResourcePackExit {
    kPackOk = 0,
    kPackUsage = 1,       // bad command line, or two files of one name
    kPackCannotRead = 2,  // an input file cannot be read
    kPackUnusable = 3,    // the package is damaged
    kPackCannotWrite = 4, // the package cannot be written
};

// args excludes the program name. Returns one of ResourcePackExit.
int RunResourcePack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
