// The commands of scriptpack, the setup script packer, as one function that
// tests call in-process:
//
//   scriptpack pack [--cp1251] script.txt setup.kzt
//   scriptpack unpack [--utf8] setup.kzt script.txt
//   scriptpack list [--lang LANGUAGE] setup.kzt
//   scriptpack dump [--plain] datafile KEY [LAYOUT]
//
// Messages go to err and name the file; results go to out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum ScriptPackExit {
    kExitOk = 0,
    kExitUsage = 1,         // bad command line or layout
    kExitCannotRead = 2,    // the input file cannot be opened
    kExitDamaged = 3,       // a data file fails its check (damaged or another content key)
    kExitCannotConvert = 4, // the script text cannot be stored
    kExitCannotWrite = 5,   // the output file cannot be written
};

// args excludes the program name. Returns one of ScriptPackExit.
int RunScriptPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
