/*
 * Implements CFile on POSIX descriptors kept in m_handle. Open maps the flags to open() modes and
 * records the path. Read and Write loop until the whole count is done. The time calls convert
 * between FILETIME's 100-nanosecond ticks since 1601 and Unix seconds and nanoseconds.
 */
#include "framework/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;

// modeReadWrite wins when modeWrite is set too. For modeWrite | modeCreate the result is O_WRONLY
// | O_CREAT | O_TRUNC | O_CLOEXEC.
int OpenMode(UINT flags) {
    int mode = O_RDONLY;
    if (flags & CFile::modeWrite) mode = O_WRONLY;
    if (flags & CFile::modeReadWrite) mode = O_RDWR;
    if (flags & CFile::modeCreate) {
        mode |= O_CREAT;
        if (!(flags & CFile::modeNoTruncate)) mode |= O_TRUNC;
    }
    return mode | O_CLOEXEC;
}

} // namespace

bool CFile::Open(const char* name, UINT flags) {
    Close();
    if (!name) return false;
    // The 0666 permissions apply only when the file is created, and the process umask still
    // narrows them.
    int fd = ::open(name, OpenMode(flags), 0666);
    if (fd < 0) return false;
    struct stat info;
    // A directory opens read-only without error, so it is refused here and its descriptor closed.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    m_path = name;
    return true;
}

void CFile::Close() {
    if (IsOpen()) ::close(static_cast<int>(m_handle));
    m_handle = kClosed;
    m_path.Empty();
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!IsOpen() || !buffer) return 0;
    UINT done = 0;
    // read may return fewer bytes than asked. The loop goes on until count, end of file (0) or an
    // error (-1), and returns what arrived.
    while (done < count) {
        ssize_t got =
            ::read(static_cast<int>(m_handle), static_cast<char*>(buffer) + done, count - done);
        if (got <= 0) break;
        done += static_cast<UINT>(got);
    }
    return done;
}

bool CFile::Write(const void* buffer, UINT count) {
    if (!IsOpen() || (!buffer && count)) return false;
    UINT done = 0;
    while (done < count) {
        ssize_t put = ::write(static_cast<int>(m_handle), static_cast<const char*>(buffer) + done,
                              count - done);
        // A failed or zero-byte write reports false, even though part of the data may already be
        // written.
        if (put <= 0) return false;
        done += static_cast<UINT>(put);
    }
    return true;
}

long CFile::Seek(long offset, UINT from) {
    // from is checked before it indexes whence, which holds entries only for begin, current and
    // end.
    if (!IsOpen() || from > end) return -1;
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    off_t position = ::lseek(static_cast<int>(m_handle), offset, whence[from]);
    return position < 0 ? -1 : static_cast<long>(position);
}

DWORD CFile::GetPosition() const {
    if (!IsOpen()) return 0;
    off_t position = ::lseek(static_cast<int>(m_handle), 0, SEEK_CUR);
    return position < 0 ? 0 : static_cast<DWORD>(position);
}

DWORD CFile::GetLength() const {
    struct stat info;
    if (!IsOpen() || ::fstat(static_cast<int>(m_handle), &info) != 0) return 0;
    return static_cast<DWORD>(info.st_size);
}

bool CFile::GetLastWriteTime(FILETIME& time) const {
    struct stat info;
    if (!IsOpen() || ::fstat(static_cast<int>(m_handle), &info) != 0) return false;
    // Unix seconds shift by the epoch difference and scale to ticks, and the nanoseconds add their
    // hundreds. Unix time 0 becomes 116444736000000000.
    uint64_t ticks = static_cast<uint64_t>(info.st_mtim.tv_sec + kEpochDifference) * 10000000u +
                     static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100u;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return true;
}

bool CFile::SetLastWriteTime(const FILETIME& time) {
    if (!IsOpen()) return false;
    uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT; // access time stays
    // The reverse conversion: whole seconds back to the Unix epoch, and the remaining ticks times
    // 100 as nanoseconds.
    times[1].tv_sec = static_cast<time_t>(ticks / 10000000u) - kEpochDifference;
    times[1].tv_nsec = static_cast<long>(ticks % 10000000u) * 100;
    return ::futimens(static_cast<int>(m_handle), times) == 0;
}

bool CFile::SetCreationTime(const FILETIME&) { return false; }

CString CFile::ProgramFolder() {
    char path[4096] = "";
    // readlink writes no NUL. The zeroed buffer, read at one byte short of its size, keeps one. A
    // failure leaves the text empty.
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    CString folder(length > 0 ? path : "");
    // For "/a/b/prog" this gives "/a/b/". With no slash, ReverseFind gives -1 and the result is
    // empty.
    return folder.Left(folder.ReverseFind('/') + 1);
}

bool CFile::ClearReadOnly(const char* name) {
    struct stat info;
    if (!name || ::stat(name, &info) != 0) return false;
    // A file its owner may already write needs no change. Otherwise only the owner's write bit is
    // added.
    if (info.st_mode & S_IWUSR) return true;
    return ::chmod(name, info.st_mode | S_IWUSR) == 0;
}
