#include "CommandSupport.h"

#include "ScriptText.h"

#include <cstdio>
#include <cstdlib>

const char* CommandLine::Value(const char* option) const {
    auto found = values.find(option);
    return found == values.end() ? nullptr : found->second.c_str();
}

bool CommandLine::Parse(const std::vector<std::string>& args,
                        const std::set<std::string>& flagNames,
                        const std::set<std::string>& valueNames, size_t minPositional,
                        size_t maxPositional) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--"))
            positional.push_back(word);
        else if (flagNames.count(word))
            flags.insert(word);
        else if (valueNames.count(word) && i + 1 < args.size())
            values[word] = args[++i];
        else
            return false;
    }
    return positional.size() >= minPositional && positional.size() <= maxPositional;
}

int RunCommand(const std::map<std::string, Command>& commands, const char* usage,
               const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto command = args.empty() ? commands.end() : commands.find(args[0]);
    int status = (command == commands.end()) ? kExitUsage : command->second(args, out, err);
    if (status == kExitUsage) err << usage;
    return status;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path.c_str(), size);
    if (!block) return false;
    content.assign(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return true;
}

int ReadAuthorText(const std::string& path, bool cp1251, PreparedText& prepared, std::ostream& err,
                   const char* tool) {
    std::string raw;
    if (!ReadWholeFile(path, raw)) {
        err << tool << ": cannot open " << path << "\n";
        return kExitCannotRead;
    }
    prepared = PrepareScriptText(raw, cp1251 ? SourceEncoding::Cp1251 : SourceEncoding::Detect);
    if (!prepared.ok) {
        err << tool << ": " << path << ": " << prepared.error << "\n";
        return kExitCannotConvert;
    }
    return kExitOk;
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
    CFile file;
    return file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite) &&
           file.Write(content.data(), static_cast<UINT>(content.size()));
}

int WriteUnpacked(const std::string& source, const std::string& target, const std::string& bytes,
                  bool utf8, std::ostream& out, std::ostream& err, const char* tool) {
    if (!WriteWholeFile(target, utf8 ? Cp1251ToUtf8(bytes) : bytes)) {
        err << tool << ": cannot write " << target << "\n";
        return kExitCannotWrite;
    }
    out << "unpacked " << source << " into " << target << "\n";
    return kExitOk;
}

int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err,
                 const char* tool) {
    CFile probe;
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

std::string EscapeText(const std::string& text, bool escapeBackslash) {
    std::string shown;
    for (char ch : text) {
        unsigned char code = static_cast<unsigned char>(ch);
        if (ch == '\\' && escapeBackslash) {
            shown += "\\\\";
        } else if (code >= 0x20) {
            shown += ch;
        } else if (ch == '\r') {
            shown += "\\r";
        } else if (ch == '\n') {
            shown += "\\n";
        } else if (ch == '\t') {
            shown += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            shown += escaped;
        }
    }
    return shown;
}

std::string Readable(const CString& text) {
    return EscapeText(Cp1251ToUtf8(std::string(text.GetString(), text.GetLength())), false);
}
