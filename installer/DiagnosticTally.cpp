/*
 * Counts left-out lines of one kind, keeping only the first example, and reports the count once.
 */
#include "DiagnosticTally.h"

#include "Diagnostics.h"
#include "util/cString.h"

void DiagnosticTally::Add(const char* example) {
    if (m_count++ == 0) m_first = example;
}

void DiagnosticTally::Report() const {
    if (m_count == 0) return;
    CString line = m_what + ": " + cString(m_count);
    if (!m_first.IsEmpty()) line += ", the first: " + m_first;
    ReportDiagnostic(line);
}
