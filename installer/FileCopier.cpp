#include "FileCopier.h"

#include "CopyList.h"
#include "InstallState.h"
#include "OverwriteQuestion.h"
#include "ProgressDialog.h"
#include "UndoEntry.h"

#include <vector>

namespace {

// Closes a file handle when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() {
        if (valid()) CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // Closes now; the handle is no longer owned.
    void close() {
        if (valid()) CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

HANDLE OpenForReading(const char* path) {
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

unsigned long long SizeOf(HANDLE file) {
    LARGE_INTEGER size = {};
    return GetFileSizeEx(file, &size) ? static_cast<unsigned long long>(size.QuadPart) : 0;
}

DWORD ChunkOf(unsigned long long remaining) {
    return remaining < kCopyChunk ? static_cast<DWORD>(remaining) : kCopyChunk;
}

bool ReadAll(HANDLE file, char* data, DWORD count) {
    DWORD read = 0;
    return ReadFile(file, data, count, &read, nullptr) && read == count;
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Comparing reads pieces of 256 KiB: a quarter of the calls into the system
// that the copy's chunks would take.
const DWORD kCompareChunk = 0x40000;

DWORD CompareChunkOf(unsigned long long remaining) {
    return remaining < kCompareChunk ? static_cast<DWORD>(remaining) : kCompareChunk;
}

// Two open files hold the same bytes.
bool SameBytes(HANDLE first, HANDLE second) {
    unsigned long long remaining = SizeOf(first);
    if (remaining != SizeOf(second)) return false;
    // One buffer for every comparison of the run, made at the first.
    static std::vector<char> buffer(2 * kCompareChunk);
    char* left = buffer.data();
    char* right = left + kCompareChunk;
    while (remaining > 0) {
        DWORD count = CompareChunkOf(remaining);
        if (!ReadAll(first, left, count) || !ReadAll(second, right, count) ||
            memcmp(left, right, count) != 0)
            return false;
        remaining -= count;
    }
    return true;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

bool FilesEqual(const char* first, const char* second) {
    FileHandle a(OpenForReading(first));
    FileHandle b(OpenForReading(second));
    return a.valid() && b.valid() && SameBytes(a.get(), b.get());
}

// The destination is opened first: its failing to open tells that it is
// not there, which spares a look of its own on every file of a reinstall.
Destination InspectDestination(const char* source, const char* destination) {
    FileHandle present(OpenForReading(destination));
    if (!present.valid())
        return IsMissing(GetLastError()) ? Destination::kAbsent : Destination::kPresent;
    FileHandle original(OpenForReading(source));
    return original.valid() && SameBytes(original.get(), present.get()) ? Destination::kIdentical
                                                                        : Destination::kPresent;
}

void FileCopier::CopyPair(const CString& sourcePattern, const CString& destinationFolder) {
    cString folder(destinationFolder);
    if (!folder.EndsAs("\\")) folder += '\\';
    cString sourceFolder(sourcePattern);
    sourceFolder.PathOnly();
    for (const WIN32_FIND_DATAA& file : MatchingFiles(sourcePattern)) {
        if (m_run.Stopping()) break;
        CopyOne(sourceFolder + file.cFileName, folder + file.cFileName, FileSizeOf(file));
    }
}

// Skipped files count as done; a failed one (Ignore) does not.
void FileCopier::CopyOne(const CString& source, const CString& destination,
                         unsigned long long sourceSize) {
    m_run.ShowFile(destination);
    Destination found = Inspect(source, destination);
    bool exists = found != Destination::kAbsent;
    if (exists && !ShouldReplace(found, source, destination)) {
        if (!m_run.Stopping()) m_run.AddProgress(sourceSize);
        return;
    }
    FileHandle input(OpenSource(source));
    if (!input.valid()) return;
    FileHandle output(CreateDestination(destination, exists));
    if (!output.valid()) return;
    if (!Transfer(input.get(), output.get(), SizeOf(input.get()), destination)) {
        output.close();
        GiveUp(destination);
        return;
    }
    FILETIME written = {};
    GetFileTime(input.get(), nullptr, nullptr, &written);
    SetFileTime(output.get(), &written, &written, &written);
    TheInstallState().AddUndoEntry(kUndoFile, destination, &written);
    m_run.Kept().NoteWritten(destination);
}

// After skip all or overwrite all the bytes do not matter.
Destination FileCopier::Inspect(const char* source, const char* destination) {
    const InstallState& state = TheInstallState();
    if (!state.m_skipAll && !state.m_overwriteAll) return InspectDestination(source, destination);
    return Exists(destination) ? Destination::kPresent : Destination::kAbsent;
}

// Skip-all wins over overwrite-all; then identical files stay; the rest
// is asked about.
bool FileCopier::ShouldReplace(Destination found, const CString& source,
                               const CString& destination) {
    InstallState& state = TheInstallState();
    if (state.m_skipAll) return false;
    if (state.m_overwriteAll) return true;
    if (found == Destination::kIdentical) return false;
    switch (OverwriteQuestion::Ask(m_run, destination, source)) {
    case kAnswerOverwriteAll:
        state.m_overwriteAll = 1;
        return true;
    case IDYES:
        return true;
    case kAnswerSkipAll:
        state.m_skipAll = 1;
        return false;
    case IDNO:
        return false;
    default:
        m_run.Abort();
        return false;
    }
}

HANDLE FileCopier::OpenSource(const CString& path) {
    for (;;) {
        HANDLE file = OpenForReading(path);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (m_run.AskFileError("CANTFILEOPEN", path) != IDRETRY) return INVALID_HANDLE_VALUE;
    }
}

HANDLE FileCopier::CreateDestination(const CString& path, bool exists) {
    for (;;) {
        if (!exists || m_run.Kept().Keep(path)) {
            HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) return file;
            DWORD error = GetLastError();
            if (!m_run.Kept().IsWritten(path)) m_run.Kept().Restore(path);
            SetLastError(error);
        }
        if (m_run.AskFileError("CANTFILECREATE", path) != IDRETRY) return INVALID_HANDLE_VALUE;
    }
}

// A file stopped half way still counts as written: its undo entry removes it.
bool FileCopier::Transfer(HANDLE source, HANDLE destination, unsigned long long size,
                          const CString& destinationPath) {
    std::vector<char> chunk(ChunkOf(size));
    unsigned long long remaining = size;
    while (remaining > 0 && !m_run.Stopping()) {
        DWORD count = ChunkOf(remaining);
        DWORD read = 0;
        ReadFile(source, chunk.data(), count, &read, nullptr);
        if (!WriteChunk(destination, chunk.data(), count, destinationPath)) return false;
        remaining -= count;
        m_run.AddProgress(count);
    }
    return true;
}

bool FileCopier::WriteChunk(HANDLE destination, const char* data, DWORD count,
                            const CString& destinationPath) {
    LARGE_INTEGER start = {}, zero = {};
    SetFilePointerEx(destination, zero, &start, FILE_CURRENT);
    for (;;) {
        DWORD written = 0;
        BOOL ok = WriteFile(destination, data, count, &written, nullptr);
        if (ok && written == count) return true;
        if (ok) SetLastError(ERROR_DISK_FULL); // a short write: the disk is full
        if (m_run.AskFileError("CANTFILEWRITE", destinationPath) != IDRETRY) return false;
        SetFilePointerEx(destination, start, nullptr, FILE_BEGIN);
    }
}

// The partial file goes and the file it replaced comes back.
void FileCopier::GiveUp(const CString& path) {
    DeleteFileA(path);
    if (!m_run.Kept().IsWritten(path)) m_run.Kept().Restore(path);
}
