// Copies the files of one copy pair into their destination folder for the
// progress dialog: identical files are skipped, different ones are
// overwritten only after the overwrite question (or its answers for the
// rest of the run), and data moves in chunks of 32768 bytes with the
// progress bar and the stop button served after each chunk. Every file
// written becomes an undo entry with its source's time; a file it replaces
// is kept aside until the run completes.
#pragma once

#include "framework/Win32Types.h"
#include "util/cString.h"

class ProgressDialog;

inline constexpr DWORD kCopyChunk = 0x8000;

// Whether two files hold the same bytes: both readable, of the same full
// size, equal chunk by chunk. Two empty files are equal.
bool FilesEqual(const char* first, const char* second);

// A destination file before the copy: not there, there with the source's
// bytes, or there otherwise (or unreadable).
enum class Destination { kAbsent, kIdentical, kPresent };
Destination InspectDestination(const char* source, const char* destination);

class FileCopier {
public:
    explicit FileCopier(ProgressDialog& run) : m_run(run) {}

    // Every file (not folder) that the pattern matches, while the run is not
    // stopping; the folder gets a backslash when it has none.
    void CopyPair(const CString& sourcePattern, const CString& destinationFolder);
    // One file, from the per-file text to its undo entry.
    void CopyOne(const CString& source, const CString& destination, unsigned long long sourceSize);

private:
    Destination Inspect(const char* source, const char* destination);
    // What to do with a destination that exists: false to leave it.
    bool ShouldReplace(Destination found, const CString& source, const CString& destination);
    HANDLE OpenSource(const CString& path);
    // Creates the destination anew; one that exists is kept aside first.
    HANDLE CreateDestination(const CString& path, bool exists);
    // False when a write failed and the destination was given up.
    bool Transfer(HANDLE source, HANDLE destination, unsigned long long size,
                  const CString& destinationPath);
    // A written chunk; on failure asks, and retries the chunk from its start.
    bool WriteChunk(HANDLE destination, const char* data, DWORD count,
                    const CString& destinationPath);
    void GiveUp(const CString& path);

    ProgressDialog& m_run;
};
