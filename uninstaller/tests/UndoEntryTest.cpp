// Undo entry lines: what the installer writes reads back, and a line that
// could make a removal reach beyond what it names is refused.
#include "UndoEntry.h"

#include "TestFiles.h"
#include "TestMachine.h"

#include <gtest/gtest.h>

namespace {

TEST(UndoEntryTest, LinesReadBackAsWritten) {
    // The fourteen digits are year, month, day, hour, minute and second.
    FILETIME time = testmachine::StampTime("20240131230509");
    UndoEntry entry;
    // The line written from the FILETIME reads back with the same stamp digits it was made from.
    ASSERT_TRUE(entry.Parse(FileUndoLine("C:\\My Product\\app.exe", &time)));
    EXPECT_EQ(entry.type, kUndoFile);
    EXPECT_STREQ(entry.path, "C:\\My Product\\app.exe");
    EXPECT_STREQ(entry.timeStamp, "20240131230509");
    // Without a time, a file line is just type 1 and the quoted path.
    EXPECT_STREQ(FileUndoLine("C:\\P\\a.lnk", nullptr), "1 \"C:\\P\\a.lnk\"");

    // A UNC path passes because it names an item below the share; the share alone is refused
    // further down.
    ASSERT_TRUE(entry.Parse(FolderUndoLine("\\\\server\\share\\Product")));
    EXPECT_EQ(entry.type, kUndoFolder);
    EXPECT_STREQ(entry.path, "\\\\server\\share\\Product");

    // A key line holds the type, a root number and the quoted path; HKEY_LOCAL_MACHINE is written
    // as 2.
    EXPECT_STREQ(KeyUndoLine(HKEY_LOCAL_MACHINE, "Software\\Vendor"), "3 2 \"Software\\Vendor\"");
    // Blanks inside the key path survive because the path is quoted.
    ASSERT_TRUE(entry.Parse(KeyUndoLine(HKEY_CURRENT_USER, "Software\\Vendor Name\\Product")));
    EXPECT_EQ(entry.type, kUndoKey);
    EXPECT_EQ(entry.root, HKEY_CURRENT_USER);
    EXPECT_STREQ(entry.path, "Software\\Vendor Name\\Product");
}

// A stamp is the file time to the second, as fourteen digits; anything else
// is no stamp, and the file counts as changed since.
TEST(UndoEntryTest, TimeStampsReadBackOnlyWhenWellFormed) {
    FILETIME time = {};
    ASSERT_TRUE(UndoStampTime("20240131230509", time));
    EXPECT_STREQ(UndoTimeStamp(time), "20240131230509");

    const char* malformed[] = {"",
                               "2024013123050",  // one digit short
                               "2024013123050x", // a letter in the seconds
                               "2024 131230509", // a space in the month
                               "20241331230509", // month 13
                               "+2024013123050"};
    for (const char* stamp : malformed) {
        // Each case starts from a fresh zero time, so one case cannot affect the next.
        FILETIME untouched = {};
        EXPECT_FALSE(UndoStampTime(stamp, untouched)) << '"' << stamp << '"';
    }
}

TEST(UndoEntryTest, UnsafeOrMalformedLinesAreRefused) {
    struct Case {
        const char* label;
        const char* line;
    } cases[] = {
        {"relative path", "1 \"app.exe\""},
        {"drive-relative path", "1 \"C:app.exe\""},
        {"rooted without drive", "1 \"\\Windows\\win.ini\""},
        {"parent part", "1 \"C:\\Product\\..\\Windows\\win.ini\""},
        {"current part", "2 \"C:\\Product\\.\""},
        {"dots only", "2 \"C:\\Product\\...\""},
        {"empty part", "1 \"C:\\Product\\\\x.txt\""},
        {"wildcard", "1 \"C:\\Product\\*.exe\""},
        {"stream", "1 \"C:\\Product\\a.txt:hidden\""},
        {"device namespace", "1 \"\\\\.\\PhysicalDrive0\""},
        {"long path namespace", "1 \"\\\\?\\C:\\Windows\\win.ini\""},
        {"share without item", "2 \"\\\\server\\share\""},
        {"drive root", "2 \"C:\\\""},
        {"device name", "1 \"C:\\Product\\NUL\""},
        {"device name with extension", "1 \"C:\\Product\\com1.txt\""},
        {"device name with blank", "1 \"C:\\Product\\aux .log\""},
        {"device name as folder", "1 \"C:\\Product\\CON\\a.txt\""},
        {"console device", "1 \"C:\\Product\\CONOUT$\""},
        {"superscript port", "1 \"C:\\Product\\LPT\xB9\""},
        {"short time stamp", "1 \"C:\\Product\\a.txt\" 2024013123050"},
        {"letters in time stamp", "1 \"C:\\Product\\a.txt\" 2024013123050x"},
        {"trailing words", "2 \"C:\\Product\" now"},
        {"unknown type", "4 \"C:\\Product\""},
        {"two-digit type", "12 \"C:\\Product\""},
        {"root beyond the three", "3 3 \"Software\\Vendor\""},
        {"root as a name", "3 HKLM \"Software\\Vendor\""},
        {"empty key", "3 1 \"\""},
        {"key from the root", "3 1 \"\\Software\""},
        {"empty key part", "3 1 \"Software\\\\Vendor\""},
        {"empty line", ""},
    };
    for (const Case& c : cases) {
        UndoEntry entry;
        EXPECT_FALSE(entry.Parse(c.line)) << c.label;
        // A refused line must also leave type at 0, so nothing of a partly read line is kept as a
        // known entry type.
        EXPECT_EQ(entry.type, 0) << c.label;
    }
}

TEST(UndoEntryTest, NamesThatOnlyLookLikeDevicesAreFine) {
    // The refused cases show device names matched as a whole part, with or without an extension or
    // blank after them; COM10, console.txt, nul_x, my.con and a folder named LPT are ordinary
    // names.
    for (const char* path : {"C:\\Product\\console.txt", "C:\\Product\\COM10", "C:\\Product\\nul_x",
                             "C:\\Product\\my.con", "C:\\LPT\\a"})
        EXPECT_TRUE(IsSafeUndoPath(path)) << path;
}

TEST(UndoEntryTest, SharesAreNamedByServerAndShare) {
    // Server and share keep their case, forward slashes come back as backslashes, and a drive path
    // has no share.
    EXPECT_STREQ(UndoPathShare("\\\\Server\\Apps\\Product\\a.exe"), "\\\\Server\\Apps");
    EXPECT_STREQ(UndoPathShare("//server/c$/a.exe"), "\\\\server\\c$");
    EXPECT_STREQ(UndoPathShare("C:\\Product\\a.exe"), "");
}

TEST(UndoEntryTest, ChangedFilesAreFoundByTheirTimeStamp) {
    // A failed ASSERT below skips RemoveTree, but the next ScratchFolder for this test clears the
    // leftovers.
    CString folder = testmachine::ScratchFolder();
    CString path = folder + "a.txt";
    testfiles::WriteFile(path, "text");
    FILETIME installed = testmachine::StampTime("20230601120000");
    // Two seconds off still counts as unchanged, three seconds later counts as changed, and an
    // earlier time counts as changed too.
    struct Case {
        const char* label;
        FILETIME now;
        bool changed;
    } cases[] = {
        {"same time", installed, false},
        {"even-second file system", testmachine::StampTime("20230601120002"), false},
        {"edited later", testmachine::StampTime("20230601120003"), true},
        {"older copy put back", testmachine::StampTime("20230501120000"), true},
    };
    UndoEntry entry;
    ASSERT_TRUE(entry.Parse(FileUndoLine(path, &installed)));
    for (const Case& c : cases) {
        // Only the file's write time changes between cases; the entry keeps the installed stamp
        // throughout.
        testmachine::SetLastWriteTime(path, c.now);
        EXPECT_EQ(FileChangedSince(entry), c.changed) << c.label;
    }
    // A line without a stamp never reports a change, whatever the file's time.
    ASSERT_TRUE(entry.Parse(FileUndoLine(path, nullptr)));
    EXPECT_FALSE(FileChangedSince(entry)) << "no time stamp";
    testmachine::RemoveTree(folder);
}

} // namespace
