// The package author's commands of scriptpack:
//
//   scriptpack check [--strict] [--product DIR] SCRIPT.txt
//   scriptpack build [--strict] [--installer DIR] SCRIPT.txt PRODUCT_DIR OUT_DIR
//
// check prints every finding as "file:line: level: message" to err and,
// with a product folder, the size of every component to out. build checks
// the script against PRODUCT_DIR, refuses when it has errors, and lays out
// an installation folder in OUT_DIR: setup.kzt, Ostrand.exe and Velmar.dll
// from the installer folder, and every file below PRODUCT_DIR except the
// script, in the same subfolders, where the script's "<cd>" paths find
// them. check answers CheckExit codes; build answers kCheckClean when it
// built the folder, with warnings or without, and kCheckFailed otherwise.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum CheckExit {
    kCheckClean = 0,
    kCheckWarnings = 1, // warnings only, without --strict
    kCheckFailed = 2,   // errors (warnings too with --strict), or the command could not run
};

// args[0] is the command's name.
int CheckScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int BuildPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
