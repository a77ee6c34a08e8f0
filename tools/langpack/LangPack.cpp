/*
 * Implements langpack: pack turns an author's readable language text into a compressed data file,
 * unpack turns such a file back into readable text. RunLangPack picks the command by its first
 * argument through RunCommand; each command parses its own options and two paths and returns a
 * kExit code. A pack is accepted only when reading the written file back yields the same
 * languages.
 */
#include "LangPack.h"

#include "LanguageText.h"
#include "scriptpack/CommandSupport.h"
#include "scriptpack/ScriptText.h"
#include "util/sDataFile.h"
#include "util/sLocale.h"

#include <sstream>

namespace {

const char kTool[] = "langpack";

const char kUsage[] =
    "usage: langpack pack [--cp1251] [--key KEY] LANGUAGES.txt FILE\n"
    "       langpack unpack [--utf8] [--key KEY] FILE LANGUAGES.txt\n"
    "pack:   the readable form (UTF-8 or code page 1251) into a language file\n"
    "unpack: a language file back into the readable form in code page 1251\n"
    "        (--utf8: UTF-8); KEY is the content key the program opens it with\n"
    "The readable form: a [LANGUAGE] line opens each language; then lines\n"
    "NUMBER=TEXT and NAME(NUMBER)=TEXT; \\\\ \\r \\n \\t \\xHH escape; ';' starts a comment.\n";

CStringArray Array(const std::vector<std::string>& items) {
    CStringArray array;
    // The length is passed so embedded NUL bytes survive; Items does the same the other way.
    for (const std::string& item : items)
        array.Add(CString(item.data(), static_cast<int>(item.size())));
    return array;
}

std::vector<std::string> Items(const CStringArray& array) {
    std::vector<std::string> items;
    for (int i = 0; i < array.GetSize(); ++i) {
        const CString& item = array.GetAt(i);
        items.emplace_back(item.GetString(), item.GetLength());
    }
    return items;
}

// The content key of --key; none (empty) without it.
const char* ContentKey(const CommandLine& line) {
    // Without --key the key is the empty string, not null.
    return line.Value("--key") ? line.Value("--key") : "";
}

// Every language of the file as sLocale loads it, so that what is shown is
// what programs see.
int ReadLanguageFile(const std::string& path, const char* key,
                     std::vector<LanguageBlock>& languages, std::ostream& err) {
    CStringArray names;
    {
        sDataFileCompressed file;
        if (int status = OpenDataFile(file, path, key, err, kTool)) return status;
        file >> names;
    }
    // The output is cleared only after the names were read, so a failed open leaves it untouched.
    languages.clear();
    for (const std::string& name : Items(names)) {
        sLocale locale;
        // Each language is opened by name; one that cannot be loaded stops the whole read with
        // kExitDamaged.
        if (!locale.open(path.c_str(), key, name.c_str())) {
            err << kTool << ": " << path << ": the texts of language \"" << Readable(name.c_str())
                << "\" are incomplete\n";
            return kExitDamaged;
        }
        languages.push_back(LanguageBlock{name, Items(locale), Items(locale.GetNamedTexts())});
    }
    return kExitOk;
}

// Writes the file, then reads it back: closing a data file does not report
// write errors.
bool WriteLanguageFile(const std::string& path, const char* key,
                       const std::vector<LanguageBlock>& languages) {
    {
        sDataFileCompressed file;
        if (!file.open(path.c_str(), true, key)) return false;
        std::vector<std::string> names;
        // One flag for the whole file: if any language has named texts, every language writes a
        // named array, possibly empty. Two languages with named texts only in the second still
        // write two named arrays.
        bool named = false;
        for (const LanguageBlock& language : languages) {
            names.push_back(language.name);
            named = named || !language.named.empty();
        }
        // Layout: the names array, the flag, then per language its numbered array followed by its
        // named one when the flag is set.
        file << Array(names) << named;
        for (const LanguageBlock& language : languages) {
            file << Array(language.numbered);
            if (named) file << Array(language.named);
        }
    }
    // The block above has closed the file; the read-back discards its messages and must return
    // exactly the languages written.
    std::ostringstream ignored;
    std::vector<LanguageBlock> stored;
    return ReadLanguageFile(path, key, stored, ignored) == kExitOk && stored == languages;
}

int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    if (!line.Parse(args, {"--cp1251"}, {"--key"}, 2, 2)) return kExitUsage;
    const std::string& source = line.positional[0];
    const std::string& target = line.positional[1];
    const char* key = ContentKey(line);
    PreparedText prepared;
    if (int status = ReadAuthorText(source, line.Has("--cp1251"), prepared, err, kTool))
        return status;
    LanguageSet set = ParseLanguageText(prepared.text);
    if (!set.ok) {
        err << kTool << ": " << source << ": " << set.error << "\n";
        return kExitCannotConvert;
    }
    if (!WriteLanguageFile(target, key, set.languages)) {
        err << kTool << ": cannot write " << target << "\n";
        return kExitCannotWrite;
    }
    out << "packed " << source << " into " << target << " (" << set.languages.size()
        << " languages)\n";
    return kExitOk;
}

int Unpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    if (!line.Parse(args, {"--utf8"}, {"--key"}, 2, 2)) return kExitUsage;
    const std::string& source = line.positional[0];
    const std::string& target = line.positional[1];
    const char* key = ContentKey(line);
    std::vector<LanguageBlock> languages;
    if (int status = ReadLanguageFile(source, key, languages, err)) return status;
    std::string text, error;
    // Texts the readable form cannot express make the unpack fail; the error goes through Readable
    // before printing.
    if (!FormatLanguageText(languages, text, error)) {
        err << kTool << ": " << source << ": " << Readable(error.c_str())
            << ": no readable form holds it\n";
        return kExitCannotConvert;
    }
    return WriteUnpacked(source, target, text, line.Has("--utf8"), out, err, kTool);
}

} // namespace

int RunLangPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Built once, on the first call.
    static const std::map<std::string, Command> kCommands = {{"pack", Pack}, {"unpack", Unpack}};
    return RunCommand(kCommands, kUsage, args, out, err);
}
