/*
 * Checks a whole product folder rather than script text alone. Each test builds a temporary
 * product folder and an installer folder, then either runs CheckScript on the script against that
 * product folder or drives RunScriptPack's build and check commands. The fixture writes a script,
 * its licence and guide, program files, a map catalogue, soundings and the two installer files.
 * Because every byte count is known, each finding about missing files, measured sizes or file
 * substitutions can be traced to those counts. Messages keeps the last CheckResult in m_result for
 * tests that read its sizes, and Run empties both streams so a test sees only that command's
 * output.
 */
#include "scriptpack/ScriptCheck.h"
#include "scriptpack/ScriptPack.h"

#include "ScriptFile.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A product with a program, a guide, a map catalogue of two maps (one
// without files) and soundings for one map.
const char kScript[] = "LICFILE=<cd>licence.txt\n"
                       "HELPFILE=<cd>help\\guide.txt\n"
                       "COMPONENTS=<<\n"
                       "Program;PROGRAM\n"
                       "Charts;MAPS\n"
                       "~Soundings;SOUNDINGS\n"
                       ">>\n"
                       "[PROGRAM]\n"
                       "cmd1=copy \"<cd>Program\\*.*\" \"<install>\"\n"
                       "size=1k\n"
                       "[MAPS]\n"
                       "path=<cd>maps\\catalog.txt\n"
                       "dest=<install>maps\n"
                       "[SOUNDINGS]\n"
                       "cmd1=copy \"<cd>soundings\\<map>.snd\" \"<mapdst>\"\n"
                       "[FILESUBST]\n"
                       "north.snd=n.snd\n"
                       "south.snd=s.snd\n";

// The script above made complete: the texts of a valid script follow under
// "[]", which continues the default section, and so do the uninstaller's.
std::string Complete(const std::string& script) {
    // Binary mode keeps the fixture's line ends exactly as stored.
    std::ifstream file(TOOLS_FIXTURES "/check/valid-script.txt", std::ios::binary);
    std::string valid((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fixture must contain LICFILE=, COMPONENTS=<< and [UNINSTALL]. Its own LICFILE line is
    // cut out so the script's LICFILE is the only one. Then the texts before COMPONENTS=<< and
    // everything from [UNINSTALL] on are kept, which leaves out the fixture's components and their
    // sections.
    size_t licence = valid.find("LICFILE=");
    // The length runs from the key up to and including its newline, so the whole line goes.
    valid.erase(licence, valid.find('\n', licence) + 1 - licence);
    std::string texts = valid.substr(0, valid.find("COMPONENTS=<<"));
    return script + "[]\n" + texts + valid.substr(valid.find("[UNINSTALL]"));
}

class ProductCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder named after itself, so tests share no files; removing it first
        // clears whatever an earlier run left there.
        m_root = fs::path(::testing::TempDir()) /
                 ("velmar_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        // The folders are written in lower case while the script says Program\, which is what the
        // case-ignoring lookup is tested against.
        Put("product/setup.txt", Complete(kScript));
        Put("product/licence.txt", "Terms.");
        Put("product/help/guide.txt", "Guide.");
        // The two program files total 1 500 + 500 = 2 000 bytes, the figure the size findings
        // compare with.
        Put("product/program/atlas.exe", std::string(1500, 'x'));
        Put("product/program/readme.txt", std::string(500, 'y'));
        // Of the catalogue's two maps only north.dat is written, so west is reported as a map
        // without files; the only sounding is n.snd, which [FILESUBST] gives for north.snd.
        Put("product/maps/catalog.txt", "\x02|1 Coast\r\n\x1bnorth.dat North\r\n"
                                        "\x1bwest.dat West\r\n");
        Put("product/maps/north.dat", std::string(100, 'm'));
        Put("product/soundings/n.snd", std::string(10, 's'));
        // The installer folder holds the two files that build copies into the output folder.
        Put("installer/Ostrand.exe", "exe");
        Put("installer/Velmar.dll", "dll");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Creates every missing parent folder and writes in binary mode, so the byte counts above
    // reach the disk unchanged.
    void Put(const std::string& relative, const std::string& bytes) {
        fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

    std::vector<std::string> Messages(const std::string& script) {
        // The result is kept in m_result so a test can read its sizes after comparing messages;
        // every finding is formatted under the name setup.txt.
        m_result = CheckScript(script, Path("product"));
        std::vector<std::string> messages;
        for (const Finding& finding : m_result.findings)
            messages.push_back(FormatFinding("setup.txt", finding));
        return messages;
    }

    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied first, so a test reads only the output of this run.
        m_out.str("");
        m_err.str("");
        return RunScriptPack(args, m_out, m_err);
    }

    fs::path m_root;
    CheckResult m_result;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Only the first occurrence of from changes, and from must occur in text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// size=1k reads as 1 024 bytes against the 2 000 measured, hence the first warning. The maps are
// north and west, so <map>.snd forms north.snd but never south.snd, and that substitution is
// reported. A MAPS component is counted by its maps and by the files found for them.
TEST_F(ProductCheckTest, FilesAreFoundIgnoringCaseAndComponentsMeasured) {
    EXPECT_EQ(Messages(Complete(kScript)),
              (std::vector<std::string>{
                  "setup.txt:10: warning: \"size\" declares 1 024 bytes, but the files of "
                  "[PROGRAM] measure 2 000",
                  "setup.txt:18: warning: \"south.snd\" in [FILESUBST] is no file name that a "
                  "map forms"}));
    EXPECT_EQ(m_result.sizes,
              (std::vector<std::string>{
                  "component \"Program\" [PROGRAM]: 2 files, 2 000 bytes (\"size\" 1k)",
                  "component \"Charts\" [MAPS]: 2 maps, 1 files, 100 bytes (left out, without "
                  "files: west)",
                  "component \"Soundings\" [SOUNDINGS]: 1 files, 10 bytes"}));
}

TEST_F(ProductCheckTest, MissingFilesAreNamedAtTheirLines) {
    // Raising size to 2k (2 048 bytes) and dropping the south.snd substitution gives a script with
    // no findings; each case below changes it in one place.
    std::string clean =
        Complete(Replaced(Replaced(kScript, "size=1k", "size=2k"), "south.snd=s.snd\n", ""));
    ASSERT_EQ(Messages(clean), std::vector<std::string>{});
    // A "no file" message names the path relative to the product folder with forward slashes,
    // while a copy-source message quotes the command's source as written.
    struct Case {
        const char* label;
        std::string from;
        std::string to;
        std::string expected;
    } cases[] = {
        {"licence", "<cd>licence.txt", "<cd>license.txt",
         "setup.txt:1: error: \"LICFILE\": no file \"license.txt\" in the product folder"},
        {"help file", "help\\guide.txt", "help\\manual.txt",
         "setup.txt:2: error: \"HELPFILE\": no file \"help/manual.txt\" in the product folder"},
        {"catalogue", "maps\\catalog.txt", "maps\\catalogue.txt",
         "setup.txt:12: error: \"path\": no file \"maps/catalogue.txt\" in the product folder"},
        {"copy source", "Program\\*.*", "Program\\*.dll",
         "setup.txt:9: error: \"cmd1\": copy source \"<cd>Program\\*.dll\" matches no file in "
         "the product folder"},
        {"copy source of every map", "<map>.snd", "<map>.sdg",
         "setup.txt:15: error: \"cmd1\": copy source \"<cd>soundings\\<map>.sdg\" matches no "
         "file for any map of the catalogue"},
    };
    // A case requires only that its message is among the findings, not that it is the only one.
    for (const Case& c : cases) {
        std::vector<std::string> messages = Messages(Replaced(clean, c.from, c.to));
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.expected), messages.end())
            << c.label << "\n"
            << ::testing::PrintToString(messages);
    }
}

// size=2k removes the size warning, but the south.snd warning stays, and build still answers 0
// with it.
TEST_F(ProductCheckTest, BuildLaysOutTheInstallationFolder) {
    Put("product/setup.txt", Complete(Replaced(kScript, "size=1k", "size=2k")));
    std::string out = Path("out");
    ASSERT_EQ(Run({"build", "--installer", Path("installer"), Path("product/setup.txt"),
                   Path("product"), out}),
              0)
        << m_err.str(); // with warnings
    // Product files land at their paths inside the product folder, with the names they have on
    // disk, next to the installer's files.
    for (const char* name : {"Ostrand.exe", "Velmar.dll", "licence.txt", "help/guide.txt",
                             "program/atlas.exe", "maps/north.dat", "soundings/n.snd"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(out) / name)) << name;
    // The plain script is not copied. It is written instead as kScriptFileName, which must load
    // with kScriptKey and keep the catalogue path as the script wrote it.
    EXPECT_FALSE(fs::exists(fs::path(out) / "setup.txt"));
    EXPECT_NE(m_out.str().find("wrote " + (fs::path(out) / kScriptFileName).string()),
              std::string::npos)
        << m_out.str();
    wConfig loaded;
    ASSERT_TRUE(loaded.Load((fs::path(out) / kScriptFileName).string().c_str(), kScriptKey));
    EXPECT_EQ(std::string(loaded.GetValue("MAPS", "path", "")), "<cd>maps\\catalog.txt");
}

TEST_F(ProductCheckTest, BuildRefusesAScriptWithErrorsOrAnOutputInsideTheProduct) {
    // Replaced changes only the first licence.txt, the one in LICFILE, so the check fails on a
    // missing licence and the output folder is never created.
    Put("product/setup.txt", Complete(Replaced(kScript, "licence.txt", "license.txt")));
    EXPECT_EQ(Run({"build", "--installer", Path("installer"), Path("product/setup.txt"),
                   Path("product"), Path("out")}),
              2);
    EXPECT_NE(m_err.str().find("was not built: the check failed"), std::string::npos)
        << m_err.str();
    EXPECT_FALSE(fs::exists(Path("out")));

    // With the script restored, an output folder inside the product folder is refused before
    // anything is made.
    Put("product/setup.txt", Complete(kScript));
    EXPECT_EQ(Run({"build", "--installer", Path("installer"), Path("product/setup.txt"),
                   Path("product"), Path("product/out")}),
              2);
    EXPECT_NE(m_err.str().find("lies inside the product folder"), std::string::npos) << m_err.str();
    EXPECT_FALSE(fs::exists(Path("product/out")));

    // An installer folder without Ostrand.exe is refused too; all three refusals answer 2.
    EXPECT_EQ(Run({"build", "--installer", Path("nowhere"), Path("product/setup.txt"),
                   Path("product"), Path("out")}),
              2);
    EXPECT_NE(m_err.str().find("no Ostrand.exe in " + Path("nowhere")), std::string::npos)
        << m_err.str();
}

TEST_F(ProductCheckTest, CheckCommandPrintsFindingsAndAnswersExitCodes) {
    // The fixture script is checked with no product folder and has no findings; adding a section
    // that no component names gives it a warning.
    std::ifstream valid(TOOLS_FIXTURES "/check/valid-script.txt", std::ios::binary);
    std::string clean((std::istreambuf_iterator<char>(valid)), std::istreambuf_iterator<char>());
    Put("clean.txt", clean);
    Put("warned.txt", clean + "[EXTRA]\n");
    struct Case {
        const char* label;
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {"clean", {"check", Path("clean.txt")}, 0},
        {"clean, strict", {"check", "--strict", Path("clean.txt")}, 0},
        {"warnings", {"check", Path("warned.txt")}, 1},
        {"warnings, strict", {"check", "--strict", Path("warned.txt")}, 2},
        {"errors", {"check", "--product", Path("none.txt"), Path("product/setup.txt")}, 2},
        {"no file", {"check", Path("product/none.txt")}, 2},
        {"no product folder", {"check", "--product", Path("none"), Path("product/setup.txt")}, 2},
        {"usage", {"check"}, 2},
    };
    // Warnings answer 1, or 2 with --strict. Errors, an unreadable script, a missing product
    // folder and a bare check command all answer 2.
    for (const Case& c : cases) EXPECT_EQ(Run(c.args), c.exit) << c.label << m_err.str();
    // The appended key falls into [UNINSTALL], the fixture's last section. The finding goes to the
    // error stream prefixed with the script's full path and the line where the key lies.
    Put("broken.txt", clean + "\nINSTCAPTON=Setup\n");
    EXPECT_EQ(Run({"check", Path("broken.txt")}), 2);
    EXPECT_EQ(m_err.str(), Path("broken.txt") +
                               ":84: error: unknown key \"INSTCAPTON\" in "
                               "[UNINSTALL]; did you mean \"INSTCAPTION\" of the default "
                               "section?\n");
}

} // namespace
