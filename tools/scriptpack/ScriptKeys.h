// The keys a setup script may hold: one table of what the installer and the
// uninstaller read, with the section, the need and the shape of each value.
// The script checker works from it; a host test scans the installer's and
// the uninstaller's sources and fails when they read a key that is missing
// here, so a key added there must be added here too.
#pragma once

#include <string>
#include <vector>

// Sections of the table: the default section (keys before any header) is
// named "", and kComponentSection stands for every section that a
// "COMPONENTS" line names.
inline constexpr char kDefaultSection[] = "";
inline constexpr char kComponentSection[] = "*";

enum class KeyShape {
    Text,       // any text
    TextList,   // count texts separated by ";"
    Numbers,    // count decimal integers between runs of ",", ";" and blanks
    Colours,    // as Numbers, each 0-255
    Number,     // one decimal integer
    CharSet,    // one decimal integer 0-255
    Effects,    // letters B, I, U in any case and order
    Size,       // a decimal integer, then optionally K or M: "2 M", "300k", "5"
    Path,       // a path; aliases allowed
    Commands,   // the numbered command keys "cmd1", "cmd2", ...
    Components, // the component list, one "~~caption;SECTION" a line
};

enum class KeyNeed {
    Optional,
    Required,    // shown to the user; empty means an empty message
    WithLicence, // required when "LICFILE" names a licence
    WithEngine,  // required when "LEVEL" of [DAO] is 1 or more
};

struct KeyRule {
    const char* section; // upper case, kDefaultSection or kComponentSection
    const char* key;     // as authors write it; "cmd" for the numbered keys
    KeyShape shape;
    KeyNeed need;
    int count;      // texts of a TextList, numbers of Numbers and Colours
    int files;      // "<file>" placeholders the installer fills in
    bool withError; // the installer fills "<error>" too
};

const std::vector<KeyRule>& KnownKeys();

// The rule of a key in a section, compared ignoring ASCII case; "cmd"
// followed by a decimal number from 1 up finds the "cmd" rule. Null when the
// section does not read that key. Sections other than the fixed ones
// ("", "DAO", "UNINSTALL", "MAPS", "FILESUBST") are looked up as component
// sections; every key of [FILESUBST] is known.
const KeyRule* FindKeyRule(const std::string& section, const std::string& key);

// The number of a "cmd" key ("cmd12" gives 12), or 0 for any other key.
int CommandKeyNumber(const std::string& key);

// True for the sections with keys of their own ("", "DAO", ...).
bool IsFixedSection(const std::string& section);

// The known key of the section nearest to a misspelt one (a few letters
// added, dropped or changed), or "" when none is near.
std::string NearestKey(const std::string& section, const std::string& key);

// The rule of any section whose key is nearest to a misspelt one, or null.
const KeyRule* NearestKeyAnywhere(const std::string& key);

// The aliases of paths ("<cd>", "<install>", ...), without brackets.
const std::vector<const char*>& KnownAliases();

// The alias nearest to a misspelt one, or "".
std::string NearestAlias(const std::string& alias);

// Edit distance of two texts, ignoring ASCII case and blanks.
size_t SpellingDistance(const std::string& first, const std::string& second);
