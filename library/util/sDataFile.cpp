#include "util/sDataFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#if !defined(_WIN32)
#include <chrono>
#endif

IMPLEMENT_DYNAMIC(sDataFile, CObject)
IMPLEMENT_DYNAMIC(sDataFileCompressed, sDataFile)

namespace {

// Fixed-size values are stored as their little-endian memory bytes.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(unsigned int) == 4 && sizeof(unsigned short) == 2 && sizeof(double) == 8);

// The stored file ends with the checksum and the seed, 2 bytes each.
constexpr int kTrailerSize = 4;

// Milliseconds of a steady clock. On Windows the system's count: the C++
// library's clock would bring the POSIX thread library into uninst.exe.
DWORD TickCount() {
#if defined(_WIN32)
    return GetTickCount();
#else
    using namespace std::chrono;
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
#endif
}

bool IsSet(const FILETIME& time) { return time.dwLowDateTime || time.dwHighDateTime; }

void AppendWord(cBuffer& buffer, WORD value) {
    buffer << static_cast<char>(value & 0xFF) << static_cast<char>(value >> 8);
}

} // namespace

sDataFile::sDataFile(const char* name, bool write, const char* key) {
    if (name) open(name, write, key);
}

sDataFile::~sDataFile() { close(); }

bool sDataFile::open(const char* name, bool write, const char* key) {
    if (IsOpen()) return false; // the open file stays as it is
    m_time = FILETIME{};
    m_key = key;
    m_write = write;
    m_content.free();
    if (write) {
        if (name) CFile::ClearReadOnly(name);
        return m_file.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    }
    if (!m_file.Open(name, CFile::modeRead | CFile::shareDenyWrite)) return false;
    m_content.FromFile(m_file, kMaxStoredBytes + 1);
    if (m_content.GetSize() > static_cast<int>(kMaxStoredBytes) || !afterRead()) {
        m_file.Close();
        m_content.free();
        return false;
    }
    m_content.SeekBegin();
    return true;
}

bool sDataFile::close() {
    if (!IsOpen()) return false;
    if (m_write) {
        beforeWrite();
        m_content.ToFile(m_file);
        if (IsSet(m_time)) {
            m_file.SetCreationTime(m_time);
            m_file.SetLastWriteTime(m_time);
        }
    }
    m_file.Close();
    m_content.free();
    return true;
}

bool sDataFile::write(const void* data, int length) {
    if (!IsWriting() || !data || length < 0) return false;
    m_content.Add(data, length);
    return true;
}

bool sDataFile::read(void* destination, int length) {
    if (!IsReading() || !destination || length < 0) return false;
    return m_content.Get(destination, length) == length;
}

void sDataFile::putUINT(unsigned value) {
    // Values up to 28 bits carry their byte count in the first byte's leading
    // one bits; larger ones follow the byte 0xF0 in 4 bytes.
    BYTE bytes[5] = {0xF0};
    int count = value <= 0x7F         ? 1
                : value <= 0x3FFF     ? 2
                : value <= 0x1FFFFF   ? 3
                : value <= 0x0FFFFFFF ? 4
                                      : 5;
    static const unsigned kMarks[] = {0, 0x8000, 0xC00000, 0xE0000000, 0};
    unsigned marked = value | kMarks[count - 1];
    for (int i = 0; i < std::min(count, 4); ++i)
        bytes[count - 1 - i] = static_cast<BYTE>(marked >> 8 * i);
    write(bytes, count);
}

bool sDataFile::ReadUInt(unsigned& value) {
    value = 0;
    BYTE first;
    if (!read(&first, 1)) return false;
    // The leading one bits of the first byte count the bytes that follow.
    int following = first < 0x80 ? 0 : first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    value = following == 4 ? 0 : first & (0x7F >> following);
    BYTE rest[4] = {};
    read(rest, following); // bytes past the end count as 0
    for (int i = 0; i < following; ++i) value = value << 8 | rest[i];
    return true;
}

unsigned sDataFile::getUINT() {
    unsigned value;
    ReadUInt(value);
    return value;
}

sDataFile& sDataFile::operator<<(unsigned int value) {
    write(&value, sizeof value);
    return *this;
}

sDataFile& sDataFile::operator<<(unsigned short value) {
    write(&value, sizeof value);
    return *this;
}

sDataFile& sDataFile::operator<<(bool value) {
    BYTE flag = value ? 1 : 0;
    write(&flag, 1);
    return *this;
}

sDataFile& sDataFile::operator<<(double value) {
    write(&value, sizeof value);
    return *this;
}

void sDataFile::WriteString(const CString& text) {
    putUINT(static_cast<unsigned>(text.GetLength()));
    write(text.GetString(), text.GetLength());
}

sDataFile& sDataFile::operator<<(const CString& text) {
    if (IsWriting()) WriteString(text);
    return *this;
}

sDataFile& sDataFile::operator<<(const CStringArray& texts) {
    if (!IsWriting()) return *this;
    putUINT(static_cast<unsigned>(texts.GetSize()));
    for (int i = 0; i < texts.GetSize(); ++i) WriteString(texts.GetAt(i));
    return *this;
}

sDataFile& sDataFile::operator>>(unsigned int& value) {
    read(&value, sizeof value);
    return *this;
}

sDataFile& sDataFile::operator>>(unsigned short& value) {
    read(&value, sizeof value);
    return *this;
}

sDataFile& sDataFile::operator>>(bool& value) {
    BYTE flag = value ? 1 : 0;
    read(&flag, 1);
    value = flag != 0;
    return *this;
}

sDataFile& sDataFile::operator>>(double& value) {
    read(&value, sizeof value);
    return *this;
}

// False when not even the length was there. The stated length is trusted
// only as far as the content reaches, so a damaged one allocates nothing more.
bool sDataFile::ReadString(CString& text) {
    text.Empty();
    unsigned length;
    if (!ReadUInt(length)) return false;
    int room = static_cast<int>(std::min<unsigned>(length, m_content.GetSize()));
    if (room == 0) return true;
    char* bytes = text.GetBuffer(room);
    bytes[m_content.Get(bytes, room)] = 0;
    text.ReleaseBuffer(); // up to the first NUL
    return true;
}

sDataFile& sDataFile::operator>>(CString& text) {
    if (IsReading()) ReadString(text);
    return *this;
}

sDataFile& sDataFile::operator>>(CStringArray& texts) {
    if (!IsReading()) return *this;
    texts.RemoveAll();
    unsigned count = getUINT();
    CString text;
    // A damaged count ends with the content instead of adding empty strings.
    for (unsigned i = 0; i < count && ReadString(text); ++i) texts.Add(text);
    return *this;
}

void sDataFile::setTime(const FILETIME* time) { m_time = time ? *time : FILETIME{}; }

bool sDataFile::getTime(FILETIME* time) const {
    return time && IsOpen() && m_file.GetLastWriteTime(*time);
}

WORD sDataFile::calcCRC(const void* data, int length) { return cBuffer::getSum(data, length); }

// The tick count mixed with this object's address and a count of calls,
// folded to 16 bits.
WORD sDataFile::initRand() {
    static std::atomic<DWORD> calls{0};
    static std::atomic<WORD> lastSeed{0};
    DWORD value = TickCount() ^ static_cast<DWORD>(reinterpret_cast<uintptr_t>(this)) ^
                  (++calls * 0x9E3779B9u);
    WORD seed = static_cast<WORD>(value ^ value >> 16);
    // Two writes in a row never share a seed, even within one tick.
    if (lastSeed.exchange(seed) == seed) lastSeed = ++seed;
    initRand(seed);
    return seed;
}

void sDataFile::initRand(WORD seed) { m_rand = seed; }

BYTE sDataFile::getRand() {
    m_rand = m_rand * 0x3052D157u + 0x270u;
    return static_cast<BYTE>(m_rand >> 5);
}

// Adds (sign 1) or subtracts (sign -1) the key's bytes in turn from every byte.
void sDataFile::ApplyKey(int sign) {
    int length = m_key.GetLength();
    if (length == 0) return;
    const BYTE* key = reinterpret_cast<const BYTE*>(m_key.GetString());
    cBuffer::Chunk* chunk = nullptr;
    int offset = 0;
    for (int i = 0;; i = (i + 1) % length) {
        char& ch = m_content.nextChar(chunk, offset);
        if (!chunk) break;
        ch = static_cast<char>(static_cast<BYTE>(ch) + sign * key[i]);
    }
}

// Combines the first count bytes with the generator stream (its own inverse).
void sDataFile::Scramble(int count) {
    cBuffer::Chunk* chunk = nullptr;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        char& ch = m_content.nextChar(chunk, offset);
        ch = static_cast<char>(ch ^ getRand());
    }
}

void sDataFile::beforeWrite() {
    AppendWord(m_content, m_content.getSum());
    WORD seed = initRand();
    Scramble(m_content.GetSize());
    AppendWord(m_content, seed);
    ApplyKey(-1);
}

bool sDataFile::afterRead() {
    int size = m_content.GetSize();
    if (size < kTrailerSize) return false; // cannot hold checksum and seed
    ApplyKey(1);
    initRand(static_cast<WORD>(static_cast<BYTE>(m_content[size - 2]) |
                               static_cast<BYTE>(m_content[size - 1]) << 8));
    Scramble(size - 2);
    WORD stored = static_cast<WORD>(static_cast<BYTE>(m_content[size - 4]) |
                                    static_cast<BYTE>(m_content[size - 3]) << 8);
    m_content.SetSize(size - kTrailerSize);
    return m_content.getSum() == stored;
}

sDataFileCompressed::sDataFileCompressed(const char* name, bool write, const char* key) {
    // Opened here, not by the base constructor, so that afterRead is this class's.
    if (name) open(name, write, key);
}

// Closed here, while beforeWrite is still this class's.
sDataFileCompressed::~sDataFileCompressed() { close(); }

void sDataFileCompressed::beforeWrite() {
    m_content.Compress(true);
    sDataFile::beforeWrite();
}

bool sDataFileCompressed::afterRead() {
    return sDataFile::afterRead() && m_content.Compress(false);
}
