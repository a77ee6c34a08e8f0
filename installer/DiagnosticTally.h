// Counts the lines of one kind that a parse left out or read in its own way,
// and reports them in one diagnostic line at the end: a malformed file of a
// million lines costs one line, not a million.
//
//   DiagnosticTally withoutFiles("Map catalogue: maps without files left out");
//   withoutFiles.Add("west");   // ... more
//   withoutFiles.Report();      // "...left out: 2, the first: west"
#pragma once

#include "framework/CString.h"

class DiagnosticTally {
public:
    explicit DiagnosticTally(const char* what) : m_what(what) {}

    // One more; the first example is kept for the report.
    void Add(const char* example);
    // The diagnostic, when anything was counted; an empty first example is
    // left out of it.
    void Report() const;

private:
    CString m_what;  // what was counted
    int m_count = 0; // how many
    CString m_first; // the first example
};
