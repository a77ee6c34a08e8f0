// Text conversions of the script packer: authors write setup scripts in any
// editor, the installer reads code page 1251 with CR LF line ends.
#pragma once

#include <string>
#include <vector>

// The result of preparing an author's text; error names the line at fault.
struct PreparedText {
    bool ok = false;
    std::string text;    // code page 1251, CR LF line ends (when ok)
    std::string error;   // "line N: ..." (when not ok)
    std::string warning; // "line N: ...": text that may not be what the author meant
};

enum class SourceEncoding {
    Detect, // UTF-8 when the text has a byte-order mark or is valid UTF-8 with non-ASCII characters
    Cp1251, // the bytes as they stand
};

// Drops a UTF-8 byte-order mark, converts UTF-8 to code page 1251 and turns
// every LF without a CR before it into CR LF. Fails on a character without
// a 1251 form, on malformed UTF-8 after a byte-order mark, and on a NUL byte
// (the stored script would end there). Warns when detected 1251 text holds a
// well-formed UTF-8 character: the text mixes both.
PreparedText PrepareScriptText(const std::string& raw, SourceEncoding encoding);

// A place where an author's text does not survive as code page 1251.
struct TextFault {
    int line;
    int column; // in characters, from 1
    bool error; // false: the text may not be what the author meant
    std::string message;
};

// Every character without a 1251 form, malformed UTF-8 and NUL byte (errors),
// and in text taken as 1251 the first UTF-8 character and every byte 0x98,
// which has no character there (warnings). The text is taken as
// PrepareScriptText takes it with SourceEncoding::Detect.
std::vector<TextFault> FindTextFaults(const std::string& raw);

// Code page 1251 to UTF-8. Byte 0x98, unassigned in 1251, becomes U+0098 (and
// back), so that every byte survives the round trip.
std::string Cp1251ToUtf8(const std::string& text);
