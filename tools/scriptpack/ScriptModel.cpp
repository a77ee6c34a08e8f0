/*
 * Rebuilds a setup script's sections and keys line by line, keeping each key's line number and a
 * note for every line that is passed over or taken oddly. ParseScriptModel hands the text to a
 * ModelBuilder, which splits it at CR LF and walks the lines once through a shared read index.
 * Each key goes to the section chosen by the latest header. Block values advance that same index,
 * so the main loop resumes after a block's closing line. Lookups on the finished model run over
 * plain vectors in file order.
 */
#include "ScriptModel.h"

#include "framework/AsciiCase.h"
#include "util/cString.h"

#include <algorithm>
#include <cctype>

namespace {

// Upper-cases through cString rather than std::toupper; the explicit length copies every byte of
// the result.
std::string UpperCase(const std::string& text) {
    cString upper = cString::UpperCase(text.c_str());
    return std::string(upper.GetString(), upper.GetLength());
}

// Each byte 0xB6 becomes the two bytes CR LF anywhere in the value, block values included.
std::string WithPilcrowsExpanded(const std::string& value) {
    std::string expanded;
    for (char ch : value) {
        if (static_cast<unsigned char>(ch) == 0xB6)
            expanded += "\r\n";
        else
            expanded += ch;
    }
    return expanded;
}

class ModelBuilder {
public:
    explicit ModelBuilder(const std::string& text) : m_lines(SplitAtCrLf(text)) {
        m_model.sections.emplace_back();
    }

    ScriptModel Build() {
        while (m_next < m_lines.size()) {
            // Numbers count from 1 and are taken before m_next moves, so a key's number is its own
            // line even when Block consumes more lines.
            int number = static_cast<int>(m_next) + 1;
            std::string line = Trimmed(m_lines[m_next++]);
            // Comments and blank lines are tested after trimming, so an indented ";" line is still
            // a comment.
            if (line.empty() || line[0] == ';' || line.starts_with("--")) continue;
            if (line[0] == '[')
                StartSection(line, number);
            else
                AddKey(line, number);
        }
        return std::move(m_model);
    }

private:
    void Note(int line, const std::string& message) { m_model.notes.push_back({line, message}); }

    void StartSection(const std::string& line, int number) {
        size_t close = line.find(']');
        if (close == std::string::npos)
            Note(number, "section header without \"]\": the rest of the line is its name");
        // The name is the text between "[" and the first "]", upper-cased but not trimmed: "[ Foo
        // ] x" gives " FOO ", and the text after "]" is dropped. With no "]" the length npos takes
        // the rest of the line.
        std::string name =
            UpperCase(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        // A repeated header reopens its section, so the keys of "[A] ... [B] ... [A]" all join the
        // first A. A header "[]" names "" and so reopens the default section.
        auto found =
            std::find_if(m_model.sections.begin(), m_model.sections.end(),
                         [&](const ScriptSection& section) { return section.name == name; });
        if (found == m_model.sections.end()) {
            m_model.sections.push_back({name, number, {}});
            found = m_model.sections.end() - 1;
        }
        // Kept as an index, because a later push_back may move the vector and invalidate an
        // iterator.
        m_current = static_cast<size_t>(found - m_model.sections.begin());
    }

    void AddKey(const std::string& line, int number) {
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            Note(number, "not a key, a section or a comment: the line is ignored");
            return;
        }
        ScriptEntry entry;
        // The key is the untrimmed text before the first "=", so "KEY =x" stores "KEY ", and the
        // value may itself hold "=".
        entry.written = line.substr(0, equals);
        entry.key = UpperCase(entry.written);
        entry.line = number;
        // Any value beginning with "<<" opens a block, and the rest of that line is not kept. A
        // line starting with "#" never opens a block and keeps "<<" as literal value text.
        entry.block = line[0] != '#' && line.compare(equals + 1, 2, "<<") == 0;
        std::string value = entry.block ? Block(number) : line.substr(equals + 1);
        entry.value = WithPilcrowsExpanded(value);
        m_model.sections[m_current].entries.push_back(std::move(entry));
    }

    // The raw lines after a "<<" line up to the next line beginning with
    // ">>"; without one, the rest of the text.
    std::string Block(int number) {
        std::string block;
        // Block lines are the raw, untrimmed ones, so an indented ">>" does not close the block.
        // Pieces are joined with CR LF and get none at the end: lines "a", "b", ">>" give
        // "a\r\nb".
        for (size_t first = m_next; m_next < m_lines.size(); ++m_next) {
            if (m_lines[m_next].starts_with(">>")) {
                ++m_next;
                return block;
            }
            if (m_next > first) block += "\r\n";
            block += m_lines[m_next];
        }
        Note(number, "\"<<\" without a closing \">>\" line: the rest of the file is the value");
        return block;
    }

    std::vector<std::string> m_lines;
    size_t m_next = 0;    // index of the next line to read
    size_t m_current = 0; // index of the current section
    ScriptModel m_model;
};

} // namespace

const ScriptEntry* ScriptSection::Find(const std::string& key) const {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (EqualsIgnoringAsciiCase(entry->key.c_str(), key.c_str())) return &*entry;
    return nullptr;
}

std::string ScriptSection::Value(const std::string& key) const {
    const ScriptEntry* entry = Find(key);
    return entry ? entry->value : std::string();
}

const ScriptSection* ScriptModel::Find(const std::string& name) const {
    for (const ScriptSection& section : sections)
        if (section.name == name) return &section;
    return nullptr;
}

ScriptModel ParseScriptModel(const std::string& text) { return ModelBuilder(text).Build(); }

// Only CR LF cuts. A lone LF or CR stays inside its piece, text ending in CR LF yields a final
// empty piece, and empty text yields one empty piece.
std::vector<std::string> SplitAtCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string Trimmed(const std::string& line) {
    const char* blanks = " \r\n\t";
    size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // Keeps the text from the first to the last non-blank character: "  a b\t" gives "a b".
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}
