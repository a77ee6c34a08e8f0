/*
 * Round trips of the dictionary, the script and the config store through their compressed data
 * files. It also covers each one's failures: a wrong key, a missing file, an empty name and a path
 * that cannot be created. Every failed load is checked for the state it must leave: kept as it was
 * for the dictionary, emptied for the script and the store.
 */
#include "util/cConfig.h"
#include "util/sDataFile.h"
#include "util/wConfig.h"

#include "TestFiles.h"

namespace {

class ConfigFilesTest : public testfiles::TempFileTest {
protected:
    // Holds one string as the whole content: the layout the script loader reads. For the config
    // store it is a file that opens with its key but is not a store.
    static void StoreText(const std::string& path, const char* key, const char* text) {
        sDataFileCompressed file;
        ASSERT_TRUE(file.open(path.c_str(), true, key));
        file << CString(text);
        ASSERT_TRUE(file.close());
    }
};

TEST_F(ConfigFilesTest, DictionaryFileKeepsEntriesInOrder) {
    std::string path = TempPath(".dic");
    // Case-sensitive, so "Path" and "PATH" stay two entries and the file must hold four.
    sDictionary written(true);
    written["Path"] = "C:\\Tools";
    written["PATH"] = "other case";
    written["\xC8\xEC\xFF"] = "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5";
    written["empty"] = "";
    ASSERT_TRUE(written.ToFile(path.c_str(), "key"));

    sDictionary read(true);
    ASSERT_TRUE(read.FromFile(path.c_str(), "key"));
    ASSERT_EQ(read.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(read.getName(i), written.getName(i)) << i;
        EXPECT_STREQ(read.getValue(i), written.getValue(i)) << i;
    }

    // Failed loads, by another key or by a missing file, must leave the one existing entry and its
    // value.
    sDictionary kept;
    kept["old"] = "1";
    EXPECT_FALSE(kept.FromFile(path.c_str(), "another key"));
    EXPECT_FALSE(kept.FromFile(TempPath(".missing").c_str(), "key"));
    EXPECT_EQ(kept.Count(), 1);
    EXPECT_STREQ(kept["old"], "1");
    EXPECT_FALSE(written.ToFile(UncreatablePath().c_str(), "key"));
}

TEST_F(ConfigFilesTest, ScriptLoadsFromItsDataFile) {
    std::string path = TempPath(".kzt");
    // The text has TITLE in the default section, and a section SETUP whose FILES value spans the
    // lines between "<<" and ">>". It also has a "#RUSSIAN" block that only the language-aware
    // loader reads.
    StoreText(
        path, "kzt",
        "TITLE=Product\r\n[SETUP]\r\nFILES=<<\r\n a\r\n b\r\n>>\r\n#RUSSIAN\r\nHELLO=privet\r\n#");
    wConfig config;
    ASSERT_TRUE(config.Load(path.c_str(), "kzt"));
    EXPECT_STREQ(config.GetValue("TITLE", "-"), "Product");
    // The section is found as "setup". The block value keeps the lines' own leading spaces and the
    // break between them, without a final one.
    EXPECT_STREQ(config.GetValue("setup", "FILES", "-"), " a\r\n b");
    EXPECT_STREQ(config.GetValue("SETUP", "#RUSSIAN", "-"), "-"); // no "=": ignored

    // The ENGLISH loader skips the RUSSIAN block, so HELLO is missing; the RUSSIAN one takes HELLO
    // into SETUP.
    wConfigLang english;
    ASSERT_TRUE(english.Load(path.c_str(), "kzt", "ENGLISH"));
    EXPECT_STREQ(english.GetValue("SETUP", "HELLO", "-"), "-");
    wConfigLang russian;
    ASSERT_TRUE(russian.Load(path.c_str(), "kzt", "RUSSIAN"));
    EXPECT_STREQ(russian.GetValue("SETUP", "HELLO", "-"), "privet");
}

TEST_F(ConfigFilesTest, AScriptThatCannotBeReadLeavesOnlyTheDefaultSection) {
    std::string path = TempPath(".kzt");
    StoreText(path, "kzt", "A=1");
    struct Case {
        const char* label;
        std::string path;
        const char* key;
    } cases[] = {
        {"another key", path, "xyz"},
        {"missing file", TempPath(".missing"), "kzt"},
        {"empty name", "", "kzt"},
    };
    for (const Case& c : cases) {
        wConfig config;
        // Content and a current section are set up first, so the checks show that a failed Load
        // clears both, down to the one empty default section.
        config.LoadFromText("[S]\r\nB=2");
        config.SetCurrentSection("S");
        EXPECT_FALSE(config.Load(c.path.c_str(), c.key)) << c.label;
        EXPECT_EQ(config.GetSections().GetCount(), 1) << c.label;
        EXPECT_EQ(config.GetSections().GetAt(0)->Count(), 0) << c.label;
        EXPECT_STREQ(config.GetCurrentSection(), "") << c.label;
    }
    EXPECT_FALSE(wConfig().Load(nullptr, "kzt"));
}

TEST_F(ConfigFilesTest, ConfigStoreRoundTripsAndKeepsEmptySections) {
    std::string path = TempPath(".cfg");
    {
        cConfig config;
        config.SetFileName(path.c_str());
        config.WriteString("Window", "Title", "Main");
        config.WriteInt("Window", "Left", -5);
        // Reading from a missing section creates it empty. The reload shows it is saved and kept
        // in its place, second of three.
        config.GetString("Looked up", "k", ""); // leaves an empty section behind
        config.WriteString("\xD0\xE0\xE7\xED\xEE\xE5", "\xEA\xEB\xFE\xF7", "\xE7\xED\xE0\xF7");
        ASSERT_TRUE(config.Save());
    }
    cConfig config;
    config.SetFileName(path.c_str());
    // Written before Load, this section must be gone afterwards, because Load replaces the
    // content.
    config.WriteString("Stale", "k", "v");
    ASSERT_TRUE(config.Load());
    EXPECT_EQ(config.GetSectionCount(), 3);
    EXPECT_STREQ(config.GetSectionName(1), "Looked up");
    EXPECT_STREQ(config.GetString("window", "title", "-"), "Main");
    EXPECT_EQ(config.GetInt("Window", "Left", 0), -5);
    EXPECT_STREQ(config.GetString("\xD0\xE0\xE7\xED\xEE\xE5", "\xEA\xEB\xFE\xF7", "-"),
                 "\xE7\xED\xE0\xF7");
}

TEST_F(ConfigFilesTest, ConfigStoreLayoutUsesTheFixedKey) {
    std::string path = TempPath(".cfg");
    cConfig config;
    config.SetFileName(path.c_str());
    config.WriteString("A", "x", "1");
    config.WriteString("A", "y", "2");
    config.WriteString("B", "z", "3");
    ASSERT_TRUE(config.Save());

    sDataFileCompressed file;
    // The store's fixed key. The layout is a section count, then for each section its name, key
    // array and value array, in the order of first write.
    ASSERT_TRUE(file.open(path.c_str(), false, "TrQwKdNvBxLpZmHs"));
    EXPECT_EQ(file.getUINT(), 2u);
    CString name;
    cStringArray names;
    cStringArray values;
    file >> name >> names >> values;
    EXPECT_STREQ(name, "A");
    EXPECT_STREQ(names.AsString(","), "x,y");
    EXPECT_STREQ(values.AsString(","), "1,2");
    file >> name >> names >> values;
    EXPECT_STREQ(name, "B");
    EXPECT_STREQ(names.AsString(","), "z");
    EXPECT_STREQ(values.AsString(","), "3");
}

// A store whose section count is far larger than its content (a checksum of
// 16 bits is easily matched) loads what is there and stops.
TEST_F(ConfigFilesTest, ConfigStoreWithAHostileCountStopsAtTheContentsEnd) {
    std::string path = TempPath(".cfg");
    {
        sDataFileCompressed file;
        ASSERT_TRUE(file.open(path.c_str(), true, "TrQwKdNvBxLpZmHs"));
        // The count claims far more sections than follow. Load must stop at the content's end and
        // keep the one complete section.
        file.putUINT(0xFFFFFFFFu);
        cStringArray names("k", ",", false);
        cStringArray values("v", ",", false);
        file << CString("Only") << names << values;
        ASSERT_TRUE(file.close());
    }
    cConfig config;
    config.SetFileName(path.c_str());
    ASSERT_TRUE(config.Load());
    EXPECT_EQ(config.GetSectionCount(), 1);
    EXPECT_STREQ(config.GetString("Only", "k", ""), "v");
}

TEST_F(ConfigFilesTest, ConfigStoreFailures) {
    std::string foreign = TempPath(".foreign");
    StoreText(foreign, "kzt", "not a store");
    struct Case {
        const char* label;
        std::string path;
    } cases[] = {
        {"another key", foreign},
        {"missing file", TempPath(".missing")},
        {"no name", ""},
    };
    for (const Case& c : cases) {
        cConfig config;
        config.SetFileName(c.path.c_str());
        config.WriteString("Stale", "k", "v");
        // Each failure also drops the section written before it, leaving none.
        EXPECT_FALSE(config.Load()) << c.label;
        EXPECT_EQ(config.GetSectionCount(), 0) << c.label;
    }
    cConfig config;
    config.SetFileName(UncreatablePath().c_str());
    // Saving needs a file that can be created; an empty name fails as well.
    EXPECT_FALSE(config.Save());
    config.SetFileName("");
    EXPECT_FALSE(config.Save());
}

} // namespace
