// The setup script checker: finds what makes the installer misbehave
// silently (an empty message box, a skipped step, a file not copied) and
// names the line:
//
//   CheckResult result = CheckScript(bytes, "");            // the text only
//   CheckResult full = CheckScript(bytes, "product/dir");   // and its files
//   for (const Finding& f : full.findings) err << FormatFinding("setup.txt", f) << "\n";
//
// The script is read as the installer's reader reads it (ScriptModel.h) and
// each key against the known-key table (ScriptKeys.h). With a product folder
// the checker also looks for the files that "<cd>" paths name there and
// measures each component.
#pragma once

#include "ScriptModel.h"

#include <string>
#include <vector>

enum class FindingLevel { Warning, Error };

struct Finding {
    int line = 0;
    int column = 0; // 1-based; 0 when the finding is about a whole line
    FindingLevel level = FindingLevel::Error;
    std::string message;
};

struct CheckResult {
    std::vector<Finding> findings;  // by line
    std::vector<std::string> sizes; // one line per component (with a product folder)
};

// Checks an author's script as its bytes stand (UTF-8 or code page 1251);
// productDir may be empty.
CheckResult CheckScript(const std::string& raw, const std::string& productDir);

// "file:line: level: message", or "file:line:col: level: message".
std::string FormatFinding(const std::string& scriptFile, const Finding& finding);

// 0 clean, 1 warnings only, 2 errors; with strict, warnings count as errors.
int CheckExitCode(const std::vector<Finding>& findings, bool strict);

// What the checker needs to know about the script beyond single keys, and
// the product check reuses: the component list read as the wizard reads it.
struct ComponentLine {
    int line = 0;  // in the script
    int depth = 0; // leading "~"
    std::string caption;
    std::string section;      // upper case; "" for a group
    bool separated = false;   // the line has a ";"
    bool mapTemplate = false; // below a "MAPS" line: repeated for every map
};
std::vector<ComponentLine> ReadComponentLines(const ScriptModel& model);

// The tokens of a command line after its word, read as the installer reads
// them (double-quoted texts or runs of non-blanks).
std::vector<std::string> CommandTokens(const std::string& line);

// The numbered command values of a section in order, up to the first missing
// or empty one, as the installer reads them.
std::vector<const ScriptEntry*> ReadCommands(const ScriptSection& section);
