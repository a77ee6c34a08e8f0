/*
 * Tests iFastDBFWriter by building tables from a field list of name:type entries split by
 * semicolons, then checking the layout, the record buffer and the file read back through the
 * independent dbf reader. The TempFileTest fixture supplies temporary paths and the stored bytes
 * of a file. FieldBytes looks straight into the writer's record buffer, whose byte 0 holds the
 * flag that readers report as the deletion flag. The usual order is: construct, which opens the
 * file; Set fields; WriteRecord; then CloseTable, after which the file can be read back. Several
 * tests never close the writer and check only lengths and the buffer.
 */
#include "tables/iFastDBFWriter.h"

#include "DbfReader.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

using testfiles::TempFileTest;

class DbfWriterTest : public TempFileTest {
protected:
    // Parses what is stored at path, not the writer's state, so tests call it only after
    // CloseTable or CreateTable has finished the file.
    dbf::Table ReadBack(const std::string& path) { return dbf::Read(Stored(path)); }

    // The record buffer's bytes of one field.
    static std::string FieldBytes(const iFastDBFWriter& writer, int offset, int length) {
        // Offsets count from the flag byte, so the first field starts at offset 1.
        return std::string(reinterpret_cast<const char*>(writer.Record()) + offset, length);
    }
};

TEST_F(DbfWriterTest, HeaderAndDescriptorsFollowTheLayout) {
    std::string path = TempPath(".dbf");
    {
        // Lower-case names and types are accepted. From the expectations below, C without a length
        // gets 50, L gets 1 and F without a length gets 14.
        iFastDBFWriter writer(path.c_str(), "name:C;AGE:n3;price:N10.2;ok:L;weight:F");
        ASSERT_TRUE(writer.IsOpen());
        // The header date is today's local date, so the time is taken just before closing and
        // compared field by field.
        std::time_t before = std::time(nullptr);
        ASSERT_TRUE(writer.CloseTable());
        std::tm today = *std::localtime(&before);
        dbf::Table table = ReadBack(path);
        ASSERT_EQ(table.problem, "");
        EXPECT_EQ(table.version, 3);
        EXPECT_EQ(table.recordCount, 0u);
        // A 32-byte header, one 32-byte descriptor for each field, then the 0x0D terminator: 32 +
        // 160 + 1 = 193.
        EXPECT_EQ(table.headerLength, 32 + 32 * 5 + 1);
        // The flag byte plus the field lengths, 79 in all.
        EXPECT_EQ(table.recordLength, 1 + 50 + 3 + 10 + 1 + 14);
        EXPECT_TRUE(table.headerReservedZero);
        EXPECT_EQ(table.year, 1900 + today.tm_year);
        EXPECT_EQ(table.month, today.tm_mon + 1);
        EXPECT_EQ(table.day, today.tm_mday);
        EXPECT_EQ(table.trailer, "\x1A"); // right after the 0x0D
        struct Expected {
            const char* name;
            char type;
            int length, decimals;
        };
        const Expected expected[] = {{"NAME", 'C', 50, 0},
                                     {"AGE", 'N', 3, 0},
                                     {"PRICE", 'N', 10, 2},
                                     {"OK", 'L', 1, 0},
                                     {"WEIGHT", 'F', 14, 0}};
        ASSERT_EQ(table.fields.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(table.fields[i].name, expected[i].name);
            EXPECT_EQ(table.fields[i].type, expected[i].type);
            EXPECT_EQ(table.fields[i].length, expected[i].length);
            EXPECT_EQ(table.fields[i].decimals, expected[i].decimals);
            // The descriptor's offset slot is left at zero rather than filled with the field's
            // position.
            EXPECT_EQ(table.fields[i].storedOffset, 0u);
            EXPECT_TRUE(table.fields[i].reservedZero);
        }
    }
}

TEST_F(DbfWriterTest, TwoFieldsGiveTheDocumentedLengths) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "NAME:C;AGE:N3");
    // 1 + 50 for the default C length + 3 = 54.
    EXPECT_EQ(writer.RecordLength(), 54);
    // 32 + 2 * 32 + 1 = 97, known before anything is written.
    EXPECT_EQ(writer.HeaderLength(), 97);
}

TEST_F(DbfWriterTest, LongNamesAreCutToElevenCharactersWithoutTerminator) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "TWELVELETTER:C5;x:C1");
    ASSERT_TRUE(writer.CloseTable());
    std::string bytes = Stored(path);
    ASSERT_GT(bytes.size(), 64u);
    // Bytes 32 to 43 are the first descriptor's 11-byte name slot and its type byte.
    EXPECT_EQ(bytes.substr(32, 12), std::string("TWELVELETTEC")); // name runs into the type
    // Lookups compare case-insensitively against the stored 11-character name, so the full
    // twelve-letter name no longer matches.
    EXPECT_EQ(writer.IndexOf("twelveLette"), 0);
    EXPECT_EQ(writer.IndexOf("TWELVELETTER"), -1);
    EXPECT_EQ(writer.IndexOf("X"), 1);
    EXPECT_EQ(writer.IndexOf(nullptr), -1);
}

TEST_F(DbfWriterTest, FieldListEdgeCases) {
    struct Case {
        const char* label;
        const char* list;
        int fields;
        int recordLength;
    };
    // Malformed entries are dropped and the rest kept. For example, "A:C2;B;C:N4" keeps A and C,
    // giving 1 + 2 + 4 = 7. A type the writer does not format keeps whatever length was given, or
    // 0.
    const Case cases[] = {
        {"empty list", "", 0, 1},
        {"null list", nullptr, 0, 1},
        {"entry without type is skipped", "A:C2;B;C:N4", 2, 7},
        {"entry without name is skipped", ":C5;B:C3", 1, 4},
        {"blanks around entries", " A:C2 ; B:L ", 2, 4},
        {"length above a byte is held at 255", "A:C300", 1, 256},
        {"unknown type keeps length 0", "A:D;B:C2", 2, 3},
        {"unknown type with a length", "D:D8", 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        iFastDBFWriter writer(TempPath(".dbf").c_str(), c.list);
        EXPECT_EQ(writer.FieldCount(), c.fields);
        EXPECT_EQ(writer.RecordLength(), c.recordLength);
        // The header grows by 32 bytes for each field that was kept, whatever the record length.
        EXPECT_EQ(writer.HeaderLength(), 33 + 32 * c.fields);
    }
}

TEST_F(DbfWriterTest, FieldsTheHeaderCannotDescribeAreLeftOut) {
    std::string many;
    // 3000 one-byte fields would need a header far over 16 bits. A 2047th field would make it 33 +
    // 32 * 2047 = 65537.
    for (int i = 0; i < 3000; ++i) many.append("F").append(std::to_string(i)).append(":C1;");
    iFastDBFWriter narrow(TempPath("narrow.dbf").c_str(), many.c_str());
    EXPECT_EQ(narrow.FieldCount(), 2046); // 33 + 32 * 2046 = 65505
    EXPECT_EQ(narrow.HeaderLength(), 65505);

    std::string wide;
    // Each of these fields is as wide as a byte allows. The 256 kept fields give 1 + 256 * 255 =
    // 65281 bytes.
    for (int i = 0; i < 300; ++i) wide.append("W").append(std::to_string(i)).append(":C255;");
    std::string writerPath = TempPath("wide.dbf");
    iFastDBFWriter writer(writerPath.c_str(), wide.c_str());
    EXPECT_EQ(writer.FieldCount(), 256); // 1 + 257 * 255 = 65536 would not fit
    EXPECT_LE(writer.RecordLength(), 65535);
    // The last field kept is written, to show that the widest record still reaches the file
    // intact.
    ASSERT_TRUE(writer.Set(writer.FieldCount() - 1, "last"));
    ASSERT_TRUE(writer.WriteRecord());
    ASSERT_TRUE(writer.CloseTable());
    dbf::Table table = dbf::Read(Stored(writerPath));
    ASSERT_EQ(table.problem, "");
    ASSERT_EQ(table.recordCount, 1u);
    // The value is blank-padded on the right to the field's 255 bytes.
    EXPECT_EQ(table.records[0].back().substr(0, 5), "last ");
}

// Picks which Set overload Apply calls.
enum class Kind { Text, Int, Bool, Double };

// Only the member matching kind is used. Bool reads number as true when it is nonzero.
struct SetCase {
    const char* label;
    const char* type; // the field's type, length and decimals
    Kind kind;
    const char* text;
    int number;
    double real;
    const char* expected;
};

// Always writes field 1, the VALUE field placed between one-character guards.
std::string Apply(iFastDBFWriter& writer, const SetCase& c) {
    switch (c.kind) {
    case Kind::Text:
        writer.Set(1, c.text);
        break;
    case Kind::Int:
        writer.Set(1, c.number);
        break;
    case Kind::Bool:
        writer.Set(1, c.number != 0);
        break;
    case Kind::Double:
        writer.Set(1, c.real);
        break;
    }
    int length = writer.RecordLength() - 3; // the field between two one-byte guards
    // Offset 2 skips the flag byte and guard A.
    return std::string(reinterpret_cast<const char*>(writer.Record()) + 2, length);
}

TEST_F(DbfWriterTest, ValuesAreFormattedByFieldType) {
    const double nan = std::nan("");
    // Numbers right-align and text left-aligns with blank padding. A number that does not fit
    // stars the whole field: 1234 in N3 gives "***". Decimals are padded with zeros: 5 in N6.2
    // gives "  5.00". Logical fields take T for nonzero numbers or text starting y or 1, F for
    // zero or n, and stay blank for empty text. Type D accepts nothing, so the field stays blank.
    const SetCase cases[] = {
        {"int too wide", "N3", Kind::Int, "", 1234, 0, "***"},
        {"int right-aligned", "N3", Kind::Int, "", 12, 0, " 12"},
        {"negative int", "N3", Kind::Int, "", -12, 0, "-12"},
        {"negative int too wide", "N3", Kind::Int, "", -123, 0, "***"},
        {"int with decimals", "N6.2", Kind::Int, "", 5, 0, "  5.00"},
        {"int too wide with decimals", "N6.2", Kind::Int, "", 1234, 0, "******"},
        {"int into float field", "F6", Kind::Int, "", 42, 0, "    42"},
        {"int into character", "C5", Kind::Int, "", 42, 0, "42   "},
        {"int into logical", "L", Kind::Int, "", 7, 0, "T"},
        {"zero into logical", "L", Kind::Int, "", 0, 0, "F"},
        {"text cut", "C5", Kind::Text, "abcdefgh", 0, 0, "abcde"},
        {"text padded", "C5", Kind::Text, "ab", 0, 0, "ab   "},
        {"null text", "C3", Kind::Text, nullptr, 0, 0, "   "},
        {"text into numeric", "N4", Kind::Text, "17", 0, 0, "  17"},
        {"text into numeric with decimals", "N6.2", Kind::Text, "2.5", 0, 0, "  2.50"},
        {"text into float", "F8", Kind::Text, "0.25", 0, 0, "    0.25"},
        {"text y into logical", "L", Kind::Text, "yes", 0, 0, "T"},
        {"text 1 into logical", "L", Kind::Text, "1", 0, 0, "T"},
        {"text n into logical", "L", Kind::Text, "no", 0, 0, "F"},
        {"empty text leaves logical", "L", Kind::Text, "", 0, 0, " "},
        {"bool into character", "C3", Kind::Bool, "", 1, 0, "T  "},
        {"bool into numeric", "N2", Kind::Bool, "", 1, 0, " 1"},
        {"bool into wide logical", "L3", Kind::Bool, "", 0, 0, "F  "},
        {"double into character", "C8", Kind::Double, "", 0, 1.5, "1.5     "},
        {"double into numeric", "N10.2", Kind::Double, "", 0, 3.14159, "      3.14"},
        {"double rounds", "N5.1", Kind::Double, "", 0, -2.26, " -2.3"},
        {"double too wide is starred", "N5.2", Kind::Double, "", 0, 123456.78, "*****"},
        {"not a number is starred", "N5", Kind::Double, "", 0, nan, "*****"},
        {"double into float", "F14", Kind::Double, "", 0, 2.5, "           2.5"},
        // Rounding works on the double's exact value, half to even.
        {"tie rounds to even", "N5.2", Kind::Double, "", 0, 0.125, " 0.12"},
        {"odd tie rounds up", "N5.2", Kind::Double, "", 0, 0.375, " 0.38"},
        {"just below a tie", "N5.2", Kind::Double, "", 0, 2.675, " 2.67"},
        {"whole tie to even", "N3", Kind::Double, "", 0, 2.5, "  2"},
        {"negative rounds to zero", "N5.2", Kind::Double, "", 0, -0.001, "-0.00"},
        {"tiny", "N5.3", Kind::Double, "", 0, 1e-300, "0.000"},
        {"four decimals", "N8.4", Kind::Double, "", 0, 1.00005, "  1.0001"},
        {"fifteen decimals", "N18.15", Kind::Double, "", 0, 0.1, " 0.100000000000000"},
        {"large whole", "N21.2", Kind::Double, "", 0, 1e17, "100000000000000000.00"},
        {"beyond 64 bits", "N28.1", Kind::Double, "", 0, 1e25, "10000000000000000905969664.0"},
        {"six digits in a float", "F14", Kind::Double, "", 0, 1234567.0, "   1.23457e+06"},
        {"small float", "F14", Kind::Double, "", 0, -0.000123456789, "  -0.000123457"},
        {"double into logical", "L", Kind::Double, "", 0, 0.5, "T"},
        {"other type takes nothing", "D8", Kind::Text, "20240101", 0, 0, "        "},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Guards A and Z sit on either side of VALUE, so any write past the field's edges shows up
        // in the guard bytes checked after Apply.
        std::string list = std::string("A:C1;VALUE:") + c.type + ";Z:C1";
        iFastDBFWriter writer(TempPath(".dbf").c_str(), list.c_str());
        ASSERT_EQ(writer.FieldCount(), 3);
        writer.Set(0, "<");
        writer.Set(2, ">");
        EXPECT_EQ(Apply(writer, c), c.expected);
        EXPECT_EQ(FieldBytes(writer, 1, 1), "<");
        EXPECT_EQ(FieldBytes(writer, writer.RecordLength() - 1, 1), ">");
    }
}

// Names match case-insensitively. Set returns false only for an unknown or null name or an index
// outside 0..FieldCount() - 1. The value is still formatted whenever the field exists.
TEST_F(DbfWriterTest, SetAnswersFalseOnlyForFieldsOutOfRange) {
    iFastDBFWriter writer(TempPath(".dbf").c_str(), "NAME:C4;AGE:N3");
    EXPECT_TRUE(writer.Set("name", "ab"));
    EXPECT_TRUE(writer.Set("Age", 7));
    EXPECT_FALSE(writer.Set("missing", 7));
    EXPECT_FALSE(writer.Set(2, "x"));
    EXPECT_FALSE(writer.Set(-1, true));
    EXPECT_FALSE(writer.Set(nullptr, 1.0));
    // The flag byte, "ab" padded to 4, then 7 right-aligned in 3: " ab    7".
    EXPECT_EQ(FieldBytes(writer, 0, 8), " ab    7");
}

TEST_F(DbfWriterTest, ClearRecordAndEmptiness) {
    iFastDBFWriter writer(TempPath(".dbf").c_str(), "A:C2");
    EXPECT_TRUE(writer.IsRecordEmpty());
    writer.Set(0, "x");
    EXPECT_FALSE(writer.IsRecordEmpty());
    EXPECT_TRUE(writer.ClearRecord());
    EXPECT_TRUE(writer.IsRecordEmpty());
    // The flag byte and the whole field are blank again.
    EXPECT_EQ(FieldBytes(writer, 0, 3), "   ");
}

TEST_F(DbfWriterTest, RecordsReadBackWithTheIndependentReader) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "NAME:C6;QTY:N4;OK:L");
    const char* names[] = {"bolt", "nut", "washer"};
    for (int i = 0; i < 3; ++i) {
        // The buffer keeps the last record's values, so each record starts from blanks.
        writer.ClearRecord();
        writer.Set("NAME", names[i]);
        writer.Set("QTY", i * 10);
        // OK is left unset for the middle record, so it reads back as the blank that ClearRecord
        // left.
        if (i != 1) writer.Set("OK", i == 0);
        ASSERT_TRUE(writer.WriteRecord());
    }
    EXPECT_EQ(writer.RecordCount(), 3);
    ASSERT_TRUE(writer.CloseTable());
    dbf::Table table = ReadBack(path);
    ASSERT_EQ(table.problem, "");
    ASSERT_EQ(table.recordCount, 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"bolt  ", "   0", "T"}, {"nut   ", "  10", " "}, {"washer", "  20", "F"}};
    EXPECT_EQ(table.records, expected);
    EXPECT_EQ(table.deletionFlags, std::vector<char>(3, ' '));
    EXPECT_EQ(table.trailer, "\x1A");
}

// After CloseTable the writer refuses every further write and close, and the finished file stays
// byte for byte the same.
TEST_F(DbfWriterTest, AClosedWriterRefusesAndLeavesTheFile) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "A:C2");
    writer.Set(0, "ab");
    ASSERT_TRUE(writer.WriteRecord());
    ASSERT_TRUE(writer.CloseTable());
    std::string closed = Stored(path);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.WriteRecord());
    EXPECT_FALSE(writer.CloseTable());
    EXPECT_EQ(Stored(path), closed);
    EXPECT_EQ(ReadBack(path).recordCount, 1u);
}

TEST_F(DbfWriterTest, UncreatableFileIsReported) {
    // With no file, the writer still parses the field list and keeps a working buffer.
    iFastDBFWriter writer(UncreatablePath().c_str(), "A:C2");
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.CreateTable(nullptr));
    EXPECT_TRUE(writer.Set(0, "ab")); // the record buffer works without a file
    EXPECT_EQ(FieldBytes(writer, 0, 3), " ab");
    EXPECT_FALSE(writer.WriteRecord());
    EXPECT_FALSE(writer.CloseTable());
}

// CreateTable finishes the open file, with its record count and trailer, starts the new one with a
// count of 0 and keeps the buffer.
TEST_F(DbfWriterTest, CreateTableEndsTheOpenTableFirst) {
    std::string first = TempPath("first.dbf");
    std::string second = TempPath("second.dbf");
    iFastDBFWriter writer(first.c_str(), "A:C2");
    writer.Set(0, "ab");
    writer.WriteRecord();
    ASSERT_TRUE(writer.CreateTable(second.c_str()));
    EXPECT_EQ(writer.RecordCount(), 0);
    dbf::Table closed = ReadBack(first);
    EXPECT_EQ(closed.problem, "");
    EXPECT_EQ(closed.recordCount, 1u);
    EXPECT_EQ(closed.trailer, "\x1A");
    writer.WriteRecord(); // the buffer keeps its contents
    ASSERT_TRUE(writer.CloseTable());
    dbf::Table table = ReadBack(second);
    ASSERT_EQ(table.recordCount, 1u);
    EXPECT_EQ(table.records[0][0], "ab");
    EXPECT_EQ(table.fields[0].storedOffset, 0u);
}

// A copy takes the field layout and buffer contents as its own but has no open file. Assignment
// replaces the target's fields, and the source stays open and usable.
TEST_F(DbfWriterTest, CopiesOwnTheirFieldsAndAreNotOpen) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter original(path.c_str(), "A:C2;B:N3");
    original.Set(0, "xy");
    iFastDBFWriter copy(original);
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_EQ(copy.FieldCount(), 2);
    EXPECT_EQ(FieldBytes(copy, 0, 3), " xy");
    copy.Set(0, "zz");
    EXPECT_EQ(FieldBytes(original, 0, 3), " xy");
    iFastDBFWriter assigned(TempPath("other.dbf").c_str(), "C:C9");
    assigned = original;
    EXPECT_EQ(assigned.FieldCount(), 2);
    EXPECT_EQ(assigned.IndexOf("B"), 1);
    EXPECT_TRUE(original.IsOpen());
    EXPECT_TRUE(original.WriteRecord());
    EXPECT_TRUE(original.CloseTable());
}

TEST_F(DbfWriterTest, ManyRecordsPassThroughTheWriteBehindBlock) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "N:N7;T:C9");
    // Each record is 1 + 7 + 9 = 17 bytes, 340000 bytes in all.
    const int count = 20000; // several blocks' worth
    for (int i = 0; i < count; ++i) {
        writer.Set(0, i);
        writer.Set(1, i % 2 ? "odd" : "even");
        ASSERT_TRUE(writer.WriteRecord());
    }
    ASSERT_TRUE(writer.CloseTable());
    dbf::Table table = ReadBack(path);
    ASSERT_EQ(table.problem, "");
    ASSERT_EQ(table.recordCount, static_cast<uint32_t>(count));
    // Record 12345 holds i = 12345, right-aligned in N7.
    EXPECT_EQ(table.records[12345][0], "  12345");
    // 19999 is odd, and "odd" is padded to 9.
    EXPECT_EQ(table.records[count - 1][1], "odd      ");
    EXPECT_EQ(table.trailer, "\x1A");
}

#ifndef _WIN32
// /dev/full takes the open and fails every write.
TEST_F(DbfWriterTest, FailedWritesAreReportedAndNotCounted) {
    // A 3-byte record waits in the write-behind block, so the failure appears only at CloseTable.
    iFastDBFWriter small("/dev/full", "A:C2");
    ASSERT_TRUE(small.IsOpen());
    EXPECT_TRUE(small.WriteRecord()); // still waiting in the block
    EXPECT_FALSE(small.CloseTable());
    // RecordCount counts only records that reached the file.
    EXPECT_EQ(small.RecordCount(), 0);

    // 201-byte records force the block to be written before 1000 records, and that write fails.
    // Every later WriteRecord fails too.
    iFastDBFWriter large("/dev/full", "A:C200");
    int written = 0;
    while (written < 1000 && large.WriteRecord()) ++written;
    EXPECT_LT(written, 1000);
    EXPECT_FALSE(large.WriteRecord());
    EXPECT_FALSE(large.CloseTable());
    EXPECT_EQ(large.RecordCount(), 0);
}
#endif

} // namespace
