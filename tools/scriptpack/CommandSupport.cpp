#include "CommandSupport.h"

#include "ScriptText.h"
#include "ToolCommon.h"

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

int ReadWholeFile(const std::string& path, std::string& content, std::ostream& err) {
    if (!CheckToolInput(path, "scriptpack", err)) return kExitCannotRead;
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path.c_str(), size);
    if (!block) {
        err << "scriptpack: cannot open " << path << "\n";
        return kExitCannotRead;
    }
    content.assign(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return kExitOk;
}

int CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err) {
    if (!IsSameFile(input, output)) return kExitOk;
    err << "scriptpack: " << output << " is the input file; it is not overwritten\n";
    return kExitCannotWrite;
}

int OpenDataFile(sDataFile& file, const std::string& path, const char* key, std::ostream& err) {
    if (!CheckToolInput(path, "scriptpack", err)) return kExitCannotRead;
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
    return EscapeControls(Cp1251ToUtf8(std::string(text.GetString(), text.GetLength())));
}
