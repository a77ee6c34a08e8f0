/*
 * Helpers shared by the pack tools: an option parser, command dispatch, whole-file reading,
 * author-text preparation, guarded writing of unpacked and script files, and opening of keyed data
 * files. Each helper that reports writes one line to err, prefixed with the tool's name, and
 * returns an exit code that is zero on success. Callers can therefore chain them as "if (int
 * status = ...) return status". WriteScriptFile verifies its output by reading it back through
 * ReadScriptFile before committing.
 */
#include "CommandSupport.h"

#include "ScriptFile.h"
#include "ScriptText.h"
#include "ToolCommon.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

// Null when the option was not given; otherwise the pointer refers into values and lasts as long
// as the entry does.
const char* CommandLine::Value(const char* option) const {
    auto found = values.find(option);
    return found == values.end() ? nullptr : found->second.c_str();
}

bool CommandLine::Parse(const std::vector<std::string>& args,
                        const std::set<std::string>& flagNames,
                        const std::set<std::string>& valueNames, size_t minPositional,
                        size_t maxPositional) {
    // Starts at 1 because args[0] is the command's name.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only words starting with "--" are options, so "-x" counts as a positional argument.
        if (!word.starts_with("--"))
            positional.push_back(word);
        else if (flagNames.count(word))
            flags.insert(word);
        else if (valueNames.count(word) && i + 1 < args.size())
            values[word] = args[++i];
        else
            return false;
    }
    // The positional count is checked only after every word has been accepted.
    return positional.size() >= minPositional && positional.size() <= maxPositional;
}

int RunCommand(const std::map<std::string, Command>& commands, const char* usage,
               const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No command or an unknown one gives kExitUsage. A command that itself returns kExitUsage also
    // gets the usage printed.
    auto command = args.empty() ? commands.end() : commands.find(args[0]);
    int status = (command == commands.end()) ? kExitUsage : command->second(args, out, err);
    if (status == kExitUsage) err << usage;
    return status;
}

int ReadWholeFile(const std::string& path, std::string& content, std::ostream& err,
                  const char* tool) {
    if (!CheckToolInput(path, tool, err)) return kExitCannotRead;
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path.c_str(), size);
    if (!block) {
        err << tool << ": cannot open " << path << "\n";
        return kExitCannotRead;
    }
    // The whole of content is replaced by the file's bytes.
    content.assign(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return kExitOk;
}

int ReadAuthorText(const std::string& path, bool cp1251, PreparedText& prepared, std::ostream& err,
                   const char* tool) {
    std::string raw;
    if (int status = ReadWholeFile(path, raw, err, tool)) return status;
    // cp1251 forces code page 1251; otherwise PrepareScriptText detects the encoding.
    prepared = PrepareScriptText(raw, cp1251 ? SourceEncoding::Cp1251 : SourceEncoding::Detect);
    if (!prepared.ok) {
        err << tool << ": " << path << ": " << prepared.error << "\n";
        return kExitCannotConvert;
    }
    // A warning is printed but the result is still kExitOk.
    if (!prepared.warning.empty())
        err << tool << ": warning: " << path << ": " << prepared.warning << "\n";
    return kExitOk;
}

int CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err,
                          const char* tool) {
    if (!IsSameFile(input, output)) return kExitOk;
    err << tool << ": " << output << " is the input file; it is not overwritten\n";
    return kExitCannotWrite;
}

int WriteUnpacked(const std::string& source, const std::string& target, const std::string& bytes,
                  bool utf8, std::ostream& out, std::ostream& err, const char* tool) {
    // The check comes before writing, so the input file survives when the target names it.
    if (int status = CheckOutputIsNotInput(source, target, err, tool)) return status;
    if (!WriteOutputFile(target, utf8 ? Cp1251ToUtf8(bytes) : bytes)) {
        err << tool << ": cannot write " << target << "\n";
        return kExitCannotWrite;
    }
    out << "unpacked " << source << " into " << target << "\n";
    return kExitOk;
}

int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err,
                 const char* tool) {
    if (!CheckToolInput(path, tool, err)) return kExitCannotRead;
    CFile probe;
    // A plain open comes first so that a file that cannot be opened at all is told apart from one
    // that fails the keyed open.
    if (!probe.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
        err << tool << ": cannot open " << path << "\n";
        return kExitCannotRead;
    }
    probe.Close();
    if (!file.open(path.c_str(), false, key)) {
        err << tool << ": " << path << " is damaged or was not written with the content key \""
            << key << "\"\n";
        return kExitDamaged;
    }
    return kExitOk;
}

std::string Readable(const CString& text) {
    return EscapeText(Cp1251ToUtf8(std::string(text.GetString(), text.GetLength())), false);
}

int ReadScriptFile(const std::string& path, CString& text, std::ostream& err) {
    sDataFileCompressed file;
    int status = OpenDataFile(file, path, kScriptKey, err);
    // The text is read only when the open succeeded; otherwise text is left unchanged.
    if (status == kExitOk) file >> text;
    return status;
}

// Closing a data file does not report write errors, so the script is read
// back from its temporary file before that replaces the target.
bool WriteScriptFile(const std::string& path, const std::string& text) {
    CString script(text.data(), static_cast<int>(text.size()));
    std::string temporary = TemporaryPathFor(path);
    {
        sDataFileCompressed file;
        if (!file.open(temporary.c_str(), true, kScriptKey)) return false;
        file << script;
        // The file is closed inside this scope, before it is read back below.
        file.close();
    }
    // Read-back messages are discarded; any failure only makes this function return false.
    std::ostringstream ignored;
    CString stored;
    // Lengths are compared as well as contents.
    if (ReadScriptFile(temporary, stored, ignored) == kExitOk &&
        stored.GetLength() == script.GetLength() && stored == script.GetString())
        return CommitTemporary(temporary, path);
    // On any failure the temporary file is removed and nothing is committed.
    std::remove(temporary.c_str());
    return false;
}
