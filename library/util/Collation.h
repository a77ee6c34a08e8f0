// The order of text searches and sorting: bytes compared one by one after
// folding ASCII and code page 1251 Cyrillic letters to upper case (only the
// letters the table below names; other bytes stand for themselves). Mapped
// bytes order as unsigned values.
#pragma once

#include "framework/Export.h"

// The byte that ch sorts as.
VELMAR_API unsigned char CollationKey(char ch);

// Negative, zero or positive as a sorts before, with or after b; equal only
// when both end together. A null text counts as empty.
VELMAR_API int CollateCompare(const char* a, const char* b);

// True when the first n characters of stored match key; a key shorter than n
// never matches. n <= 0 always matches.
VELMAR_API bool CollatePrefix(const char* stored, const char* key, int n);

// CollatePrefix, and the stored character after the prefix must be a blank
// or end (end 0 lets the stored text end there). n <= 0 always matches.
VELMAR_API bool CollateWordPrefix(const char* stored, const char* key, int n, char end);
