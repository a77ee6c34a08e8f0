// The size and the system's 16-bit checksum (cBuffer::getSum) of a file,
// read in blocks of 1024 bytes with other readers and writers allowed.
#pragma once

#include "framework/Export.h"
#include "framework/Win32Types.h"

// Sums the first min(maxBytes, size) bytes (none for maxBytes <= 0) and
// returns the size of the whole file. 0, with sum untouched, when the file
// cannot be opened.
VELMAR_API int GetFileMetrics(const char* fileName, WORD& sum, int maxBytes);

// Sums the whole file except the marker and the 6 bytes after it (fewer at
// the end of the file) and returns the file's size. The marker must occur
// exactly once and be 1 to 1024 bytes long; otherwise the result is 0 and sum
// is 0. 0, with sum untouched, when the file cannot be opened.
VELMAR_API int GetFileMetrics(const char* fileName, WORD& sum, const BYTE* marker,
                              int markerLength);
