/*
 * Reads the readable language text into LanguageBlock values and writes blocks back in that form.
 * ParseLanguageText cuts the text at CR LF and passes each line to a TextReader. The TextReader
 * opens a block on each bracketed name and sends every KEY=TEXT line, once its text is unescaped,
 * to a BlockReader bound to the newest block. Folded language names are kept across the whole
 * text, and text numbers and folded named keys within each block, so a repeat fails with its line
 * number. FormatLanguageText runs the same name and key checks before it writes each entry with
 * its text escaped.
 */
#include "LanguageText.h"

#include "scriptpack/CommandSupport.h"

#include <memory>
#include <set>

namespace {

// Lines are cut and written only at CR LF, so a lone LF stays inside the line it appears in.
const char kLineEnd[] = "\r\n";

// Blanks are spaces and tabs only: " a b\t" gives "a b", and a text of blanks alone gives an empty
// string.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An empty text is not digits, and signs are not digits, so "" and "-1" both fail here.
bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Names compare as programs look them up: ASCII letters folded.
std::string Folded(const std::string& text) {
    // The folded form is what the duplicate sets store, so "English" and "ENGLISH" count as one
    // name.
    CString folded(text.data(), static_cast<int>(text.size()));
    folded.MakeUpper();
    return std::string(folded.GetString(), folded.GetLength());
}

// Why a language name cannot be stored and read back, or is one of seen
// already; empty when it can be, and then it joins seen.
std::string LanguageNameProblem(const std::string& name, std::set<std::string>& seen) {
    if (name.empty()) return "a language needs a name";
    if (name != Trim(name)) return "the language name \"" + name + "\" starts or ends with a blank";
    // Tab is below 0x20, so it is refused along with the other control bytes and ";".
    for (char ch : name)
        if (ch == ';' || static_cast<unsigned char>(ch) < 0x20)
            return "the language name \"" + name + "\" holds a \";\" or a control character";
    // The name joins seen only after every other check has passed, so a refused name is never
    // recorded.
    if (!seen.insert(Folded(name)).second) return "the language " + name + " is given twice";
    return std::string();
}

// NAME(NUMBER) with the number written as programs write it ("%d").
bool IsNamedKey(const std::string& key) {
    // The last "(" starts the number, so "A(B)(3)" has the number "3". A "(" at position 0 would
    // leave the name empty.
    size_t open = key.rfind('(');
    if (open == std::string::npos || open == 0 || key.back() != ')' || key != Trim(key))
        return false;
    // The number lies between "(" and the final ")": for "Menu(12)", open is 4 and the size is 8,
    // so substr(5, 2) gives "12".
    std::string number = key.substr(open + 1, key.size() - open - 2);
    bool negative = number.starts_with('-');
    std::string digits = negative ? number.substr(1) : number;
    // At most 10 digits keeps stoll in range. A leading zero is refused unless the number is
    // exactly "0", so "-0" and "07" both fail.
    if (!IsDigits(digits) || digits.size() > 10 || (digits[0] == '0' && number != "0"))
        return false;
    long long value = std::stoll(digits);
    // Negative numbers may reach -2147483648, positive ones 2147483647, which is the range of a
    // 32-bit int.
    return negative ? value <= 2147483648LL : value <= 2147483647LL;
}

// Turns escapes into bytes. At the first bad escape it returns false with problem set, and bytes
// then holds only what came before it.
bool Unescape(const std::string& text, std::string& bytes, std::string& problem) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // A backslash at the very end reads kind as '\0', which falls to the default case.
        char kind = i + 1 < text.size() ? text[++i] : '\0';
        switch (kind) {
        case '\\':
            bytes += '\\';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x': {
            // Near the end of the text substr yields fewer than two characters, and that case is
            // refused.
            std::string hex = text.substr(i + 1, 2);
            if (hex.size() < 2 ||
                hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
                problem = "\\x needs two hexadecimal digits";
                return false;
            }
            // "\x41" gives the byte 0x41. A zero byte is refused because texts cannot hold one.
            char byte = static_cast<char>(std::stoi(hex, nullptr, 16));
            if (byte == 0) {
                problem = "a text cannot hold a zero byte";
                return false;
            }
            bytes += byte;
            // This skips the two hex digits; the loop's ++i then moves past the second one.
            i += 2;
            break;
        }
        default:
            problem = kind ? std::string("unknown escape \\") + kind : "a line ends in a backslash";
            return false;
        }
    }
    return true;
}

// Reads one block line "KEY=TEXT" into the block.
class BlockReader {
public:
    explicit BlockReader(LanguageBlock& block) : m_block(block) {}

    bool Add(const std::string& key, const std::string& text, std::string& problem) {
        // Digit keys are tried first: "12" is numbered, "Menu(1)" is named, and "-1" is neither.
        if (IsDigits(key)) return AddNumbered(key, text, problem);
        if (IsNamedKey(key)) return AddNamed(key, text, problem);
        problem = "\"" + key + "\" is neither a text number nor NAME(NUMBER)";
        return false;
    }

private:
    bool AddNumbered(const std::string& key, const std::string& text, std::string& problem) {
        // Keys longer than 6 characters count as above the limit without stoul, so huge digit
        // strings cannot overflow. "007" still reads as 7, but "0000001" is refused.
        size_t number = key.size() > 6 ? kLargestTextNumber + 1 : std::stoul(key);
        if (number > static_cast<size_t>(kLargestTextNumber)) {
            problem = "text number " + key + " is above " + std::to_string(kLargestTextNumber);
            return false;
        }
        if (!m_numbers.insert(number).second) {
            problem = "text " + std::to_string(number) + " is given twice";
            return false;
        }
        // The vector grows to cover the number and gaps stay empty: texts 0 and 5 give a size of
        // 6.
        if (number >= m_block.numbered.size()) m_block.numbered.resize(number + 1);
        m_block.numbered[number] = text;
        return true;
    }

    bool AddNamed(const std::string& key, const std::string& text, std::string& problem) {
        if (!m_names.insert(Folded(key)).second) {
            problem = "the named text " + key + " is given twice";
            return false;
        }
        // Named entries keep their own case and the order they were given in; only the duplicate
        // check uses the folded key.
        m_block.named.push_back(key + "=" + text);
        return true;
    }

    LanguageBlock& m_block;
    std::set<size_t> m_numbers;    // text numbers given so far
    std::set<std::string> m_names; // named keys given so far, folded
};

class TextReader {
public:
    bool Line(const std::string& line, std::string& problem) {
        std::string trimmed = Trim(line);
        // Blank lines and ";" lines are skipped before any other test, even outside a block.
        if (trimmed.empty() || trimmed[0] == ';') return true;
        if (trimmed.front() == '[' && trimmed.back() == ']')
            return StartBlock(Trim(trimmed.substr(1, trimmed.size() - 2)), problem);
        // "=" is searched in the untrimmed line, so the text keeps blanks after "=", while the key
        // is trimmed.
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problem = "expected [LANGUAGE], NUMBER=TEXT or NAME(NUMBER)=TEXT";
            return false;
        }
        if (!m_current) {
            problem = "a text before the first [LANGUAGE] line";
            return false;
        }
        std::string text;
        // Unescape runs first, so a bad escape is reported even when the key is also wrong.
        return Unescape(line.substr(equals + 1), text, problem) &&
               m_current->Add(Trim(line.substr(0, equals)), text, problem);
    }

    // Moves the blocks out and leaves the reader empty, so it is called once, after the last line.
    std::vector<LanguageBlock> Languages() { return std::move(m_languages); }

private:
    bool StartBlock(const std::string& name, std::string& problem) {
        problem = LanguageNameProblem(name, m_names);
        if (!problem.empty()) return false;
        m_languages.push_back(LanguageBlock{name, {}, {}});
        // growing m_languages may move the blocks, so the reader is bound afresh to the newest
        // block after every push_back.
        m_current = std::make_unique<BlockReader>(m_languages.back());
        return true;
    }

    std::vector<LanguageBlock> m_languages;
    std::set<std::string> m_names;          // language names so far, folded
    std::unique_ptr<BlockReader> m_current; // the block being read; null before the first
};

} // namespace

LanguageSet ParseLanguageText(const std::string& text) {
    LanguageSet result;
    TextReader reader;
    size_t lineNumber = 0;
    // The last line may lack CR LF, in which case end becomes the text's size. A text ending in CR
    // LF adds no empty line after it.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(kLineEnd, start);
        if (end == std::string::npos) end = text.size();
        std::string problem;
        ++lineNumber;
        if (!reader.Line(text.substr(start, end - start), problem)) {
            // Lines count from 1 and the first failing line ends the parse.
            result.error = "line " + std::to_string(lineNumber) + ": " + problem;
            return result;
        }
        start = end + 2;
    }
    result.languages = reader.Languages();
    // A text with lines but no block, or an empty text, fails here.
    result.ok = !result.languages.empty();
    if (!result.ok) result.error = "no [LANGUAGE] line: the file needs at least one language";
    return result;
}

bool FormatLanguageText(const std::vector<LanguageBlock>& languages, std::string& text,
                        std::string& error) {
    // On false, text keeps what was written before the failing entry.
    text.clear();
    std::set<std::string> names;
    for (const LanguageBlock& language : languages) {
        error = LanguageNameProblem(language.name, names);
        if (!error.empty()) return false;
        text += "[" + language.name + "]" + kLineEnd;
        // Every index is written, so an empty numbered text yields a line such as "3=".
        for (size_t i = 0; i < language.numbered.size(); ++i)
            text += std::to_string(i) + "=" + EscapeText(language.numbered[i], true) + kLineEnd;
        std::set<std::string> keys;
        for (const std::string& entry : language.named) {
            // The key ends at the first "=", so a "=" inside the text is kept as text.
            size_t equals = entry.find('=');
            std::string key = entry.substr(0, equals);
            if (equals == std::string::npos || !IsNamedKey(key) ||
                !keys.insert(Folded(key)).second) {
                error = language.name + ": the named text \"" + entry +
                        "\" is not NAME(NUMBER)=TEXT with a name of its own";
                return false;
            }
            text += key + "=" + EscapeText(entry.substr(equals + 1), true) + kLineEnd;
        }
    }
    return true;
}
