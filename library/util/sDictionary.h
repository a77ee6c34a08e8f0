// A map from names to string values that keeps insertion order and finds
// names through an index in logarithmic time. Names compare exactly or, by
// default, folding ASCII letters only (Cyrillic letters compare exactly),
// chosen at construction.
//
//   sDictionary aliases;            // case-insensitive
//   aliases["Path"] = "C:\\Tools";
//   aliases["PATH"];                // the same entry: "C:\Tools"
//   aliases["missing"];             // adds ("missing", "")
//
// Names and values are two parallel arrays; entry i is (name i, value i).
#pragma once

#include "util/cStringArray.h"

#include <map>
#include <string>

class VELMAR_API sDictionary : public CObject {
    DECLARE_DYNAMIC(sDictionary)
public:
    explicit sDictionary(bool caseSensitive = false);
    sDictionary(const sDictionary& other) = default;
    sDictionary& operator=(const sDictionary& other) = default;

    // The value of the first entry named name; an entry with an empty value
    // is appended first when there is none.
    CString& operator[](const char* name);
    bool Exists(const char* name) const;
    // Copies the value into value and answers true when the name exists;
    // unlike indexing it never adds an entry.
    bool Lookup(const char* name, CString& value) const;

    int Count() const { return m_names.GetSize(); }
    CString getName(int index) const { return m_names.GetAt(index); }   // "" out of range
    CString getValue(int index) const { return m_values.GetAt(index); } // "" out of range
    const cStringArray& GetNames() const { return m_names; }
    const cStringArray& GetValues() const { return m_values; }
    bool IsCaseSensitive() const { return m_caseSensitive; }

    void Remove(const char* name); // the first matching entry, if any
    void Clear();
    // Replaces all entries. Every name gets a value: missing values are
    // empty and surplus values are dropped.
    void SetEntries(const CStringArray& names, const CStringArray& values);

    // Stores "name<delimiter>value" pieces cut at separator characters;
    // empty pieces are skipped, a piece without the delimiter is a name with
    // an empty value, and only the first delimiter splits.
    void AddItems(const char* text, const char* separators, char delimiter);

    // A compressed data file holding the names array and then the values
    // array. FromFile is false, leaving the dictionary as it was, when the
    // file cannot be opened or fails its check (another content key, say);
    // ToFile is false when the file cannot be created.
    bool FromFile(const char* fileName, const char* contentKey);
    bool ToFile(const char* fileName, const char* contentKey) const;

protected:
    int indexof(const char* name) const; // first match, or -1

private:
    std::string IndexKey(const char* name) const;
    void Reindex();

    bool m_caseSensitive;               // names compare exactly (else ASCII letters fold)
    cStringArray m_names;               // entry names in insertion order
    cStringArray m_values;              // m_values[i] belongs to m_names[i]
    std::map<std::string, int> m_index; // IndexKey of a name: its first entry
};
