/*
 * Tests cConfig, an in-memory set of named sections holding text entries, together with the hex
 * helpers behind its binary entries and GetRegistryValue. Section and entry names match regardless
 * of case, and a section keeps the spelling and order of its first use. On Windows the registry
 * test writes a temporary key under HKEY_CURRENT_USER and reads it back; elsewhere it only checks
 * for an empty string.
 */
#include "util/cConfig.h"
#include "util/HexText.h"

#include "TestFiles.h"

namespace {

using testfiles::Items;
using testfiles::Strings;

Strings SectionNames(const cConfig& config) {
    Strings names;
    for (int i = 0; i < config.GetSectionCount(); ++i)
        names.push_back(config.GetSectionName(i).GetString());
    return names;
}

TEST(cConfigTest, StringsIntsAndRemoval) {
    cConfig config;
    config.WriteString("Window", "Title", "Main");
    // Writes into the same section as 'Window'; SectionNames later shows the first spelling kept.
    config.WriteInt("window", "Left", -120);
    config.WriteString("Other", "k", "v");
    EXPECT_STREQ(config.GetString("WINDOW", "title", "-"), "Main");
    // Ints are stored as their decimal text.
    EXPECT_STREQ(config.GetString("Window", "Left", "-"), "-120");
    EXPECT_EQ(config.GetInt("Window", "LEFT", 7), -120);
    EXPECT_EQ(config.GetInt("Window", "Title", 7), 0); // atoi of text
    EXPECT_EQ(config.GetInt("Window", "Absent", 7), 7);

    config.WriteString("Window", "Title", "Changed");
    config.WriteString("Window", "Title", nullptr); // removes the entry
    EXPECT_STREQ(config.GetString("Window", "Title", "-"), "-");
    // A null entry name removes the whole section, here matched as 'other' against 'Other'.
    config.WriteString("other", nullptr, "x"); // removes the section
    EXPECT_EQ(SectionNames(config), (Strings{"Window"}));

    config.Free();
    EXPECT_EQ(config.GetSectionCount(), 0);
}

TEST(cConfigTest, ReadingAMissingSectionLeavesItBehind) {
    cConfig config;
    // Reading from a missing section creates it empty, so the three reads leave three sections in
    // the order read; GetSection below does not create one.
    EXPECT_STREQ(config.GetString("Ghost", "k", "def"), "def");
    EXPECT_EQ(config.GetInt("Ghost2", "k", 3), 3);
    char buffer[2] = {'x', 'y'};
    EXPECT_FALSE(config.GetBinary("Ghost3", "k", buffer, 2));
    EXPECT_EQ(buffer[0], 'x'); // nothing written
    EXPECT_EQ(SectionNames(config), (Strings{"Ghost", "Ghost2", "Ghost3"}));

    CStringArray names;
    CStringArray values;
    EXPECT_FALSE(config.GetSection("Nobody", names, values)); // does not add
    EXPECT_EQ(config.GetSectionCount(), 3);
}

TEST(cConfigTest, GetSectionCopiesEntriesInOrder) {
    cConfig config;
    config.WriteString("S", "b", "2");
    config.WriteString("S", "a", "1");
    CStringArray names;
    CStringArray values;
    ASSERT_TRUE(config.GetSection("s", names, values));
    EXPECT_EQ(Items(names), (Strings{"b", "a"}));
    EXPECT_EQ(Items(values), (Strings{"2", "1"}));

    // Filling a dictionary clears it first, so 'old' is gone, and its lookups ignore case.
    sDictionary entries;
    entries["old"] = "x";
    ASSERT_TRUE(config.GetSection("S", entries));
    EXPECT_STREQ(entries["A"], "1");
    EXPECT_EQ(entries.Count(), 2);

    // A failed GetSection still empties the output arrays and the dictionary.
    EXPECT_FALSE(config.GetSection("absent", names, values));
    EXPECT_EQ(names.GetSize() + values.GetSize(), 0);
    EXPECT_FALSE(config.GetSection("absent", entries));
    EXPECT_EQ(entries.Count(), 0);

    config.RemoveSection("s");
    EXPECT_FALSE(config.GetSection("S", entries));
}

// Two upper-case hex digits per byte; a null pointer or zero size gives an empty string.
TEST(cConfigTest, BinaryEntriesAreUpperCaseHex) {
    const BYTE data[] = {0x00, 0x0F, 0xA5, 0xFF};
    EXPECT_STREQ(StructToString(data, 4), "000FA5FF");
    EXPECT_STREQ(StructToString(data, 0), "");
    EXPECT_STREQ(StructToString(nullptr, 4), "");

    cConfig config;
    config.WriteBinary("Bin", "Rect", data, 4);
    EXPECT_STREQ(config.GetString("Bin", "Rect", "-"), "000FA5FF");
    BYTE back[4] = {};
    EXPECT_TRUE(config.GetBinary("Bin", "Rect", back, 4));
    EXPECT_EQ(std::vector<BYTE>(back, back + 4), std::vector<BYTE>(data, data + 4));
}

TEST(cConfigTest, StringToStructReadsPairsAndZeroFillsTheRest) {
    struct Case {
        const char* label;
        const char* text;
        std::vector<BYTE> expected;
    } cases[] = {
        {"exact", "0aFf10", {0x0A, 0xFF, 0x10}},
        {"short text", "12", {0x12, 0x00, 0x00}},
        {"odd length", "123", {0x12, 0x03, 0x00}},
        {"non-hex ends a pair", "1G G1", {0x01, 0x00, 0x01}},
        {"longer text ignored", "01020304", {0x01, 0x02, 0x03}},
        {"empty", "", {0x00, 0x00, 0x00}},
        {"null", nullptr, {0x00, 0x00, 0x00}},
    };
    // Text is read two characters at a time, a non-hex character ending its pair early: '1G G1'
    // gives the pairs '1G', ' G' and '1', that is 0x01, 0x00, 0x01. Bytes the text does not reach
    // become zero, and nothing past size is written.
    for (const Case& c : cases) {
        BYTE buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        StringToStruct(buffer, 3, c.text);
        EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 3), c.expected) << c.label;
        EXPECT_EQ(buffer[3], 0xEE) << c.label; // nothing past the size
    }
    StringToStruct(nullptr, 3, "01"); // no buffer: nothing happens
}

#if defined(_WIN32)
class RegistryTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "Software\\VelmarTests\\RegistryValue";

    void SetUp() override {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // Sizes include the terminating nul where there is one: 16 characters plus 1 gives 17.
        SetValue(key, "Text", REG_SZ, "C:\\Program Files", 17);
        SetValue(key, "Empty", REG_SZ, "", 1);
        SetValue(key, "NoTerminator", REG_BINARY, "abc", 3);
        SetValue(key, "EmbeddedNul", REG_BINARY, "ab\0cd", 5);
        DWORD number = 0x41424344; // "DCBA" in memory
        SetValue(key, "Number", REG_DWORD, &number, 4);
        // 519 characters plus the nul make 520 bytes, which still read back; 520 characters, 521
        // bytes, read as an empty string.
        std::string fits(519, 'x');
        SetValue(key, "Fits", REG_SZ, fits.c_str(), 520);
        std::string tooLong(520, 'y');
        SetValue(key, "TooLong", REG_SZ, tooLong.c_str(), 521);
        RegCloseKey(key);
    }
    void TearDown() override {
        // The subkey goes first because RegDeleteKeyA cannot delete a key that still has subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarTests");
    }
    static void SetValue(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
};

TEST_F(RegistryTest, ReadsValuesAsTextUpToTheFirstNul) {
    struct Case {
        const char* label;
        const char* subKey;
        const char* name;
        std::string expected;
    } cases[] = {
        {"string", kKey, "Text", "C:\\Program Files"},
        {"empty string", kKey, "Empty", ""},
        {"binary without terminator", kKey, "NoTerminator", "abc"},
        {"binary with nul", kKey, "EmbeddedNul", "ab"},
        {"dword bytes", kKey, "Number", "DCBA"},
        {"519 characters fit", kKey, "Fits", std::string(519, 'x')},
        {"longer than 520 bytes", kKey, "TooLong", ""},
        {"missing value", kKey, "Absent", ""},
        {"missing key", "Software\\VelmarTests\\Absent", "Text", ""},
    };
    // Binary and DWORD data come back as their raw bytes; a missing value or key gives an empty
    // string.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(GetRegistryValue(HKEY_CURRENT_USER, c.subKey, c.name)), c.expected)
            << c.label;
}
#else
// Without a registry the function still returns an empty string rather than null.
TEST(RegistryTest, TheHostHasNoRegistry) {
    EXPECT_STREQ(GetRegistryValue(nullptr, "Software", "Value"), "");
}
#endif

} // namespace
