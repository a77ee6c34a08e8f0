/*
 * Carries out scriptpack's commands on an argument vector and returns an exit code instead of
 * exiting, so tests can run it in process. RunScriptPack first hands "check" and "build" to the
 * author commands, which keep their own exit codes and usage. Every other command name goes
 * through RunCommand with the usage text below. Pack and Unpack convert between author text and
 * the script data file through shared helpers. List loads the file with the installer's own config
 * reader and prints what that reader stored.
 */
#include "ScriptPack.h"

#include "AuthorCommands.h"
#include "CommandSupport.h"
#include "DataDump.h"
#include "ScriptFile.h"
#include "ScriptText.h"
#include "ToolCommon.h"
#include "util/wConfig.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace {

// SCRIPTPACK_INSTALLER_DIR is joined to the neighbouring literals at compile time, so it has to
// expand to a string literal.
const char kUsage[] =
    "usage: scriptpack pack [--cp1251] SCRIPT.txt SETUP.kzt\n"
    "       scriptpack unpack [--utf8] SETUP.kzt SCRIPT.txt\n"
    "       scriptpack list [--lang LANGUAGE] SETUP.kzt\n"
    "       scriptpack dump [--plain] DATAFILE KEY [LAYOUT]\n"
    "       scriptpack check [--strict] [--product DIR] SCRIPT.txt\n"
    "       scriptpack build [--strict] [--installer DIR] SCRIPT.txt PRODUCT_DIR OUT_DIR\n"
    "pack:   a plain-text script (UTF-8 or code page 1251) into the setup script data file\n"
    "unpack: the data file back into code page 1251 text (--utf8: UTF-8 text)\n"
    "list:   every section and key as the installer reads them\n"
    "dump:   the values of any data file; LAYOUT names them in order:\n"
    "        s string, a string array, v variable-length unsigned, u unsigned int,\n"
    "        w unsigned short, b bool, d double, n(...) a counted group;\n"
    "        or script (s), dictionary (aa), config (n(saa)). --plain: not compressed.\n"
    "check:  every finding as file:line: level: message; exit 0 clean, 1 warnings,\n"
    "        2 errors (--strict: warnings too); --product: the files and sizes\n"
    "build:  check, then setup.kzt, the installer (default " SCRIPTPACK_INSTALLER_DIR ")\n"
    "        and the product files in OUT_DIR; exit 0 built, 2 not built\n";

int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // The trailing 2, 2 bound the positional arguments; the two reads below rely on Parse having
    // refused fewer than two.
    if (!line.Parse(args, {"--cp1251"}, {}, 2, 2)) return kExitUsage;
    const std::string& source = line.positional[0];
    const std::string& target = line.positional[1];
    PreparedText prepared;
    // Each helper returns 0 on success or the exit code to pass on, which the if-initialiser
    // returns unchanged. The source is read before the paths are compared, so a missing source is
    // reported as unreadable first.
    if (int status = ReadAuthorText(source, line.Has("--cp1251"), prepared, err, "scriptpack"))
        return status;
    if (int status = CheckOutputIsNotInput(source, target, err, "scriptpack")) return status;
    if (!WriteScriptFile(target, prepared.text)) {
        err << "scriptpack: cannot write " << target << "\n";
        return kExitCannotWrite;
    }
    // The byte count is of the converted text, code page 1251 with CR LF, not of the source file.
    out << "packed " << source << " into " << target << " (" << prepared.text.size()
        << " bytes of script)\n";
    return kExitOk;
}

int Unpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    if (!line.Parse(args, {"--utf8"}, {}, 2, 2)) return kExitUsage;
    const std::string& source = line.positional[0];
    const std::string& target = line.positional[1];
    CString text;
    if (int status = ReadScriptFile(source, text, err)) return status;
    // The length is passed explicitly, so the string holds every byte of the stored text.
    return WriteUnpacked(source, target, std::string(text.GetString(), text.GetLength()),
                         line.Has("--utf8"), out, err, "scriptpack");
}

// Prints "[NAME]" and then "KEY=VALUE" lines in the order the config holds them, each piece passed
// through Readable.
void PrintSections(const wConfig& config, std::ostream& out) {
    const cSectionList& sections = config.GetSections();
    for (int i = 0; i < sections.GetCount(); ++i) {
        out << "[" << Readable(sections.GetName(i)) << "]\n";
        const sDictionary& entries = *sections.GetAt(i);
        for (int j = 0; j < entries.Count(); ++j)
            out << Readable(entries.getName(j)) << "=" << Readable(entries.getValue(j)) << "\n";
    }
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    if (!line.Parse(args, {}, {"--lang"}, 1, 1)) return kExitUsage;
    const std::string& source = line.positional[0];
    {
        sDataFileCompressed check;
        if (int status = OpenDataFile(check, source, kScriptKey, err)) return status;
    }
    bool loaded = false;
    std::unique_ptr<wConfig> config;
    // With --lang, the language-aware reader loads the file with that language name; otherwise the
    // plain reader loads it.
    if (const char* language = line.Value("--lang")) {
        auto languageConfig = std::make_unique<wConfigLang>();
        loaded = languageConfig->Load(source.c_str(), kScriptKey, language);
        config = std::move(languageConfig);
    } else {
        config = std::make_unique<wConfig>();
        loaded = config->Load(source.c_str(), kScriptKey);
    }
    // Load reports only success or failure, so any failure at this point counts as damaged.
    if (!loaded) {
        err << "scriptpack: cannot load " << source << "\n";
        return kExitDamaged;
    }
    PrintSections(*config, out);
    return kExitOk;
}

} // namespace

int RunScriptPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Their exit codes are the checker's (1: warnings), so they print their
    // own usage.
    static const std::map<std::string, Command> kAuthorCommands = {{"check", CheckScriptCommand},
                                                                   {"build", BuildPackageCommand}};
    // The empty check keeps args[0] from being read when no command is given; that case falls
    // through to RunCommand. Author commands receive args with the command name still first.
    auto author = args.empty() ? kAuthorCommands.end() : kAuthorCommands.find(args[0]);
    if (author != kAuthorCommands.end()) return author->second(args, out, err);
    static const std::map<std::string, Command> kCommands = {
        {"pack", Pack}, {"unpack", Unpack}, {"list", List}, {"dump", DumpDataFile}};
    return RunCommand(kCommands, kUsage, args, out, err);
}
