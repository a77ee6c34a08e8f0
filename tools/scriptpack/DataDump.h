// scriptpack dump: the values of any data file, named by a layout, since the
// stored values carry no type tags.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args: "dump" [--plain] DATAFILE KEY [LAYOUT]. Returns a ScriptPackExit code.
int DumpDataFile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
