/*
 * Holds the table of keys an installer script may carry, each with its section, value shape, item
 * count and when it is needed, and answers lookups against it. A script section is first mapped to
 * a table section: one of the fixed names, compared without case, or else the one section shared
 * by every component. FindKeyRule then matches a key by name, or any numbered "cmdN" key to the
 * section's Commands rule, while every key under FILESUBST meets one catch-all rule. When nothing
 * matches, the Nearest functions suggest a known key or path alias within a few edits, using an
 * edit distance blind to case and spaces.
 */
#include "ScriptKeys.h"

#include "framework/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

using enum KeyNeed;
using enum KeyShape;

// Free text: no item count, no filled file names, no error slot.
KeyRule Plain(const char* section, const char* key, KeyNeed need) {
    return {section, key, KeyShape::Text, need, 0, 0, false};
}

// count is how many items the shape expects, e.g. 5 buttons for ASKREWRITEBTN; 0 where the shape
// fixes none.
KeyRule Shaped(const char* section, const char* key, KeyShape shape, KeyNeed need, int count) {
    return {section, key, shape, need, count, 0, false};
}

// A message whose "<file>" (files times) and "<error>" the installer fills.
KeyRule Message(const char* section, const char* key, int files, bool withError) {
    // Filled messages are always Required plain text.
    return {section, key, KeyShape::Text, Required, 0, files, withError};
}

// Names such as TITLE recur in DAO and UNINSTALL; FindKeyRule tells them apart by section. The
// text of a Commands rule's key is never matched: any cmdN key reaches it by shape.
std::vector<KeyRule> BuildTable() {
    const char* d = kDefaultSection;
    const char* c = kComponentSection;
    return {
        // Start, final messages, folders and the uninstaller's registration.
        Plain(d, "INSTCAPTION", Required),
        Plain(d, "CLOSEMSG", Required),
        Plain(d, "INSTALLOK", Required),
        Plain(d, "INSTALLWASERROR", Required),
        Plain(d, "INSTALLCANCELLED", Required),
        Shaped(d, "LICFILE", Path, Optional, 0),
        Shaped(d, "DEFINSTDIR", Path, Required, 0),
        Plain(d, "UNINSTALLREGKEY", Required),
        Plain(d, "UNINSTALLDISPLAYNAME", Required),
        // The installation run and its file questions.
        Plain(d, "PREPAREMSG", Required),
        Plain(d, "INSTCANCEL", Required),
        Message(d, "COPYINGMSG", 1, false),
        Plain(d, "SHORTCUTMSG", Required),
        Plain(d, "REMOVEMSG", Required),
        Plain(d, "ABORTQUERY", Required),
        Plain(d, "ERROR", Required),
        Message(d, "CANTDIR", 1, true),
        Message(d, "CANTFILEOPEN", 1, true),
        Message(d, "CANTFILECREATE", 1, true),
        Message(d, "CANTFILEWRITE", 1, true),
        Message(d, "ASKREWRITEMSG", 2, false),
        Shaped(d, "ASKREWRITEBTN", TextList, Required, 5),
        // The background window.
        Shaped(d, "BACKGND", Colours, Optional, 3),
        Plain(d, "STTL", Optional),
        Plain(d, "SFNT", Optional),
        Shaped(d, "SHGT", Number, Optional, 0),
        Shaped(d, "SCST", CharSet, Optional, 0),
        Shaped(d, "SEFF", Effects, Optional, 0),
        Shaped(d, "SSHDW", Numbers, Optional, 2),
        Shaped(d, "SSHFT", Numbers, Optional, 2),
        // The licence page.
        Plain(d, "LICTITLE", WithLicence),
        Plain(d, "LICUPPER", WithLicence),
        Plain(d, "LICLOWER", WithLicence),
        Shaped(d, "LICACCEPT", TextList, WithLicence, 2),
        // The wizard.
        Plain(d, "SELTITLE", Required),
        Shaped(d, "SELBTNS", TextList, Required, 4),
        Plain(d, "CHKTITLE", Required),
        Plain(d, "CHKMSG", Required),
        Plain(d, "WELCOMETITLE", Required),
        Plain(d, "WELCOMETEXT", Required),
        Shaped(d, "HELPFILE", Path, Optional, 0),
        Plain(d, "SELDIRTITLE", Required),
        Plain(d, "SELDIRTEXT", Required),
        Plain(d, "BROWSE", Required),
        Plain(d, "BROWSETITLE", Required),
        Plain(d, "NODIRMSG", Required),
        Plain(d, "COMPTITLE", Required),
        Shaped(d, "COMPBUTTS", TextList, Required, 2),
        Shaped(d, "COMPBUTTSTT", TextList, Required, 2),
        Plain(d, "SPACEREQ", Required),
        Plain(d, "SPACEFREE", Required),
        Shaped(d, "COMPONENTS", Components, Required, 0),
        Plain(d, "LASTPAGETITLE", Required),
        Plain(d, "LASTPAGETEXT", Required),
        // The database engine check.
        Shaped("DAO", "LEVEL", Number, Optional, 0),
        Plain("DAO", "TITLE", WithEngine),
        Plain("DAO", "NODAOMSG", WithEngine),
        Plain("DAO", "INSTALLMSG", WithEngine),
        Plain("DAO", "FAILMSG", WithEngine),
        Shaped("DAO", "cmd", Commands, WithEngine, 0),
        // The uninstaller's texts, handed over in its record.
        Plain("UNINSTALL", "TITLE", Required),
        Plain("UNINSTALL", "CONFIRM", Required),
        Message("UNINSTALL", "FILESCHANGED", 1, false),
        Shaped("UNINSTALL", "BUTTONS", TextList, Optional, 2),
        Plain("UNINSTALL", "OKMSG", Required),
        Plain("UNINSTALL", "ERRMSG", Required),
        Message("UNINSTALL", "CANTDELFILE", 1, false),
        Message("UNINSTALL", "CANTDELDIR", 1, false),
        // The map catalogue, needed by a "MAPS" component line; its tree
        // item reads a hint and a size as a component's does.
        Shaped("MAPS", "path", Path, Optional, 0),
        Shaped("MAPS", "dest", Path, Optional, 0),
        Plain("MAPS", "hint", Optional),
        Shaped("MAPS", "size", Size, Optional, 0),
        // Every component section.
        Shaped(c, "cmd", Commands, Optional, 0),
        Shaped(c, "size", Size, Optional, 0),
        Plain(c, "hint", Optional),
    };
}

// A script section matching none of these names falls to kComponentSection.
const char* const kFixedSections[] = {"", "DAO", "UNINSTALL", "MAPS", "FILESUBST"};

bool SameIgnoringCase(const std::string& first, const char* second) {
    return EqualsIgnoringAsciiCase(first.c_str(), second);
}

// The table's section for a script section.
const char* TableSection(const std::string& section) {
    // Returns the pointer from the array or kComponentSection itself, so callers may compare
    // pointers, as IsFixedSection does.
    for (const char* fixed : kFixedSections)
        if (SameIgnoringCase(section, fixed)) return fixed;
    return kComponentSection;
}

// "Inst Caption" and "INSTCAPTION" fold alike.
std::string Folded(const std::string& text) {
    std::string folded;
    for (char ch : text)
        if (ch != ' ') folded += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return folded;
}

// Near enough to be a slip of the keyboard: a few edits for a long name.
// Lengths further apart than that are never near, which spares measuring
// long texts.
bool IsNear(const std::string& written, const std::string& known) {
    // Example: for "INSTCAPTION" (11 characters) allowed is 2, so a written key folding to 8
    // characters fails the length test and no distance is computed.
    size_t allowed = std::max<size_t>(1, known.size() / 4);
    size_t length = Folded(written).size();
    if (length > known.size() + allowed || length + allowed < known.size()) return false;
    return SpellingDistance(written, known) <= allowed;
}

// Returns "" when no name is near; on a tie the earlier name stays, since only a strictly smaller
// distance replaces it.
template <typename Names> std::string Nearest(const std::string& written, const Names& names) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& name : names) {
        if (!IsNear(written, name)) continue;
        size_t distance = SpellingDistance(written, name);
        if (best.empty() || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

const std::vector<KeyRule>& KnownKeys() {
    // Built once, on the first call, and shared by every later lookup.
    static const std::vector<KeyRule> table = BuildTable();
    return table;
}

int CommandKeyNumber(const std::string& key) {
    // Example: "CMD12" gives 12; "cmd", "cmd0", "cmd01" and "cmdx" give 0, which callers read as
    // not a command key.
    if (key.size() < 4 || !SameIgnoringCase(key.substr(0, 3), "cmd") || key[3] == '0') return 0;
    int number = 0;
    for (size_t at = 3; at < key.size(); ++at) {
        // The check runs before each digit is added, so at most six digits are read and the value
        // stays within an int; a seventh digit gives 0.
        if (!std::isdigit(static_cast<unsigned char>(key[at])) || number > 99999) return 0;
        number = number * 10 + (key[at] - '0');
    }
    return number;
}

bool IsFixedSection(const std::string& section) {
    return TableSection(section) != kComponentSection;
}

const KeyRule* FindKeyRule(const std::string& section, const std::string& key) {
    const char* tableSection = TableSection(section);
    // Every FILESUBST key is accepted as optional text, whatever its name.
    if (std::strcmp(tableSection, "FILESUBST") == 0) {
        static const KeyRule anyName = {"FILESUBST", "", KeyShape::Text, Optional, 0, 0, false};
        return &anyName;
    }
    // A numbered command key can only meet a Commands rule, so in a section without one, such as
    // UNINSTALL, it finds nothing.
    bool command = CommandKeyNumber(key) > 0;
    for (const KeyRule& rule : KnownKeys()) {
        if (std::strcmp(rule.section, tableSection) != 0) continue;
        if (command ? rule.shape == Commands : SameIgnoringCase(key, rule.key)) return &rule;
    }
    return nullptr;
}

std::string NearestKey(const std::string& section, const std::string& key) {
    const char* tableSection = TableSection(section);
    std::vector<std::string> names;
    for (const KeyRule& rule : KnownKeys())
        if (std::strcmp(rule.section, tableSection) == 0)
            names.push_back(rule.shape == Commands ? std::string("cmd1") : std::string(rule.key));
    return Nearest(key, names);
}

const KeyRule* NearestKeyAnywhere(const std::string& key) {
    // Looks across all sections, for a key written under the wrong one; on a tie the earlier rule
    // in the table stays.
    const KeyRule* best = nullptr;
    for (const KeyRule& rule : KnownKeys()) {
        std::string name = rule.shape == Commands ? std::string("cmd1") : std::string(rule.key);
        if (IsNear(key, name) &&
            (!best || SpellingDistance(key, name) < SpellingDistance(key, best->key)))
            best = &rule;
    }
    return best;
}

const std::vector<const char*>& KnownAliases() {
    static const std::vector<const char*> aliases = {
        "cd",   "install", "programfiles", "programmenu", "startmenu", "desktop",
        "temp", "system",  "windows",      "mapsrc",      "mapdst"};
    return aliases;
}

std::string NearestAlias(const std::string& alias) {
    // Copies the aliases into strings, the type Nearest compares.
    std::vector<std::string> names(KnownAliases().begin(), KnownAliases().end());
    return Nearest(alias, names);
}

size_t SpellingDistance(const std::string& first, const std::string& second) {
    std::string a = Folded(first);
    std::string b = Folded(second);
    // Classic edit distance kept in one row: row[j] holds the distance from the first i characters
    // of a to the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diagonal carries the previous row's value at j-1, which the update of row[j-1] has
        // already overwritten.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            // Deletion, insertion, or substitution at no cost when the characters match; "SIZE"
            // against "SISE" gives 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}
