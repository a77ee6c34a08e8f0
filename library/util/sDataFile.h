// Small files of typed values, written and read whole. Values are streamed
// into the content, which reaches the disk only at close; opening for reading
// loads, verifies and decodes the whole file before the first value is read.
//
// A stored file is the content, its 16-bit checksum (both scrambled with a
// generator stream whose 16-bit seed follows them) and, with a content key,
// every byte lowered by the key's bytes in turn. sDataFileCompressed packs the
// content with cBuffer::Compress first.
//
//   sDataFile out("values.dat", true, "key");
//   out << 7u << CString("text");
//   out.close();
//   sDataFile in("values.dat", false, "key");  // IsOpen() only if it verifies
//   unsigned number; CString text;
//   in >> number >> text;
//
// Values carry no tags: they are read in the order they were written. Reads
// past the end fail softly: read() reports false, a variable-length integer
// is 0, strings and arrays come back empty.
//
// A class that overrides beforeWrite or afterRead opens in its own constructor
// and closes in its own destructor (as sDataFileCompressed does): within the
// base's constructor and destructor, virtual calls reach only the base.
#pragma once

#include "framework/CArray.h"
#include "framework/CFile.h"
#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"
#include "util/cBuffer.h"

class VELMAR_API sDataFile : public CObject {
    DECLARE_DYNAMIC(sDataFile)
public:
    // The largest stored file that is read: 64 MiB.
    static constexpr DWORD kMaxStoredBytes = 64u * 1024 * 1024;

    sDataFile() = default;
    // Opens at once when name is not null (see open).
    sDataFile(const char* name, bool write, const char* key = nullptr);
    ~sDataFile() override; // closes, so a file open for writing is written
    sDataFile(const sDataFile&) = delete;
    sDataFile& operator=(const sDataFile&) = delete;

    // Write mode: replaces the file (a read-only one is made writable first).
    // Read mode: loads and decodes it. True when the file is open afterwards:
    // false when it cannot be opened, when a stored file does not verify
    // (damaged, or another key), when it holds more than kMaxStoredBytes
    // (reading a device or a huge file stops there), and when this object is
    // already open. A null key means none.
    bool open(const char* name, bool write, const char* key = nullptr);
    bool IsOpen() const { return m_file.IsOpen(); }
    // Writes the file in write mode (write errors are not reported), stamps
    // the time set with setTime, and closes. False when nothing was open.
    bool close();

    // Raw bytes: write only in write mode, read only in read mode. read is
    // true when all bytes were there; missing ones are left unchanged.
    bool write(const void* data, int length);
    bool read(void* destination, int length);
    // True when nothing is left to read (also when not open for reading).
    bool AtEnd() { return !IsReading() || m_content.AtEnd(); }

    // The variable-length integer: 1 to 5 bytes, big-endian, the first byte's
    // leading one bits giving the count.
    void putUINT(unsigned value);
    unsigned getUINT();

    sDataFile& operator<<(unsigned int value);        // 4 bytes, little-endian
    sDataFile& operator<<(unsigned short value);      // 2 bytes, little-endian
    sDataFile& operator<<(bool value);                // 1 byte
    sDataFile& operator<<(double value);              // 8 bytes, IEEE 754 little-endian
    sDataFile& operator<<(const CString& text);       // length, then the bytes
    sDataFile& operator<<(const CStringArray& texts); // count, then each string
    sDataFile& operator>>(unsigned int& value);
    sDataFile& operator>>(unsigned short& value);
    sDataFile& operator>>(bool& value);
    sDataFile& operator>>(double& value);
    sDataFile& operator>>(CString& text);       // ends at the first NUL, if any
    sDataFile& operator>>(CStringArray& texts); // emptied, then filled

    // The time to stamp on the file as creation and last-write time at close;
    // null clears it.
    void setTime(const FILETIME* time);
    // The open file's last-write time.
    bool getTime(FILETIME* time) const;

    // The checksum of a memory block (cBuffer::getSum).
    static WORD calcCRC(const void* data, int length);

protected:
    // The generator: a new seed from the tick count (returned), a given seed,
    // and the next byte of the stream.
    WORD initRand();
    void initRand(WORD seed);
    BYTE getRand();

    // Encodes the content for storing: checksum, scrambling, seed, key.
    virtual void beforeWrite();
    // Decodes loaded content; false when it does not verify.
    virtual bool afterRead();

    CFile m_file;         // the open file; closed when none
    bool m_write = false; // write mode, else read mode
    CString m_key;        // the content key, may be empty
    DWORD m_rand = 0;     // the generator's state
    cBuffer m_content;    // decoded bytes and read position, or the bytes streamed so far
    FILETIME m_time{};    // the time to stamp at close; zero when not set

private:
    bool ReadUInt(unsigned& value);
    bool ReadString(CString& text);
    void WriteString(const CString& text);
    void ApplyKey(int sign);
    void Scramble(int count);
    bool IsReading() const { return IsOpen() && !m_write; }
    bool IsWriting() const { return IsOpen() && m_write; }
};

// The same container with its content packed by cBuffer::Compress.
class VELMAR_API sDataFileCompressed : public sDataFile {
    DECLARE_DYNAMIC(sDataFileCompressed)
public:
    sDataFileCompressed() = default;
    sDataFileCompressed(const char* name, bool write, const char* key = nullptr);
    ~sDataFileCompressed() override;

protected:
    void beforeWrite() override;
    // False also when the packed content is damaged.
    bool afterRead() override;
};
