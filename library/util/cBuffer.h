// A growable byte buffer made of fixed-size chunks, with a read position, the
// system's 16-bit checksum and in-place compression. Appending never moves the
// bytes already stored; only getBuffer makes one contiguous block.
//
//   cBuffer buffer;
//   buffer.Add("some text");
//   buffer.Compress(true);   // now holds the packed form
//   buffer.Compress(false);  // the text again
#pragma once

#include "framework/CFile.h"
#include "framework/CObject.h"
#include "framework/Win32Types.h"

class VELMAR_API cBuffer : public CObject {
    DECLARE_DYNAMIC(cBuffer)
public:
    static constexpr int kChunkSize = 0x4000;

    // Every chunk but the last is full; the last holds 1..kChunkSize bytes.
    struct Chunk {
        Chunk* next;           // the following chunk, null for the last
        int used;              // bytes of data in use
        char data[kChunkSize]; // the bytes
    };

    cBuffer() = default;
    ~cBuffer() override;
    // Buffers own their chunks; they are handed over with moveTo, never shared.
    cBuffer(const cBuffer&) = delete;
    cBuffer& operator=(const cBuffer&) = delete;

    // Writing: always appends at the end; the read position stays where it is.
    void Add(const void* data, int length); // nothing for a null block or length <= 0
    void Add(const char* text);             // the bytes without the terminating NUL
    cBuffer& operator<<(char ch);
    // n <= 0 empties; a smaller n keeps the first n bytes; a larger one appends
    // zero bytes. The read position returns to the start.
    void SetSize(int size);
    // Empties the buffer, then reads count bytes from the file's current
    // position (0xFFFFFFFF: up to the end), stopping early at the end of the
    // file. Returns the number of bytes read; the read position is at the start.
    int FromFile(CFile& file, DWORD count);

    // Reading.
    void SeekBegin();
    // True when no byte stands at the read position.
    bool AtEnd() { return !PrepareRead(); }
    // Copies up to n bytes from the read position and advances it; returns how many.
    int Get(void* destination, int n);
    // One byte; at the end ch becomes 0 and the result is false.
    bool operator>>(char& ch);
    // A negative index counts from the end (-1 is the last byte). An index
    // outside the buffer yields the scratch byte, whose writes change nothing.
    char& operator[](int index);
    // Walks every byte in order with a cursor the caller keeps: start with a
    // null chunk; at the end the chunk becomes null and the scratch byte is yielded.
    char& nextChar(Chunk*& chunk, int& offset);
    // A contiguous copy of all bytes plus one NUL, from malloc; the caller
    // releases it with std::free.
    char* getBuffer() const;
    // Writes all bytes at the file's current position; write errors are not reported.
    void ToFile(CFile& file) const;
    int GetSize() const { return m_size; }

    // The 16-bit checksum of all bytes; the static form sums a memory block,
    // continuing from sum so that pieces can be summed one after another.
    WORD getSum() const;
    static WORD getSum(const void* data, int length, WORD sum = 0);

    // Whole-buffer operations.
    // pack: replaces the bytes by their compressed form (always true).
    // !pack: replaces a compressed form by its expansion; false, with the buffer
    // unchanged, when the form is damaged: shorter than its length field, a
    // length beyond an int, or a stream that ends clearly before that length.
    // An empty buffer stays empty. The read position ends at the start, except
    // that a stated length of 0 leaves the bytes as they are and the read
    // position just behind the length field.
    bool Compress(bool pack);
    // Empties other and hands it all chunks; this buffer is left empty.
    void moveTo(cBuffer& other);
    void free();

private:
    void AppendChunk();
    void AppendZeros(int count);
    void TruncateTo(int size);
    Chunk* ChunkAt(int& offset) const; // offset becomes the offset inside the chunk
    bool PrepareRead();                // false at the end of the data
    bool Expand();

    Chunk* m_first = nullptr;     // head of the chunk list
    Chunk* m_last = nullptr;      // the chunk that appends go to
    Chunk* m_readChunk = nullptr; // null: the read position is at the start
    int m_readOffset = 0;         // offset of the next byte to read in m_readChunk
    int m_size = 0;               // total bytes in all chunks
    char m_scratch = 0;           // target of indexes outside the buffer
};
