/*
 * Tests three things: CheckScript on script text alone, the script model against the installer's
 * own reader, and the key and alias lookups. Most cases start from the fixture script, which has
 * no findings. WithFault changes one piece of that script, so each expected finding is tied to a
 * single change. Messages formats every finding under the name setup.txt, so the expected strings
 * carry that name, the line and, for character faults, the column.
 */
#include "scriptpack/ScriptCheck.h"
#include "scriptpack/ScriptKeys.h"
#include "scriptpack/ScriptModel.h"

#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadText(const std::string& path) {
    // Binary mode keeps every byte, carriage returns included, so the text checked is exactly the
    // file.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A script that checks clean: every text, two components, an engine check
// and the uninstaller's texts.
std::string ValidScript() { return ReadText(TOOLS_FIXTURES "/check/valid-script.txt"); }

std::vector<std::string> Messages(const std::string& script) {
    std::vector<std::string> messages;
    // The product folder is empty, and the fixture still has no findings, so no expectation here
    // involves files.
    for (const Finding& finding : CheckScript(script, "").findings)
        messages.push_back(FormatFinding("setup.txt", finding));
    return messages;
}

// The valid script with one piece of text replaced; the replaced text must
// be there once.
std::string WithFault(const std::string& from, const std::string& to) {
    std::string script = ValidScript();
    // The text to replace must occur exactly once, so the fault lands where the case means it; if
    // it is absent, the script comes back unchanged and the expectation fails.
    size_t at = script.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(script.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) script.replace(at, from.size(), to);
    return script;
}

TEST(ScriptCheckTest, TheValidScriptChecksClean) {
    EXPECT_EQ(Messages(ValidScript()), std::vector<std::string>{});
}

// The comparison is exact, so each case lists every finding it brings, in order. A misspelt
// required key gives both the missing-key error and the unknown-key one with its suggestion. A
// renamed or broken component line also leaves [HELP] named by no component. The NUL case builds
// its string with an explicit length of 14 so that the NUL byte stays in it.
TEST(ScriptCheckTest, EachFaultIsNamedAtItsLine) {
    struct Case {
        const char* label;
        std::string from;
        std::string to;
        std::vector<std::string> expected;
    } cases[] = {
        {"misspelt key",
         "INSTCAPTION=",
         "INSTCAPTON=",
         {"setup.txt:1: error: required key \"INSTCAPTION\" is missing",
          "setup.txt:3: error: unknown key \"INSTCAPTON\" in the default section; did you mean "
          "\"INSTCAPTION\"?"}},
        {"unknown key far from any",
         "hint=The guide.",
         "colour=red",
         {"setup.txt:63: error: unknown key \"colour\" in [HELP]"}},
        {"key of another section",
         "hint=The guide.",
         "LEVEL=2",
         {"setup.txt:63: error: unknown key \"LEVEL\" in [HELP]; it is read only in [DAO]"}},
        {"key of two other sections",
         "hint=The guide.",
         "TITLE=Help",
         {"setup.txt:63: error: unknown key \"TITLE\" in [HELP]; it is read only in [DAO] and "
          "[UNINSTALL]"}},
        {"blank before =",
         "ERROR=Error",
         "ERROR =Error",
         {"setup.txt:1: error: required key \"ERROR\" is missing",
          "setup.txt:18: error: key \"ERROR \" has blanks around it, which belong to the name: "
          "write \"ERROR=\""}},
        {"required text empty",
         "INSTALLOK=Installed.",
         "INSTALLOK=",
         {"setup.txt:5: error: required key \"INSTALLOK\" is empty"}},
        {"licence text missing",
         "LICTITLE=Licence\n",
         "",
         {"setup.txt:8: error: required key \"LICTITLE\" is missing (the licence page shows "
          "it)"}},
        {"engine text missing",
         "NODAOMSG=Install the database engine?\n",
         "",
         {"setup.txt:67: error: required key \"NODAOMSG\" is missing in [DAO] (LEVEL asks for "
          "the engine check)"}},
        {"engine commands missing",
         "cmd1=run wait \"<cd>engine\\setup.exe /q\"\n",
         "",
         {"setup.txt:67: error: required key \"cmd1\" is missing in [DAO] (LEVEL asks for the "
          "engine check)"}},
        {"uninstaller text missing",
         "OKMSG=Removed.\n",
         "",
         {"setup.txt:74: error: required key \"OKMSG\" is missing in [UNINSTALL]"}},
        {"five buttons",
         "Skip all;Cancel",
         "Cancel",
         {"setup.txt:24: error: \"ASKREWRITEBTN\" needs 5 texts separated by \";\", it has 4"}},
        {"four wizard buttons",
         "SELBTNS=Back;Next;Cancel;Help",
         "SELBTNS=Back;Next;Cancel",
         {"setup.txt:33: error: \"SELBTNS\" needs 4 texts separated by \";\", it has 3"}},
        {"licence buttons",
         "LICACCEPT=Accept;Decline",
         "LICACCEPT=Accept",
         {"setup.txt:31: error: \"LICACCEPT\" needs 2 texts separated by \";\", it has 1"}},
        {"component buttons",
         "COMPBUTTS=Select all;Clear all",
         "COMPBUTTS=Select all;Clear;x",
         {"setup.txt:44: error: \"COMPBUTTS\" needs 2 texts separated by \";\", it has 3"}},
        {"component tips",
         "COMPBUTTSTT=Check all;Uncheck all",
         "COMPBUTTSTT=Check all",
         {"setup.txt:45: error: \"COMPBUTTSTT\" needs 2 texts separated by \";\", it has 1"}},
        {"colour not a number",
         "BACKGND=0,0,128",
         "BACKGND=0,0,blue",
         {"setup.txt:25: error: \"BACKGND\": \"blue\" is not a number"}},
        {"colour out of range",
         "BACKGND=0,0,128",
         "BACKGND=0; 300 ;0",
         {"setup.txt:25: error: \"BACKGND\": colour 300 is outside 0-255"}},
        {"colour missing",
         "BACKGND=0,0,128",
         "BACKGND=0,0",
         {"setup.txt:25: warning: \"BACKGND\" needs 3 numbers, it has 2"}},
        {"offset not a number",
         "SSHDW=4,4",
         "SSHDW=4,4px",
         {"setup.txt:26: error: \"SSHDW\": \"4px\" is not a number"}},
        {"font effects",
         "SEFF=BI",
         "SEFF=BX",
         {"setup.txt:27: warning: \"SEFF\" has letters other than B, I and U: \"BX\""}},
        {"level not a number",
         "LEVEL=1",
         "LEVEL=two",
         {"setup.txt:67: error: \"LEVEL\" is not a number: \"two\""}},
        {"size unit",
         "size=2 M",
         "size=2 G",
         {"setup.txt:56: error: \"size\" is not a size such as \"2 M\", \"300k\" or \"5\": "
          "\"2 G\""}},
        {"command gap",
         "cmd3=registry",
         "cmd4=registry",
         {"setup.txt:60: error: \"cmd4\" is never read: the commands stop at \"cmd3\", which is "
          "missing"}},
        {"empty command",
         "cmd2=shortcut \"<install>program.exe\" \"<programmenu>Product\\Product\"",
         "cmd2=",
         {"setup.txt:60: error: \"cmd3\" is never read: the commands stop at \"cmd2\", which is "
          "empty"}},
        {"unknown command",
         "cmd1=copy \"<cd>help",
         "cmd1=cpy \"<cd>help",
         {"setup.txt:64: error: \"cmd1\": unknown command \"cpy\"; the commands are copy, "
          "shortcut, registry and open"}},
        {"copy with one path",
         "\\guide.txt\" \"<install>help\"",
         "\\guide.txt\"",
         {"setup.txt:64: error: \"cmd1\": \"copy\" needs a source and a destination"}},
        {"shortcut with one path",
         " \"<programmenu>Product\\Product\"",
         "",
         {"setup.txt:59: error: \"cmd2\": \"shortcut\" needs a target and a shortcut path"}},
        {"registry without value",
         "\"Folder\" \"<install>\"",
         "\"Folder\"",
         {"setup.txt:60: error: \"cmd3\": \"registry\" needs a key, a value name and a value"}},
        {"registry root",
         "HKCU\\Software",
         "HKXX\\Software",
         {"setup.txt:60: error: \"cmd3\": the registry key must begin with HKCR\\, HKCU\\ or "
          "HKLM\\: \"HKXX\\Software\\Product\""}},
        {"unbalanced quotes",
         "\"<cd>program\\*.*\"",
         "\"<cd>program\\*.*",
         {"setup.txt:58: error: \"cmd1\": unbalanced double quotes"}},
        {"run in a component",
         "cmd1=copy \"<cd>help\\guide.txt\" \"<install>help\"",
         "cmd1=run \"<cd>help\\guide.exe\"",
         {"setup.txt:64: error: \"cmd1\": \"run\" works only in [DAO]; a component ignores it"}},
        {"copy in the engine section",
         "cmd1=run wait",
         "cmd1=copy wait",
         {"setup.txt:72: error: \"cmd1\": \"copy\" is not a command of [DAO], which runs only "
          "\"run\" commands"}},
        {"unknown alias in a path",
         "<programfiles>\\Product",
         "<program files>\\Product",
         {"setup.txt:9: error: \"DEFINSTDIR\": unknown alias <program files>; did you mean "
          "<programfiles>?"}},
        {"unknown alias in a command",
         "<programmenu>Product",
         "<programenu>Product",
         {"setup.txt:59: error: \"cmd2\": unknown alias <programenu>; did you mean "
          "<programmenu>?"}},
        {"map outside the catalogue",
         "<cd>help\\guide.txt",
         "<cd>help\\<map>.txt",
         {"setup.txt:64: error: \"cmd1\": \"<map>\" is replaced only in components below the "
          "MAPS line"}},
        {"file placeholder",
         "COPYINGMSG=Copying <file>",
         "COPYINGMSG=Copying",
         {"setup.txt:14: warning: \"COPYINGMSG\" has no \"<file>\": the message will not name "
          "the file"}},
        {"error placeholder",
         "CANTDIR=Cannot create <file>: <error>",
         "CANTDIR=Cannot create <file>.",
         {"setup.txt:19: warning: \"CANTDIR\" has no \"<error>\": the message will not say "
          "why"}},
        {"second file placeholder",
         "Replace <file> with <file>?",
         "Replace <file>?",
         {"setup.txt:23: warning: \"ASKREWRITEMSG\" needs \"<file>\" twice (the existing file, "
          "then the new one), it has 1"}},
        {"uninstaller placeholder",
         "Changed files:<file>",
         "Changed files.",
         {"setup.txt:77: warning: \"FILESCHANGED\" has no \"<file>\": the message will not name "
          "the file"}},
        {"component section missing",
         "~Help;HELP",
         "~Help;HELPS",
         {"setup.txt:52: error: component section [HELPS] does not exist",
          "setup.txt:62: warning: section [HELP] is named by no component"}},
        {"component depth jump",
         "~Help;HELP",
         "~~Help;HELP",
         {"setup.txt:52: error: component depth jumps from 0 to 2"}},
        {"component without section",
         "~Help;HELP",
         "~Help",
         {"setup.txt:52: warning: component line without \";\": it shows as a group without a "
          "section",
          "setup.txt:62: warning: section [HELP] is named by no component"}},
        {"maps without catalogue",
         "~Help;HELP",
         "~Charts;MAPS",
         {"setup.txt:50: error: a MAPS component needs \"path\" in [MAPS], the map catalogue",
          "setup.txt:50: error: a MAPS component needs \"dest\" in [MAPS], the folder the maps "
          "go to",
          "setup.txt:62: warning: section [HELP] is named by no component"}},
        {"key set twice",
         "BROWSE=Browse...\n",
         "BROWSE=Browse...\nBROWSE=Find\n",
         {"setup.txt:41: warning: \"BROWSE\" is set again: the value of line 40 is replaced"}},
        {"line without =",
         "ERROR=Error\n",
         "ERROR=Error\nError texts follow\n",
         {"setup.txt:19: warning: not a key, a section or a comment: the line is ignored"}},
        {"header without ]",
         "[HELP]",
         "[HELP",
         {"setup.txt:62: warning: section header without \"]\": the rest of the line is its "
          "name"}},
        {"character without 1251 form",
         "INSTALLOK=Installed.",
         "INSTALLOK=Snow \xE2\x98\x83.",
         {"setup.txt:5:16: error: character U+2603 has no code page 1251 form"}},
        {"UTF-8 in 1251 text",
         "INSTALLOK=Installed.",
         "INSTALLOK=\xC3\xA9t\xE9.",
         {"setup.txt:5:11: warning: a UTF-8 character in text that is not UTF-8; all of it is "
          "taken as code page 1251"}},
        {"NUL byte",
         "INSTALLOK=Installed.",
         std::string("INSTALLOK=In\0.", 14),
         {"setup.txt:5:13: error: NUL byte: the stored script would end here"}},
    };
    // Colours accept commas or semicolons with blanks between the numbers, as 0; 300 ;0 reaching
    // the range check shows. Commands are read as cmd1, cmd2 and so on up to the first missing or
    // empty one, so any later one is never read. Columns count from 1: ten key characters and
    // "Snow " put U+2603 at 16, "INSTALLOK=In" puts the NUL at 13, and the UTF-8 case points at
    // the first byte of the value, 11.
    for (const Case& c : cases) EXPECT_EQ(Messages(WithFault(c.from, c.to)), c.expected) << c.label;
}

TEST(ScriptCheckTest, SectionsAreCheckedByTheirKind) {
    // [FILESUBST] takes any key, so cmd2 there is not read as a command; a section that no
    // component names only warns.
    EXPECT_EQ(Messages(ValidScript() + "[FILESUBST]\ncmd2=a.dat\n"), std::vector<std::string>{});
    EXPECT_EQ(Messages(ValidScript() + "[EXTRA]\nhint=x\n"),
              std::vector<std::string>{
                  "setup.txt:83: warning: section [EXTRA] is named by no component"});
    std::string script = ValidScript();
    // Erasing from [UNINSTALL] to the end removes that section, and its absence is reported at the
    // first line as an error.
    script.erase(script.find("[UNINSTALL]"));
    EXPECT_EQ(Messages(script),
              std::vector<std::string>{"setup.txt:1: error: section [UNINSTALL] is missing: the "
                                       "uninstaller's messages would be empty"});
}

TEST(ScriptCheckTest, ExitCodesFollowTheWorstFinding) {
    // The worst level decides the code: no findings give 0 in both modes, warnings give 1 or, with
    // strict, 2, and an error gives 2 either way.
    std::vector<Finding> warning = {{1, 0, FindingLevel::Warning, "w"}};
    std::vector<Finding> both = {warning[0], {2, 0, FindingLevel::Error, "e"}};
    EXPECT_EQ(CheckExitCode({}, false), 0);
    EXPECT_EQ(CheckExitCode({}, true), 0);
    EXPECT_EQ(CheckExitCode(warning, false), 1);
    EXPECT_EQ(CheckExitCode(warning, true), 2);
    EXPECT_EQ(CheckExitCode(both, false), 2);
}

TEST(ScriptCheckTest, TheSampleProductChecksClean) {
    std::string sample = SOURCE_ROOT "/samples/harbor-atlas";
    // The sample is checked against its own folder, so file, size and map findings count too, and
    // there must be none.
    CheckResult result = CheckScript(ReadText(sample + "/setup.txt"), sample);
    std::vector<std::string> messages;
    for (const Finding& finding : result.findings)
        messages.push_back(FormatFinding("setup.txt", finding));
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// The model keeps what the installer's reader keeps: the same sections in
// the same order, and for each key the value of its last line.
void ExpectSameAsReader(const std::string& text, const char* label) {
    ScriptModel model = ParseScriptModel(text);
    wConfig reader;
    reader.LoadFromText(text.c_str());
    const cSectionList& sections = reader.GetSections();
    // Asserting the count first stops the loop before it could index model.sections past its end.
    ASSERT_EQ(static_cast<size_t>(sections.GetCount()), model.sections.size()) << label;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const ScriptSection& section = model.sections[static_cast<size_t>(i)];
        EXPECT_EQ(std::string(sections.GetName(i).GetString()), section.name) << label;
        const sDictionary& entries = *sections.GetAt(i);
        // Each key is compared once, at the entry section.Find returns for it; that distinct count
        // must equal the reader's entry count, so neither side holds keys the other lacks.
        size_t distinct = 0;
        for (const ScriptEntry& entry : section.entries)
            if (section.Find(entry.key) == &entry) {
                ++distinct;
                CString value;
                EXPECT_TRUE(entries.Lookup(entry.key.c_str(), value)) << label << entry.key;
                // The reader's value is taken with its stored length rather than up to a NUL, so
                // every byte is compared.
                EXPECT_EQ(std::string(value.GetString(), value.GetLength()), entry.value)
                    << label << entry.key;
            }
        EXPECT_EQ(static_cast<size_t>(entries.Count()), distinct) << label;
    }
}

TEST(ScriptCheckTest, TheModelReadsWhatTheInstallersReaderReads) {
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"sections and repeats",
         "A=1\r\n[one]\r\nB=2\r\n[Two]\r\nC=3\r\n[ONE]\r\nB=4\r\nD = 5\r\n"},
        {"comments and blanks", "  ; x\r\n-- y\r\n\tKEY=  value  \r\n\r\nnot a key\r\n"},
        {"here-blocks", "L=<<\r\n  raw\r\n\tline\r\n>> rest\r\nM=<<\r\n>>\r\nN=<<x\r\nlast"},
        {"pilcrows and hashes", "T=a\xB6"
                                "b\r\n#K=<<\r\n[x\r\nk=\xE0\xE1=c\r\n"},
        {"lone line ends", "A=1\nB=2\rC=3\r\n[S]]\r\n=empty key\r\n"},
    };
    // Each text goes through both readers, which must agree on repeated keys, section names
    // differing only in case, blanks around keys and values, comment lines, here-blocks, and line
    // ends of \r\n, a lone \n or a lone \r.
    for (const Case& c : cases) ExpectSameAsReader(c.text, c.label);
}

TEST(ScriptCheckTest, KeysAreFoundInTheirSectionsAndMisspellingsNearTheRightOne) {
    // Key names match without regard to case. cmdN is accepted for a number such as 12 but not for
    // 0 or a leading zero. TITLE is no default-section key, and [FILESUBST] accepts any file name.
    // NearestKey answers an empty string when no key is close, and NearestAlias finds programfiles
    // for Program Files despite the case and the blank.
    EXPECT_NE(FindKeyRule("", "instcaption"), nullptr);
    EXPECT_NE(FindKeyRule("PROGRAM", "cmd12"), nullptr);
    EXPECT_EQ(FindKeyRule("PROGRAM", "cmd0"), nullptr);
    EXPECT_EQ(FindKeyRule("PROGRAM", "cmd01"), nullptr);
    EXPECT_EQ(FindKeyRule("", "TITLE"), nullptr);
    EXPECT_NE(FindKeyRule("FILESUBST", "north.dat"), nullptr);
    EXPECT_EQ(NearestKey("", "LICACEPT"), "LICACCEPT");
    EXPECT_EQ(NearestKey("", "WINDOWCOLOUR"), "");
    EXPECT_EQ(NearestAlias("Program Files"), "programfiles");
}

} // namespace
