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

bool ReadWholeFile(const std::string& path, std::string& content) {
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path.c_str(), size);
    if (!block) return false;
    content.assign(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
    CFile file;
    return file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite) &&
           file.Write(content.data(), static_cast<UINT>(content.size()));
}

int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err) {
    CFile probe;
    if (!probe.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
        err << "scriptpack: cannot open " << path << "\n";
        return kExitCannotRead;
    }
    probe.Close();
    if (!file.open(path.c_str(), false, key)) {
        err << "scriptpack: " << path << " is damaged or was not written with the content key \""
            << key << "\"\n";
        return kExitDamaged;
    }
    return kExitOk;
}

std::string Readable(const CString& text) {
    std::string shown;
    for (char ch : Cp1251ToUtf8(std::string(text.GetString(), text.GetLength()))) {
        unsigned char code = static_cast<unsigned char>(ch);
        if (code >= 0x20) {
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
