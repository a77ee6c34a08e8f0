// Tables from the writer, read back by Debian's dbfread (python3-dbfread,
// installed by scripts/bootstrap.sh): field names, types, lengths, decimal
// counts, record count, date, every value and the end byte.
#include "tables/iFastDBFWriter.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Runs the dbfread dump script on each written file and compares its whole output with a text
// built from the values the test wrote; TempPath from the base class gives each file its own path.
class DbfreadTest : public testfiles::TempFileTest {
protected:
    // What dbfread reads, one fact a line; errors come out too.
    static std::string Dump(const std::string& path) {
        // The 2>&1 merges the reader's error output into the captured text, so a file that dbfread
        // rejects fails the comparison with its message shown.
        std::string command =
            std::string(VELMAR_DEBIAN_PYTHON) + " " + VELMAR_DBFREAD_DUMP + " " + path + " 2>&1";
        std::string output;
        // If the pipe cannot be opened the output stays empty and the comparison fails.
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[512];
            while (size_t read = std::fread(chunk, 1, sizeof chunk, pipe))
                output.append(chunk, read);
            pclose(pipe);
        }
        return output;
    }

    static std::string Today() {
        std::time_t now = std::time(nullptr);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
        return text;
    }
};

TEST_F(DbfreadTest, ReadsEveryFieldTypeAndValue) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "name:C12;qty:N5;price:N9.2;ok:L;weight:F10;"
                                        "\xE8\xEC\xFF:C8"); // a Cyrillic name
    struct Row {
        const char* name;
        int qty;
        double price;
        bool ok;
        double weight;
        const char* cyrillic;
    };
    // Second row: 18 characters are cut to the 12 of NAME, and 1234.567 is rounded to the two
    // decimals of PRICE. Third row: 99999 fills the five places of QTY exactly.
    const Row rows[] = {{"bolt", 12, 0.35, true, 2.5, "\xC0\xC1\xC2"},
                        {"long name cut here", -7, 1234.567, false, -0.125, ""},
                        {"", 99999, 0, true, 1e6, "\xFF"}};
    for (const Row& row : rows) {
        writer.ClearRecord();
        writer.Set(0, row.name);
        writer.Set(1, row.qty);
        writer.Set(2, row.price);
        writer.Set(3, row.ok);
        writer.Set(4, row.weight);
        writer.Set(5, row.cyrillic);
        ASSERT_TRUE(writer.WriteRecord());
    }
    // dbfread reads these blanks as empty texts, and as None for the N, F and L fields.
    writer.ClearRecord(); // a blank record: no values at all
    ASSERT_TRUE(writer.WriteRecord());
    // Taken just before CloseTable, which writes the date; the expected text would differ only if
    // midnight passed in between.
    std::string today = Today();
    ASSERT_TRUE(writer.CloseTable());

    // The names come out upper-cased, and the count of 4 includes the blank record.
    std::string expected = "field NAME C 12 0\n"
                           "field QTY N 5 0\n"
                           "field PRICE N 9 2\n"
                           "field OK L 1 0\n"
                           "field WEIGHT F 10 0\n"
                           "field \xD0\x98\xD0\x9C\xD0\xAF C 8 0\n"
                           "records 4\n"
                           "date " +
                           today +
                           "\n"
                           "record 'bolt'|12|0.35|True|2.5|'\xD0\x90\xD0\x91\xD0\x92'\n"
                           "record 'long name cu'|-7|1234.57|False|-0.125|''\n"
                           "record ''|99999|0.0|True|1000000.0|'\xD1\x8F'\n"
                           "record ''|None|None|None|None|''\n"
                           "last byte 1a\n";
    EXPECT_EQ(Dump(path), expected);
}

// Only the header, one descriptor and the end byte reach the file.
TEST_F(DbfreadTest, ReadsAnEmptyTable) {
    std::string path = TempPath(".dbf");
    iFastDBFWriter writer(path.c_str(), "A:C1");
    std::string today = Today();
    ASSERT_TRUE(writer.CloseTable());
    EXPECT_EQ(Dump(path), "field A C 1 0\nrecords 0\ndate " + today + "\nlast byte 1a\n");
}

} // namespace
