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

bool ReadWholeFile(const std::string& path, std::string& content);

// Reads an author's text file and prepares it (PrepareScriptText); on
// failure says why in err, after the tool's name, and returns the exit code.
int ReadAuthorText(const std::string& path, bool cp1251, PreparedText& prepared, std::ostream& err,
                   const char* tool);
bool WriteWholeFile(const std::string& path, const std::string& content);

// Writes the code page 1251 bytes unpacked from source to target, as UTF-8
// when utf8, and says so in out; on failure says why in err, after the
// tool's name. Returns the exit code.
int WriteUnpacked(const std::string& source, const std::string& target, const std::string& bytes,
                  bool utf8, std::ostream& out, std::ostream& err, const char* tool);

// Opens a data file for reading; on failure says why in err, after the
// tool's name (a file that cannot be opened, or one that fails its check),
// and returns the exit code.
int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err,
                 const char* tool = "scriptpack");

// Control characters escaped as \r, \n, \t or \xHH; with escapeBackslash a
// backslash becomes "\\" too, so that the escapes can be read back.
std::string EscapeText(const std::string& text, bool escapeBackslash);

// Code page 1251 text as UTF-8 with control characters escaped.
std::string Readable(const CString& text);
