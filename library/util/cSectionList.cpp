/*
 * Keeps section names in a cStringArray and their owned dictionaries in a parallel array whose
 * indexes match, so each add and removal touches both arrays at the same index.
 */
#include "util/cSectionList.h"

IMPLEMENT_DYNAMIC(cSectionList, CObject)

cSectionList::~cSectionList() { Clear(); }

sDictionary* cSectionList::GetAt(int index) const { return m_dictionaries.GetAt(index); }

int cSectionList::Find(const char* name, bool caseSensitive) const {
    return m_names.Find(name, caseSensitive);
}

sDictionary* cSectionList::Lookup(const char* name, bool caseSensitive) const {
    // Relies on GetAt answering null for the -1 that Find gives for a missing name.
    return GetAt(Find(name, caseSensitive));
}

int cSectionList::Add(const char* name) {
    // The dictionary is appended before the name, and the returned index, taken from the name
    // array, equals the dictionary's index.
    m_dictionaries.Add(new sDictionary(false));
    return m_names.Add(name);
}

int cSectionList::FindOrAdd(const char* name, bool caseSensitive) {
    int index = Find(name, caseSensitive);
    return index >= 0 ? index : Add(name);
}

void cSectionList::RemoveAt(int index) {
    if (!m_names.IsValidIndex(index)) return;
    delete m_dictionaries.GetAt(index);
    m_dictionaries.RemoveAt(index);
    m_names.RemoveAt(index);
}

void cSectionList::Clear() {
    for (int i = 0; i < m_dictionaries.GetSize(); ++i) delete m_dictionaries.GetAt(i);
    m_dictionaries.RemoveAll();
    m_names.RemoveAll();
}
