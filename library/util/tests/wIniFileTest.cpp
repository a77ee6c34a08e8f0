/*
 * Exercises wIniFile with gtest: parsing text into sections and writing it back, lookups, writes
 * and removals, prefix listings, and round trips through a real file. Each parse case loads text
 * and compares it with SaveToText, so the expected strings also fix the saved form. The disk tests
 * take a fresh temporary path from the TempFileTest fixture and read the written bytes back with
 * Stored.
 */
#include "util/wIniFile.h"

#include "TestFiles.h"

namespace {

using testfiles::Items;
using testfiles::Strings;

// In the fold cases, "[MAIN]" reuses the section first spelled "Main". "a=3" overwrites "a=1" in
// place, so the order stays a, b. A repeated key likewise keeps its first spelling "Key" while
// taking the later value.
TEST(wIniFileTest, ParsesSectionsAndEntries) {
    struct Case {
        const char* label;
        const char* text;
        const char* saved; // the same content as Save writes it
    } cases[] = {
        {"plain", "[A]\r\nx=1\r\ny=2\r\n", "[A]\r\nx=1\r\ny=2\r\n\r\n"},
        {"indentation, blank lines, lf and cr", "\n\n  [A]\r  x=1 \t\n\t y = 2\r\n",
         "[A]\r\nx=1\r\ny = 2\r\n\r\n"},
        {"entries before a header ignored", "x=1\r\n[A]\r\ny=2", "[A]\r\ny=2\r\n\r\n"},
        {"comments and lines without equals ignored", "[A]\r\n; note\r\nword\r\n=v\r\nk=v",
         "[A]\r\nk=v\r\n\r\n"},
        {"header without bracket", "[A\r\nk=v", "[A]\r\nk=v\r\n\r\n"},
        {"sections found folding ascii", "[Main]\r\na=1\r\n[MAIN]\r\nb=2\r\na=3",
         "[Main]\r\na=3\r\nb=2\r\n\r\n"},
        {"entry names fold too", "[A]\r\nKey=1\r\nkey=2", "[A]\r\nKey=2\r\n\r\n"},
        {"further equals stay in the value", "[A]\r\nk=a=b", "[A]\r\nk=a=b\r\n\r\n"},
        {"empty sections not written", "[E]\r\n[A]\r\nk=v\r\n[F]", "[A]\r\nk=v\r\n\r\n"},
        {"only empty sections", "[E]\r\n[F]\r\n", ""},
    };
    // Each case parses into a new object, so no section carries over between cases.
    for (const Case& c : cases) {
        wIniFile ini;
        ini.LoadFromText(c.text);
        // The label goes into the failure message, naming the case that broke.
        EXPECT_STREQ(ini.SaveToText(), c.saved) << c.label;
    }
}

TEST(wIniFileTest, GetWriteAndRemove) {
    wIniFile ini;
    ini.LoadFromText("[Main]\r\nname=value\r\n");
    // Both the section and the entry name are matched ignoring case.
    EXPECT_STREQ(ini.Get("MAIN", "NAME", "def"), "value");
    EXPECT_STREQ(ini.Get("Main", "missing", "def"), "def");
    // A null default comes back as an empty string.
    EXPECT_STREQ(ini.Get("Other", "name", nullptr), "");

    ini.WriteOrRemove("New", "k", "v"); // creates the section
    ini.WriteOrRemove("main", "name", "changed");
    // The changed entry keeps its section's first spelling and place, and "New" is appended after
    // it.
    EXPECT_STREQ(ini.SaveToText(), "[Main]\r\nname=changed\r\n\r\n[New]\r\nk=v\r\n\r\n");

    // An empty value removes the entry just as null does.
    ini.WriteOrRemove("Main", "name", "");
    ini.WriteOrRemove("New", "k", nullptr);
    ini.WriteOrRemove("Absent", "k", nullptr); // creates nothing
    Strings expected{"Main", "New"};
    CStringArray names;
    // Emptied sections stay in the list, so both still count here, yet neither is saved.
    EXPECT_EQ(ini.GetSectionList(names, nullptr), 2);
    EXPECT_EQ(Items(names), expected);
    EXPECT_STREQ(ini.SaveToText(), "");

    ini["Third"]["a"] = "1"; // indexing creates
    EXPECT_STREQ(ini.Get("third", "A", "-"), "1");
    // Removal also ignores case, and an absent name leaves the count at 2.
    ini.RemoveSection("THIRD");
    ini.RemoveSection("absent");
    EXPECT_EQ(ini.GetSectionList(names, nullptr), 2);
}

TEST(wIniFileTest, ListsFilterByPrefixIgnoringCase) {
    wIniFile ini;
    ini.LoadFromText("[Print font]\r\nFaceName=Arial\r\nfaceSize=10\r\nWeight=4\r\n"
                     "[Printer]\r\nx=1\r\n[\xCF\xF0\xE8]\r\ny=2");
    CStringArray names;
    // "print" matches both "Print font" and "Printer" but not the third section. The empty prefix
    // below takes all three.
    EXPECT_EQ(ini.GetSectionList(names, "print"), 2);
    EXPECT_EQ(Items(names), (Strings{"Print font", "Printer"}));
    EXPECT_EQ(ini.GetSectionList(names, "\xEF\xD0"), 1); // Cyrillic prefix in the other case
    EXPECT_EQ(ini.GetSectionList(names, ""), 3);

    EXPECT_EQ(ini.GetEntriesList(names, "PRINT FONT", "face"), 2);
    EXPECT_EQ(Items(names), (Strings{"FaceName", "faceSize"}));
    // A null prefix takes all three entries.
    EXPECT_EQ(ini.GetEntriesList(names, "print font", nullptr), 3);
    EXPECT_EQ(ini.GetEntriesList(names, "absent", nullptr), 0);
    // A missing section also empties the array left filled by the previous call.
    EXPECT_TRUE(names.GetSize() == 0);
}

class wIniFileDiskTest : public testfiles::TempFileTest {
protected:
    // Every test gets its own path ending in ".ini".
    void SetUp() override { m_path = TempPath(".ini"); }
    const char* Path() const { return m_path.c_str(); }

    std::string m_path;
};

TEST_F(wIniFileDiskTest, SaveThenLoadRestoresTheSections) {
    {
        wIniFile ini(Path());
        ini.WriteOrRemove("Common", "Language", "1");
        // An empty value on a missing section removes nothing and creates nothing, so "Empty"
        // never reaches the file.
        ini.WriteOrRemove("Empty", "x", "");
        ini.WriteOrRemove("Print font", "Height", "-13");
        ASSERT_TRUE(ini.Save());
    }
    EXPECT_EQ(Stored(m_path), "[Common]\r\nLanguage=1\r\n\r\n[Print font]\r\nHeight=-13\r\n\r\n");

    // With loadNow true, the constructor reads the file just saved.
    wIniFile ini(Path(), true);
    EXPECT_STREQ(ini.Get("common", "language", "-"), "1");
    EXPECT_STREQ(ini.Get("PRINT FONT", "height", "-"), "-13");

    ini.WriteOrRemove("Common", "Language", nullptr);
    ini.WriteOrRemove("Print font", "Height", nullptr);
    ASSERT_TRUE(ini.Save());
    // Save replaces the old contents instead of appending to them.
    EXPECT_EQ(Stored(m_path), ""); // an existing file is replaced
}

TEST_F(wIniFileDiskTest, FailuresLeaveTheSectionsAlone) {
    wIniFile ini;
    ini.LoadFromText("[A]\r\nk=v");
    // Neither call can succeed without a file name, and the loaded section stays in place.
    EXPECT_FALSE(ini.Load()); // no name
    EXPECT_FALSE(ini.Save());

    ini.SetFileName(Path()); // missing file
    EXPECT_FALSE(ini.Load());
    EXPECT_STREQ(ini.Get("A", "k", "-"), "v");

    ini.SetFileName(UncreatablePath().c_str());
    EXPECT_FALSE(ini.Save());

    // Loading a missing file in the constructor leaves the object empty.
    wIniFile notLoaded(Path(), true);
    EXPECT_STREQ(notLoaded.SaveToText(), "");
}

} // namespace
