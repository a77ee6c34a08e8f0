/*
 * Checks a parsed script against a product folder on disk and adds errors, warnings and one size
 * line per measured component to a CheckResult. CheckProduct runs a ProductChecker, which resolves
 * "<cd>" and "<mapsrc>" paths through ProductFolder. ProductFolder finds folders by name ignoring
 * case and matches the last name of a path against the files there with Windows wildcards. The map
 * catalogue must be read before the components are measured: it sets the folder that "<mapsrc>"
 * stands for and the map names that templated components and [FILESUBST] are checked against.
 * FilesBelow separately lists every file below a folder.
 */
#include "ProductCheck.h"

#include "framework/AsciiCase.h"
#include "util/cString.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return EqualsIgnoringAsciiCase(a.c_str(), b.c_str());
}

// Windows matching of one name: "*" any run, "?" one character, letters in
// either case; "*.*" matches names without a dot too.
bool Matches(const char* pattern, const char* name) {
    // Only the whole pattern "*.*" is replaced, so "a*.*" still needs a dot in the name.
    if (std::strcmp(pattern, "*.*") == 0) pattern = "*";
    for (; *pattern; ++pattern, ++name) {
        // A star tries every tail of the name, from the shortest skip up to the empty tail at the
        // end; "*.DAT" matches "map.dat" once rest reaches ".dat".
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (Matches(pattern + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        // Pattern characters remain but the name has ended.
        if (!*name) return false;
        // Letters compare by their upper case, so "A?C" matches both "abc" and "AxC".
        if (*pattern != '?' && std::toupper(static_cast<unsigned char>(*pattern)) !=
                                   std::toupper(static_cast<unsigned char>(*name)))
            return false;
    }
    // The pattern is used up, so the name matches only if it is used up too.
    return !*name;
}

std::string GroupedDigits(unsigned long long number) {
    // A blank goes before each digit whose count of following digits is a multiple of three:
    // 1234567 gives "1 234 567".
    std::string digits = std::to_string(number);
    std::string grouped;
    for (size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
        grouped += digits[at];
    }
    return grouped;
}

// The files of a product folder that script paths name.
class ProductFolder {
public:
    // The root is used as given; each name below it is looked up ignoring case.
    explicit ProductFolder(const std::string& root) : m_root(root) {}

    // A path below the installer's folder ("<cd>..."), or below the map
    // catalogue's folder ("<mapsrc>..."), relative with "/" between names;
    // nothing for paths elsewhere.
    std::optional<std::string> Relative(const std::string& path) const {
        std::string rest;
        // The prefixes compare ignoring case; "<mapsrc>" resolves only after SetMapsFolder, and
        // before that such paths give nothing.
        if (path.size() >= 4 && SameIgnoringCase(path.substr(0, 4), "<cd>"))
            rest = path.substr(4);
        else if (m_mapsFolder && path.size() >= 8 &&
                 SameIgnoringCase(path.substr(0, 8), "<mapsrc>"))
            rest = *m_mapsFolder + "/" + path.substr(8);
        else
            return std::nullopt;
        // Backslashes become "/", then runs of "/" collapse and leading ones drop:
        // "<cd>\Data\\x.dat" gives "Data/x.dat", and with an empty maps folder "<mapsrc>x.map"
        // gives "/x.map", then "x.map".
        std::replace(rest.begin(), rest.end(), '\\', '/');
        std::string clean;
        for (char ch : rest)
            if (ch != '/' || (!clean.empty() && clean.back() != '/')) clean += ch;
        return clean;
    }

    // The regular files that a relative pattern matches (wildcards in its
    // last name only; names compared ignoring case, as on Windows).
    std::vector<fs::path> Matching(const std::string& relative) const {
        size_t slash = relative.rfind('/');
        std::string pattern = slash == std::string::npos ? relative : relative.substr(slash + 1);
        std::optional<fs::path> folder =
            Folder(slash == std::string::npos ? "" : relative.substr(0, slash));
        std::vector<fs::path> files;
        std::error_code error;
        // A folder that cannot be found, or a path ending in "/", matches nothing.
        if (!folder || pattern.empty()) return files;
        // The error_code overloads make an unreadable folder yield no files instead of throwing.
        for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error))
            if (entry.is_regular_file(error) &&
                Matches(pattern.c_str(), entry.path().filename().string().c_str()))
                files.push_back(entry.path());
        // Sorting makes the order, and so files.front() in ReadCatalogue, independent of the
        // directory's iteration order.
        std::sort(files.begin(), files.end());
        return files;
    }

    void SetMapsFolder(const std::string& folder) { m_mapsFolder = folder; }

private:
    std::optional<fs::path> Folder(const std::string& relative) const {
        // Walks the path one name at a time from the root; an empty relative path is the root
        // itself.
        fs::path folder = m_root;
        size_t start = 0;
        while (start < relative.size()) {
            size_t end = relative.find('/', start);
            std::string name = relative.substr(start, end - start);
            start = end == std::string::npos ? relative.size() : end + 1;
            std::optional<fs::path> found = Child(folder, name);
            if (!found) return std::nullopt;
            folder = *found;
        }
        return folder;
    }

    static std::optional<fs::path> Child(const fs::path& folder, const std::string& name) {
        std::error_code error;
        // The first directory whose name equals ignoring case wins; among names that differ only
        // in case, which one is found depends on iteration order.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (entry.is_directory(error) &&
                SameIgnoringCase(entry.path().filename().string(), name))
                return entry.path();
        return std::nullopt;
    }

    std::string m_root;
    std::optional<std::string> m_mapsFolder; // relative folder of the catalogue
};

struct Measure {
    size_t files = 0;
    unsigned long long bytes = 0;

    void Add(const std::vector<fs::path>& paths) {
        std::error_code error;
        for (const fs::path& path : paths) {
            // Each path counts as one file, and its size is added to bytes.
            ++files;
            bytes += fs::file_size(path, error);
        }
    }
};

struct Map {
    // Only the name read from a catalogue line.
    std::string name;
};

class ProductChecker {
public:
    ProductChecker(const ScriptModel& model, const std::vector<ComponentLine>& components,
                   const std::string& productDir, CheckResult& result)
        : m_model(model), m_components(components), m_product(productDir), m_result(result) {}

    void Run() {
        // These run before the catalogue is read, so a "<mapsrc>" licence or help path does not
        // resolve yet and is not checked.
        CheckFile(m_model.Default(), "LICFILE");
        CheckFile(m_model.Default(), "HELPFILE");
        // Must come before the component loop: it sets the maps folder and the map list that
        // templated components use.
        if (const ScriptSection* maps = m_model.Find("MAPS")) ReadCatalogue(*maps);
        std::set<std::string> measured;
        for (const ComponentLine& component : m_components) {
            // Each section is measured once, however many component lines name it; lines without a
            // section are plain groups.
            if (component.section.empty() || !measured.insert(component.section).second) continue;
            if (component.section == "MAPS")
                ReportCatalogue(component);
            else if (const ScriptSection* section = m_model.Find(component.section))
                MeasureComponent(component, *section);
        }
        // Comes last, because ForMap fills m_formedNames while the components are measured.
        CheckSubstitutes();
    }

private:
    void Add(int line, FindingLevel level, const std::string& message) {
        // Column 0 means the finding names no column.
        m_result.findings.push_back({line, 0, level, message});
    }

    void CheckFile(const ScriptSection& section, const char* key) {
        const ScriptEntry* entry = section.Find(key);
        if (!entry) return;
        std::optional<std::string> relative = m_product.Relative(entry->value);
        // Only a "<cd>" or "<mapsrc>" path can be looked up; any other path is not checked.
        if (relative && m_product.Matching(*relative).empty())
            Add(entry->line, FindingLevel::Error,
                Quoted(entry->written) + ": no file " + Quoted(*relative) +
                    " in the product folder");
    }

    void ReadCatalogue(const ScriptSection& maps) {
        const ScriptEntry* path = maps.Find("path");
        std::optional<std::string> relative = path ? m_product.Relative(path->value) : std::nullopt;
        if (!relative) return;
        size_t slash = relative->rfind('/');
        // The maps folder is the catalogue's folder relative to the root, "" when the catalogue is
        // at the top.
        m_product.SetMapsFolder(slash == std::string::npos ? "" : relative->substr(0, slash));
        std::vector<fs::path> files = m_product.Matching(*relative);
        // Without a catalogue file, CheckFile reports it and m_catalogueRead stays false, so
        // ReportCatalogue and CheckSubstitutes stay silent and templates get no maps.
        if (files.empty()) {
            CheckFile(maps, "path");
            return;
        }
        // With wildcards in path, the first match in sorted order is read.
        std::ifstream stream(files.front(), std::ios::binary);
        std::string line;
        while (std::getline(stream, line)) {
            // Only lines that begin with byte 27 (ESC) name a map.
            if (line.empty() || line[0] != 27) continue;
            // The name runs from after the ESC up to the first "." and is then cut at a blank or
            // CR: ESC "Valley.map" gives "Valley", and ESC "Valley\r" without a dot gives "Valley"
            // too.
            std::string name = line.substr(1, line.find('.') - 1);
            name = name.substr(0, name.find_first_of(" \r"));
            m_maps.push_back({name});
        }
        m_catalogueRead = true;
    }

    // The map's files beside the catalogue; a map without any is left out of
    // the wizard's tree.
    Measure MapFiles(const Map& map) const {
        Measure measure;
        // Called only once the catalogue has set the maps folder, so Relative yields a path. Map
        // "Valley" gives the pattern "Valley.*", which matches "valley.DAT" but not "Valley"
        // without a dot.
        measure.Add(m_product.Matching(*m_product.Relative("<mapsrc>" + map.name + ".*")));
        return measure;
    }

    // A map without files is no fault: a catalogue may list more maps than
    // one product ships, and the wizard leaves such maps out.
    void ReportCatalogue(const ComponentLine& component) {
        // Without a catalogue no line is written for the MAPS component.
        if (!m_catalogueRead) return;
        Measure total;
        std::string withoutFiles;
        for (const Map& map : m_maps) {
            Measure files = MapFiles(map);
            if (files.files == 0) withoutFiles += (withoutFiles.empty() ? "" : ", ") + map.name;
            total.files += files.files;
            total.bytes += files.bytes;
        }
        // For example: component "Maps" [MAPS]: 3 maps, 7 files, 1 234 567 bytes.
        std::string line = "component " + Quoted(component.caption) +
                           " [MAPS]: " + std::to_string(m_maps.size()) + " maps, " +
                           std::to_string(total.files) + " files, " + GroupedDigits(total.bytes) +
                           " bytes";
        if (!withoutFiles.empty()) line += " (left out, without files: " + withoutFiles + ")";
        m_result.sizes.push_back(line);
    }

    // A copy source with "<map>" references replaced for one map, as the
    // wizard does: the name formed from the map and the text after the
    // reference is looked up in [FILESUBST].
    std::string ForMap(const std::string& source, const std::string& map) {
        std::string text = source;
        for (size_t at = 0; (at = FindMapReference(text, at)) != std::string::npos;) {
            // Removes the five characters of "<map>"; the name is then built from the map and the
            // text that follows.
            text.erase(at, 5);
            // The name ends at a blank, backslash, bracket, tab, quote or "|".
            size_t end = text.find_first_of(" \\<>\t\"|", at);
            if (end == std::string::npos) end = text.size();
            // Source "<cd>maps\<map>.dat" with map "Valley" forms "Valley.dat", which is recorded
            // as "VALLEY.DAT" and replaced by its [FILESUBST] value if there is one.
            std::string name = map + text.substr(at, end - at);
            m_formedNames.insert(cString::UpperCase(name.c_str()).GetString());
            const ScriptSection* substitutes = m_model.Find("FILESUBST");
            const ScriptEntry* substitute = substitutes ? substitutes->Find(name) : nullptr;
            std::string replacement = substitute ? substitute->value : name;
            text.replace(at, end - at, replacement);
            // The search resumes after the replacement, so a "<map>" inside a substitute value is
            // not expanded again.
            at += replacement.size();
        }
        return text;
    }

    static size_t FindMapReference(const std::string& text, size_t from) {
        for (size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1))
            if (SameIgnoringCase(text.substr(at, 5), "<map>")) return at;
        return std::string::npos;
    }

    // The files of one copy command, for every map when the component is
    // repeated under each; an error when it matches none.
    void MeasureCopy(const ComponentLine& component, const ScriptEntry& command, Measure& measure) {
        // CommandTokens leaves out the command word, so tokens[0] is the copy source.
        std::vector<std::string> tokens = CommandTokens(command.value);
        if (tokens.size() < 2 || !cString(command.value.c_str()).BeginsLike("copy ")) return;
        std::vector<std::string> sources;
        // A plain component has one source; a template has one per map and none when no maps are
        // known, which leaves checkable false and reports nothing.
        if (!component.mapTemplate) sources.push_back(tokens[0]);
        for (const Map& map : m_maps)
            if (component.mapTemplate) sources.push_back(ForMap(tokens[0], map.name));
        // Counting from before keeps files found by earlier commands from hiding a source that
        // matched nothing.
        size_t before = measure.files;
        bool checkable = false;
        for (const std::string& source : sources) {
            std::optional<std::string> relative = m_product.Relative(source);
            if (!relative) continue;
            checkable = true;
            measure.Add(m_product.Matching(*relative));
        }
        // An error only when some source resolved to the product folder and all the resolved
        // sources together matched no file.
        if (checkable && measure.files == before)
            Add(command.line, FindingLevel::Error,
                Quoted(command.written) + ": copy source " + Quoted(tokens[0]) + " matches no " +
                    (component.mapTemplate ? "file for any map of the catalogue"
                                           : "file in the product folder"));
    }

    void MeasureComponent(const ComponentLine& component, const ScriptSection& section) {
        Measure measure;
        // The commands are cmd1, cmd2 and so on up to the first missing or empty one, as
        // ReadCommands reads them.
        for (const ScriptEntry* command : ReadCommands(section))
            MeasureCopy(component, *command, measure);
        std::string line = "component " + Quoted(component.caption) + " [" + section.name +
                           "]: " + std::to_string(measure.files) + " files, " +
                           GroupedDigits(measure.bytes) + " bytes";
        if (const ScriptEntry* size = section.Find("size")) {
            line += " (\"size\" " + size->value + ")";
            unsigned long long declared = DeclaredBytes(size->value);
            // Only a declaration smaller than the measured files is warned about, and templated
            // components are not compared.
            if (declared < measure.bytes && !component.mapTemplate)
                Add(size->line, FindingLevel::Warning,
                    "\"size\" declares " + GroupedDigits(declared) + " bytes, but the files of [" +
                        section.name + "] measure " + GroupedDigits(measure.bytes));
        }
        m_result.sizes.push_back(line);
    }

    static unsigned long long DeclaredBytes(const std::string& value) {
        cString text(value.c_str());
        // The leading number, then the first non-blank character after it as the unit: "2 M" gives
        // 2 × 1048576 = 2 097 152, "300k" gives 307 200, and no unit or an unknown one means
        // bytes.
        long long number = text.GetIntToken(10);
        text.Trim(" \t\r\n", true, false);
        char unit = cString::ToUpper(text.IsEmpty() ? '\0' : text[0]);
        // Zero, a negative number or no number gives 0.
        if (number <= 0) return 0;
        return static_cast<unsigned long long>(number) * (unit == 'K'   ? 1024
                                                          : unit == 'M' ? 1048576
                                                                        : 1);
    }

    void CheckSubstitutes() {
        const ScriptSection* substitutes = m_model.Find("FILESUBST");
        // Without a catalogue no names are formed, so every entry would be flagged.
        if (!substitutes || !m_catalogueRead) return;
        for (const ScriptEntry& entry : substitutes->entries)
            if (!m_formedNames.count(entry.key))
                Add(entry.line, FindingLevel::Warning,
                    Quoted(entry.written) + " in [FILESUBST] is no file name that a map forms");
    }

    const ScriptModel& m_model;
    const std::vector<ComponentLine>& m_components;
    ProductFolder m_product;
    CheckResult& m_result;
    bool m_catalogueRead = false;
    std::vector<Map> m_maps;
    std::set<std::string> m_formedNames; // upper case
};

} // namespace

void CheckProduct(const ScriptModel& model, const std::vector<ComponentLine>& components,
                  const std::string& productDir, CheckResult& result) {
    // The checker lives only for this call; its findings and size lines stay in result.
    ProductChecker(model, components, productDir, result).Run();
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads keep an unreadable folder from throwing.
    fs::recursive_directory_iterator walk(folder, error);
    // The walk stops at the first error and keeps the files found up to then.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
        if (walk->is_regular_file(error))
            files.push_back(fs::relative(walk->path(), folder, error).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}
