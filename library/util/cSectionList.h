// The ordered, named sections of the configuration readers: one owned,
// case-insensitive sDictionary per name. The dictionaries are kept in an
// array of their own beside the names rather than in the tags of a
// cStringArrayTagged, since a 32-bit tag cannot hold a pointer on a 64-bit
// host.
#pragma once

#include "util/sDictionary.h"

class VELMAR_API cSectionList : public CObject {
    DECLARE_DYNAMIC(cSectionList)
public:
    cSectionList() = default;
    ~cSectionList() override;
    cSectionList(const cSectionList&) = delete;
    cSectionList& operator=(const cSectionList&) = delete;

    int GetCount() const { return m_names.GetSize(); }
    CString GetName(int index) const { return m_names.GetAt(index); } // "" out of range
    const cStringArray& GetNames() const { return m_names; }
    sDictionary* GetAt(int index) const; // null out of range
    // Index of the first section named name, or -1; without caseSensitive
    // only ASCII letters fold.
    int Find(const char* name, bool caseSensitive) const;
    // The dictionary of the first section named name, or null.
    sDictionary* Lookup(const char* name, bool caseSensitive) const;
    // Appends a section with an empty dictionary; returns its index.
    int Add(const char* name);
    // The index of the section named name, appended when missing.
    int FindOrAdd(const char* name, bool caseSensitive);
    void RemoveAt(int index); // out of range is ignored
    void Clear();             // deletes every dictionary

private:
    cStringArray m_names;                // section names in order
    CArray<sDictionary*> m_dictionaries; // owned; m_dictionaries[i] belongs to m_names[i]
};
