// What the scriptpack commands share: their command lines, whole-file input
// and output, opening data files with a clear reason for failure, and
// showing code page 1251 text on a UTF-8 terminal.
#pragma once

#include "ScriptPack.h"
#include "util/sDataFile.h"

#include <map>
#include <set>

// A command's words after the command name: options start with "--".
struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::map<std::string, std::string> values; // options that take the next word

    bool Has(const char* flag) const { return flags.count(flag) > 0; }
    const char* Value(const char* option) const; // null when not given

    // False for an unknown option, a value option without its value, or a
    // count of positional words outside minPositional .. maxPositional.
    bool Parse(const std::vector<std::string>& args, const std::set<std::string>& flagNames,
               const std::set<std::string>& valueNames, size_t minPositional, size_t maxPositional);
};

// Reads an input file (see CheckToolInput); on failure says why in err and
// returns the exit code.
int ReadWholeFile(const std::string& path, std::string& content, std::ostream& err);
// Refuses (kExitCannotWrite, with a message) an output that is its input.
int CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err);

// Opens a data file for reading; on failure says why in err (a file that
// cannot be opened or is no input (see CheckToolInput), or one that fails
// its check) and returns the exit code.
int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err);

// Code page 1251 text as UTF-8 with control characters escaped (\r, \n, \t, \xHH).
std::string Readable(const CString& text);
