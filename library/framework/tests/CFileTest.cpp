/*
 * Exercises the file wrapper against real files in the test temporary folder: reading back written
 * bytes, what each open mode does to an existing file, failures on missing paths, neutral answers
 * from a never-opened object, seeking, the last-write time, the ReadAll helper and the program
 * folder. The fixture gives every test its own file named after the test and deletes it before and
 * after. Store writes text with truncation, and Load reads the whole file back through ReadAll.
 */
#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the file name keeps tests from sharing a file, and removing it first
        // stops a file left by an earlier run from changing the result.
        m_path = ::testing::TempDir() + "velmar_cfile_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    // Uses strlen, so writing stops at the first NUL: Store("hello\0world") writes 5 bytes.
    void Store(const char* text) {
        CFile file;
        ASSERT_TRUE(file.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(file.Write(text, static_cast<UINT>(std::strlen(text))));
    }
    std::string Load() {
        DWORD size = 0;
        BYTE* block = CFile::ReadAll(Path(), size);
        std::string text = block ? std::string(reinterpret_cast<char*>(block), size) : "<none>";
        std::free(block);
        return text;
    }
    const char* Path() const { return m_path.c_str(); }

    std::string m_path;
};

TEST_F(CFileTest, WrittenBytesReadBack) {
    // Only "hello" is stored because of the embedded NUL, which is why the length below is 5.
    Store("hello\0world");
    CFile file;
    ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
    EXPECT_STREQ(file.GetFilePath(), Path());
    EXPECT_EQ(file.GetLength(), 5u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "hello");
    // A second read at the end of the file returns 0 bytes.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u); // at the end
}

TEST_F(CFileTest, OpenModesDecideWhatHappensToAnExistingFile) {
    struct Case {
        const char* label;
        UINT flags;
        bool opens;
        const char* contentAfterWrite;
    } cases[] = {
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, "XY"},
        {"create keeps with no-truncate",
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, "XYcdef"},
        {"plain write overwrites in place", CFile::modeWrite, true, "XYcdef"},
        {"read-only open refuses the write", CFile::modeRead, true, "abcdef"},
    };
    // Each case rewrites "abcdef" and then writes "XY" at position 0: truncation leaves "XY", no
    // truncation or a plain write overwrites only the first two bytes, and a read-only open leaves
    // the file unchanged.
    for (const Case& c : cases) {
        Store("abcdef");
        CFile file;
        ASSERT_EQ(file.Open(Path(), c.flags), c.opens) << c.label;
        bool wrote = file.Write("XY", 2);
        // The write succeeds exactly when modeWrite was among the flags.
        EXPECT_EQ(wrote, (c.flags & CFile::modeWrite) != 0) << c.label;
        file.Close();
        EXPECT_EQ(Load(), c.contentAfterWrite) << c.label;
    }
}

TEST_F(CFileTest, MissingFilesAndFoldersDoNotOpen) {
    CFile file;
    EXPECT_FALSE(file.Open(Path(), CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
    // A folder, a null path and a file inside a missing folder all fail, the last even with
    // modeCreate.
    EXPECT_FALSE(file.Open(::testing::TempDir().c_str(), CFile::modeRead));
    EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
    std::string inMissingFolder = ::testing::TempDir() + "no_such_folder_velmar/x.bin";
    EXPECT_FALSE(file.Open(inMissingFolder.c_str(), CFile::modeCreate | CFile::modeWrite));
}

// An object that was never opened reads 0 bytes, refuses writes, answers -1 from Seek and 0 for
// length and position, and Close does nothing harmful.
TEST_F(CFileTest, ClosedFileAnswersNeutrally) {
    CFile file;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(file.Seek(0, CFile::begin), -1);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    FILETIME time;
    EXPECT_FALSE(file.GetLastWriteTime(time));
    file.Close();
}

TEST_F(CFileTest, SeekMovesThePosition) {
    Store("0123456789");
    CFile file;
    ASSERT_TRUE(file.Open(Path(), CFile::modeRead | CFile::shareDenyNone));
    // Seek returns the new absolute position: 4, then 4 + 2 = 6, then 10 - 3 = 7 for the 10-byte
    // file, so the byte read next is '7'.
    EXPECT_EQ(file.Seek(4, CFile::begin), 4);
    EXPECT_EQ(file.Seek(2, CFile::current), 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    char ch = 0;
    EXPECT_EQ(file.Read(&ch, 1), 1u);
    EXPECT_EQ(ch, '7');
    EXPECT_EQ(file.SeekToEnd(), 10);
    EXPECT_EQ(file.SeekToBegin(), 0);
    // A target before the start and the unknown origin 7 both give -1.
    EXPECT_EQ(file.Seek(-1, CFile::begin), -1);
    EXPECT_EQ(file.Seek(0, 7), -1);
}

TEST_F(CFileTest, LastWriteTimeRoundTrips) {
    Store("timed");
    // 2001-02-03 04:05:06 UTC, in 100-ns ticks since 1601.
    const unsigned long long ticks = 126258279060000000ULL;
    // Splits the 64-bit tick count into the low and high DWORD halves of FILETIME.
    FILETIME wanted{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    {
        CFile file;
        ASSERT_TRUE(file.Open(Path(), CFile::modeWrite));
        ASSERT_TRUE(file.SetLastWriteTime(wanted));
    }
    CFile file;
    ASSERT_TRUE(file.Open(Path(), CFile::modeRead));
    FILETIME got{};
    ASSERT_TRUE(file.GetLastWriteTime(got));
    EXPECT_EQ(got.dwLowDateTime, wanted.dwLowDateTime);
    EXPECT_EQ(got.dwHighDateTime, wanted.dwHighDateTime);
}

TEST_F(CFileTest, ReadAllGivesTheBytesWithATerminatingNul) {
    EXPECT_EQ(Load(), "<none>");
    Store("");
    EXPECT_EQ(Load(), "");
    Store("line one\r\nline two");
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(Path(), size);
    ASSERT_NE(block, nullptr);
    // 8 bytes of "line one", 2 of CR LF and 8 of "line two" make 18, and ReadAll puts a NUL after
    // the last byte.
    EXPECT_EQ(size, 18u);
    EXPECT_EQ(block[size], 0);
    std::free(block);
}

// Both trees name this test program framework_tests.
TEST(CFileProgramFolderTest, HoldsTheRunningProgram) {
#ifdef _WIN32
    const char program[] = "framework_tests.exe";
#else
    const char program[] = "framework_tests";
#endif
    CString folder = CFile::ProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    // The folder ends with a separator, so the program name can be appended directly.
    EXPECT_TRUE(folder.Right(1) == "\\" || folder.Right(1) == "/") << folder.GetString();
    CFile file;
    EXPECT_TRUE(file.Open(folder + program, CFile::modeRead)) << folder.GetString();
}

} // namespace
