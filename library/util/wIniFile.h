// A plain-text ini file, read and written whole:
//
//   [Section]
//   name=value
//
// Section names are found folding ASCII letters; names and values are kept
// as they stand (not trimmed). Lines before the first header, lines without
// "=" and lines that start with "=" are ignored. Save writes only sections
// that have entries, in order, with CR LF line ends.
#pragma once

#include "util/cSectionList.h"

class VELMAR_API wIniFile : public CObject {
    DECLARE_DYNAMIC(wIniFile)
public:
    explicit wIniFile(const char* fileName = nullptr, bool loadNow = false);
    ~wIniFile() override;
    wIniFile(const wIniFile&) = delete;
    wIniFile& operator=(const wIniFile&) = delete;

    void SetFileName(const char* fileName) { m_fileName = fileName; }
    const CString& GetFileName() const { return m_fileName; }

    // Replace the sections by the file's / the file by the sections. False
    // when the name is empty or the file cannot be opened; a failed Load
    // leaves the sections as they were.
    bool Load();
    bool Save() const;
    // Replaces the sections by those of ini text.
    void LoadFromText(const char* text);
    // The text that Save writes.
    CString SaveToText() const;

    CString Get(const char* section, const char* name, const char* def) const;
    // A non-empty value is stored (creating the section); a null or empty one
    // removes the entry.
    void WriteOrRemove(const char* section, const char* name, const char* value);
    sDictionary& operator[](const char* section); // created when missing

    // Names that begin with prefix, ignoring case (null takes all);
    // both return the count. GetEntriesList gives 0 for a missing section.
    int GetSectionList(CStringArray& names, const char* prefix) const;
    int GetEntriesList(CStringArray& names, const char* section, const char* prefix) const;

    void RemoveSection(const char* section);
    void Clear();

private:
    CString m_fileName;      // the file Load and Save use
    cSectionList m_sections; // names as written in the file
};
