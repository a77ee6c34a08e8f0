// Sizes of components: what a component's section declares or what its copy
// commands would copy, how a size is shown, and the "<map>" references that
// let one section serve every map of the catalogue.
//
//   ComponentSize("DOCS", "")         // "size=2 M" gives 2097152
//   ComponentSize("MAPDATA", "north") // sums the files its "copy " lines name for map "north"
//   SizeText(1234567)                 // "1 205 Kb"
//
// Sizes are unsigned 32-bit byte counts. A sum that would pass 4 294 967 295
// stops there rather than wrapping round to a small number.
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

inline constexpr DWORD kLargestSize = 0xFFFFFFFF;

// a + b, or kLargestSize when the sum does not fit.
DWORD AddSizes(DWORD a, DWORD b);

// The decimal digits of n in groups of three from the right, one blank
// between groups: "12 345 678".
CString GroupedDigits(DWORD n);
// Below 10 240 the bytes themselves; below 10 485 760 whole kilobytes and
// " Kb"; above that whole megabytes and " Mb"; digits grouped in threes.
CString SizeText(DWORD bytes);

// A "size" value: a leading decimal number, then optionally "K" or "M" (any
// case, blanks allowed before it) for kilobytes or megabytes. A value without
// a number, or with a negative one, is 0.
DWORD DeclaredSize(const char* value);

// Each "<map>" (any case) and the name characters after it become a file
// name: map + those characters, replaced by its "FILESUBST" entry when there
// is one. The replacement is not searched again, so an entry that holds
// "<map>" itself cannot loop.
void ReplaceMapReferences(CString& text, const char* map);

// The summed sizes (low 32 bits each) of the files, not folders, that match
// a wildcard pattern; 0 when nothing matches.
DWORD MatchingFilesSize(const char* pattern);

// The bytes a component needs: its section's "size" when that is not empty,
// else what its "copy " commands would copy, with "<map>" standing for map
// and aliases expanded. A group without a section needs nothing.
DWORD ComponentSize(const char* section, const char* map);
