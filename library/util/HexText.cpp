/*
 * Converts between raw bytes and hexadecimal text. StructToString writes two upper-case digits for
 * each byte, and StringToStruct uses up to two characters for each byte through the helper below.
 */
#include "util/HexText.h"

#include "framework/Win32Types.h"

#include <cstring>

namespace {

int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// The number that the first count characters of pair start with.
BYTE HexPairValue(const char* pair, int count) {
    int value = 0;
    // Reading stops at the first character that is not a digit: "4G" gives 4 and "G4" gives 0.
    for (int k = 0; k < count && HexDigitValue(pair[k]) >= 0; ++k)
        value = value * 16 + HexDigitValue(pair[k]);
    return static_cast<BYTE>(value);
}

} // namespace

CString StructToString(const void* data, int size) {
    static const char kDigits[] = "0123456789ABCDEF";
    CString text;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // A null data pointer gives empty text.
    for (int i = 0; bytes && i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

void StringToStruct(void* buffer, int size, const char* text) {
    BYTE* bytes = static_cast<BYTE*>(buffer);
    const char* at = text ? text : "";
    for (int i = 0; bytes && i < size; ++i) {
        // At the text's end count is 0, so each remaining byte becomes 0 and at stays on the
        // terminator.
        int count = static_cast<int>(strnlen(at, 2));
        bytes[i] = HexPairValue(at, count);
        at += count;
    }
}
