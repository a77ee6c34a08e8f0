// A setup script's sections and keys as the installer's reader (wConfig)
// stores them, with the line each came from, so that the checker can point
// at it. The rules are the reader's: lines end at CR LF and are trimmed;
// ";" and "--" lines are comments; "[NAME" up to "]" starts a section
// (repeated headers continue it); "KEY=<<" takes the raw lines up to one
// beginning with ">>"; keys are upper-cased (code page 1251) and not
// trimmed; a pilcrow (0xB6) in a value becomes CR LF.
#pragma once

#include <string>
#include <vector>

struct ScriptEntry {
    std::string written; // the key as written, before "="
    std::string key;     // as the reader stores it (upper case)
    std::string value;   // as the reader stores it
    int line = 0;        // of the key
    bool block = false;  // a "<<" block: its lines follow the key's line
};

struct ScriptSection {
    std::string name;                 // upper case; "" for the default section
    int line = 0;                     // of its first header; 0 for the default section
    std::vector<ScriptEntry> entries; // in file order, repeated keys included

    // The entry the reader keeps for a key (the last one written), compared
    // ignoring ASCII case; null when the section has none.
    const ScriptEntry* Find(const std::string& key) const;
    // Its value, or "" when the key is missing.
    std::string Value(const std::string& key) const;
};

// A line the reader passes over without storing anything, or takes in a way
// the author may not mean.
struct ScriptNote {
    int line;
    std::string message;
};

struct ScriptModel {
    std::vector<ScriptSection> sections; // the default section first
    std::vector<ScriptNote> notes;

    // The section of that name (upper case, compared exactly), or null.
    const ScriptSection* Find(const std::string& name) const;
    const ScriptSection& Default() const { return sections.front(); }
};

// Parses code page 1251 text with CR LF line ends.
ScriptModel ParseScriptModel(const std::string& text);

// The pieces of text between CR LF pairs, as the reader cuts lines.
std::vector<std::string> SplitAtCrLf(const std::string& text);

// The text without blanks, tabs, CR and LF at either end, as the reader
// trims lines.
std::string Trimmed(const std::string& text);
