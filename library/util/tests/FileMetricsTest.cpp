// File sizes and checksums, compared with cBuffer::getSum over the bytes that
// should count.
#include "util/FileMetrics.h"

#include "framework/CFile.h"
#include "util/cBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Created in the working directory and removed by the fixture's destructor after each test.
const char kFixture[] = "file_metrics_fixture.bin";
const char kMarker[] = "#MARK#";
const int kMarkerLength = 6;

void WriteFixture(const std::string& content) {
    CFile file;
    ASSERT_TRUE(file.Open(kFixture, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(file.Write(content.data(), static_cast<UINT>(content.size())));
}

std::string Filler(int length) {
    std::string bytes;
    // The i / 256 term shifts the pattern by one every 256 bytes, so the content does not repeat
    // with a period of 256. A part summed twice or skipped therefore shows in the result.
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(i * 7 + i / 256);
    return bytes;
}

// The reference: GetFileMetrics must give the same value as getSum over the counted bytes in one
// call.
WORD Sum(const std::string& bytes) {
    return cBuffer::getSum(bytes.data(), static_cast<int>(bytes.size()));
}

const BYTE* Marker() { return reinterpret_cast<const BYTE*>(kMarker); }

class FileMetricsTest : public testing::Test {
protected:
    ~FileMetricsTest() override { remove(kFixture); }
};

TEST_F(FileMetricsTest, SumsUpToTheLimitAndReturnsTheWholeSize) {
    std::string content = Filler(3000);
    WriteFixture(content);
    // The limit counts bytes from the start, and zero or a negative limit sums nothing. The return
    // value is the full 3000 in every case. The labels treat 1024 bytes as one read block.
    struct Case {
        const char* label;
        int maxBytes;
        int summed;
    } cases[] = {{"zero", 0, 0},
                 {"negative", -5, 0},
                 {"one block", 1024, 1024},
                 {"inside a block", 1500, 1500},
                 {"exact size", 3000, 3000},
                 {"beyond the size", 100000, 3000}};
    for (const Case& c : cases) {
        // Starting from 0xFFFF shows that the sum is written even when nothing is summed.
        WORD sum = 0xFFFF;
        EXPECT_EQ(GetFileMetrics(kFixture, sum, c.maxBytes), 3000) << c.label;
        EXPECT_EQ(sum, Sum(content.substr(0, c.summed))) << c.label;
    }
}

TEST_F(FileMetricsTest, KnownCheckValue) {
    WriteFixture("123456789");
    WORD sum = 0;
    EXPECT_EQ(GetFileMetrics(kFixture, sum, 100), 9);
    // A fixed expected value for this nine-byte text, so the sum is pinned independently of
    // getSum.
    EXPECT_EQ(sum, 0xB955);
}

TEST_F(FileMetricsTest, FileOpenForWritingElsewhereIsRead) {
    WriteFixture("123456789");
    CFile writer;
    // A second handle that allows sharing stays open for writing while the metrics are read.
    ASSERT_TRUE(writer.Open(kFixture, CFile::modeReadWrite | CFile::shareDenyNone));
    WORD sum = 0;
    EXPECT_EQ(GetFileMetrics(kFixture, sum, 100), 9);
    EXPECT_EQ(sum, 0xB955);
}

TEST_F(FileMetricsTest, MissingFileLeavesTheSum) {
    WORD sum = 0x1234;
    EXPECT_EQ(GetFileMetrics("no_such_file.bin", sum, 100), 0);
    EXPECT_EQ(GetFileMetrics("no_such_file.bin", sum, Marker(), kMarkerLength), 0);
    EXPECT_EQ(GetFileMetrics(nullptr, sum, 100), 0);
    // Neither a missing file nor a null name touches the sum.
    EXPECT_EQ(sum, 0x1234);
}

// The marker and the 6 bytes after it are left out of the sum.
TEST_F(FileMetricsTest, MarkedRegionIsLeftOut) {
    // The cases place the 6-byte marker at the start of the file and across a 1024-byte boundary
    // (bytes 1020 to 1026, and 3070 to 3076). Others end it exactly at 2048, or leave fewer than 6
    // bytes, or none, behind it.
    struct Case {
        const char* label;
        int before; // bytes in front of the marker
        int after;  // bytes behind it
    } cases[] = {{"at the start", 0, 3000},
                 {"across the first block boundary", 1020, 2000},
                 {"across a later block boundary", 3070, 500},
                 {"ending a block", 2048 - kMarkerLength, 40},
                 {"near the end", 2500, 3},
                 {"at the very end", 2500, 0}};
    for (const Case& c : cases) {
        std::string front = Filler(c.before);
        std::string back = Filler(c.after);
        WriteFixture(front + kMarker + back);
        // The counted bytes drop the marker and up to 6 bytes after it. With after 3, all of back
        // is dropped.
        std::string counted = front + back.substr(std::min(6, c.after));
        WORD sum = 0;
        // The size returned is that of the whole file, marker included.
        EXPECT_EQ(GetFileMetrics(kFixture, sum, Marker(), kMarkerLength),
                  c.before + kMarkerLength + c.after)
            << c.label;
        EXPECT_EQ(sum, Sum(counted)) << c.label;
    }
}

// A missing marker or a second one gives 0 and also sets the sum to 0, unlike a missing file,
// which leaves the sum alone.
TEST_F(FileMetricsTest, MarkerMustOccurExactlyOnce) {
    struct Case {
        const char* label;
        std::string content;
    } cases[] = {{"missing", Filler(3000)},
                 {"twice in one block", Filler(10) + kMarker + "abc" + kMarker + Filler(10)},
                 {"twice far apart", kMarker + Filler(5000) + kMarker},
                 {"across a boundary and again", Filler(1021) + kMarker + Filler(3000) + kMarker},
                 {"empty file", ""}};
    for (const Case& c : cases) {
        WriteFixture(c.content);
        WORD sum = 0x1234;
        EXPECT_EQ(GetFileMetrics(kFixture, sum, Marker(), kMarkerLength), 0) << c.label;
        EXPECT_EQ(sum, 0) << c.label;
    }
}

// A null marker, a zero length, or a 1025-byte marker, longer than one 1024-byte block, each give
// 0.
TEST_F(FileMetricsTest, UnusableMarkerGivesZero) {
    WriteFixture(Filler(100));
    WORD sum = 0x1234;
    EXPECT_EQ(GetFileMetrics(kFixture, sum, nullptr, kMarkerLength), 0);
    EXPECT_EQ(GetFileMetrics(kFixture, sum, Marker(), 0), 0);
    std::string longMarker(1025, 'x');
    EXPECT_EQ(GetFileMetrics(kFixture, sum, reinterpret_cast<const BYTE*>(longMarker.data()), 1025),
              0);
}

} // namespace
