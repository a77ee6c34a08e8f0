// A file over the platform's handles (Win32 handles, POSIX descriptors on the
// host). Failures are reported by results: false, 0 or -1; nothing throws.
// On the host the share flags are accepted and ignored.
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <cstdint>

class VELMAR_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,     // create, or truncate an existing file
        modeNoTruncate = 0x2000, // with modeCreate: keep an existing file's content
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens name with a combination of OpenFlags; closes a file already open.
    bool Open(const char* name, UINT flags);
    void Close();
    bool IsOpen() const { return m_handle != kClosed; }
    const CString& GetFilePath() const { return m_path; }

    // Reads up to count bytes; returns how many were read (0 at the end or on error).
    UINT Read(void* buffer, UINT count);
    // Writes all count bytes or reports false.
    bool Write(const void* buffer, UINT count);
    // Moves the position; returns the new position, or -1 on failure.
    long Seek(long offset, UINT from);
    long SeekToBegin() { return Seek(0, begin); }
    long SeekToEnd() { return Seek(0, end); }
    // Position and length in bytes; 0 when the file is not open.
    DWORD GetPosition() const;
    DWORD GetLength() const;

    bool GetLastWriteTime(FILETIME& time) const;
    bool SetLastWriteTime(const FILETIME& time);
    // The host keeps no creation time: there this does nothing and reports false.
    bool SetCreationTime(const FILETIME& time);

    // Makes an existing read-only file writable: on Windows its attributes
    // become plain archive, on the host its owner may write it. True when the
    // file exists and is writable afterwards.
    static bool ClearReadOnly(const char* name);

    // Reads a whole file into a block from malloc with a NUL after the last
    // byte; the caller frees it with free(). Null when the file cannot be read.
    static BYTE* ReadAll(const char* name, DWORD& size);

    // The folder of the running program with its separator at the end; on
    // Windows in long form, since a program may be started by its short name.
    static CString ProgramFolder();

private:
    static constexpr intptr_t kClosed = -1;

    intptr_t m_handle = kClosed; // HANDLE on Windows, descriptor on the host
    CString m_path;              // the name given to Open
};
