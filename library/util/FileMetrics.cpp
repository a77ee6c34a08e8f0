#include "util/FileMetrics.h"

#include "framework/CFile.h"
#include "util/cBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

const int kBlockSize = 1024;
const int kBytesAfterMarker = 6; // the marked region is the marker and these

bool OpenShared(CFile& file, const char* fileName) {
    return fileName && file.Open(fileName, CFile::modeRead | CFile::shareDenyNone);
}

// Where the marker starts, scanning a window of two blocks that moves one
// block at a time so that a marker across a block boundary is seen. Only
// matches that end in the newer block are counted, so none is counted twice.
// -1 when the marker is missing or occurs more than once.
long FindSingleMarker(CFile& file, const BYTE* marker, int markerLength) {
    BYTE window[2 * kBlockSize];
    int kept = 0;         // bytes of the older block in the window
    long windowStart = 0; // file offset of window[0]
    long found = -1;
    int occurrences = 0;
    file.SeekToBegin();
    while (UINT read = file.Read(window + kept, kBlockSize)) {
        int filled = kept + static_cast<int>(read);
        for (int start = std::max(0, kept - markerLength + 1); start + markerLength <= filled;
             ++start) {
            if (memcmp(window + start, marker, markerLength) != 0) continue;
            found = windowStart + start;
            ++occurrences;
        }
        int drop = filled - static_cast<int>(read); // the older block leaves the window
        memmove(window, window + drop, read);
        windowStart += drop;
        kept = static_cast<int>(read);
    }
    return occurrences == 1 ? found : -1;
}

// Sums the file's bytes in [0, end) except those in [skipFrom, skipTo).
WORD SumExcept(CFile& file, long end, long skipFrom, long skipTo) {
    BYTE block[kBlockSize];
    WORD sum = 0;
    file.SeekToBegin();
    for (long offset = 0; offset < end;) {
        UINT read = file.Read(block, static_cast<UINT>(std::min<long>(kBlockSize, end - offset)));
        if (read == 0) break;
        long blockEnd = offset + static_cast<long>(read);
        long before = std::clamp(skipFrom, offset, blockEnd);
        long after = std::clamp(skipTo, offset, blockEnd);
        sum = cBuffer::getSum(block, static_cast<int>(before - offset), sum);
        sum = cBuffer::getSum(block + (after - offset), static_cast<int>(blockEnd - after), sum);
        offset = blockEnd;
    }
    return sum;
}

} // namespace

int GetFileMetrics(const char* fileName, WORD& sum, int maxBytes) {
    CFile file;
    if (!OpenShared(file, fileName)) return 0;
    long size = static_cast<long>(file.GetLength());
    sum = SumExcept(file, std::clamp<long>(maxBytes, 0, size), 0, 0);
    return static_cast<int>(size);
}

int GetFileMetrics(const char* fileName, WORD& sum, const BYTE* marker, int markerLength) {
    CFile file;
    if (!OpenShared(file, fileName)) return 0;
    sum = 0;
    if (!marker || markerLength < 1 || markerLength > kBlockSize) return 0;
    long markerAt = FindSingleMarker(file, marker, markerLength);
    if (markerAt < 0) return 0;
    long size = static_cast<long>(file.GetLength());
    sum = SumExcept(file, size, markerAt, markerAt + markerLength + kBytesAfterMarker);
    return static_cast<int>(size);
}
