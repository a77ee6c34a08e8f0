// The copy pairs of an installation run: the "copy " commands taken out of
// the command list, their paths expanded, the size of every file they match
// added up, and the pairs sorted by destination so that each folder is
// made once and filled in one go.
//
//   copy "<src>\bin\*.dll" "<install>\bin"   becomes the pair line
//   "D:\bin\*.dll" "C:\Product\bin"          (each path in double quotes)
#pragma once

#include "util/cString.h"
#include "util/cStringArray.h"

#include <vector>

// The files (not folders) that a pattern with wildcards matches; none for
// an empty pattern or one that matches nothing.
std::vector<WIN32_FIND_DATAA> MatchingFiles(const char* pattern);

// A file's whole size, also above 4 GiB.
inline unsigned long long FileSizeOf(const WIN32_FIND_DATAA& file) {
    return (static_cast<unsigned long long>(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
}

// True when the line is a command of the word ("copy "): its beginning,
// ignoring case, is the word and its blank.
bool IsCommand(const char* line, const char* word);

class CopyList {
public:
    // Moves every "copy " line out of commands into the pairs, in order,
    // with its aliases expanded, and adds up the sizes of the files each
    // matches. A line without a destination is dropped with a diagnostic.
    void Prepare(cStringArray& commands);
    // Orders the pairs by destination, ignoring case.
    void SortByDestination();

    int Count() const { return m_pairs.GetSize(); }
    // The pair line at index, and its two paths.
    CString Pair(int index) const { return m_pairs[index]; }
    static void SplitPair(const char* pair, CString& source, CString& destination);
    unsigned long long TotalBytes() const { return m_totalBytes; }

private:
    cStringArray m_pairs;                // quoted source, blank, quoted destination
    unsigned long long m_totalBytes = 0; // the matched files' sizes, in full
};
