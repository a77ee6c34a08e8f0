/*
 * Keeps an ini file as an ordered cSectionList of sDictionary sections, read and written whole.
 * Load reads the file's bytes and hands them to LoadFromText, which rebuilds the sections line by
 * line. Save writes the text that SaveToText builds from those same sections. Each lookup and
 * creation passes false to cSectionList, under which section names are matched ignoring ASCII
 * case.
 */
#include "util/wIniFile.h"

#include "util/cString.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(wIniFile, CObject)

namespace {

// Empties names, then adds those of candidates that begin with prefix.
int CollectPrefixed(CStringArray& names, const CStringArray& candidates, const char* prefix) {
    names.RemoveAll();
    for (int i = 0; i < candidates.GetSize(); ++i) {
        cString name = candidates.GetAt(i);
        // BeginsLike compares ignoring case, so "print" keeps both "Print font" and "Printer".
        if (name.BeginsLike(prefix)) names.Add(name);
    }
    return names.GetSize();
}

} // namespace

wIniFile::wIniFile(const char* fileName, bool loadNow) : m_fileName(fileName) {
    // The Load result is dropped, so a missing file leaves the object empty.
    if (loadNow && !m_fileName.IsEmpty()) Load();
}

wIniFile::~wIniFile() { Clear(); }

bool wIniFile::Load() {
    if (m_fileName.IsEmpty()) return false;
    DWORD size = 0;
    BYTE* content = CFile::ReadAll(m_fileName, size);
    if (!content) return false;
    LoadFromText(reinterpret_cast<const char*>(content));
    // The buffer from ReadAll is released with free once it has been parsed.
    std::free(content);
    return true;
}

bool wIniFile::Save() const {
    if (m_fileName.IsEmpty()) return false;
    CFile file;
    // modeCreate truncates an existing file, so a save with no sections leaves it empty.
    if (!file.Open(m_fileName, CFile::modeCreate | CFile::modeWrite)) return false;
    CString text = SaveToText();
    return file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

// A line starts after any run of blank characters and ends at CR or LF.
void wIniFile::LoadFromText(const char* text) {
    Clear();
    sDictionary* target = nullptr;
    for (const char* at = text ? text : ""; *at;) {
        // Skipping CR, LF, tabs and spaces before each line drops blank lines and indentation, so
        // "\n\n  [A]" reaches the '[' directly.
        at += std::strspn(at, "\r\n\t ");
        int length = static_cast<int>(std::strcspn(at, "\r\n"));
        cString line(at, length);
        at += length;
        // Only trailing spaces and tabs are removed here, since the leading run was skipped above.
        // "x=1 \t" becomes "x=1".
        line.Trim(" \t", false, true);
        if (line[0] == '[') {
            // A repeated header reuses its section, and "[A" without the closing bracket still
            // names A.
            target = m_sections.GetAt(m_sections.FindOrAdd(line.GetToken('[', ']'), false));
            continue;
        }
        int equals = line.Find('=');
        // Lines before any header (target null) and lines such as "=v" (equals 0) are dropped. In
        // "k=a=b" the value is "a=b".
        if (target && equals >= 1) (*target)[line.Left(equals)] = line.Mid(equals + 1);
    }
}

CString wIniFile::SaveToText() const {
    CString text;
    for (int i = 0; i < m_sections.GetCount(); ++i) {
        const sDictionary& section = *m_sections.GetAt(i);
        // Sections without entries are left out, so only empty sections give "".
        if (section.Count() == 0) continue;
        text += "[" + m_sections.GetName(i) + "]\r\n";
        for (int j = 0; j < section.Count(); ++j)
            text += section.getName(j) + "=" + section.getValue(j) + "\r\n";
        // Each section ends with a blank line.
        text += "\r\n";
    }
    return text;
}

CString wIniFile::Get(const char* section, const char* name, const char* def) const {
    CString value;
    const sDictionary* found = m_sections.Lookup(section, false);
    // A null def yields an empty string.
    return (found && found->Lookup(name, value)) ? value : CString(def);
}

void wIniFile::WriteOrRemove(const char* section, const char* name, const char* value) {
    if (value && *value)
        (*this)[section][name] = value;
    else if (sDictionary* found = m_sections.Lookup(section, false))
        found->Remove(name);
}

sDictionary& wIniFile::operator[](const char* section) {
    return *m_sections.GetAt(m_sections.FindOrAdd(section, false));
}

int wIniFile::GetSectionList(CStringArray& names, const char* prefix) const {
    return CollectPrefixed(names, m_sections.GetNames(), prefix);
}

int wIniFile::GetEntriesList(CStringArray& names, const char* section, const char* prefix) const {
    const sDictionary* found = m_sections.Lookup(section, false);
    if (!found) {
        names.RemoveAll();
        return 0;
    }
    return CollectPrefixed(names, found->GetNames(), prefix);
}

void wIniFile::RemoveSection(const char* section) {
    // An absent section leaves the list as it was.
    m_sections.RemoveAt(m_sections.Find(section, false));
}

void wIniFile::Clear() { m_sections.Clear(); }
