/*
 * Tests langpack's commands in process through RunLangPack. Packed files are read back with
 * sLocale, and unpack must return the readable form byte for byte. Every author mistake and every
 * refused file must yield its exit code and a message naming the file, and for text mistakes the
 * line. The fixture empties both streams before each run, and its Pack and Unpack helpers go
 * through temporary files with the content key "k". Exit codes are compared with the
 * ScriptPackExit values.
 */
#include "langpack/LangPack.h"
#include "scriptpack/ScriptPack.h"
#include "scriptpack/ScriptText.h"

#include "util/sDataFile.h"
#include "util/sLocale.h"

#include "TestFiles.h"

#include <sstream>

namespace {

// The readable form as unpack writes it: code page 1251, CR LF, every
// numbered text, escapes for control characters and backslashes.
const std::string kCanonical = "[ENGLISH]\r\n"
                               "0=File\r\n"
                               "1=\r\n"
                               "2=C:\\\\Program Files\\\\\r\n"
                               "3=Line one\\r\\nLine two\\tend\\x01\r\n"
                               "4=  spaced = text  \r\n"
                               "Menu(1)=Open\r\n"
                               "Menu(-2)=Close\r\n"
                               "[RUSSIAN]\r\n"
                               "0=\xD4\xE0\xE9\xEB\r\n"
                               "Menu(1)=\xCE\xF2\xEA\xF0\xFB\xF2\xFC\r\n";

class LangPackTest : public testfiles::TempFileTest {
protected:
    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied, so a message left by an earlier run cannot satisfy the find
        // checks that follow.
        m_out.str("");
        m_err.str("");
        return RunLangPack(args, m_out, m_err);
    }

    // Packs text with the key "k"; the packed file's path.
    std::string Pack(const std::string& text) {
        std::string source = TempPath(".txt");
        std::string packed = TempPath(".lng");
        Store(source, text);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function returning a
        // value. A failed pack still returns the path, and later checks then fail on it.
        EXPECT_EQ(Run({"pack", "--key", "k", source, packed}), kExitOk) << m_err.str();
        return packed;
    }

    std::string Unpack(const std::string& packed, bool utf8 = false) {
        std::string target = TempPath(".out");
        std::vector<std::string> args{"unpack", "--key", "k", packed, target};
        // --utf8 goes right after the command name, ahead of --key.
        if (utf8) args.insert(args.begin() + 1, "--utf8");
        EXPECT_EQ(Run(args), kExitOk) << m_err.str();
        return Stored(target);
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(LangPackTest, PackedFileIsWhatProgramsRead) {
    std::string packed = Pack(kCanonical);
    sLocale english;
    // The file names ENGLISH while the request says "english", so the lookup must ignore case. The
    // language list keeps file order.
    ASSERT_TRUE(english.open(packed.c_str(), "k", "english"));
    EXPECT_STREQ(english.GetAvailableLanguages(), "ENGLISH;RUSSIAN");
    // Five numbered texts, 0 to 4; the two named Menu texts do not add to the size.
    ASSERT_EQ(english.GetSize(), 5);
    EXPECT_STREQ(english.get(1), "");
    // The source line held doubled backslashes, which pack stores as single ones.
    EXPECT_STREQ(english.get(2), "C:\\Program Files\\");
    // The escapes \r, \n, \t and \x01 in the source become the control bytes themselves.
    EXPECT_STREQ(english.get(3), "Line one\r\nLine two\tend\x01");
    // Blanks around the text and an "=" inside it are kept, since only the first "=" splits the
    // line.
    EXPECT_STREQ(english.get(4), "  spaced = text  ");
    // The name is matched ignoring case, and the number may be negative.
    EXPECT_STREQ(english.get("menu", -2), "Close");

    sLocale russian;
    ASSERT_TRUE(russian.open(packed.c_str(), "k", "RUSSIAN"));
    // One numbered text; a named text that is absent, such as Menu(2), reads as "" rather than
    // failing.
    EXPECT_EQ(russian.GetSize(), 1);
    EXPECT_STREQ(russian.get("Menu", 1), "\xCE\xF2\xEA\xF0\xFB\xF2\xFC");
    EXPECT_STREQ(russian.get("Menu", 2), "");
}

TEST_F(LangPackTest, UnpackGivesTheReadableFormBack) {
    EXPECT_EQ(Unpack(Pack(kCanonical)), kCanonical);
    // Pack takes the UTF-8 text without a flag, and unpack with --utf8 must give it back
    // unchanged.
    EXPECT_EQ(Unpack(Pack(Cp1251ToUtf8(kCanonical)), true), Cp1251ToUtf8(kCanonical))
        << "UTF-8 both ways";

    // Comments, blank lines, LF line ends, blanks around keys, numbers out
    // of order with a gap, and a language without named texts.
    std::string loose = "; texts of the demo\n"
                        "\n"
                        "  [ ENGLISH ]  \n"
                        " 2 =two\n"
                        "0=zero\n"
                        "\tTitle(0) =T\n"
                        "[German]\n"
                        "0=null\n";
    // Unpack writes the normal form. The comment and blank line go, and names and numbers are
    // trimmed. Missing text 1 is written empty, and numbered texts come first in ascending order,
    // then named ones. A language keeps the case it was written in, and every line ends in CR LF.
    EXPECT_EQ(Unpack(Pack(loose)), "[ENGLISH]\r\n"
                                   "0=zero\r\n"
                                   "1=\r\n"
                                   "2=two\r\n"
                                   "Title(0)=T\r\n"
                                   "[German]\r\n"
                                   "0=null\r\n");
}

TEST_F(LangPackTest, AuthorsMistakesNameTheirLine) {
    // For "huge number" and "number beyond int" only the end of the message is matched, leaving
    // open how the oversized digits are echoed. "01" collides with "1" as the same number, yet is
    // refused inside a name.
    struct Case {
        const char* label;
        std::string text;
        std::string message;
    } cases[] = {
        {"text before a language", "0=x\n", "line 1: a text before the first [LANGUAGE] line"},
        {"no language", "; nothing\n", "no [LANGUAGE] line"},
        {"line of no form", "[A]\nplain words\n", "line 2: expected [LANGUAGE]"},
        {"empty name", "[A]\n[ ]\n", "line 2: a language needs a name"},
        {"semicolon in name", "[A;B]\n", "line 1: the language name \"A;B\" holds a \";\""},
        {"language twice", "[Eng]\n[ENG]\n", "line 2: the language ENG is given twice"},
        {"number twice", "[A]\n1=a\n01=b\n", "line 3: text 1 is given twice"},
        {"number too large", "[A]\n65536=a\n", "line 2: text number 65536 is above 65535"},
        {"huge number", "[A]\n99999999999999999999=a\n", "is above 65535"},
        {"named twice", "[A]\nMenu(1)=a\nMENU(1)=b\n",
         "line 3: the named text MENU(1) is given twice"},
        {"number with zero", "[A]\nMenu(01)=a\n", "line 2: \"Menu(01)\" is neither"},
        {"no name", "[A]\n(1)=a\n", "line 2: \"(1)\" is neither"},
        {"not a number", "[A]\nMenu(x)=a\n", "line 2: \"Menu(x)\" is neither"},
        {"number beyond int", "[A]\nMenu(2147483648)=a\n", "is neither"},
        {"unknown escape", "[A]\n0=a\\qb\n", "line 2: unknown escape \\q"},
        {"short hex escape", "[A]\n0=\\x4\n", "line 2: \\x needs two hexadecimal digits"},
        {"zero byte", "[A]\n0=\\x00\n", "line 2: a text cannot hold a zero byte"},
        {"backslash at the end", "[A]\n0=a\\\n", "line 2: a line ends in a backslash"},
    };
    // Every case must exit as unconvertible, with "langpack: SOURCE: " and the case's message both
    // found in err.
    for (const Case& c : cases) {
        std::string source = TempPath(".txt");
        Store(source, c.text);
        EXPECT_EQ(Run({"pack", source, TempPath(".lng")}), kExitCannotConvert) << c.label;
        EXPECT_NE(m_err.str().find("langpack: " + source + ": "), std::string::npos) << c.label;
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << c.label << ": " << m_err.str();
    }
}

TEST_F(LangPackTest, FailuresHaveMessagesAndExitCodes) {
    std::string packed = Pack("[A]\r\n0=a\r\n");
    std::string missing = TempPath(".missing");
    std::string unwritable = UncreatablePath();
    std::string source = TempPath(".src");
    Store(source, "[A]\n0=a\n");

    // Files that sLocale refuses, or whose texts no readable form holds.
    auto write = [&](const char* suffix, auto content) {
        // Each hand-built file is made with the key "k" and holds whatever the callback streams
        // into it.
        std::string path = TempPath(suffix);
        sDataFileCompressed file(path.c_str(), true, "k");
        content(file);
        return path;
    };
    auto names = [](std::initializer_list<const char*> items) {
        CStringArray array;
        for (const char* item : items) array.Add(item);
        return array;
    };
    // Lists languages A and B but is followed by a single array; unpack must report B's texts as
    // incomplete.
    std::string incomplete = write(".incomplete", [&](sDataFile& f) {
        f << names({"A", "B"}) << false << names({});
    });
    // A named entry "x" that holds no "=".
    std::string noEquals = write(
        ".noequals", [&](sDataFile& f) { f << names({"A"}) << true << names({}) << names({"x"}); });
    // Two language names that differ only in case.
    std::string twice = write(".twice", [&](sDataFile& f) {
        f << names({"A", "a"}) << false << names({});
    });

    // Each case is judged by its exit code and a piece of err. A wrong key counts as damaged, not
    // as unreadable.
    struct Case {
        const char* label;
        std::vector<std::string> args;
        int exit;
        std::string message;
    } cases[] = {
        {"no command", {}, kExitUsage, "usage: langpack"},
        {"unknown option", {"pack", "--fast", source, packed}, kExitUsage, "usage:"},
        {"key without value", {"unpack", packed, "out", "--key"}, kExitUsage, "usage:"},
        {"missing source", {"pack", missing, packed}, kExitCannotRead, "cannot open " + missing},
        {"missing file", {"unpack", missing, source}, kExitCannotRead, "cannot open " + missing},
        {"wrong key",
         {"unpack", "--key", "x", packed, source},
         kExitDamaged,
         "langpack: " + packed + " is damaged or was not written with the content key \"x\""},
        {"incomplete",
         {"unpack", "--key", "k", incomplete, source},
         kExitDamaged,
         "texts of language \"B\" are incomplete"},
        {"entry without equals",
         {"unpack", "--key", "k", noEquals, source},
         kExitCannotConvert,
         "A: the named text \"x\" is not NAME(NUMBER)=TEXT"},
        {"names alike",
         {"unpack", "--key", "k", twice, source},
         kExitCannotConvert,
         "the language a is given twice"},
        {"cannot write pack",
         {"pack", source, unwritable},
         kExitCannotWrite,
         "cannot write " + unwritable},
        {"cannot write unpack",
         {"unpack", "--key", "k", packed, unwritable},
         kExitCannotWrite,
         "cannot write " + unwritable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.exit) << c.label;
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << c.label << ": " << m_err.str();
    }
    // Several cases name source as the target of a failed unpack, so its bytes must be those
    // stored before, LF line ends included.
    EXPECT_EQ(Stored(source), "[A]\n0=a\n") << "failed unpacks left it alone";
}

} // namespace
