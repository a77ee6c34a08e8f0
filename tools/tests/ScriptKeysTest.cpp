// The known-key table against the programs that read the keys: every key
// literal in the installer's and the uninstaller's sources must be in the
// table, so that a key added there cannot be forgotten by the checker.
#include "scriptpack/ScriptKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Upper-case literals in those sources that are no script keys.
const std::set<std::string> kNotKeys = {
    "BIN",                                    // the resource type of the uninstaller
    "AUX", "COM", "CON", "LPT", "NUL", "PRN", // device names refused in paths
};

// A source with its comments blanked, so that examples in them do not
// count; string and character literals are kept as they stand.
std::string WithoutComments(const std::string& source) {
    std::string code = source;
    for (size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '"' || code[at] == '\'') {
            char quote = code[at];
            for (++at; at < code.size() && code[at] != quote; ++at)
                if (code[at] == '\\') ++at;
        } else if (code.compare(at, 2, "//") == 0) {
            size_t end = std::min(code.find('\n', at), code.size());
            code.replace(at, end - at, end - at, ' ');
            at = end;
        } else if (code.compare(at, 2, "/*") == 0) {
            size_t end = std::min(code.find("*/", at) + 2, code.size());
            code.replace(at, end - at, end - at, ' ');
            at = end - 1;
        }
    }
    return code;
}

std::vector<std::string> ProgramSources() {
    std::vector<std::string> sources;
    for (const char* folder : {"installer", "uninstaller"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(
                 fs::path(SOURCE_ROOT) / folder)) { // the programs, not their tests or tools
            std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                std::ifstream file(entry.path());
                std::ostringstream text;
                text << file.rdbuf();
                sources.push_back(WithoutComments(text.str()));
            }
        }
    }
    return sources;
}

// The string literal that starts at code[at] (a double quote), without its
// quotes; the position after it in end.
std::string LiteralAt(const std::string& code, size_t at, size_t& end) {
    end = code.find('"', at + 1);
    if (end == std::string::npos) end = code.size();
    return code.substr(at + 1, end - at - 1);
}

bool IsUpperKeyLike(const std::string& text) {
    return text.size() >= 3 && std::isupper(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(), [](char ch) {
               return std::isupper(static_cast<unsigned char>(ch)) ||
                      std::isdigit(static_cast<unsigned char>(ch));
           });
}

// Upper-case literals: keys read directly or handed on by name (lists of
// keys, a key chosen at run time), and section names.
std::set<std::string> UpperCaseLiterals(const std::vector<std::string>& sources) {
    std::set<std::string> found;
    for (const std::string& code : sources)
        for (size_t at = code.find('"'), end = 0; at != std::string::npos;
             at = code.find('"', end + 1)) {
            std::string literal = LiteralAt(code, at, end);
            if (IsUpperKeyLike(literal)) found.insert(literal);
        }
    return found;
}

// The literal second arguments of ScriptValue(section, "key").
std::set<std::string> SectionKeyLiterals(const std::vector<std::string>& sources) {
    std::set<std::string> found;
    const std::string call = "ScriptValue(";
    for (const std::string& code : sources)
        for (size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            size_t comma = code.find_first_of(",()", at + call.size());
            if (comma == std::string::npos || code[comma] != ',') continue;
            size_t quote = code.find_first_not_of(" \n", comma + 1);
            size_t end = 0;
            if (quote != std::string::npos && code[quote] == '"')
                found.insert(LiteralAt(code, quote, end));
        }
    return found;
}

// The names of the alias table's rows {"name", SomethingFolder}.
std::set<std::string> AliasNames(const std::vector<std::string>& sources) {
    std::set<std::string> found;
    for (const std::string& code : sources)
        for (size_t at = code.find("{\""); at != std::string::npos; at = code.find("{\"", at + 1)) {
            size_t end = 0;
            std::string name = LiteralAt(code, at + 1, end);
            size_t close = code.find('}', end);
            if (close == std::string::npos) continue;
            std::string resolver = code.substr(end + 1, close - end - 1);
            resolver.erase(0, resolver.find_first_not_of(", "));
            bool isName = std::all_of(resolver.begin(), resolver.end(), [](char ch) {
                return std::isalpha(static_cast<unsigned char>(ch));
            });
            if (isName && resolver.ends_with("Folder")) found.insert(name);
        }
    return found;
}

bool InTable(const std::string& name) {
    for (const KeyRule& rule : KnownKeys())
        if (name == rule.key || name == rule.section) return true;
    return name == "FILESUBST";
}

TEST(ScriptKeysTest, EveryKeyTheProgramsReadIsInTheTable) {
    std::vector<std::string> sources = ProgramSources();
    ASSERT_GT(sources.size(), 10u);
    std::set<std::string> upper = UpperCaseLiterals(sources);
    std::set<std::string> lower = SectionKeyLiterals(sources);
    ASSERT_TRUE(upper.count("INSTCAPTION"));
    ASSERT_TRUE(lower.count("path"));
    for (const std::string& name : upper) {
        if (kNotKeys.count(name)) continue;
        EXPECT_TRUE(InTable(name)) << name << " is not in the table";
    }
    for (const std::string& name : lower)
        EXPECT_TRUE(InTable(name)) << name << " is not in the table";
    // The numbered command keys, read by ScriptCommands(section).
    EXPECT_TRUE(InTable("cmd"));
}

TEST(ScriptKeysTest, EveryAliasTheInstallerResolvesIsKnown) {
    std::vector<std::string> sources = ProgramSources();
    std::set<std::string> aliases = AliasNames(sources);
    ASSERT_TRUE(aliases.count("install"));
    for (const std::string& alias : aliases)
        EXPECT_NE(std::find_if(KnownAliases().begin(), KnownAliases().end(),
                               [&](const char* known) { return alias == known; }),
                  KnownAliases().end())
            << alias;
    EXPECT_EQ(aliases.size(), KnownAliases().size());
}

} // namespace
