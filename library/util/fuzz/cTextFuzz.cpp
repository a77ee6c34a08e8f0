// libFuzzer target: any bytes, split into delimiter and quote sets, substring
// characters and a text, must tokenize and scan without reading or writing
// outside the buffer, and every token and substring must lie in the text.
#include "util/cText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The next piece of the input up to a byte 0x01 (or the end).
std::string Piece(const uint8_t*& data, const uint8_t* end) {
    const uint8_t* stop = static_cast<const uint8_t*>(std::memchr(data, 1, end - data));
    if (!stop) stop = end;
    std::string piece(reinterpret_cast<const char*>(data), stop - data);
    data = stop == end ? end : stop + 1;
    return piece;
}

std::string Bytes(const cText& text) { return std::string(text, text.getLength()); }

void CheckInside(const cText& piece, const cText& text) {
    if (Bytes(text).find(Bytes(piece)) == std::string::npos) std::abort();
}

void Tokenize(cText& text, const std::string& delimiters, const std::string& quotes) {
    text.setDelimiters(delimiters.c_str(), quotes.c_str());
    int count = text.tokens();
    int taken = 0;
    for (cText token = text.nextToken(1); !token.isEmpty(); token = text.nextToken(1)) {
        CheckInside(token, text);
        ++taken;
    }
    if (taken != count) std::abort();
    text.setDelimiters(delimiters.c_str(), quotes.c_str());
    CheckInside(text.nextToken(2), text);
    if (!text.nextToken(0).isEmpty()) std::abort();
}

void ScanSubstrings(cText& text, char open, char close) {
    text.setSubStringDelimiters(open, close);
    int count = text.substrings();
    for (int i = 0; i < count; ++i) CheckInside(text.nextSubstring(1), text);
    if (!text.nextSubstring(1).isEmpty()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const uint8_t* end = data + size;
    std::string delimiters = Piece(data, end);
    std::string quotes = Piece(data, end);
    std::string brackets = Piece(data, end);
    std::string rest(reinterpret_cast<const char*>(data), end - data);
    cText text;
    text.setText(rest.c_str(), static_cast<int>(rest.size()));
    Tokenize(text, delimiters, quotes);
    ScanSubstrings(text, brackets.size() > 0 ? brackets[0] : 0,
                   brackets.size() > 1 ? brackets[1] : 0);
    double value;
    text.transferCoord(value);
    text.hextochar();
    return 0;
}
