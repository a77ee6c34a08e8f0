/*
 * Checks an installer script and collects findings, each an error or warning with a line and an
 * optional column, in a CheckResult. CheckScript first reports faults of the raw text. If the text
 * can then be prepared, it parses it into a ScriptModel and runs a ScriptChecker: parse notes,
 * each section's keys against the key table, required keys, the component list and, given a
 * product folder, the product checks. The component list (ReadComponentLines) and the command
 * sequences (ReadCommands, CommandTokens) are read here as the wizard and installer read them and
 * are shared with the product checks. Findings are sorted by line at the end; FormatFinding and
 * CheckExitCode turn them into output lines and an exit code.
 */
#include "ScriptCheck.h"

#include "ProductCheck.h"
#include "ScriptKeys.h"
#include "ScriptText.h"
#include "framework/AsciiCase.h"
#include "util/cString.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Section names as the checker shows them: "[DAO]", "the default section".
std::string Where(const std::string& section) {
    // An empty name is the default section.
    return section.empty() ? "the default section" : "[" + section + "]";
}

bool BeginsIgnoringCase(const std::string& text, const char* prefix) {
    size_t length = std::strlen(prefix);
    return text.size() >= length && EqualsIgnoringAsciiCase(text.substr(0, length).c_str(), prefix);
}

bool SameIgnoringCase(const std::string& text, const char* other) {
    return EqualsIgnoringAsciiCase(text.c_str(), other);
}

size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    // The search resumes one past each match, so overlapping occurrences all count.
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The wizard splits its list at every CR and LF and drops empty pieces.
std::vector<std::string> SplitRows(const std::string& line) {
    // "a\r\nb" gives "a", "" and "b"; the empty rows are kept here and dropped by
    // AddComponentLine, which skips rows with neither caption nor section.
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t end; (end = line.find_first_of("\r\n", start)) != std::string::npos;
         start = end + 1)
        rows.push_back(line.substr(start, end - start));
    rows.push_back(line.substr(start));
    return rows;
}

bool IsInteger(const std::string& text, bool signedNumber) {
    size_t at = (signedNumber && text.starts_with("-")) ? 1 : 0;
    // "-" is allowed only when signed, and "" or a lone "-" fail; at most nine digits, so
    // std::stoi never overflows on an accepted text.
    return at < text.size() && text.size() - at <= 9 &&
           std::all_of(text.begin() + static_cast<long>(at), text.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

class ScriptChecker {
public:
    ScriptChecker(const ScriptModel& model, CheckResult& result)
        : m_model(model), m_result(result), m_components(ReadComponentLines(model)) {}

    void Run(const std::string& productDir) {
        // Notes left by parsing become warnings.
        for (const ScriptNote& note : m_model.notes) Warn(note.line, note.message);
        for (const ScriptSection& section : m_model.sections) CheckSection(section);
        CheckRequired();
        CheckComponents();
        // Product checks run only when a folder was given.
        if (!productDir.empty()) CheckProduct(m_model, m_components, productDir, m_result);
    }

private:
    void Add(FindingLevel level, int line, const std::string& message) {
        m_result.findings.push_back({line, 0, level, message});
    }
    void Error(int line, const std::string& message) { Add(FindingLevel::Error, line, message); }
    void Warn(int line, const std::string& message) { Add(FindingLevel::Warning, line, message); }

    bool IsMapTemplate(const std::string& section) const {
        return std::any_of(m_components.begin(), m_components.end(), [&](const ComponentLine& c) {
            return c.mapTemplate && c.section == section;
        });
    }

    void CheckSection(const ScriptSection& section) {
        std::map<std::string, int> firstLine;
        for (const ScriptEntry& entry : section.entries) {
            // firstLine keeps the latest line of each key, so a third setting names the line of
            // the second.
            auto [earlier, isNew] = firstLine.emplace(entry.key, entry.line);
            if (!isNew) {
                Warn(entry.line, Quoted(entry.written) + " is set again: the value of line " +
                                     std::to_string(earlier->second) + " is replaced");
                earlier->second = entry.line;
            }
            // Unknown keys are reported at every occurrence; a value is checked only for the entry
            // that section.Find returns, so a repeated key's value is checked once.
            const KeyRule* rule = FindKeyRule(section.name, entry.key);
            if (!rule)
                ReportUnknownKey(section, entry);
            else if (section.Find(entry.key) == &entry)
                CheckValue(entry, *rule);
        }
        const KeyRule* commands = FindKeyRule(section.name, "cmd1");
        // Command keys are checked only in sections whose rule for cmd1 is a command list.
        if (commands && commands->shape == KeyShape::Commands) CheckCommandKeys(section);
    }

    void ReportUnknownKey(const ScriptSection& section, const ScriptEntry& entry) {
        std::string trimmed = Trimmed(entry.written);
        // A key written with blanks, such as " LEVEL", is a different name; when its trimmed form
        // is known, the error says how to write it.
        if (trimmed != entry.written && FindKeyRule(section.name, trimmed)) {
            Error(entry.line, "key " + Quoted(entry.written) +
                                  " has blanks around it, which belong to the name: write " +
                                  Quoted(trimmed + "="));
            return;
        }
        std::string message = "unknown key " + Quoted(entry.written) + " in " + Where(section.name);
        Error(entry.line, message + Suggestion(section, entry.key));
    }

    // Where the key belongs, or the nearest known key: in the same section
    // first, then in any.
    static std::string Suggestion(const ScriptSection& section, const std::string& key) {
        // The key's home comes first, then the nearest key of this section, then the nearest key
        // anywhere.
        std::string home = HomeOf(key);
        if (!home.empty()) return "; it is read only in " + home;
        std::string nearest = NearestKey(section.name, key);
        if (!nearest.empty()) return "; did you mean " + Quoted(nearest) + "?";
        const KeyRule* elsewhere = NearestKeyAnywhere(key);
        if (!elsewhere) return "";
        return "; did you mean " + Quoted(elsewhere->key) + " of " + HomeOf(elsewhere->key) + "?";
    }

    // Where the table reads a key ("[DAO] and [UNINSTALL]"), or "".
    static std::string HomeOf(const std::string& key) {
        std::string homes;
        for (const KeyRule& rule : KnownKeys()) {
            // A command-list rule stands for every cmdN with N above 0, so "cmd7" finds each
            // section that reads commands.
            if (!SameIgnoringCase(key, rule.key) &&
                !(rule.shape == KeyShape::Commands && CommandKeyNumber(key) > 0))
                continue;
            std::string home = std::strcmp(rule.section, kComponentSection) == 0
                                   ? "component sections"
                                   : Where(rule.section);
            // Each home is added once: "[DAO] and component sections".
            if (homes.find(home) == std::string::npos)
                homes += (homes.empty() ? "" : " and ") + home;
        }
        return homes;
    }

    void CheckValue(const ScriptEntry& entry, const KeyRule& rule) {
        const std::string& value = entry.value;
        // Empty values pass here; CheckRequired reports empty required keys.
        if (value.empty()) return;
        std::string name = Quoted(entry.written);
        switch (rule.shape) {
        case KeyShape::TextList: {
            // Texts are the pieces between ";": "Yes;No;Cancel" has 3.
            size_t texts = Occurrences(value, ";") + 1;
            if (texts != static_cast<size_t>(rule.count))
                Error(entry.line, name + " needs " + std::to_string(rule.count) +
                                      " texts separated by \";\", it has " + std::to_string(texts));
            break;
        }
        case KeyShape::Numbers:
        case KeyShape::Colours:
            CheckNumberList(entry, rule);
            break;
        case KeyShape::Number:
        case KeyShape::CharSet:
            // The value is trimmed, so blanks around a number pass.
            if (!IsInteger(Trimmed(value), true))
                Error(entry.line, name + " is not a number: " + Quoted(value));
            else if (rule.shape == KeyShape::CharSet && !InByteRange(Trimmed(value)))
                Error(entry.line, name + " is not a character set number 0-255: " + value);
            break;
        case KeyShape::Effects:
            if (value.find_first_not_of("BIUbiu") != std::string::npos)
                Warn(entry.line, name + " has letters other than B, I and U: " + Quoted(value));
            break;
        case KeyShape::Size:
            if (!IsSize(value))
                Error(entry.line,
                      name + " is not a size such as \"2 M\", \"300k\" or \"5\": " + Quoted(value));
            break;
        case KeyShape::Path:
            // In a plain path "<map>" is refused.
            CheckAliases(entry, value, false);
            break;
        case KeyShape::Text:
            CheckPlaceholders(entry, rule);
            break;
        case KeyShape::Commands:
        case KeyShape::Components:
            break;
        }
    }

    static bool InByteRange(const std::string& number) {
        // Callers test IsInteger first, since std::stoi throws on other texts.
        return !number.starts_with("-") && std::stoi(number) <= 255;
    }

    // A leading decimal number above 0, then nothing or a unit K or M.
    static bool IsSize(const std::string& value) {
        // "2 M" and "300k" pass; "0", "M", "2 X" and ten digits fail; only the unit's first letter
        // is looked at, so "2 Mb" passes too.
        size_t digits = 0;
        while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits])))
            ++digits;
        if (digits == 0 || digits > 9 || std::stoi(value.substr(0, digits)) == 0) return false;
        std::string unit = Trimmed(value.substr(digits));
        return unit.empty() || std::strchr("KkMm", unit[0]);
    }

    void CheckNumberList(const ScriptEntry& entry, const KeyRule& rule) {
        std::vector<std::string> numbers;
        std::string number;
        // The appended "," flushes the last number, and runs of separators add no empty numbers:
        // "10, 20;30" gives 10, 20 and 30.
        for (char ch : entry.value + ",") {
            if (std::strchr(",; ", ch)) {
                if (!number.empty()) numbers.push_back(number);
                number.clear();
            } else {
                number += ch;
            }
        }
        bool colours = rule.shape == KeyShape::Colours;
        std::string name = Quoted(entry.written);
        for (const std::string& n : numbers) {
            // Colours are read unsigned, so "-1" counts as no number; the first bad number ends
            // the check.
            if (!IsInteger(n, !colours)) {
                Error(entry.line, name + ": " + Quoted(n) + " is not a number");
                return;
            }
            if (colours && !InByteRange(n)) {
                Error(entry.line, name + ": colour " + n + " is outside 0-255");
                return;
            }
        }
        // The count is compared only once every number is valid.
        if (numbers.size() != static_cast<size_t>(rule.count))
            Warn(entry.line, name + " needs " + std::to_string(rule.count) + " numbers, it has " +
                                 std::to_string(numbers.size()));
    }

    void CheckPlaceholders(const ScriptEntry& entry, const KeyRule& rule) {
        size_t files = Occurrences(entry.value, "<file>");
        std::string name = Quoted(entry.written);
        if (rule.files == 1 && files == 0)
            Warn(entry.line, name + " has no \"<file>\": the message will not name the file");
        if (rule.files == 2 && files < 2)
            Warn(entry.line, name +
                                 " needs \"<file>\" twice (the existing file, then the new "
                                 "one), it has " +
                                 std::to_string(files));
        if (rule.withError && Occurrences(entry.value, "<error>") == 0)
            Warn(entry.line, name + " has no \"<error>\": the message will not say why");
    }

    // Every "<name>" is looked up as the installer does: from a "<" to the
    // next ">", with brackets trimmed from both ends of the name.
    void CheckAliases(const ScriptEntry& entry, const std::string& text, bool mapAllowed) {
        for (size_t open = text.find('<'); open != std::string::npos;
             open = text.find('<', open + 1)) {
            // A "<" with no ">" after it ends the scan.
            size_t close = text.find('>', open);
            if (close == std::string::npos) return;
            std::string name = text.substr(open, close - open + 1);
            // Brackets are trimmed from both ends, so "<<cd>" gives "cd"; "<>" gives "", which is
            // reported as an unknown alias.
            name = name.substr(name.find_first_not_of("<>") == std::string::npos
                                   ? name.size()
                                   : name.find_first_not_of("<>"));
            name = name.substr(0, name.find_last_not_of("<>") + 1);
            CheckAlias(entry, name, mapAllowed);
            // The next search starts after this ">".
            open = close;
        }
    }

    void CheckAlias(const ScriptEntry& entry, const std::string& name, bool mapAllowed) {
        // Known aliases compare ignoring case.
        for (const char* alias : KnownAliases())
            if (SameIgnoringCase(name, alias)) return;
        if (SameIgnoringCase(name, "map")) {
            if (!mapAllowed)
                Error(entry.line, Quoted(entry.written) + ": \"<map>\" is replaced only in "
                                                          "components below the MAPS line");
            return;
        }
        std::string message = Quoted(entry.written) + ": unknown alias <" + name + ">";
        std::string nearest = NearestAlias(name);
        if (!nearest.empty()) message += "; did you mean <" + nearest + ">?";
        Error(entry.line, message);
    }

    void CheckCommandKeys(const ScriptSection& section) {
        std::vector<const ScriptEntry*> read = ReadCommands(section);
        // The first cmdN that is missing or empty ends the sequence: with cmd1, cmd2 and cmd4 the
        // stop is "cmd3".
        std::string stop = "cmd" + std::to_string(read.size() + 1);
        const ScriptEntry* stopEntry = section.Find(stop);
        for (const ScriptEntry& entry : section.entries) {
            // Only keys above the stop are flagged, each at its effective entry; the stop key
            // itself is not.
            if (CommandKeyNumber(entry.key) > static_cast<int>(read.size()) + 1 &&
                section.Find(entry.key) == &entry)
                Error(entry.line, Quoted(entry.written) + " is never read: the commands stop at " +
                                      Quoted(stop) +
                                      (stopEntry ? ", which is empty" : ", which is missing"));
        }
        // [DAO] runs only "run" commands, while components run the others.
        bool engine = section.name == "DAO";
        bool mapAllowed = IsMapTemplate(section.name);
        for (const ScriptEntry* entry : read) CheckCommand(*entry, engine, mapAllowed);
    }

    void CheckCommand(const ScriptEntry& entry, bool engine, bool mapAllowed) {
        const std::string& line = entry.value;
        std::string name = Quoted(entry.written);
        // An odd count of double quotes means a quoted part never closes.
        if (Occurrences(line, "\"") % 2 != 0) {
            Error(entry.line, name + ": unbalanced double quotes");
            return;
        }
        // The first word is used only in messages.
        std::string word = line.substr(0, line.find(' '));
        std::vector<std::string> tokens = CommandTokens(line);
        struct Command {
            const char* word;
            bool engine;
            size_t tokens;
            const char* needs;
        };
        static const Command kCommands[] = {
            {"copy ", false, 2, "a source and a destination"},
            {"shortcut ", false, 2, "a target and a shortcut path"},
            {"registry ", false, 3, "a key, a value name and a value"},
            {"open ", false, 1, "a file"},
            {"run ", true, 1, "a command line"},
        };
        const Command* command = nullptr;
        // Each command word ends with a blank, so "copy" alone or "copyx" matches none, and at
        // most one word can match.
        for (const Command& known : kCommands)
            if (BeginsIgnoringCase(line, known.word)) command = &known;
        if (!command || command->engine != engine) {
            ReportUnknownCommand(entry, word, engine);
            return;
        }
        // In [DAO] a leading "wait" or "is" token is dropped before counting, so "run wait
        // setup.exe" has one token.
        if (engine && !tokens.empty() &&
            (SameIgnoringCase(tokens[0], "wait") || SameIgnoringCase(tokens[0], "is")))
            tokens.erase(tokens.begin());
        if (tokens.size() < command->tokens) {
            Error(entry.line,
                  name + ": \"" + Trimmed(command->word) + "\" needs " + command->needs);
            return;
        }
        // In a registry command tokens[0] is the key, tokens[1] the value name and tokens[2] the
        // value.
        bool registry = BeginsIgnoringCase(line, "registry ");
        if (registry && !BeginsIgnoringCase(tokens[0], "HKCR\\") &&
            !BeginsIgnoringCase(tokens[0], "HKCU\\") && !BeginsIgnoringCase(tokens[0], "HKLM\\"))
            Error(entry.line, name +
                                  ": the registry key must begin with HKCR\\, HKCU\\ or "
                                  "HKLM\\: " +
                                  Quoted(tokens[0]));
        // The installer expands aliases in paths, and in the value of a
        // registry command only.
        for (size_t i = registry ? 2 : 0; i < tokens.size(); ++i)
            CheckAliases(entry, tokens[i], mapAllowed);
    }

    void ReportUnknownCommand(const ScriptEntry& entry, const std::string& word, bool engine) {
        std::string name = Quoted(entry.written);
        if (engine)
            Error(entry.line, name + ": " + Quoted(word) +
                                  " is not a command of [DAO], which "
                                  "runs only \"run\" commands");
        else if (SameIgnoringCase(word, "run"))
            Error(entry.line, name + ": \"run\" works only in [DAO]; a component ignores it");
        else
            Error(entry.line, name + ": unknown command " + Quoted(word) +
                                  "; the commands are copy, shortcut, registry and open");
    }

    void Require(const ScriptSection& section, const KeyRule& rule, int line,
                 const std::string& reason) {
        // A required command list counts as present when cmd1 is.
        const ScriptEntry* entry =
            section.Find(rule.shape == KeyShape::Commands ? "cmd1" : rule.key);
        std::string key = rule.shape == KeyShape::Commands ? "cmd1" : rule.key;
        // Default-section keys are reported without naming the section.
        std::string in = section.name.empty() ? "" : " in " + Where(section.name);
        if (!entry)
            Error(line, "required key " + Quoted(key) + " is missing" + in + reason);
        else if (entry->value.empty())
            Error(entry->line, "required key " + Quoted(key) + " is empty" + in + reason);
    }

    void CheckRequired() {
        const ScriptSection& main = m_model.Default();
        const ScriptEntry* licence = main.Find("LICFILE");
        const ScriptSection* engine = m_model.Find("DAO");
        const ScriptEntry* level = engine ? engine->Find("LEVEL") : nullptr;
        // The engine check applies only when LEVEL is an integer above 0; IsInteger comes first,
        // so std::stoi is safe.
        bool engineCheck =
            level && IsInteger(Trimmed(level->value), true) && std::stoi(Trimmed(level->value)) > 0;
        const ScriptSection* uninstall = m_model.Find("UNINSTALL");
        if (!uninstall)
            Error(1, "section [UNINSTALL] is missing: the uninstaller's messages would be empty");
        for (const KeyRule& rule : KnownKeys()) {
            std::string section = rule.section;
            if (rule.need == KeyNeed::Required && section.empty())
                Require(main, rule, 1, "");
            else if (rule.need == KeyNeed::Required && section == "UNINSTALL" && uninstall)
                Require(*uninstall, rule, uninstall->line, "");
            else if (rule.need == KeyNeed::WithLicence && licence && !licence->value.empty())
                Require(main, rule, licence->line, " (the licence page shows it)");
            else if (rule.need == KeyNeed::WithEngine && engineCheck)
                Require(*engine, rule, level->line, " (LEVEL asks for the engine check)");
        }
    }

    void CheckComponents() {
        std::set<std::string> used;
        int depth = 0;
        bool maps = false;
        for (const ComponentLine& component : m_components) {
            // Depth may rise one step at a time (0 to 2 is an error) but may fall by any amount.
            if (component.depth > depth + 1)
                Error(component.line, "component depth jumps from " + std::to_string(depth) +
                                          " to " + std::to_string(component.depth));
            depth = component.depth;
            if (!component.separated)
                Warn(component.line, "component line without \";\": it shows as a group "
                                     "without a section");
            // Lines without a section are groups and name nothing.
            if (component.section.empty()) continue;
            used.insert(component.section);
            if (component.section == "MAPS")
                maps = true;
            else if (!m_model.Find(component.section))
                Error(component.line,
                      "component section [" + component.section + "] does not exist");
        }
        const ScriptSection* catalogue = m_model.Find("MAPS");
        const ScriptEntry* components = m_model.Default().Find("COMPONENTS");
        const char* const kMapsKeys[][2] = {{"path", "the map catalogue"},
                                            {"dest", "the folder the maps go to"}};
        // Reported at the COMPONENTS line: a MAPS component exists only if that entry does, so
        // components is set here.
        for (const auto& [key, meaning] : kMapsKeys)
            if (maps && (!catalogue || catalogue->Value(key).empty()))
                Error(components->line,
                      "a MAPS component needs \"" + std::string(key) + "\" in [MAPS], " + meaning);
        for (const ScriptSection& section : m_model.sections)
            if (!IsFixedSection(section.name) && !used.count(section.name))
                Warn(section.line, "section [" + section.name + "] is named by no component");
    }

    const ScriptModel& m_model;
    CheckResult& m_result;
    std::vector<ComponentLine> m_components;
};

void AddTextFaults(const std::string& raw, CheckResult& result) {
    // Text faults keep their column and are errors or warnings as FindTextFaults marks them.
    for (const TextFault& fault : FindTextFaults(raw))
        result.findings.push_back({fault.line, fault.column,
                                   fault.error ? FindingLevel::Error : FindingLevel::Warning,
                                   fault.message});
}

// One row of the component list, read as the wizard reads it; rows below a
// MAPS line are its map template.
void AddComponentLine(const std::string& row, int number, int& mapsDepth,
                      std::vector<ComponentLine>& components) {
    ComponentLine line;
    line.line = number;
    while (static_cast<size_t>(line.depth) < row.size() && row[line.depth] == '~') ++line.depth;
    std::string rest = row.substr(line.depth);
    size_t semicolon = rest.find(';');
    line.separated = semicolon != std::string::npos;
    line.caption = Trimmed(rest.substr(0, semicolon));
    // The section is upper-cased; without ";" there is none.
    std::string section = line.separated ? Trimmed(rest.substr(semicolon + 1)) : "";
    line.section = cString::UpperCase(section.c_str()).GetString();
    // Empty rows are dropped before they can touch the MAPS template state.
    if (line.caption.empty() && line.section.empty()) return;
    // A row at the MAPS line's depth or shallower ends its template.
    if (mapsDepth >= 0 && line.depth <= mapsDepth) mapsDepth = -1;
    line.mapTemplate = mapsDepth >= 0;
    // A MAPS line inside a template does not start a new one.
    if (line.section == "MAPS" && !line.mapTemplate) mapsDepth = line.depth;
    components.push_back(line);
}

} // namespace

std::vector<ComponentLine> ReadComponentLines(const ScriptModel& model) {
    std::vector<ComponentLine> components;
    const ScriptEntry* entry = model.Default().Find("COMPONENTS");
    if (!entry) return components;
    std::vector<std::string> lines = SplitAtCrLf(entry->value);
    int mapsDepth = -1; // depth of the "MAPS" line whose template is being read
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& row : SplitRows(lines[i])) {
            // In a block value each line is numbered from the line after the key; otherwise every
            // row takes the key's line, and rows split from one line share its number.
            int number = entry->block ? entry->line + 1 + static_cast<int>(i) : entry->line;
            AddComponentLine(row, number, mapsDepth, components);
        }
    }
    return components;
}

std::vector<std::string> CommandTokens(const std::string& line) {
    cString rest(line.c_str());
    // The first GetQuoted removes the command word; each later call yields one token.
    rest.GetQuoted();
    std::vector<std::string> tokens;
    while (!rest.IsEmpty()) {
        cString token = rest.GetQuoted();
        tokens.emplace_back(token.GetString(), token.GetLength());
    }
    return tokens;
}

std::vector<const ScriptEntry*> ReadCommands(const ScriptSection& section) {
    std::vector<const ScriptEntry*> commands;
    // Stops at the first missing or empty key, so later cmd keys are never read.
    for (int number = 1;; ++number) {
        const ScriptEntry* entry = section.Find("cmd" + std::to_string(number));
        if (!entry || entry->value.empty()) return commands;
        commands.push_back(entry);
    }
}

CheckResult CheckScript(const std::string& raw, const std::string& productDir) {
    CheckResult result;
    // Text faults come from the raw bytes, so they are reported even when preparing fails.
    AddTextFaults(raw, result);
    PreparedText prepared = PrepareScriptText(raw, SourceEncoding::Detect);
    if (prepared.ok) {
        ScriptModel model = ParseScriptModel(prepared.text);
        ScriptChecker(model, result).Run(productDir);
    }
    // The stable sort keeps the order of discovery within a line, so text faults come before the
    // model's findings.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return result;
}

std::string FormatFinding(const std::string& scriptFile, const Finding& finding) {
    std::string text = scriptFile + ":" + std::to_string(finding.line) + ":";
    // Column 0 is left out: "setup.txt:12: error: ..." against "setup.txt:12:5: warning: ...".
    if (finding.column > 0) text += std::to_string(finding.column) + ":";
    text += finding.level == FindingLevel::Error ? " error: " : " warning: ";
    return text + finding.message;
}

int CheckExitCode(const std::vector<Finding>& findings, bool strict) {
    if (findings.empty()) return 0;
    bool errors = std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.level == FindingLevel::Error;
    });
    // 0 without findings, 1 for warnings only, 2 for any error, or for warnings when strict.
    return errors || strict ? 2 : 1;
}
