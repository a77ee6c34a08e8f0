// The readable form of a language file, as authors write it:
//
//   ; a comment line
//   [ENGLISH]
//   0=File
//   1=Edit\tCtrl+E
//   Menu(1)=Open
//   [RUSSIAN]
//   0=...
//
// A block per language, opened by its name in brackets. In a block, a line
// NUMBER=TEXT sets numbered text NUMBER (texts left out between numbers are
// empty) and a line NAME(NUMBER)=TEXT adds a named text. The text runs from
// the first "=" to the end of the line, blanks included; \\, \r, \n, \t and
// \xHH stand for a backslash, the control characters and any byte. Blank
// lines and lines starting with ";" are skipped.
#pragma once

#include <string>
#include <vector>

struct LanguageBlock {
    std::string name;
    std::vector<std::string> numbered; // by number
    std::vector<std::string> named;    // entries "NAME(NUMBER)=TEXT" in their order

    bool operator==(const LanguageBlock&) const = default;
};

// The result of reading the readable form; error names the line at fault.
struct LanguageSet {
    bool ok = false;
    std::vector<LanguageBlock> languages;
    std::string error; // "line N: ..." (when not ok)
};

// The largest text number a readable form may use.
const int kLargestTextNumber = 65535;

// Reads code page 1251 text with CR LF line ends (PrepareScriptText's result).
// Fails on a text without languages, a line outside a block or of no known form, a bad escape, an
// empty, repeated or ";"-holding language name, a text number above kLargestTextNumber or given
// twice, and a named text given twice (names compare with ASCII letters folded, as programs look
// them up).
LanguageSet ParseLanguageText(const std::string& text);

// The readable form of the languages, CR LF line ends; every numbered text
// is written, empty ones too. False, with error naming the entry, when a
// language or named entry has no readable form (a name that the reader would
// refuse, an entry that is not NAME(NUMBER)=TEXT).
bool FormatLanguageText(const std::vector<LanguageBlock>& languages, std::string& text,
                        std::string& error);
