// Readers of the sectioned KEY=value script format (the setup script):
//
//   ; comment            -- comment too
//   TITLE=Product        keys before the first header: the default section
//   [SETUP]
//   TEXT=Line one<B6>Line two       (the byte 0xB6 becomes CR LF)
//   FILES=<<
//     raw lines, kept as they stand
//   >>
//
// Lines end at CR LF only. Keys are stored upper-cased (code page 1251) and
// found folding ASCII letters; section names are upper-cased and compared
// exactly. A single-key GetValue falls back to the default section.
// Malformed lines are never errors; lookups answer the caller's default.
#pragma once

#include "util/cSectionList.h"
#include "util/cString.h"

class VELMAR_API wConfig : public CObject {
    DECLARE_DYNAMIC(wConfig)
public:
    wConfig();
    ~wConfig() override;
    wConfig(const wConfig&) = delete;
    wConfig& operator=(const wConfig&) = delete;

    // Reads the script text stored as one string in a compressed data file
    // and parses it. False, leaving only the empty default section, when the
    // file cannot be opened or fails its check.
    bool Load(const char* fileName, const char* contentKey);
    // Parses script text, replacing what was loaded before; afterwards the
    // default section is current.
    void LoadFromText(const char* text);

    void SetCurrentSection(const char* name); // appended when missing
    CString GetCurrentSection() const;

    // The key in the current section, else in the default section, else def.
    CString GetValue(const char* key, const char* def) const;
    // The key in the named section only, else def.
    CString GetValue(const char* section, const char* key, const char* def) const;
    // Copies the entries whose keys begin with prefix (case-sensitive) into
    // target: first the default section's, then the current section's, so
    // that the current section wins. stripPrefix drops the prefix from keys.
    void FillDict(const char* prefix, sDictionary& target, bool fromCurrent, bool fromDefault,
                  bool stripPrefix) const;

    // Every section in order, the default section (named "") first.
    const cSectionList& GetSections() const { return m_sections; }

    void Clear();       // no sections at all, not even the default one
    void InitDefault(); // appends the default section and makes it current

protected:
    // Stores one "KEY=value" line in the current section; ignores a line
    // without "=". Derived readers filter lines here.
    virtual void OnSourceLine(const cString& line);
    void AddToCurrentSection(const char* key, const char* value);

private:
    void ParseScript(const char* text);
    sDictionary* CurrentDictionary() const { return m_sections.GetAt(m_current); }
    sDictionary* DefaultDictionary() const { return m_sections.GetAt(0); }

    cSectionList m_sections; // upper-case names; the default section "" first
    int m_current = 0;       // index of the current section
};

// A wConfig that keeps the common lines and those of one language:
//
//   #RUSSIAN             opens a language block
//   GREETING=...         kept only when RUSSIAN is requested
//   #                    closes it
class VELMAR_API wConfigLang : public wConfig {
    DECLARE_DYNAMIC(wConfigLang)
public:
    // As wConfig::Load and LoadFromText. The language is compared with the
    // upper-cased block names exactly.
    bool Load(const char* fileName, const char* contentKey, const char* language);
    void LoadFromText(const char* text, const char* language);

protected:
    void OnSourceLine(const cString& line) override;

private:
    void StartLanguage(const char* language);

    CString m_language; // requested language
    CString m_block;    // language block now open; empty when none
};
