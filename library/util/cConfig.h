// cConfig: named sections of name/value pairs, kept in memory and saved as a
// compressed data file. Section and entry names are found folding ASCII
// letters. Every getter and writer finds its section through one lookup that
// appends an empty section when the name is missing, so even reading a
// missing section leaves it behind (and Save writes it).
//
// Binary entries are stored in the hexadecimal form of HexText.h. Also here:
// one registry read.
#pragma once

#include "util/cSectionList.h"

class VELMAR_API cConfig : public CObject {
    DECLARE_DYNAMIC(cConfig)
public:
    cConfig() = default;
    ~cConfig() override;
    cConfig(const cConfig&) = delete;
    cConfig& operator=(const cConfig&) = delete;

    void SetFileName(const char* fileName) { m_fileName = fileName; }
    const CString& GetFileName() const { return m_fileName; }
    // The store is a compressed data file with a fixed content key: the
    // section count, then for each section its name, entry names and entry
    // values. A failed Load leaves no sections; Save is false when the file
    // cannot be created.
    bool Load();
    bool Save() const;
    void Free(); // deletes all sections

    CString GetString(const char* section, const char* name, const char* def);
    // A null name removes the whole section, a null value the entry.
    void WriteString(const char* section, const char* name, const char* value);
    int GetInt(const char* section, const char* name, int def); // atoi of the text
    void WriteInt(const char* section, const char* name, int value);
    // Fills buffer from the entry's hexadecimal text (see StringToStruct);
    // false, with nothing written, when the entry is absent.
    bool GetBinary(const char* section, const char* name, void* buffer, int size);
    void WriteBinary(const char* section, const char* name, const void* data, int size);

    // Copy a section's entries; false, with the outputs emptied, when there is
    // no such section. These do not add a section.
    bool GetSection(const char* section, CStringArray& names, CStringArray& values) const;
    bool GetSection(const char* section, sDictionary& entries) const;
    void RemoveSection(const char* section);

    int GetSectionCount() const { return m_sections.GetCount(); }
    CString GetSectionName(int index) const { return m_sections.GetName(index); }

private:
    sDictionary& Section(const char* section); // appended when missing

    CString m_fileName;      // the store Load and Save use
    cSectionList m_sections; // in order of creation
};

// One registry value as text: its bytes up to the first NUL, whatever its
// type; empty when the key or value cannot be read or the value is longer
// than 520 bytes. Always empty on a system without a registry.
VELMAR_API CString GetRegistryValue(HKEY root, const char* subKey, const char* valueName);
