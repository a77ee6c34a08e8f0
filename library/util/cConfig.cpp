/*
 * Keeps a configuration as a cSectionList of sDictionary sections, and moves it to and from one
 * compressed data file opened with a fixed content key. Load and Save walk the sections in order,
 * writing or reading each one as its name, then its entry names, then its entry values. Every
 * per-entry getter and writer reaches its section through Section, which appends a missing one.
 * GetSection and RemoveSection only look sections up. RemoveSection relies on
 * cSectionList::RemoveAt ignoring the -1 that Find returns for an unknown name.
 */
#include "util/cConfig.h"

#include "util/HexText.h"
#include "util/sDataFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(cConfig, CObject)

namespace {

// Fixed: every store of every program shares it.
const char kStoreKey[] = "TrQwKdNvBxLpZmHs";

} // namespace

cConfig::~cConfig() { Free(); }

bool cConfig::Load() {
    // Emptied first, so a failed open leaves no sections and a short file leaves only the sections
    // read before its end.
    Free();
    sDataFileCompressed file;
    if (m_fileName.IsEmpty() || !file.open(m_fileName, false, kStoreKey)) return false;
    UINT count = file.getUINT();
    // A damaged count ends with the content instead of adding empty sections.
    for (UINT i = 0; i < count && !file.AtEnd(); ++i) {
        CString name;
        cStringArray names;
        cStringArray values;
        file >> name >> names >> values;
        // Add appends even when the name is already present; later lookups then reach only the
        // first section of that name.
        m_sections.GetAt(m_sections.Add(name))->SetEntries(names, values);
    }
    return true;
}

bool cConfig::Save() const {
    sDataFileCompressed file;
    if (m_fileName.IsEmpty() || !file.open(m_fileName, true, kStoreKey)) return false;
    // The count written here is what Load's loop reads back with getUINT.
    file.putUINT(m_sections.GetCount());
    for (int i = 0; i < m_sections.GetCount(); ++i) {
        const sDictionary& entries = *m_sections.GetAt(i);
        file << m_sections.GetName(i) << entries.GetNames() << entries.GetValues();
    }
    return file.close();
}

void cConfig::Free() { m_sections.Clear(); }

sDictionary& cConfig::Section(const char* section) {
    return *m_sections.GetAt(m_sections.FindOrAdd(section, false));
}

CString cConfig::GetString(const char* section, const char* name, const char* def) {
    CString value;
    return Section(section).Lookup(name, value) ? value : CString(def);
}

void cConfig::WriteString(const char* section, const char* name, const char* value) {
    // Checked before Section so that removing a section does not first append an empty one.
    if (!name) {
        RemoveSection(section);
        return;
    }
    sDictionary& entries = Section(section);
    if (value)
        entries[name] = value;
    else
        entries.Remove(name);
}

int cConfig::GetInt(const char* section, const char* name, int def) {
    CString value;
    // atoi turns text without leading digits into 0, not into def: "12x" gives 12 and "x" gives 0.
    return Section(section).Lookup(name, value) ? std::atoi(value) : def;
}

void cConfig::WriteInt(const char* section, const char* name, int value) {
    CString text;
    text.Format("%d", value);
    WriteString(section, name, text);
}

bool cConfig::GetBinary(const char* section, const char* name, void* buffer, int size) {
    CString value;
    if (!Section(section).Lookup(name, value)) return false;
    // The text is decoded by StringToStruct from HexText.h; WriteBinary stores the text it gets
    // from StructToString.
    StringToStruct(buffer, size, value);
    return true;
}

void cConfig::WriteBinary(const char* section, const char* name, const void* data, int size) {
    WriteString(section, name, StructToString(data, size));
}

bool cConfig::GetSection(const char* section, CStringArray& names, CStringArray& values) const {
    // Lookup is used instead of Section, so copying a section's content never appends one.
    const sDictionary* found = m_sections.Lookup(section, false);
    // The outputs are emptied before the check, so a missing section leaves them empty rather than
    // holding earlier contents.
    names.RemoveAll();
    values.RemoveAll();
    if (!found) return false;
    for (int i = 0; i < found->Count(); ++i) {
        names.Add(found->getName(i));
        values.Add(found->getValue(i));
    }
    return true;
}

bool cConfig::GetSection(const char* section, sDictionary& entries) const {
    const sDictionary* found = m_sections.Lookup(section, false);
    if (!found) {
        entries.Clear();
        return false;
    }
    entries.SetEntries(found->GetNames(), found->GetValues());
    return true;
}

void cConfig::RemoveSection(const char* section) {
    m_sections.RemoveAt(m_sections.Find(section, false));
}

#if defined(_WIN32)
CString GetRegistryValue(HKEY root, const char* subKey, const char* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    // With 520 bytes, a longer value makes the query fail, and the result is empty.
    BYTE data[520];
    DWORD size = sizeof data;
    LONG result = RegQueryValueExA(key, valueName, nullptr, nullptr, data, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return CString();
    // The stored bytes need not end in a NUL: stop at the size as well.
    const char* text = reinterpret_cast<const char*>(data);
    // strnlen stops at the first NUL or after size bytes: "hello" stored as six bytes with its NUL
    // and as five bytes without it both give "hello".
    return CString(text, static_cast<int>(strnlen(text, size)));
}
#else
CString GetRegistryValue(HKEY, const char*, const char*) { return CString(); }
#endif
