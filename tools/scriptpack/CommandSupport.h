// What the commands of the authoring tools (scriptpack, langpack) share:
// their command lines, whole-file input and output, opening data files with
// a clear reason for failure, and showing code page 1251 text on a UTF-8
// terminal.
#pragma once

#include "ScriptPack.h"
#include "ScriptText.h"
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

// A tool's command: args[0] is the command's name. Returns a ScriptPackExit.
using Command = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the command that args[0] names; after a usage error (an unknown
// command too) usage goes to err.
int RunCommand(const std::map<std::string, Command>& commands, const char* usage,
               const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads an input file (see CheckToolInput); on failure says why in err,
// after the tool's name, and returns the exit code.
int ReadWholeFile(const std::string& path, std::string& content, std::ostream& err,
                  const char* tool);

// Reads an author's text file and prepares it (PrepareScriptText), warning
// about text that is neither UTF-8 nor code page 1251 alone; on failure says
// why in err, after the tool's name, and returns the exit code.
int ReadAuthorText(const std::string& path, bool cp1251, PreparedText& prepared, std::ostream& err,
                   const char* tool);

// Refuses (kExitCannotWrite, with a message after the tool's name) an output
// that is its input.
int CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err,
                          const char* tool);

// Writes the code page 1251 bytes unpacked from source to target (see
// WriteOutputFile), as UTF-8 when utf8, and says so in out; on failure, or
// when target is source, says why in err, after the tool's name. Returns the
// exit code.
int WriteUnpacked(const std::string& source, const std::string& target, const std::string& bytes,
                  bool utf8, std::ostream& out, std::ostream& err, const char* tool);

// Opens a data file for reading; on failure says why in err, after the
// tool's name (a file that cannot be opened or is no input (see
// CheckToolInput), or one that fails its check), and returns the exit code.
int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err,
                 const char* tool = "scriptpack");

// Reads the script text of a setup script data file; on failure says why in
// err and returns the exit code.
int ReadScriptFile(const std::string& path, CString& text, std::ostream& err);

// Writes code page 1251 script text as the setup script data file at path,
// replacing it only after the written file reads back the same; false when
// it cannot.
bool WriteScriptFile(const std::string& path, const std::string& text);

// Code page 1251 text as UTF-8 with control characters escaped.
std::string Readable(const CString& text);
