/*
 * Exercises cBuffer, which keeps its bytes in chunks of 16384, as ChunkLayout shows, plus one read
 * position. The tests cover how appends fill chunks, checksums, sequential reads, indexing from
 * either end, walking bytes in place, resizing, copying out, moving contents and file input and
 * output. Many also check where the read position and chunk layout end up after a call.
 */
#include "util/cBuffer.h"

#include "BufferTestSupport.h"
#include "Corpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(cBufferTest, IsAnObjectWithItsOwnClassRecord) {
    cBuffer buffer;
    EXPECT_TRUE(buffer.IsKindOf(RUNTIME_CLASS(cBuffer)));
    EXPECT_TRUE(buffer.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(buffer.GetRuntimeClass()->m_lpszClassName, "cBuffer");
}

// New bytes fill the last chunk's free space first: 16000 + 300 + 300 = 16600 gives one full chunk
// and 216, and 40000 gives 16384, 16384 and 7232.
TEST(cBufferTest, AppendsFillTheLastChunkBeforeAddingOne) {
    std::string bytes = corpus::RandomBytes(40000, 7);
    struct Case {
        const char* label;
        std::vector<int> pieces;
        const char* layout;
    } cases[] = {
        {"one byte", {1}, "1"},
        {"exactly one chunk", {16384}, "16384"},
        {"a chunk then one byte", {16384, 1}, "16384,1"},
        {"one add over two chunks", {16385}, "16384,1"},
        {"small pieces across a boundary", {16000, 300, 300}, "16384,216"},
        {"over three chunks", {40000}, "16384,16384,7232"},
    };
    for (const Case& c : cases) {
        cBuffer buffer;
        size_t at = 0;
        for (int piece : c.pieces) {
            buffer.Add(bytes.data() + at, piece);
            at += static_cast<size_t>(piece);
        }
        EXPECT_EQ(ChunkLayout(buffer), c.layout) << c.label;
        EXPECT_EQ(buffer.GetSize(), static_cast<int>(at)) << c.label;
        EXPECT_EQ(Contents(buffer), bytes.substr(0, at)) << c.label;
    }
}

// A null pointer or a length of zero or less adds nothing; << with a nul character still appends
// that byte.
TEST(cBufferTest, AddIgnoresNullAndEmptyInput) {
    cBuffer buffer;
    buffer.Add(nullptr, 5);
    buffer.Add("abc", 0);
    buffer.Add("abc", -1);
    buffer.Add(static_cast<const char*>(nullptr));
    EXPECT_EQ(buffer.GetSize(), 0);
    buffer.Add("text");
    buffer << 'X' << '\0';
    EXPECT_EQ(Contents(buffer), std::string("textX\0", 6));
}

// The static getSum over raw bytes must agree with the member over the buffer's chunks, and both
// must hit the pinned values.
TEST(cBufferTest, ChecksumMatchesTheStoredFormat) {
    struct Case {
        const char* label;
        std::string bytes;
        WORD sum;
    } cases[] = {
        {"empty", "", 0x0000},
        {"abc", "abc", 0xC390},
        {"digits", "123456789", 0xB955},
        {"X uses the table's exceptional entry", "X", 0xDBFB},
        {"entry 1", std::string(1, '\x01'), 0x1021},
        {"entry 0x80", std::string(1, '\x80'), 0x9188},
    };
    for (const Case& c : cases) {
        cBuffer buffer;
        Fill(buffer, c.bytes);
        EXPECT_EQ(buffer.getSum(), c.sum) << c.label;
        EXPECT_EQ(cBuffer::getSum(c.bytes.data(), static_cast<int>(c.bytes.size())), c.sum)
            << c.label;
    }
}

// The sum runs across the chunk boundary: 16384 + 1 bytes match the contiguous 16385 and differ
// from the first 16384 alone, so the byte in the second chunk counts.
TEST(cBufferTest, ChecksumDoesNotDependOnChunkBoundaries) {
    std::string bytes = corpus::RandomBytes(16385, 3);
    cBuffer whole, split;
    Fill(whole, bytes);
    split.Add(bytes.data(), 16384);
    split.Add(bytes.data() + 16384, 1);
    EXPECT_EQ(ChunkLayout(split), "16384,1");
    EXPECT_EQ(split.getSum(), whole.getSum());
    EXPECT_EQ(whole.getSum(), cBuffer::getSum(bytes.data(), 16385));
    EXPECT_NE(whole.getSum(), cBuffer::getSum(bytes.data(), 16384));
}

TEST(cBufferTest, ReadingFollowsAppendsAndStopsAtTheEnd) {
    cBuffer buffer;
    char ch = 'x';
    // Reading from an empty buffer fails and sets the target to 0.
    EXPECT_FALSE(buffer >> ch);
    EXPECT_EQ(ch, 0);

    std::string bytes = corpus::RandomBytes(16384, 5);
    Fill(buffer, bytes); // fills the first chunk exactly
    std::string read(16384, '\0');
    // Get copies at most what remains: asking for 20000 returns 16384, and a further read returns
    // 0.
    EXPECT_EQ(buffer.Get(read.data(), 20000), 16384);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(buffer.Get(read.data(), 1), 0);

    // The read position sits at the end of a full chunk, so the new bytes start a new chunk and
    // reading must continue there.
    buffer.Add("ab"); // appended behind a read position at the end of a full chunk
    EXPECT_TRUE(buffer >> ch);
    EXPECT_EQ(ch, 'a');
    buffer.Add("c");
    char rest[4] = {};
    EXPECT_EQ(buffer.Get(rest, 4), 2);
    EXPECT_STREQ(rest, "bc");
    EXPECT_EQ(buffer.Get(nullptr, 4), 0);

    buffer.SeekBegin();
    EXPECT_TRUE(buffer >> ch);
    EXPECT_EQ(ch, bytes[0]);
}

TEST(cBufferTest, IndexingCountsFromEitherEndAndElseYieldsScratch) {
    std::string bytes = corpus::RandomBytes(20000, 11);
    cBuffer buffer;
    Fill(buffer, bytes);
    EXPECT_EQ(buffer[0], bytes[0]);
    EXPECT_EQ(buffer[16384], bytes[16384]);
    EXPECT_EQ(buffer[-1], bytes[19999]); // in the second chunk
    EXPECT_EQ(buffer[-20000], bytes[0]);

    buffer[-1] = 'Z';
    EXPECT_EQ(buffer[19999], 'Z');

    // Any index outside -size..size-1 yields one scratch byte, so reading it back gives the last
    // value written; the check after the loop shows the data untouched.
    for (int outside : {20000, -20001, 1 << 30, -(1 << 30)}) {
        buffer[outside] = 'Q';
        EXPECT_EQ(buffer[outside], 'Q') << outside; // reads what was last written there
    }
    bytes[19999] = 'Z';
    EXPECT_EQ(Contents(buffer), bytes); // no write reached the data
}

TEST(cBufferTest, NextCharWalksEveryByteInPlace) {
    std::string bytes = corpus::RandomBytes(16390, 13);
    cBuffer buffer;
    Fill(buffer, bytes);
    cBuffer::Chunk* chunk = nullptr;
    int offset = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The returned reference points into the buffer, so the XOR below changes the stored byte;
        // chunk and offset carry the position between calls, starting from a null chunk.
        char& ch = buffer.nextChar(chunk, offset);
        ASSERT_EQ(ch, bytes[i]) << i;
        ch = static_cast<char>(ch ^ 0x5A);
    }
    buffer.nextChar(chunk, offset);
    EXPECT_EQ(chunk, nullptr);
    for (char& ch : bytes) ch = static_cast<char>(ch ^ 0x5A);
    EXPECT_EQ(Contents(buffer), bytes);

    cBuffer empty;
    // On an empty buffer the reference is writable but belongs to no chunk, so size stays 0.
    empty.nextChar(chunk, offset) = 'q';
    EXPECT_EQ(chunk, nullptr);
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(cBufferTest, SetSizeCutsGrowsOrEmpties) {
    std::string bytes = corpus::RandomBytes(40000, 17);
    struct Case {
        const char* label;
        int size;
        const char* layout;
    } cases[] = {
        {"zero empties", 0, ""},
        {"negative empties", -5, ""},
        {"cut inside the first chunk", 10, "10"},
        {"cut at a chunk's end", 16384, "16384"},
        {"cut one past a chunk", 16385, "16384,1"},
        {"same size", 40000, "16384,16384,7232"},
        {"grow with zeros", 50000, "16384,16384,16384,848"},
    };
    // Eight bytes are read first, so each case also shows SetSize returning the read position to
    // the start; growing pads with zeros, 50000 being three full chunks and 848.
    for (const Case& c : cases) {
        cBuffer buffer;
        Fill(buffer, bytes);
        char skipped[8];
        buffer.Get(skipped, 8);
        buffer.SetSize(c.size);
        EXPECT_EQ(ChunkLayout(buffer), c.layout) << c.label;
        int size = c.size < 0 ? 0 : c.size;
        EXPECT_EQ(buffer.GetSize(), size) << c.label;
        std::string expected = bytes.substr(0, static_cast<size_t>(size));
        expected.resize(static_cast<size_t>(size), '\0');
        EXPECT_EQ(Contents(buffer), expected) << c.label;
        char first = 0;
        EXPECT_EQ(buffer >> first, size > 0) << c.label; // read position back at the start
        EXPECT_EQ(first, expected.empty() ? 0 : expected[0]) << c.label;
    }
}

// The copy is malloc'd, freed with std::free, with a nul after the data (a single nul when empty);
// changing it leaves the buffer as it was.
TEST(cBufferTest, GetBufferIsATerminatedCopy) {
    cBuffer buffer;
    char* empty = buffer.getBuffer();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    std::free(empty);

    std::string bytes = corpus::RandomBytes(16400, 19);
    Fill(buffer, bytes);
    char* block = buffer.getBuffer();
    EXPECT_EQ(std::string(block, bytes.size()), bytes);
    EXPECT_EQ(block[bytes.size()], 0);
    block[0] = static_cast<char>(~bytes[0]);
    EXPECT_EQ(buffer[0], bytes[0]);
    std::free(block);
}

// The target had read a byte of its old content, yet after moveTo it reads from the start of the
// new bytes; the source is emptied but usable, and moving onto itself keeps the contents.
TEST(cBufferTest, MoveToHandsOverEverything) {
    cBuffer source, target;
    Fill(source, corpus::RandomBytes(20000, 23));
    std::string bytes = Contents(source);
    Fill(target, "old content");
    char ch;
    target >> ch;
    source.moveTo(target);
    EXPECT_EQ(source.GetSize(), 0);
    EXPECT_EQ(Contents(source), "");
    EXPECT_EQ(Contents(target), bytes);
    EXPECT_TRUE(target >> ch);
    EXPECT_EQ(ch, bytes[0]);

    target.moveTo(target);
    EXPECT_EQ(Contents(target), bytes);
    source.Add("new"); // the emptied buffer is usable again
    EXPECT_EQ(Contents(source), "new");
}

class cBufferFileTest : public ::testing::Test {
protected:
    // Each test gets a file named after it in the temporary folder, removed before and after so
    // earlier runs leave nothing behind.
    void SetUp() override {
        m_path = ::testing::TempDir() + "velmar_cbuffer_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    const char* Path() const { return m_path.c_str(); }

    std::string m_path;
};

TEST_F(cBufferFileTest, ToFileThenFromFileRestoresTheBytes) {
    std::string bytes = corpus::RandomBytes(40000, 29);
    {
        cBuffer buffer;
        Fill(buffer, bytes);
        CFile file;
        ASSERT_TRUE(file.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        buffer.ToFile(file);
    }
    struct Case {
        const char* label;
        long skip;
        DWORD count;
        int expected;
        const char* layout;
    } cases[] = {
        {"whole file", 0, 0xFFFFFFFF, 40000, "16384,16384,7232"},
        {"exact count", 0, 40000, 40000, "16384,16384,7232"},
        {"count beyond the end stops there", 0, 90000, 40000, "16384,16384,7232"},
        {"part from the middle", 100, 16384, 16384, "16384"},
        {"the rest from the middle", 32768, 0xFFFFFFFF, 7232, "7232"},
        {"nothing left", 40000, 0xFFFFFFFF, 0, ""},
        {"zero count", 0, 0, 0, ""},
    };
    // FromFile drops the old content, reads from the file's current position up to count bytes and
    // stops at the end of the file; 0xFFFFFFFF takes everything left, which from offset 32768 is
    // 7232 bytes.
    for (const Case& c : cases) {
        CFile file;
        ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
        file.Seek(c.skip, CFile::begin);
        cBuffer buffer;
        buffer.Add("replaced");
        EXPECT_EQ(buffer.FromFile(file, c.count), c.expected) << c.label;
        EXPECT_EQ(ChunkLayout(buffer), c.layout) << c.label;
        EXPECT_EQ(Contents(buffer),
                  bytes.substr(static_cast<size_t>(c.skip), static_cast<size_t>(c.expected)))
            << c.label;
    }
}

// An unopened file reads nothing, yet the old content is still cleared.
TEST_F(cBufferFileTest, FromAClosedFileGivesAnEmptyBuffer) {
    CFile closed;
    cBuffer buffer;
    buffer.Add("old");
    EXPECT_EQ(buffer.FromFile(closed, 0xFFFFFFFF), 0);
    EXPECT_EQ(buffer.GetSize(), 0);
    buffer.ToFile(closed); // nothing to write to; must not fail hard
}

} // namespace
