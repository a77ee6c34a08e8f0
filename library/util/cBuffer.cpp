/*
 * Keeps bytes in a singly linked list of fixed-size chunks, with a byte count and a read cursor.
 * Add, AppendZeros and FromFile fill the last chunk and append new ones, so only the last chunk
 * can be partly used; ChunkAt's stepping by kChunkSize relies on that. Get and >> move m_readChunk
 * and m_readOffset through PrepareRead, where a null m_readChunk means the start. Compress puts a
 * 4-byte little-endian length before the LZARI stream, and Expand reads it back. Both build a
 * separate cBuffer and hand its chunks over with moveTo.
 */
#include "util/cBuffer.h"

#include "util/Lzari.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(cBuffer, CObject)

namespace {

// The most-significant-bit-first CRC-16 remainders of every byte under the
// polynomial 0x1021, with the one entry that the stored format fixes otherwise.
constexpr std::array<WORD, 256> MakeSumTable() {
    std::array<WORD, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // The byte is placed in the top half, so each of the eight steps tests the bit leaving the
        // 16-bit register.
        unsigned remainder = static_cast<unsigned>(i) << 8;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder & 0x8000) ? (remainder << 1) ^ 0x1021 : remainder << 1;
        table[i] = static_cast<WORD>(remainder);
    }
    table[0x58] = 0xDBFB; // every stored checksum depends on this entry
    return table;
}

constexpr std::array<WORD, 256> kSumTable = MakeSumTable();

constexpr int kLengthFieldSize = 4;

} // namespace

cBuffer::~cBuffer() { free(); }

// Returns the buffer to its empty state, read cursor included.
void cBuffer::free() {
    while (m_first) {
        Chunk* next = m_first->next;
        delete m_first;
        m_first = next;
    }
    m_last = nullptr;
    m_readChunk = nullptr;
    m_readOffset = 0;
    m_size = 0;
}

void cBuffer::AppendChunk() {
    Chunk* chunk = new Chunk;
    chunk->next = nullptr;
    chunk->used = 0;
    if (m_last)
        m_last->next = chunk;
    else
        m_first = chunk;
    m_last = chunk;
}

void cBuffer::Add(const void* data, int length) {
    if (!data || length <= 0) return;
    // m_size never passes INT_MAX; bytes beyond that limit are not stored.
    length = std::min(length, INT_MAX - m_size);
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        if (!m_last || m_last->used == kChunkSize) AppendChunk();
        int piece = std::min(length, kChunkSize - m_last->used);
        std::memcpy(m_last->data + m_last->used, bytes, static_cast<size_t>(piece));
        m_last->used += piece;
        m_size += piece;
        bytes += piece;
        length -= piece;
    }
}

void cBuffer::Add(const char* text) {
    // Lengths above INT_MAX are clamped here, and Add clamps again against the current size.
    if (text) Add(text, static_cast<int>(std::min<size_t>(std::strlen(text), INT_MAX)));
}

cBuffer& cBuffer::operator<<(char ch) {
    Add(&ch, 1);
    return *this;
}

void cBuffer::AppendZeros(int count) {
    // A static block of zeros lets Add copy zeros piece by piece without allocating.
    static const char kZeros[kChunkSize] = {};
    while (count > 0) {
        int piece = std::min(count, kChunkSize);
        Add(kZeros, piece);
        count -= piece;
    }
}

// Requires 0 < size <= m_size. Size kChunkSize+10 gives offset kChunkSize+9. ChunkAt steps one
// chunk and leaves 9, so that chunk keeps 10 bytes and all later chunks are deleted.
void cBuffer::TruncateTo(int size) {
    int offset = size - 1;
    Chunk* keep = ChunkAt(offset);
    Chunk* drop = keep->next;
    keep->next = nullptr;
    keep->used = offset + 1;
    m_last = keep;
    m_size = size;
    while (drop) {
        Chunk* next = drop->next;
        delete drop;
        drop = next;
    }
}

void cBuffer::SetSize(int size) {
    if (size <= 0)
        free();
    else if (size < m_size)
        TruncateTo(size);
    else
        AppendZeros(size - m_size);
    SeekBegin();
}

int cBuffer::FromFile(CFile& file, DWORD count) {
    free();
    DWORD wanted = count;
    // A count above INT_MAX means reading until the file ends.
    if (wanted > static_cast<DWORD>(INT_MAX)) wanted = INT_MAX; // all: until the file ends
    while (m_size < static_cast<int>(wanted)) {
        UINT piece = static_cast<UINT>(std::min<DWORD>(wanted - m_size, kChunkSize));
        AppendChunk();
        UINT got = file.Read(m_last->data, piece);
        m_last->used = static_cast<int>(got);
        m_size += static_cast<int>(got);
        // A short read marks the end of the file.
        if (got < piece) break;
    }
    // An empty last chunk is left when the file ends exactly at a chunk boundary. free drops it
    // when it is the only chunk; otherwise TruncateTo cuts it off.
    if (m_size == 0)
        free();
    else if (m_last->used == 0)
        TruncateTo(m_size); // no empty chunk stays behind
    SeekBegin();
    return m_size;
}

void cBuffer::SeekBegin() {
    m_readChunk = nullptr;
    m_readOffset = 0;
}

bool cBuffer::PrepareRead() {
    if (!m_readChunk) {
        m_readChunk = m_first;
        m_readOffset = 0;
    }
    if (!m_readChunk) return false;
    // Stays on the last chunk at its end, so that later appends become readable.
    while (m_readOffset >= m_readChunk->used && m_readChunk->next) {
        m_readChunk = m_readChunk->next;
        m_readOffset = 0;
    }
    return m_readOffset < m_readChunk->used;
}

int cBuffer::Get(void* destination, int n) {
    if (!destination) return 0;
    char* out = static_cast<char*>(destination);
    int copied = 0;
    // Stops early at the end of the data, so the result is below n when fewer bytes remain.
    while (copied < n && PrepareRead()) {
        int piece = std::min(n - copied, m_readChunk->used - m_readOffset);
        std::memcpy(out + copied, m_readChunk->data + m_readOffset, static_cast<size_t>(piece));
        m_readOffset += piece;
        copied += piece;
    }
    return copied;
}

bool cBuffer::operator>>(char& ch) {
    ch = 0;
    return Get(&ch, 1) == 1;
}

// Turns a buffer index into its chunk and leaves offset as the index inside that chunk. Callers
// must keep the index below m_size, or the walk runs off the list.
cBuffer::Chunk* cBuffer::ChunkAt(int& offset) const {
    Chunk* chunk = m_first;
    while (offset >= kChunkSize) {
        chunk = chunk->next;
        offset -= kChunkSize;
    }
    return chunk;
}

char& cBuffer::operator[](int index) {
    // Negative indices count from the end: -1 is the last byte.
    if (index < 0) index += m_size;
    // Out-of-range indices get m_scratch, so reads and writes through them never touch the data.
    if (index < 0 || index >= m_size) return m_scratch;
    Chunk* chunk = ChunkAt(index);
    return chunk->data[index];
}

// A null chunk starts at the first byte; otherwise the cursor moves one byte on and skips used-up
// chunks. At the end chunk becomes null and m_scratch is returned.
char& cBuffer::nextChar(Chunk*& chunk, int& offset) {
    if (chunk) {
        ++offset;
    } else {
        chunk = m_first;
        offset = 0;
    }
    while (chunk && offset >= chunk->used) {
        chunk = chunk->next;
        offset = 0;
    }
    return chunk ? chunk->data[offset] : m_scratch;
}

char* cBuffer::getBuffer() const {
    // Has one extra byte for the terminating zero; the caller releases the block with free.
    char* block = static_cast<char*>(std::malloc(static_cast<size_t>(m_size) + 1));
    if (!block) return nullptr;
    char* end = block;
    for (const Chunk* chunk = m_first; chunk; chunk = chunk->next) {
        std::memcpy(end, chunk->data, static_cast<size_t>(chunk->used));
        end += chunk->used;
    }
    *end = 0;
    return block;
}

void cBuffer::ToFile(CFile& file) const {
    for (const Chunk* chunk = m_first; chunk; chunk = chunk->next)
        file.Write(chunk->data, static_cast<UINT>(chunk->used));
}

WORD cBuffer::getSum(const void* data, int length, WORD sum) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // The low byte of the sum XORed with the data byte picks a table entry, which is XORed with
    // the sum shifted right by eight. Null data leaves sum unchanged.
    for (int i = 0; bytes && i < length; ++i) sum = kSumTable[(sum ^ bytes[i]) & 0xFF] ^ (sum >> 8);
    return sum;
}

WORD cBuffer::getSum() const {
    WORD sum = 0;
    // Carrying sum from chunk to chunk gives the same result as one pass over contiguous bytes.
    for (const Chunk* chunk = m_first; chunk; chunk = chunk->next)
        sum = getSum(chunk->data, chunk->used, sum);
    return sum;
}

void cBuffer::moveTo(cBuffer& other) {
    if (&other == this) return;
    other.free();
    other.m_first = m_first;
    other.m_last = m_last;
    other.m_size = m_size;
    // Nulling the pointers first keeps free from deleting the chunks just handed to other, and
    // leaves this empty.
    m_first = m_last = nullptr;
    free();
}

bool cBuffer::Compress(bool pack) {
    // An empty buffer is neither packed nor expanded; both directions report success.
    if (m_size == 0) return true;
    if (pack) {
        cBuffer packed;
        DWORD length = static_cast<DWORD>(m_size);
        // Little-endian: 70000 (0x00011170) is stored as 70 11 01 00.
        const char field[kLengthFieldSize] = {
            static_cast<char>(length), static_cast<char>(length >> 8),
            static_cast<char>(length >> 16), static_cast<char>(length >> 24)};
        packed.Add(field, kLengthFieldSize);
        lzari::Encode(m_first, packed);
        packed.moveTo(*this);
        return true;
    }
    return Expand();
}

bool cBuffer::Expand() {
    if (m_size < kLengthFieldSize) return false;
    // The first chunk holds at least the length field: only the last may be short.
    const BYTE* field = reinterpret_cast<const BYTE*>(m_first->data);
    DWORD length = field[0] | field[1] << 8 | field[2] << 16 | static_cast<DWORD>(field[3]) << 24;
    if (length == 0) {
        // A zero length means no data follows. The buffer stays as it is, with the cursor just
        // past the field.
        m_readChunk = m_first;
        m_readOffset = kLengthFieldSize;
        return true;
    }
    // Lengths that do not fit in an int are rejected before decoding starts.
    if (length > static_cast<DWORD>(INT_MAX)) return false;
    cBuffer expanded;
    if (!lzari::Decode(m_first, kLengthFieldSize, static_cast<int>(length), expanded)) {
        // On failure the packed bytes stay in place, and the cursor returns to the start.
        SeekBegin();
        return false;
    }
    expanded.moveTo(*this);
    return true;
}
