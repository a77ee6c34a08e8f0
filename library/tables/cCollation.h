// The order of texts in tables: bytes compared one by one through a table
// that folds ASCII and code page 1251 Cyrillic lower case onto upper case,
// so "abc", "ABC" and "Abc" are equal and every Cyrillic letter sorts with
// its capital. Bytes that are equal continue; otherwise the folded bytes
// decide as unsigned values. A null text counts as an empty one.
#pragma once

#include "framework/Export.h"
#include "framework/Win32Types.h"

class VELMAR_API cCollation {
public:
    // The folded byte.
    static BYTE Map(BYTE ch);
    // Negative, zero or positive as a sorts before, with or after b.
    static int Compare(const char* a, const char* b);
    // True when the first n characters of stored match key; a key or stored
    // text shorter than n does not match.
    static bool MatchesPrefix(const char* stored, const char* key, int n);
    // As MatchesPrefix, and the stored character after the prefix is a
    // space or end (end 0 accepts the end of the text). n <= 0 always matches.
    static bool MatchesWordPrefix(const char* stored, const char* key, int n, char end);
};
