/*
 * Tests sDataFile and sDataFileCompressed by writing values through them and reading the stored
 * bytes back, both through the classes and through an independent decoder of the stored layout.
 * Every sDataFileTest case gets its own temporary path, and StoredContent pairs a plain write with
 * that decoder so that cases can compare content bytes as hex text. Sample files are written by
 * WriteSample and checked by ExpectSample, so the two must read and write in the same order. The
 * sDataFileFixtureTest cases read files made earlier by the host and win32 trees and compare them
 * with what this tree writes.
 */
#include "util/sDataFile.h"

#include "BufferTestSupport.h"
#include "DataFileSample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Returns an empty string when the file cannot be read, so a missing file and an empty file look
// the same to callers.
std::string ReadBytes(const char* path) {
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path, size);
    // The size goes to the constructor, so bytes after an embedded NUL are kept.
    std::string bytes = block ? std::string(reinterpret_cast<char*>(block), size) : "";
    std::free(block);
    return bytes;
}

void WriteBytes(const char* path, const std::string& bytes) {
    CFile file;
    // ASSERT in a void helper only returns from the helper; the calling test keeps running after a
    // failure here.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(file.Write(bytes.data(), static_cast<UINT>(bytes.size())));
}

// An independent reading of the stored layout: key added back, the generator
// stream (seed in the last two bytes) removed, the checksum checked. Returns
// the content, or "<bad>" when the checksum does not match.
std::string Unscramble(std::string stored, const std::string& key) {
    // Four bytes is the least a stored file holds: a two-byte checksum and a two-byte seed, with
    // empty content.
    if (stored.size() < 4) return "<bad>";
    // The key is added over every byte, seed included, before anything else; with an empty key
    // this loop does nothing.
    for (size_t i = 0; i < stored.size() && !key.empty(); ++i)
        stored[i] = static_cast<char>(stored[i] + key[i % key.size()]);
    size_t n = stored.size();
    // The seed is little-endian: stored bytes ... 34 12 give the state 0x1234.
    uint32_t state = static_cast<BYTE>(stored[n - 2]) | static_cast<BYTE>(stored[n - 1]) << 8;
    // The generator advances before each byte, so byte 0 is XORed with the low byte of the first
    // new state shifted right by 5. The two seed bytes are left as they are, and the checksum
    // bytes are unmasked along with the content.
    for (size_t i = 0; i < n - 2; ++i) {
        state = state * 0x3052D157u + 0x270u;
        stored[i] = static_cast<char>(stored[i] ^ (state >> 5));
    }
    std::string content = stored.substr(0, n - 4);
    // The checksum is also little-endian and covers only the content. For a four-byte file it
    // covers zero bytes.
    WORD sum = static_cast<BYTE>(stored[n - 4]) | static_cast<BYTE>(stored[n - 3]) << 8;
    return sDataFile::calcCRC(content.data(), static_cast<int>(content.size())) == sum ? content
                                                                                       : "<bad>";
}

// Files written by each build tree (fixtures/, made by WriteDataFileFixtures).
std::string FixturePath(const char* name) { return std::string(VELMAR_FIXTURES_DIR) + name; }

// Formats each byte as two upper-case hex digits followed by a space, for example "01 61"; the
// last space is dropped.
std::string Hex(const std::string& bytes) {
    std::string text;
    // Two digits, a space and the terminating NUL fill exactly four chars.
    char piece[4];
    for (char ch : bytes) {
        std::snprintf(piece, sizeof piece, "%02X ", static_cast<BYTE>(ch));
        text += piece;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

// Exposes the content of a file open for reading; for a packed file, its packed form.
class ContentView : public sDataFile {
public:
    // Contents and m_content are protected members of sDataFile, and this subclass makes them
    // reachable from the tests.
    std::string Content() { return Contents(m_content); }
};

struct FileKind {
    const char* label;
    bool packed;
    const char* key;
};

// Covers the four combinations of packing and key, so loops over this table test each path through
// open, write and read.
const FileKind kFileKinds[] = {
    {"plain", false, nullptr},
    {"plain with key", false, kSampleKey},
    {"packed", true, nullptr},
    {"packed with key", true, kSampleKey},
};

std::unique_ptr<sDataFile> Make(const FileKind& kind) {
    if (kind.packed) return std::make_unique<sDataFileCompressed>();
    return std::make_unique<sDataFile>();
}

void ExpectSample(sDataFile& file, const char* label) {
    // Every target starts at a value the sample never holds, so a read that silently does nothing
    // fails the checks below.
    unsigned zero = 9, small = 9, large = 9;
    unsigned short word = 9;
    bool yes = false, no = true;
    double negative = 0, huge = 0;
    CString text("old"), empty("old");
    CStringArray lines;
    lines.Add("old");
    // The order matches the write order in WriteSample: small is read before zero.
    file >> small >> zero >> large >> word >> yes >> no >> negative >> huge >> text >> empty >>
        lines;
    EXPECT_EQ(zero, 0u) << label;
    EXPECT_EQ(small, 127u) << label;
    EXPECT_EQ(large, 0xFFFFFFFFu) << label;
    EXPECT_EQ(word, 0xBEEF) << label;
    EXPECT_TRUE(yes) << label;
    EXPECT_FALSE(no) << label;
    EXPECT_EQ(negative, -2.5) << label;
    EXPECT_EQ(huge, 1e300) << label;
    EXPECT_STREQ(text, kSampleText) << label;
    EXPECT_STREQ(empty, "") << label;
    ASSERT_EQ(lines.GetSize(), 3) << label;
    EXPECT_STREQ(lines[0], "first") << label;
    EXPECT_STREQ(lines[1], "") << label;
    EXPECT_STREQ(lines[2], kSampleText) << label;
    // This value, 0x10000000, is the smallest that needs the five-byte integer form.
    EXPECT_EQ(file.getUINT(), 0x10000000u) << label;
    CString line;
    // Only the last of the 300 repeated lines is compared; a short read would leave it empty or
    // stale.
    for (int i = 0; i < 300; ++i) file >> line;
    EXPECT_STREQ(line, "a repeated line of the sample\r\n") << label;
    // A one-byte read at the end must fail; this proves the sample fills the file exactly.
    EXPECT_FALSE(file.read(&zero, 1)) << label; // nothing more
}

class sDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps each case on its own file, and the remove clears any file left from
        // an earlier run.
        m_path = ::testing::TempDir() + "velmar_datafile_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
        std::remove(m_path.c_str());
    }
    void TearDown() override {
        // The read-only case leaves a protected file behind, and without this the remove could
        // fail.
        CFile::ClearReadOnly(Path());
        std::remove(m_path.c_str());
    }

    const char* Path() const { return m_path.c_str(); }

    // The content a plain, keyless file stores for what write puts in.
    template <typename Write> std::string StoredContent(Write write) {
        // The constructor with true opens the file for writing; close writes it, so the bytes are
        // on disk before ReadBytes runs.
        sDataFile file(Path(), true);
        write(file);
        file.close();
        // An empty key is passed because the file was opened without one.
        return Unscramble(ReadBytes(Path()), "");
    }

    std::string m_path;
};

TEST_F(sDataFileTest, ClassRecords) {
    sDataFileCompressed file;
    EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(sDataFile)));
    EXPECT_STREQ(file.GetRuntimeClass()->m_lpszClassName, "sDataFileCompressed");
    EXPECT_FALSE(sDataFile().IsKindOf(RUNTIME_CLASS(sDataFileCompressed)));
}

TEST_F(sDataFileTest, StoredLayoutOfTwoStrings) {
    std::string content =
        StoredContent([](sDataFile& file) { file << CString("a") << CString("bc"); });
    EXPECT_EQ(Hex(content), "01 61 02 62 63");
    // Five content bytes plus two of checksum and two of seed give nine.
    EXPECT_EQ(ReadBytes(Path()).size(), 9u);

    sDataFile file(Path(), false);
    ASSERT_TRUE(file.IsOpen());
    CString a, bc;
    file >> a >> bc;
    EXPECT_STREQ(a, "a");
    EXPECT_STREQ(bc, "bc");
}

TEST_F(sDataFileTest, VariableLengthIntegers) {
    struct Case {
        unsigned value;
        const char* stored;
    } cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "80 80"},
        {0x3FFF, "BF FF"},
        {0x4000, "C0 40 00"},
        {0x1FFFFF, "DF FF FF"},
        {0x200000, "E0 20 00 00"},
        {0x0FFFFFFF, "EF FF FF FF"},
        {0x10000000, "F0 10 00 00 00"},
        {0xFFFFFFFF, "F0 FF FF FF FF"},
    };
    // The prefix sets the length: below 0x80 one byte, 10xxxxxx two, 110xxxxx three, 1110xxxx
    // four, and 0xF0 gives four full bytes after it. The value is big-endian in the bits left
    // over; for example 0x4000 becomes C0 40 00.
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(StoredContent([&](sDataFile& file) { file.putUINT(c.value); })), c.stored)
            << c.value;
        sDataFile file(Path(), false);
        EXPECT_EQ(file.getUINT(), c.value);
        // Reading an integer when no bytes are left yields 0.
        EXPECT_EQ(file.getUINT(), 0u) << "wholly past the end";
    }
}

TEST_F(sDataFileTest, FixedSizeValuesAreLittleEndian) {
    std::string content = StoredContent([](sDataFile& file) {
        file << 0x12345678u << static_cast<unsigned short>(0xABCD) << true << false << 1.0;
    });
    // The bool values take one byte each, and the double 1.0 is its eight IEEE bytes, least
    // significant first.
    EXPECT_EQ(Hex(content), "78 56 34 12 CD AB 01 00 00 00 00 00 00 00 F0 3F");
}

TEST_F(sDataFileTest, AFirstByteOf0xF0OrMoreTakesFourMoreBytes) {
    std::string content = StoredContent([](sDataFile& file) {
        // 0xFF is not 0xF0, yet it still takes the five-byte form, and its low bits do not enter
        // the value.
        BYTE bytes[] = {0xFF, 0x01, 0x02, 0x03, 0x04};
        file.write(bytes, 5);
    });
    EXPECT_EQ(Hex(content), "FF 01 02 03 04");
    sDataFile file(Path(), false);
    EXPECT_EQ(file.getUINT(), 0x01020304u);
}

TEST_F(sDataFileTest, EveryKindReadsBackWhatWasWritten) {
    for (const FileKind& kind : kFileKinds) {
        {
            std::unique_ptr<sDataFile> file = Make(kind);
            ASSERT_TRUE(file->open(Path(), true, kind.key)) << kind.label;
            WriteSample(*file);
        } // the destructor writes the file
        std::unique_ptr<sDataFile> file = Make(kind);
        ASSERT_TRUE(file->open(Path(), false, kind.key)) << kind.label;
        ExpectSample(*file, kind.label);
        EXPECT_TRUE(file->close()) << kind.label;
        // The first close succeeds; a second close on a file that is already closed reports
        // failure.
        EXPECT_FALSE(file->close()) << kind.label;
    }
}

TEST_F(sDataFileTest, PackingShrinksTheStoredFile) {
    sDataFile plain(Path(), true);
    WriteSample(plain);
    plain.close();
    size_t plainSize = ReadBytes(Path()).size();
    sDataFileCompressed packed(Path(), true);
    WriteSample(packed);
    packed.close();
    EXPECT_LT(ReadBytes(Path()).size() * 4, plainSize);
}

TEST_F(sDataFileTest, EachWriteTakesANewSeed) {
    std::string first = StoredContent([](sDataFile& file) { file << CString("same"); });
    std::string firstStored = ReadBytes(Path());
    std::string second = StoredContent([](sDataFile& file) { file << CString("same"); });
    // The decoded content is equal while the stored bytes differ, which shows only the seed
    // changed between the two writes.
    EXPECT_EQ(first, second);
    EXPECT_NE(firstStored, ReadBytes(Path()));
}

TEST_F(sDataFileTest, EmptyFilesHoldOnlyChecksumAndSeed) {
    for (const FileKind& kind : kFileKinds) {
        // The temporary object is destroyed at the end of this statement, and that writes an empty
        // file of every kind.
        Make(kind)->open(Path(), true, kind.key);
        EXPECT_EQ(ReadBytes(Path()).size(), 4u) << kind.label;
        std::unique_ptr<sDataFile> file = Make(kind);
        ASSERT_TRUE(file->open(Path(), false, kind.key)) << kind.label;
        EXPECT_EQ(file->getUINT(), 0u) << kind.label;
        char ch = 'x';
        EXPECT_FALSE(file->read(&ch, 1)) << kind.label;
        // A failed read leaves the target buffer untouched.
        EXPECT_EQ(ch, 'x') << kind.label;
    }
}

TEST_F(sDataFileTest, DamagedOrForeignFilesDoNotOpen) {
    // A fixture, not a new file: its seed is fixed, so every case always ends the same.
    std::string stored = ReadBytes(FixturePath("host-packed.dat").c_str());
    ASSERT_GT(stored.size(), 100u);
    auto changed = [&](int index) {
        std::string bytes = stored;
        // A negative index counts from the end, so -4 and -3 are the checksum bytes and -1 is the
        // high seed byte; XOR with 0x10 flips one bit.
        bytes[static_cast<size_t>(index < 0 ? bytes.size() + index : index)] ^= 0x10;
        return bytes;
    };
    std::string otherKey = kSampleKey;
    // Changing a single key character is enough to stop the file opening.
    otherKey.back() = 'z';
    struct Case {
        const char* label;
        std::string bytes;
        const char* key;
        bool opens;
    } cases[] = {
        {"intact", stored, kSampleKey, true},
        {"no key", stored, nullptr, false},
        {"another key", stored, otherKey.c_str(), false},
        {"a content byte", changed(20), kSampleKey, false},
        {"checksum low byte", changed(-4), kSampleKey, false},
        {"checksum high byte", changed(-3), kSampleKey, false},
        {"a seed byte", changed(-1), kSampleKey, false},
        {"empty", "", nullptr, false},
        {"one byte", "\x01", nullptr, false},
        {"three bytes", std::string(3, '\0'), nullptr, false},
    };
    for (const Case& c : cases) {
        WriteBytes(Path(), c.bytes);
        sDataFileCompressed file(Path(), false, c.key);
        EXPECT_EQ(file.IsOpen(), c.opens) << c.label;
        // For a file that failed to open, a later read must not touch its target.
        if (c.opens) continue;
        CString text("unchanged");
        file >> text;
        EXPECT_STREQ(text, "unchanged") << c.label;
    }
}

TEST_F(sDataFileTest, DamagedPackedContentDoesNotOpen) {
    // A checksum over a packed form whose stated length is far beyond its stream.
    {
        sDataFile file(Path(), true);
        // The plain reader accepts this file because its checksum and seed are right; only the
        // unpacking step of sDataFileCompressed rejects it.
        BYTE packed[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x12, 0x34};
        file.write(packed, sizeof packed);
    }
    ASSERT_TRUE(sDataFile(Path(), false).IsOpen());
    EXPECT_FALSE(sDataFileCompressed(Path(), false).IsOpen());
}

TEST_F(sDataFileTest, ReadsPastTheEndFailSoftly) {
    {
        sDataFile file(Path(), true);
        file << static_cast<unsigned short>(0x4142);
    }
    sDataFile file(Path(), false);
    unsigned value = 0xAAAAAAAA;
    // A partial read fills the low bytes little-endian and leaves the upper two as they were:
    // 0xAAAAAAAA becomes 0xAAAA4142.
    file >> value; // two bytes there, two missing
    EXPECT_EQ(value, 0xAAAA4142u);
    CString text("old");
    CStringArray texts;
    texts.Add("old");
    file >> text >> texts;
    // Both targets are replaced even though nothing was read: the string becomes empty and the
    // array is cleared.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(texts.GetSize(), 0);
}

TEST_F(sDataFileTest, DamagedLengthsAndCountsEndWithTheContent) {
    {
        sDataFile file(Path(), true);
        file.putUINT(0xFFFFFFFF); // a string's length
        file.write("abc", 3);
    }
    {
        sDataFile file(Path(), false);
        CString text;
        file >> text;
        // The stored length is cut to the three bytes that remain instead of failing.
        EXPECT_STREQ(text, "abc");
    }
    {
        sDataFile file(Path(), true);
        file.putUINT(0xFFFFFFFF); // an array's count
        file << CString("x") << CString("");
    }
    sDataFile file(Path(), false);
    CStringArray texts;
    file >> texts;
    // The huge count stops once the content runs out, after the two strings actually stored.
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_STREQ(texts[0], "x");
}

TEST_F(sDataFileTest, StringsEndAtTheirFirstNul) {
    {
        sDataFile file(Path(), true);
        // The length passed to the constructor makes CString hold all five bytes, NUL included.
        file << CString("ab\0cd", 5) << CString("next");
    }
    sDataFile file(Path(), false);
    CString first, second;
    file >> first >> second;
    EXPECT_STREQ(first, "ab");
    EXPECT_EQ(first.GetLength(), 2);
    // The second string reads correctly, so the reader skips all five stored bytes even though it
    // keeps only the text before the NUL.
    EXPECT_STREQ(second, "next");
}

TEST_F(sDataFileTest, OperationsOutsideTheirModeDoNothing) {
    sDataFile closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_FALSE(closed.write("x", 1));
    closed << 5u << CString("x");
    CString text("kept");
    unsigned value = 7;
    closed >> text >> value;
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(closed.close());
    FILETIME time;
    // A closed file has no time to report.
    EXPECT_FALSE(closed.getTime(&time));

    sDataFile writing(Path(), true);
    EXPECT_FALSE(writing.read(&value, 1));
    writing >> text;
    EXPECT_STREQ(text, "kept");
    EXPECT_TRUE(writing.write("ab", 2));
    // A null buffer makes the write fail.
    EXPECT_FALSE(writing.write(nullptr, 2));
    writing.close();

    sDataFile reading(Path(), false);
    ASSERT_TRUE(reading.IsOpen());
    EXPECT_FALSE(reading.write("x", 1));
    // An open object must be closed before open can be called again.
    EXPECT_FALSE(reading.open(Path(), true)); // no reopening while open
    EXPECT_TRUE(reading.read(&value, 2));
}

TEST_F(sDataFileTest, OpenFailsForMissingFilesAndFolders) {
    sDataFile file;
    EXPECT_FALSE(file.open(Path(), false));
    EXPECT_FALSE(file.open(nullptr, false));
    EXPECT_FALSE(file.open(nullptr, true));
    // A folder cannot be opened as a data file.
    EXPECT_FALSE(file.open(::testing::TempDir().c_str(), false));
    std::string inMissingFolder = ::testing::TempDir() + "no_such_folder_velmar/x.dat";
    EXPECT_FALSE(file.open(inMissingFolder.c_str(), true));
    EXPECT_FALSE(file.IsOpen());
}

// A device or a file larger than a data file may be is read only up to the
// limit: the size of a 4 GiB + 8 byte file taken in 32 bits was 8.
TEST_F(sDataFileTest, ReadingStopsAtTheLimit) {
#ifdef _WIN32
    GTEST_SKIP() << "devices and sparse files only on the host";
#else
    FILE* file = std::fopen(Path(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // truncate extends the empty file without writing data, so the 4 GiB size costs almost no disk
    // space.
    ASSERT_EQ(truncate(Path(), 4294967304LL), 0);
    for (const char* path : {Path(), "/dev/zero"}) {
        sDataFile data;
        EXPECT_FALSE(data.open(path, false)) << path;
        EXPECT_FALSE(data.IsOpen()) << path;
    }
#endif
}

TEST_F(sDataFileTest, WritingReplacesAReadOnlyFile) {
    WriteBytes(Path(), "old and read-only");
#if defined(_WIN32)
    ASSERT_TRUE(SetFileAttributesA(Path(), FILE_ATTRIBUTE_READONLY));
#else
    ASSERT_EQ(chmod(Path(), 0444), 0);
#endif
    {
        sDataFile file(Path(), true);
        ASSERT_TRUE(file.IsOpen());
        file << CString("new");
    }
#if defined(_WIN32)
    // After the write the attributes are exactly archive, with no read-only flag left.
    EXPECT_EQ(GetFileAttributesA(Path()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
#else
    struct stat info;
    ASSERT_EQ(stat(Path(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
#endif
    sDataFile file(Path(), false);
    CString text;
    file >> text;
    EXPECT_STREQ(text, "new");
}

TEST_F(sDataFileTest, TheTimeSetIsStampedOnClose) {
    const FILETIME stamp = {0x403F8000, 0x01C08D74}; // 2001-02-03 00:00 UTC
    auto writeWithTime = [&](const FILETIME* time) {
        sDataFile file(Path(), true);
        // Calling setTime twice checks that the last call wins; a null pointer undoes the earlier
        // stamp.
        file.setTime(&stamp);
        file.setTime(time);
        file << 1u;
    };
    auto lastWriteTime = [&] {
        sDataFile file(Path(), false);
        FILETIME time = {};
        EXPECT_TRUE(file.getTime(&time));
        return time;
    };

    writeWithTime(&stamp);
    FILETIME written = lastWriteTime();
    EXPECT_EQ(written.dwLowDateTime, stamp.dwLowDateTime);
    EXPECT_EQ(written.dwHighDateTime, stamp.dwHighDateTime);
#if defined(_WIN32)
    HANDLE handle =
        CreateFileA(Path(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME created = {};
    // On Windows the same stamp is also given to the creation time.
    EXPECT_TRUE(GetFileTime(handle, &created, nullptr, nullptr));
    CloseHandle(handle);
    EXPECT_EQ(created.dwLowDateTime, stamp.dwLowDateTime);
    EXPECT_EQ(created.dwHighDateTime, stamp.dwHighDateTime);
#endif

    writeWithTime(nullptr); // cleared again: the file keeps the time of writing
    // Only the high word is compared, since a write made now differs from the stamp there.
    EXPECT_NE(lastWriteTime().dwHighDateTime, stamp.dwHighDateTime);
}

TEST(sDataFileFixtureTest, FilesOfEveryTreeReadBack) {
    for (const char* tree : {"host", "win32"}) {
        std::string stem = FixturePath(tree);
        // These files were written by other builds, so this checks that the stored format agrees
        // across trees.
        sDataFile plain((stem + "-plain.dat").c_str(), false);
        ASSERT_TRUE(plain.IsOpen()) << tree;
        ExpectSample(plain, tree);
        sDataFileCompressed packed((stem + "-packed.dat").c_str(), false, kSampleKey);
        ASSERT_TRUE(packed.IsOpen()) << tree;
        ExpectSample(packed, tree);
    }
}

// Same values, same packed bytes in every tree: only the seeds differ.
TEST(sDataFileFixtureTest, ThisTreeStoresTheSameContentAsTheFixtures) {
    std::string path = ::testing::TempDir() + "velmar_datafile_same_content.dat";
    {
        sDataFileCompressed file(path.c_str(), true, kSampleKey);
        WriteSample(file);
    }
    for (const char* fixture : {"host-packed.dat", "win32-packed.dat"}) {
        ContentView ours, theirs;
        ASSERT_TRUE(ours.open(path.c_str(), false, kSampleKey));
        ASSERT_TRUE(theirs.open(FixturePath(fixture).c_str(), false, kSampleKey));
        // For packed files Content returns the packed form; comparing it avoids the stored bytes,
        // which differ with each seed.
        EXPECT_TRUE(ours.Content() == theirs.Content()) << fixture;
    }
    // This path is not built from a test name and no TearDown runs for it, so the test removes the
    // file itself.
    std::remove(path.c_str());
}

} // namespace
