/*
 * Runs RunScriptPack as its command line would and checks its exit codes, its captured output and
 * error text, and the files it writes. Each test stores its inputs in temporary files from the
 * TempFileTest fixture, runs a command such as pack, unpack, list or dump through Run, and
 * compares the stored result or the captured text. Packed scripts are checked three ways: by a
 * round trip, by reading them back with sDataFileCompressed under the content key "kzt", and by
 * the parsed listing. The dump command is checked against files written directly with sDataFile
 * and cConfig.
 */
#include "scriptpack/ScriptPack.h"
#include "scriptpack/ScriptText.h"

#include "util/cConfig.h"
#include "util/sDataFile.h"

#include "TestFiles.h"

#include <sstream>

namespace {

// Joins count copies of text; a count of zero or less gives an empty string. The failure table
// uses it to build a layout nested 5000 levels deep, far beyond the 32 the dump command accepts.
std::string Repeated(const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

// A script in code page 1251 with CR LF line ends: comments, a here-block,
// pilcrows, Cyrillic text and language blocks.
const std::string kScript = "; setup script\r\n"
                            "-- test fixture\r\n"
                            "INSTCAPTION=\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0\r\n"
                            "LICENSE=First line\xB6Second line\r\n"
                            "[SETUP]\r\n"
                            "cmd1=copy \"<src>\\*.*\" <dst>\r\n"
                            "README=<<\r\n"
                            "  \xCF\xF0\xE8\xE2\xE5\xF2, world\r\n"
                            "\tindented \xB6 line\r\n"
                            ">>\r\n"
                            "#RUSSIAN\r\n"
                            "HELLO=\xCF\xF0\xE8\xE2\xE5\xF2\r\n"
                            "#ENGLISH\r\n"
                            "HELLO=Hello\r\n"
                            "#\r\n";

// Captures each run's standard output and error in string streams, so tests can match messages and
// listings without touching the console.
class ScriptPackTest : public testfiles::TempFileTest {
protected:
    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied before every run. The failure table only checks that a message
        // appears somewhere, so text left over from an earlier case could otherwise satisfy a
        // later one.
        m_out.str("");
        m_err.str("");
        return RunScriptPack(args, m_out, m_err);
    }
    // Removes the CR of each CR LF pair, searching again from the start after every erase. Because
    // of that, "\r\r\n" first becomes "\r\n" and then "\n", and no CR LF pair remains at the end.
    static std::string WithLf(std::string text) {
        for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
        return text;
    }

    // Hold what the latest Run wrote; they are read after the call returns.
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Every input form must come back as the expected bytes. LF-only 1251 text comes back with CR LF,
// because packing rewrites line ends. UTF-8 with a byte order mark comes back as 1251 without the
// mark. Only the --utf8 option turns the unpacked text back into UTF-8.
TEST_F(ScriptPackTest, UnpackGivesBackWhatWasPacked) {
    struct Case {
        const char* label;
        std::string source;
        const char* unpackOption; // null for 1251 output
        std::string expected;
    } cases[] = {
        {"1251 with crlf", kScript, nullptr, kScript},
        {"1251 with lf", WithLf(kScript), nullptr, kScript},
        {"utf-8 with bom", "\xEF\xBB\xBF" + Cp1251ToUtf8(WithLf(kScript)), nullptr, kScript},
        {"utf-8 back to utf-8", Cp1251ToUtf8(kScript), "--utf8", Cp1251ToUtf8(kScript)},
    };
    for (const Case& c : cases) {
        std::string source = TempPath(".txt");
        std::string packed = TempPath(".kzt");
        std::string unpacked = TempPath(".out");
        Store(source, c.source);
        ASSERT_EQ(Run({"pack", source, packed}), kExitOk) << c.label << m_err.str();
        std::vector<std::string> unpack{"unpack", packed, unpacked};
        // The option goes right after the command name, so the run becomes unpack --utf8 packed
        // unpacked.
        if (c.unpackOption) unpack.insert(unpack.begin() + 1, c.unpackOption);
        ASSERT_EQ(Run(unpack), kExitOk) << c.label << m_err.str();
        EXPECT_EQ(Stored(unpacked), c.expected) << c.label;
    }
}

// The packed file must be a compressed data file under content key "kzt" holding a single CString,
// equal to the CR LF 1251 text byte for byte.
TEST_F(ScriptPackTest, PackedScriptIsTheInstallersDataFile) {
    std::string source = TempPath(".txt");
    std::string packed = TempPath(".kzt");
    Store(source, kScript);
    ASSERT_EQ(Run({"pack", source, packed}), kExitOk);

    sDataFileCompressed file;
    ASSERT_TRUE(file.open(packed.c_str(), false, "kzt"));
    CString text;
    file >> text;
    EXPECT_EQ(std::string(text.GetString(), text.GetLength()), kScript);

    // The listing for RUSSIAN drops comment lines and the other language block, and shows
    // top-level keys under an empty section name as []. Keys appear in upper case, so cmd1 becomes
    // CMD1, and text is written as UTF-8. Line breaks inside a value, including those made from
    // pilcrows and here-block lines, print as \r\n, and a tab prints as \t.
    ASSERT_EQ(Run({"list", "--lang", "RUSSIAN", packed}), kExitOk) << m_err.str();
    EXPECT_EQ(m_out.str(), "[]\n"
                           "INSTCAPTION=Установка\n"
                           "LICENSE=First line\\r\\nSecond line\n"
                           "[SETUP]\n"
                           "CMD1=copy \"<src>\\*.*\" <dst>\n"
                           "README=  Привет, world\\r\\n\\tindented \\r\\n line\n"
                           "HELLO=Привет\n");
}

TEST_F(ScriptPackTest, FailuresHaveMessagesAndExitCodes) {
    std::string script = TempPath(".txt");
    Store(script, "A=1\r\n");
    std::string packed = TempPath(".kzt");
    ASSERT_EQ(Run({"pack", script, packed}), kExitOk);

    std::string damaged = TempPath(".damaged");
    std::string bytes = Stored(packed);
    // Flipping bits in the middle byte corrupts the compressed content, and unpack must then
    // report the file as damaged.
    bytes[bytes.size() / 2] ^= 0x55;
    Store(damaged, bytes);
    std::string shortFile = TempPath(".short");
    // A two-byte file is too short to be a data file, and list reports it as damaged.
    Store(shortFile, "ab");
    std::string foreign = TempPath(".foreign");
    {
        sDataFileCompressed file;
        // A well-formed compressed data file written under the content key "other", so that the
        // key is the only thing wrong with it.
        ASSERT_TRUE(file.open(foreign.c_str(), true, "other"));
        file << CString("A=1");
    }
    std::string chinese = TempPath(".zh");
    // The second line holds a UTF-8 character with no 1251 form. The error must name both the file
    // and that line.
    Store(chinese, "A=1\nB=\xE4\xB8\xAD\n");
    std::string missing = TempPath(".missing");
    std::string unwritable = UncreatablePath();

    struct Case {
        const char* label;
        std::vector<std::string> args;
        int exit;
        std::string message; // a part of the message
    } cases[] = {
        {"no command", {}, kExitUsage, "usage:"},
        {"unknown command", {"squeeze"}, kExitUsage, "usage:"},
        {"unknown option", {"pack", "--fast", script, packed}, kExitUsage, "usage:"},
        {"missing argument", {"unpack", packed}, kExitUsage, "usage:"},
        {"option without value", {"list", packed, "--lang"}, kExitUsage, "usage:"},
        {"missing source", {"pack", missing, packed}, kExitCannotRead, "cannot open " + missing},
        {"missing data file",
         {"unpack", missing, script},
         kExitCannotRead,
         "cannot open " + missing},
        {"damaged", {"unpack", damaged, script}, kExitDamaged, damaged + " is damaged"},
        {"too short", {"list", shortFile}, kExitDamaged, shortFile + " is damaged"},
        {"wrong key", {"unpack", foreign, script}, kExitDamaged, "content key \"kzt\""},
        {"wrong key for dump", {"dump", packed, "xyz"}, kExitDamaged, "content key \"xyz\""},
        {"no 1251 form",
         {"pack", chinese, packed},
         kExitCannotConvert,
         chinese + ": line 2: character U+4E2D has no code page 1251 form"},
        {"cannot write pack",
         {"pack", script, unwritable},
         kExitCannotWrite,
         "cannot write " + unwritable},
        {"cannot write unpack",
         {"unpack", packed, unwritable},
         kExitCannotWrite,
         "cannot write " + unwritable},
        {"bad layout", {"dump", packed, "kzt", "sx"}, kExitUsage, "bad layout \"sx\""},
        {"unclosed group", {"dump", packed, "kzt", "n(s"}, kExitUsage, "bad layout"},
        {"empty group", {"dump", packed, "kzt", "n()"}, kExitUsage, "bad layout"},
        {"nested too deep",
         {"dump", packed, "kzt", Repeated("n(", 5000) + "s" + Repeated(")", 5000)},
         kExitUsage,
         "nested deeper than 32 levels"},
        {"layout longer than content",
         {"dump", packed, "kzt", "ss"},
         kExitDamaged,
         "ends before the layout \"ss\""},
    };
    // Messages are matched as substrings, so each case pins down the file name, the key or the
    // layout without fixing the whole wording.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.exit) << c.label;
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << c.label << ": " << m_err.str();
    }
    EXPECT_EQ(Stored(script), "A=1\r\n"); // failed unpacks left it alone
}

// Writes one value of each kind with sDataFile and dumps them with the layout savuwbd, one letter
// per value in order. The offsets trace the encoding: the 4-character string takes 5 bytes, so the
// array starts at 5. Its items take 4 bytes each, so the uint 16384 sits at 0x0E. That value takes
// 3 bytes, after which the uint32, uint16, bool and double take 4, 2, 1 and 8 bytes and reach
// 0x20. The 2 raw bytes make up the 34 bytes of content and are reported as not covered by the
// layout.
TEST_F(ScriptPackTest, DumpShowsEveryKindOfValue) {
    std::string path = TempPath(".dat");
    {
        sDataFile file;
        ASSERT_TRUE(file.open(path.c_str(), true, "k"));
        cStringArray array("one,\xE4\xE2\xE0", ",", false);
        // The control characters in the string must be shown escaped, as \r, \n and \x01.
        file << CString("a\r\n\x01") << array;
        file.putUINT(0x4000);
        file << 7u << static_cast<unsigned short>(513) << true << 0.5;
        file.write("\xAB\xCD", 2);
    }
    ASSERT_EQ(Run({"dump", "--plain", path, "k", "savuwbd"}), kExitOk) << m_err.str();
    EXPECT_EQ(m_out.str(), path + ": data file, content key \"k\", 34 bytes of content\n"
                                  "000000  string \"a\\r\\n\\x01\"\n"
                                  "000005  string array of 2\n"
                                  "000006    [0] \"one\"\n"
                                  "00000A    [1] \"два\"\n"
                                  "00000E  uint 16384\n"
                                  "000011  uint32 7\n"
                                  "000015  uint16 513\n"
                                  "000017  bool true\n"
                                  "000018  double 0.5\n"
                                  "        2 bytes not covered by the layout\n"
                                  "000020  AB CD\n");
}

// The word config, given in place of a layout, makes dump read a file saved by cConfig. Each
// section is one group entry: its name, then a string array of keys and a string array of values.
TEST_F(ScriptPackTest, DumpPresetsReadTheLibrarysFiles) {
    std::string path = TempPath(".cfg");
    cConfig config;
    config.SetFileName(path.c_str());
    config.WriteString("Window", "Left", "10");
    // Reading a missing key of section Empty still leaves that section in the saved file, where it
    // shows as two empty arrays.
    config.GetString("Empty", "x", "");
    ASSERT_TRUE(config.Save());
    ASSERT_EQ(Run({"dump", path, "TrQwKdNvBxLpZmHs", "config"}), kExitOk) << m_err.str();
    EXPECT_EQ(m_out.str(), path + ": compressed data file, content key \"TrQwKdNvBxLpZmHs\", "
                                  "26 bytes of content\n"
                                  "000000  group of 2\n"
                                  "          #1\n"
                                  "000001      string \"Window\"\n"
                                  "000008      string array of 1\n"
                                  "000009        [0] \"Left\"\n"
                                  "00000E      string array of 1\n"
                                  "00000F        [0] \"10\"\n"
                                  "          #2\n"
                                  "000012      string \"Empty\"\n"
                                  "000018      string array of 0\n"
                                  "000019      string array of 0\n");
}

} // namespace
