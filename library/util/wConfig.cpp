#include "util/wConfig.h"

#include "util/sDataFile.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(wConfig, CObject)
IMPLEMENT_DYNAMIC(wConfigLang, wConfig)

namespace {

// The CR LF that ends the line at text, or null. Searched for byte by byte
// up to it: strstr may measure the whole rest of the text first, which makes
// walking a large script quadratic.
const char* LineEnd(const char* text) {
    for (const char* cr = std::strchr(text, '\r'); cr; cr = std::strchr(cr + 1, '\r'))
        if (cr[1] == '\n') return cr;
    return nullptr;
}

// Walks script text line by line. Only CR LF ends a line; the last line
// needs no terminator.
class ScriptLines {
public:
    explicit ScriptLines(const char* text) : m_at(text ? text : "") {}

    // The next line without its CR LF; false after the last line.
    bool Next(cString& line) {
        if (!m_at) return false;
        const char* end = LineEnd(m_at);
        if (!end) {
            line = m_at;
            m_at = nullptr;
            return true;
        }
        line = cString(m_at, static_cast<int>(end - m_at));
        m_at = end + 2;
        return true;
    }

    // The raw lines up to the next line that begins with ">>", joined by
    // CR LF; the walk goes on after that line. Without such a line the rest
    // of the text is the block and the walk ends.
    CString HereBlock() {
        if (!m_at) return CString();
        const char* start = m_at;
        for (const char* line = start;;) {
            if (std::strncmp(line, ">>", 2) == 0) {
                CString block =
                    (line > start) ? CString(start, static_cast<int>(line - 2 - start)) : CString();
                m_at = line;
                cString closing;
                Next(closing);
                return block;
            }
            const char* end = LineEnd(line);
            if (!end) {
                m_at = nullptr;
                return CString(start);
            }
            line = end + 2;
        }
    }

private:
    const char* m_at; // start of the next line; null after the last one
};

// "KEY=<<" opens a here-block.
bool OpensHereBlock(const cString& line) {
    int equals = line.Find('=');
    return equals >= 0 && line.Mid(equals + 1, 2) == "<<";
}

// One-line values carry line breaks as the pilcrow of code page 1251.
CString ExpandPilcrows(const char* value) {
    std::string expanded;
    for (const char* at = value; *at; ++at) {
        if (static_cast<unsigned char>(*at) == 0xB6)
            expanded += "\r\n";
        else
            expanded += *at;
    }
    return CString(expanded.c_str(), static_cast<int>(expanded.size()));
}

bool ReadStoredText(const char* fileName, const char* contentKey, CString& text) {
    sDataFileCompressed file;
    if (!file.open(fileName, false, contentKey)) return false;
    file >> text;
    return true;
}

bool FindIn(const sDictionary* section, const char* key, CString& value) {
    return section && section->Lookup(key, value);
}

void CopyPrefixed(const sDictionary* source, const char* prefix, bool stripPrefix,
                  sDictionary& target) {
    if (!source) return;
    int prefixLength = prefix ? static_cast<int>(std::strlen(prefix)) : 0;
    for (int i = 0; i < source->Count(); ++i) {
        cString key = source->getName(i);
        if (!key.BeginsAs(prefix)) continue;
        if (stripPrefix) key.DeleteTo(prefixLength);
        target[key] = source->getValue(i);
    }
}

} // namespace

// wConfig

wConfig::wConfig() { InitDefault(); }

wConfig::~wConfig() { Clear(); }

bool wConfig::Load(const char* fileName, const char* contentKey) {
    CString text;
    bool read = ReadStoredText(fileName, contentKey, text);
    LoadFromText(text);
    return read;
}

void wConfig::LoadFromText(const char* text) {
    Clear();
    InitDefault();
    ParseScript(text);
}

void wConfig::ParseScript(const char* text) {
    ScriptLines lines(text);
    cString line;
    while (lines.Next(line)) {
        line.Trim();
        if (line.IsEmpty() || line[0] == ';' || line.BeginsAs("--")) continue;
        if (line[0] == '[') {
            SetCurrentSection(line.GetToken('[', ']'));
            continue;
        }
        // A "#" line is handed on as it stands, even when it looks like "#KEY=<<".
        if (line[0] != '#' && OpensHereBlock(line)) {
            line.DeleteFrom(line.Find('=') + 1);
            line += lines.HereBlock();
        }
        OnSourceLine(line);
    }
    m_current = 0;
}

void wConfig::SetCurrentSection(const char* name) {
    m_current = m_sections.FindOrAdd(cString::UpperCase(name), true);
}

CString wConfig::GetCurrentSection() const { return m_sections.GetName(m_current); }

CString wConfig::GetValue(const char* key, const char* def) const {
    CString value;
    if (FindIn(CurrentDictionary(), key, value)) return value;
    if (m_current != 0 && FindIn(DefaultDictionary(), key, value)) return value;
    return def;
}

CString wConfig::GetValue(const char* section, const char* key, const char* def) const {
    CString value;
    const sDictionary* found = m_sections.Lookup(cString::UpperCase(section), true);
    return FindIn(found, key, value) ? value : CString(def);
}

void wConfig::FillDict(const char* prefix, sDictionary& target, bool fromCurrent, bool fromDefault,
                       bool stripPrefix) const {
    if (fromDefault) CopyPrefixed(DefaultDictionary(), prefix, stripPrefix, target);
    if (fromCurrent && m_current != 0)
        CopyPrefixed(CurrentDictionary(), prefix, stripPrefix, target);
}

void wConfig::Clear() {
    m_sections.Clear();
    m_current = 0;
}

void wConfig::InitDefault() { m_current = m_sections.Add(""); }

void wConfig::OnSourceLine(const cString& line) {
    int equals = line.Find('=');
    if (equals < 0) return;
    AddToCurrentSection(cString::UpperCase(line.Left(equals)),
                        ExpandPilcrows(line.GetString() + equals + 1));
}

void wConfig::AddToCurrentSection(const char* key, const char* value) {
    if (sDictionary* section = CurrentDictionary()) (*section)[key] = value;
}

// wConfigLang

bool wConfigLang::Load(const char* fileName, const char* contentKey, const char* language) {
    StartLanguage(language);
    return wConfig::Load(fileName, contentKey);
}

void wConfigLang::LoadFromText(const char* text, const char* language) {
    StartLanguage(language);
    wConfig::LoadFromText(text);
}

void wConfigLang::StartLanguage(const char* language) {
    m_language = language;
    m_block.Empty();
}

void wConfigLang::OnSourceLine(const cString& line) {
    if (line[0] == '#') {
        cString marker = cString::UpperCase(line.GetString() + 1);
        marker.DeleteFromChar(' ', true);
        m_block = marker;
        return;
    }
    if (m_block.IsEmpty() || m_block == m_language) wConfig::OnSourceLine(line);
}
