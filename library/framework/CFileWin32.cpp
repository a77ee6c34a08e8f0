/*
 * Implements CFile on Win32 handles kept as integers in m_handle. Open turns the flags into
 * CreateFileA's access, share mode and disposition through three helpers. The other calls check
 * IsOpen and pass straight to the matching Win32 call, reporting failure as 0, -1 or false.
 */
#include "framework/CFile.h"

namespace {

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD DesiredAccess(UINT flags) {
    // modeReadWrite is tested first, so it wins over modeWrite. With neither bit the access is
    // read only.
    if (flags & CFile::modeReadWrite) return GENERIC_READ | GENERIC_WRITE;
    if (flags & CFile::modeWrite) return GENERIC_WRITE;
    return GENERIC_READ;
}

DWORD ShareMode(UINT flags) {
    // The share bits occupy 0x70. shareExclusive and no share bit both reach the default, where no
    // other opener may read or write. modeRead | shareDenyWrite (0x20) still lets others read.
    switch (flags & 0x70) {
    case CFile::shareDenyWrite:
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:
        return 0;
    }
}

DWORD Disposition(UINT flags) {
    // Without modeCreate the file must exist. With it, modeNoTruncate keeps an existing file's
    // content; otherwise the file is made or truncated.
    if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
    return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

} // namespace

bool CFile::Open(const char* name, UINT flags) {
    Close();
    if (!name) return false;
    HANDLE handle = CreateFileA(name, DesiredAccess(flags), ShareMode(flags), nullptr,
                                Disposition(flags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    m_handle = reinterpret_cast<intptr_t>(handle);
    m_path = name;
    return true;
}

void CFile::Close() {
    if (IsOpen()) CloseHandle(AsHandle(m_handle));
    m_handle = kClosed;
    m_path.Empty();
}

UINT CFile::Read(void* buffer, UINT count) {
    DWORD got = 0;
    // A single ReadFile call, so fewer bytes than count may come back. It is 0 on failure.
    if (!IsOpen() || !buffer || !ReadFile(AsHandle(m_handle), buffer, count, &got, nullptr))
        return 0;
    return got;
}

bool CFile::Write(const void* buffer, UINT count) {
    DWORD put = 0;
    if (!IsOpen() || (!buffer && count)) return false;
    // A write that puts out fewer than count bytes counts as a failure.
    return WriteFile(AsHandle(m_handle), buffer, count, &put, nullptr) && put == count;
}

long CFile::Seek(long offset, UINT from) {
    if (!IsOpen() || from > end) return -1;
    static const DWORD method[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    // The 64-bit position that comes back is narrowed to long.
    if (!SetFilePointerEx(AsHandle(m_handle), distance, &position, method[from])) return -1;
    return static_cast<long>(position.QuadPart);
}

DWORD CFile::GetPosition() const {
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    if (!IsOpen() || !SetFilePointerEx(AsHandle(m_handle), zero, &position, FILE_CURRENT)) return 0;
    return static_cast<DWORD>(position.QuadPart);
}

DWORD CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(AsHandle(m_handle), &size)) return 0;
    return static_cast<DWORD>(size.QuadPart);
}

bool CFile::GetLastWriteTime(FILETIME& time) const {
    return IsOpen() && GetFileTime(AsHandle(m_handle), nullptr, nullptr, &time);
}

bool CFile::SetLastWriteTime(const FILETIME& time) {
    return IsOpen() && SetFileTime(AsHandle(m_handle), nullptr, nullptr, &time);
}

bool CFile::SetCreationTime(const FILETIME& time) {
    return IsOpen() && SetFileTime(AsHandle(m_handle), &time, nullptr, nullptr);
}

CString CFile::ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char longPath[MAX_PATH] = "";
    DWORD length = GetLongPathNameA(path, longPath, MAX_PATH);
    // GetLongPathNameA gives 0 on failure and the needed size when the buffer is too small. Both
    // cases fall back to the path as the module reported it.
    CString folder(length > 0 && length < MAX_PATH ? longPath : path);
    return folder.Left(folder.ReverseFind('\\') + 1);
}

bool CFile::ClearReadOnly(const char* name) {
    DWORD attributes = name ? GetFileAttributesA(name) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
    // Replacing all attributes with archive drops every other attribute too, not only read-only.
    return SetFileAttributesA(name, FILE_ATTRIBUTE_ARCHIVE);
}
