/*
 * Keeps entries in two parallel arrays and a map from each folded name to the index of its first
 * entry. Lookups go through IndexKey and the map. Any step that shifts or replaces entries
 * rebuilds the map with Reindex. FromFile, ToFile and SetEntries move whole arrays and then
 * reindex.
 */
#include "util/sDictionary.h"

#include "util/sDataFile.h"

IMPLEMENT_DYNAMIC(sDictionary, CObject)

sDictionary::sDictionary(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

std::string sDictionary::IndexKey(const char* name) const {
    // A null name gives the same key as "", so both reach one entry.
    std::string key = name ? name : "";
    if (!m_caseSensitive)
        for (char& ch : key)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return key;
}

// Rebuilds the map from scratch. emplace leaves an existing key alone, so with names "Path" then
// "PATH" in a case-insensitive dictionary the key "path" maps to 0, the first entry.
void sDictionary::Reindex() {
    m_index.clear();
    for (int i = 0; i < m_names.GetSize(); ++i) m_index.emplace(IndexKey(m_names[i]), i);
}

int sDictionary::indexof(const char* name) const {
    auto found = m_index.find(IndexKey(name));
    return found == m_index.end() ? -1 : found->second;
}

CString& sDictionary::operator[](const char* name) {
    int index = indexof(name);
    if (index < 0) {
        index = m_names.Add(name);
        m_values.Add(CString());
        m_index.emplace(IndexKey(name), index);
    }
    return m_values.ElementAt(index);
}

bool sDictionary::Exists(const char* name) const { return indexof(name) >= 0; }

bool sDictionary::Lookup(const char* name, CString& value) const {
    int index = indexof(name);
    if (index < 0) return false;
    value = m_values.GetAt(index);
    return true;
}

void sDictionary::Remove(const char* name) {
    int index = indexof(name);
    if (index < 0) return;
    m_names.RemoveAt(index);
    m_values.RemoveAt(index);
    // RemoveAt shifts every later entry down by one, which leaves each stored index past it stale.
    // The rebuild also lets a later entry with the same folded name become the one found.
    Reindex();
}

void sDictionary::Clear() {
    m_names.RemoveAll();
    m_values.RemoveAll();
    m_index.clear();
}

void sDictionary::SetEntries(const CStringArray& names, const CStringArray& values) {
    m_names.RemoveAll();
    m_values.RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i) {
        m_names.Add(names.GetAt(i));
        m_values.Add(values.GetAt(i));
    }
    Reindex();
}

void sDictionary::AddItems(const char* text, const char* separators, char delimiter) {
    cStringArray pieces(text, separators, false);
    for (int i = 0; i < pieces.GetSize(); ++i) {
        const CString& piece = pieces.ElementAt(i);
        int at = piece.Find(delimiter);
        // Assigning through operator[] replaces the value of a name already present under the
        // dictionary's folding. So "a=1;A=2" with separator ";" in a case-insensitive dictionary
        // leaves one entry "a" with value "2".
        if (at < 0)
            (*this)[piece] = CString();
        else
            (*this)[piece.Left(at)] = piece.Mid(at + 1);
    }
}

bool sDictionary::FromFile(const char* fileName, const char* contentKey) {
    sDataFileCompressed file;
    if (!file.open(fileName, false, contentKey)) return false;
    cStringArray names;
    cStringArray values;
    // Both arrays are read into locals; the dictionary is replaced only once the file has opened.
    file >> names >> values;
    SetEntries(names, values);
    return true;
}

bool sDictionary::ToFile(const char* fileName, const char* contentKey) const {
    sDataFileCompressed file;
    if (!file.open(fileName, true, contentKey)) return false;
    file << m_names << m_values;
    // The result of close is returned, so the write counts as done only when closing succeeds.
    return file.close();
}
