/*
 * Converts between an author's text and the code page 1251, CR LF form that the installer reads,
 * and locates the characters that would not survive. Code page 1251 maps each byte to one code
 * point, and Cp1251ByteOf inverts CodePointOf. DecodeUtf8 validates one sequence at a time and
 * underlies detection, conversion and fault finding. That shared decoder makes PrepareScriptText
 * and FindTextFaults agree on what counts as UTF-8. Both drop a byte-order mark, then take the
 * text as UTF-8 only when all of it decodes and some character is beyond ASCII.
 */
#include "ScriptText.h"

#include <cstdint>
#include <cstdio>

namespace {

// Unicode code points of the bytes 0x80 .. 0xBF in code page 1251; 0xC0 ..
// 0xFF are U+0410 .. U+044F in order.
constexpr uint16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Stripped only when the encoding is Detect; with Cp1251 these bytes stay and are taken as three
// 1251 characters.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

uint32_t CodePointOf(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte < 0xC0) return kUpperHalf[byte - 0x80];
    // Example: byte 0xC1 gives 0x0410 + 1 = 0x0411.
    return 0x0410 + (byte - 0xC0);
}

// The 1251 byte of a code point, or -1 when it has none.
int Cp1251ByteOf(uint32_t codePoint) {
    // ASCII is settled first. Anything else needs the letter range or a linear search of the 64
    // table entries, so the result is 0 to 255 or -1.
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<int>(codePoint - 0x0410 + 0xC0);
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == codePoint) return 0x80 + i;
    return -1;
}

// At most three bytes are ever needed here, because the table holds 16-bit values and so every
// code point from CodePointOf is below 0x10000. Example: 0x0411 gives 0xD0 0x91.
void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[at]; returns its length, or 0 when it
// is malformed (bad lead or continuation byte, overlong form, surrogate,
// beyond U+10FFFF, or cut off by the end of the text).
size_t DecodeUtf8(const std::string& text, size_t at, uint32_t& codePoint) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // A continuation byte 0x80 to 0xBF as the lead gives length 0, and leads 0xF5 to 0xFF are
    // refused. The end-of-text check comes before any continuation byte is read.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    // The mask 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. Example: D0 90 gives 0x10, then (0x10 << 6) | 0x10 = 0x0410.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                 (codePoint < 0xD800 || codePoint > 0xDFFF);
    return valid ? length : 0;
}

bool IsUtf8WithNonAscii(const std::string& text) {
    bool nonAscii = false;
    uint32_t codePoint = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = DecodeUtf8(text, at, codePoint);
        // One bad sequence anywhere makes the whole text count as not UTF-8.
        if (length == 0) return false;
        // Pure ASCII ends up false and stays 1251, which stores the same bytes.
        nonAscii = nonAscii || length > 1;
        at += length;
    }
    return nonAscii;
}

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string CodePointName(uint32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// Converts UTF-8 to 1251 byte by byte while counting lines, so a failure
// names its line.
PreparedText Utf8ToCp1251(const std::string& text) {
    PreparedText result;
    int line = 1;
    uint32_t codePoint = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = DecodeUtf8(text, at, codePoint);
        if (length == 0) {
            result.error = LineError(line, "malformed UTF-8");
            return result;
        }
        int byte = Cp1251ByteOf(codePoint);
        if (byte < 0) {
            result.error = LineError(line, "character " + CodePointName(codePoint) +
                                               " has no code page 1251 form");
            return result;
        }
        result.text += static_cast<char>(byte);
        // The line advances after the newline is stored, so a failure on the character after it
        // names the next line.
        if (codePoint == '\n') ++line;
        at += length;
    }
    result.ok = true;
    return result;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t at = 0; at < text.size(); ++at) {
        // Only an LF without a CR before it gets one, and a lone CR stays: "a\nb\r\n" gives
        // "a\r\nb\r\n".
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) out += '\r';
        out += text[at];
    }
    return out;
}

// The line of an offset, or 0 for npos.
int LineAt(const std::string& text, size_t offset) {
    // Line numbers start at 1, so callers use a nonzero result both as the found test and as the
    // number.
    if (offset == std::string::npos) return 0;
    int line = 1;
    for (size_t at = 0; at < offset; ++at)
        if (text[at] == '\n') ++line;
    return line;
}

// Where the first well-formed UTF-8 sequence of two or more bytes begins.
size_t FindUtf8Character(const std::string& text) {
    uint32_t codePoint = 0;
    for (size_t at = 0; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0xC0 && DecodeUtf8(text, at, codePoint) > 1)
            return at;
    return std::string::npos;
}

} // namespace

PreparedText PrepareScriptText(const std::string& raw, SourceEncoding encoding) {
    bool hasMark = encoding == SourceEncoding::Detect && raw.starts_with(kByteOrderMark);
    std::string body = hasMark ? raw.substr(3) : raw;
    PreparedText result;
    // The NUL check runs on the text after the mark and before any conversion, whichever encoding
    // is chosen.
    if (int line = LineAt(body, body.find('\0'))) {
        result.error = LineError(line, "NUL byte (the stored script would end there)");
        return result;
    }
    // A mark alone decides UTF-8, so malformed bytes after it fail in Utf8ToCp1251 instead of
    // falling back to 1251.
    bool isUtf8 = hasMark || (encoding == SourceEncoding::Detect && IsUtf8WithNonAscii(body));
    if (isUtf8) {
        result = Utf8ToCp1251(body);
        if (!result.ok) return result;
    } else {
        result.text = body;
        result.ok = true;
        // The mixed-text warning is given only when the encoding was detected; an explicit Cp1251
        // request gets none.
        if (encoding == SourceEncoding::Detect)
            if (int line = LineAt(body, FindUtf8Character(body)))
                result.warning = LineError(line, "a UTF-8 character in text that is not UTF-8; "
                                                 "all of it is taken as code page 1251");
    }
    // Line ends are fixed last, so both paths end in CR LF; any error or warning counts lines of
    // the text before this step.
    result.text = WithCrLf(result.text);
    return result;
}

std::string Cp1251ToUtf8(const std::string& text) {
    std::string out;
    // Every byte maps to some code point, so this cannot fail and writes one character per input
    // byte.
    for (char ch : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ch)));
    return out;
}

std::vector<TextFault> FindTextFaults(const std::string& raw) {
    bool hasMark = raw.starts_with(kByteOrderMark);
    std::string body = hasMark ? raw.substr(3) : raw;
    bool isUtf8 = hasMark || IsUtf8WithNonAscii(body);
    std::vector<TextFault> faults;
    bool mixedReported = false;
    int line = 1;
    int column = 1;
    uint32_t codePoint = 0;
    // The column counts characters: code points in UTF-8 text, bytes otherwise.
    for (size_t at = 0; at < body.size(); ++column) {
        unsigned char byte = static_cast<unsigned char>(body[at]);
        size_t length = isUtf8 ? DecodeUtf8(body, at, codePoint) : 1;
        if (byte == 0) {
            faults.push_back({line, column, true, "NUL byte: the stored script would end here"});
        } else if (isUtf8 && length == 0) {
            faults.push_back({line, column, true, "malformed UTF-8"});
            // Stepping one byte past a bad sequence resumes at the next byte, so each stray
            // continuation byte after it is reported too.
            length = 1;
        } else if (isUtf8 && Cp1251ByteOf(codePoint) < 0) {
            faults.push_back(
                {line, column, true,
                 "character " + CodePointName(codePoint) + " has no code page 1251 form"});
        } else if (!isUtf8 && byte == 0x98) {
            faults.push_back({line, column, false, "byte 0x98 has no character in code page 1251"});
        } else if (!isUtf8 && !mixedReported && byte >= 0xC0 &&
                   DecodeUtf8(body, at, codePoint) > 1) {
            faults.push_back({line, column, false,
                              "a UTF-8 character in text that is not UTF-8; all of it is taken "
                              "as code page 1251"});
            mixedReported = true;
        }
        if (byte == '\n') {
            ++line;
            // Set to 0 rather than 1, because the loop's ++column runs before the next character
            // is looked at.
            column = 0;
        }
        at += length;
    }
    return faults;
}
