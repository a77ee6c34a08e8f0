/*
 * Extends CString with editing, token parsing and quoting helpers, plus byte conversions for a
 * single-byte Cyrillic code page. The upper-case, lower-case, DOS-to-Windows and Windows-to-DOS
 * conversions are 256-entry tables computed at compile time from identity plus a few ranges and
 * pair lists, so each conversion is one lookup per byte. The letter tests are derived from the
 * case tables. The token readers GetToken, GetIntToken, GetQuoted and Unquote each return the
 * front piece and delete what they consumed, so repeated calls walk through a line. Negative
 * indexes count from the end in operator[] and Find.
 */
#include "util/cString.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The separators used by Trim() and GetQuoted.
const char kWhitespace[] = " \r\n\t";

int SafeLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// True when ch is one of the characters of set; the NUL byte never is.
bool IsIn(const char* set, char ch) { return ch != 0 && set && std::strchr(set, ch); }

unsigned char Byte(char ch) { return static_cast<unsigned char>(ch); }
char Char(unsigned char byte) { return static_cast<char>(byte); }

// A 256-entry byte map, built at compile time from the rules below.
struct ByteTable {
    unsigned char map[256];
};

constexpr ByteTable IdentityTable() {
    ByteTable table{};
    // Every table starts as identity, so bytes that no rule names pass through unchanged.
    for (int b = 0; b < 256; ++b) table.map[b] = static_cast<unsigned char>(b);
    return table;
}

// Code page 1251 letters outside the two contiguous blocks, as (lower, upper).
constexpr unsigned char kExtraCasePairs[][2] = {
    {0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
    {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
    {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF},
};

// toUpper picks the direction; the lower table is the exact inverse.
constexpr ByteTable CaseTable(bool toUpper) {
    ByteTable table = IdentityTable();
    // Each call writes one direction only: with toUpper, map[lower] becomes upper, so 'a' maps to
    // 'A' while 'A' stays; the lower table instead sets map[upper] to lower.
    auto pair = [&](int lower, int upper) {
        table.map[toUpper ? lower : upper] = static_cast<unsigned char>(toUpper ? upper : lower);
    };
    for (int i = 0; i < 26; ++i) pair('a' + i, 'A' + i);
    // Bytes 0xE0..0xFF pair with 0xC0..0xDF, 32 apart as in the ASCII range.
    for (int i = 0; i < 32; ++i) pair(0xE0 + i, 0xC0 + i);
    for (const auto& extra : kExtraCasePairs) pair(extra[0], extra[1]);
    return table;
}

constexpr ByteTable kUpper = CaseTable(true);
constexpr ByteTable kLower = CaseTable(false);

// The five letters outside the contiguous Cyrillic blocks, as (DOS, Windows).
constexpr unsigned char kDosWinPairs[][2] = {
    {0xB1, 0xAF}, {0xB4, 0xA8}, {0xB5, 0xA1}, {0xB6, 0xA2}, {0xBB, 0xAA},
};

// One byte from DOS to Windows. Without force only the pair letters move:
// they lie in 0xB0..0xBF, box drawing in DOS and rare in Windows text, so
// converting them is safe even in text that is not DOS text.
constexpr ByteTable DosToWinTable(bool force) {
    ByteTable table = IdentityTable();
    for (const auto& pair : kDosWinPairs) table.map[pair[0]] = pair[1];
    if (!force) return table;
    // When forced, 0x80..0xAF move up by 0x40 (0x80 becomes 0xC0) and 0xE0..0xEF move up by 0x10
    // (0xE0 becomes 0xF0); neither range overlaps the pair bytes in 0xB1..0xBB.
    for (int b = 0x80; b <= 0xAF; ++b) table.map[b] = static_cast<unsigned char>(b + 0x40);
    for (int b = 0xE0; b <= 0xEF; ++b) table.map[b] = static_cast<unsigned char>(b + 0x10);
    table.map[0xDE] = 0xB6;
    return table;
}

constexpr ByteTable WinToDosTable() {
    ByteTable table = IdentityTable();
    for (const auto& pair : kDosWinPairs) table.map[pair[1]] = pair[0];
    // These ranges undo the forced DOS-to-Windows shifts: 0xC0 goes back to 0x80, 0xF0 back to
    // 0xE0, and 0xB6 back to 0xDE.
    for (int b = 0xC0; b <= 0xEF; ++b) table.map[b] = static_cast<unsigned char>(b - 0x40);
    for (int b = 0xF0; b <= 0xFF; ++b) table.map[b] = static_cast<unsigned char>(b - 0x10);
    table.map[0xB6] = 0xDE;
    return table;
}

constexpr ByteTable kDosToWinForced = DosToWinTable(true);
constexpr ByteTable kDosToWinPlain = DosToWinTable(false);
constexpr ByteTable kWinToDos = WinToDosTable();

// Converts ch, the byte after previousOutput in the converted text. In text
// that was not judged DOS text, 0xDE after a lower-case letter is still taken
// for the DOS letter it stands for inside words.
char DosToWinAfter(char previousOutput, char ch, bool force) {
    // When not forced, 0xDE following a byte that kUpper changes becomes 0xB6; after a space or at
    // the start it goes through the plain table and stays 0xDE.
    if (!force && Byte(ch) == 0xDE && cString::IsLowerLetter(Byte(previousOutput)))
        return Char(0xB6);
    return Char((force ? kDosToWinForced : kDosToWinPlain).map[Byte(ch)]);
}

// +1 for bytes typical of DOS text, -1 for bytes typical of Windows text.
struct ScoreTable {
    signed char score[256];
};

constexpr ScoreTable DosScoreTable() {
    ScoreTable table{};
    const int dosBytes[] = {0xA0, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB,
                            0xAC, 0xAD, 0xAE, 0xB1, 0xB4, 0xB5, 0xB6, 0xBB};
    const int windowsBytes[] = {0xB2, 0xB3, 0xB8, 0xB9, 0xBA, 0xBF};
    // Bytes not listed, ASCII among them, score 0 and do not sway the decision.
    for (int b = 0x80; b <= 0x9F; ++b) table.score[b] = 1;
    for (int b : dosBytes) table.score[b] = 1;
    for (int b : windowsBytes) table.score[b] = -1;
    for (int b = 0xC0; b <= 0xDF; ++b) table.score[b] = -1;
    for (int b = 0xF8; b <= 0xFF; ++b) table.score[b] = -1;
    return table;
}

constexpr ScoreTable kDosScore = DosScoreTable();

// Compares length bytes, through the upper-case mapping when ignoreCase is set.
bool EqualBytes(const char* a, const char* b, int length, bool ignoreCase) {
    for (int i = 0; i < length; ++i) {
        unsigned char x = Byte(a[i]);
        unsigned char y = Byte(b[i]);
        if (ignoreCase ? kUpper.map[x] != kUpper.map[y] : x != y) return false;
    }
    return true;
}

bool BeginsWith(const CString& whole, const char* part, bool ignoreCase) {
    int length = SafeLength(part);
    // The length test comes first so EqualBytes never reads past the end of whole; a null or empty
    // part always matches.
    return length <= whole.GetLength() && EqualBytes(whole, part, length, ignoreCase);
}

bool EndsWith(const CString& whole, const char* part, bool ignoreCase) {
    int length = SafeLength(part);
    int start = whole.GetLength() - length;
    // A negative start means part is longer than whole.
    return start >= 0 && EqualBytes(whole.GetString() + start, part, length, ignoreCase);
}

using ByteMap = char (*)(char);

void MapBuffer(char* buffer, ByteMap map) {
    for (; buffer && *buffer; ++buffer) *buffer = map(*buffer);
}

// SetAt skips characters that stay the same, so an unchanged text stays shared.
void MapString(CString& text, ByteMap map) {
    for (int i = 0; i < text.GetLength(); ++i) text.SetAt(i, map(text.GetAt(i)));
}

char Translate(char ch, const char* from, const char* to) {
    // from and to are matched by position, and the shorter of the two bounds the pairs: with from
    // "abc" and to "x", only 'a' is replaced; the first match wins.
    for (int i = 0; from[i] && to[i]; ++i)
        if (from[i] == ch) return to[i];
    return ch;
}

int ClampToInt(long value) {
    // strtol returns a long, which can be wider than int; values outside the int range are pinned
    // to its limits.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

cString::cString(const CString& text) : CString(text) {}

cString::cString(const char* text) : CString(text) {}

cString::cString(const char* text, int count) : CString(text, count) {}

cString::cString(const unsigned char* text) : CString(text) {}

cString::cString(char ch) : CString(ch) {}

// Goes through operator=(int), so the text is the decimal form.
cString::cString(int value) { *this = value; }

cString& cString::operator=(const CString& text) {
    CString::operator=(text);
    return *this;
}

cString& cString::operator=(const char* text) {
    CString::operator=(text);
    return *this;
}

cString& cString::operator=(const unsigned char* text) {
    CString::operator=(text);
    return *this;
}

cString& cString::operator=(const wchar_t* text) {
    CString::operator=(text);
    return *this;
}

cString& cString::operator=(char ch) {
    CString::operator=(ch);
    return *this;
}

cString& cString::operator=(int value) {
    Format("%d", value);
    return *this;
}

// A negative index counts from the end: in "abc", -1 reads 'c'.
char cString::operator[](int index) const { return GetAt(index < 0 ? index + GetLength() : index); }

char& cString::operator[](int index) {
    if (index < 0) index += GetLength();
    if (index < 0 || index >= GetLength()) {
        // One static byte serves every string; it is reset on each call so that an earlier write
        // through it is not read back.
        static char scratch;
        scratch = 0;
        return scratch;
    }
    return GetBuffer(GetLength())[index];
}

int cString::Find(char ch, int n) const {
    const char* text = GetString();
    // n >= 0 picks the n-th occurrence from the start, counting from 0, and a negative n counts
    // from the end: in "a,b,c", Find(',', 1) is 3, Find(',', -1) is 3 and Find(',', -2) is 1.
    if (n >= 0) {
        for (int i = 0; i < GetLength(); ++i)
            if (text[i] == ch && n-- == 0) return i;
    } else {
        for (int i = GetLength() - 1; i >= 0; --i)
            if (text[i] == ch && ++n == 0) return i;
    }
    return -1;
}

int cString::FindNoCase(const char* text) const {
    int length = SafeLength(text);
    // An empty text matches at position 0.
    for (int pos = 0; pos + length <= GetLength(); ++pos)
        if (EqualBytes(GetString() + pos, text, length, true)) return pos;
    return -1;
}

int cString::CountOf(char ch) const {
    int count = 0;
    for (int i = 0; i < GetLength(); ++i) count += GetAt(i) == ch;
    return count;
}

int cString::CompareUpperCase(const char* text) const {
    if (!text) text = "";
    for (const char* mine = GetString();; ++mine, ++text) {
        // Both sides go through the upper-case table and are compared as signed chars, so bytes
        // from 0x80 up sort before ASCII.
        int difference =
            static_cast<signed char>(ToUpper(*mine)) - static_cast<signed char>(ToUpper(*text));
        // The loop ends at this string's NUL or at the first difference; a shorter text differs at
        // its own NUL.
        if (difference != 0 || *mine == 0) return difference;
    }
}

int cString::CompareLimit(const char* text, int n) const {
    // A limit of 0 or less compares nothing and reports equal.
    if (n <= 0) return 0;
    return std::strncmp(GetString(), text ? text : "", static_cast<size_t>(n));
}

bool cString::BeginsAs(const char* text) const { return BeginsWith(*this, text, false); }

bool cString::BeginsLike(const char* text) const { return BeginsWith(*this, text, true); }

bool cString::EndsAs(const char* text) const { return EndsWith(*this, text, false); }

bool cString::EndsLike(const char* text) const { return EndsWith(*this, text, true); }

void cString::Trim() { Trim(kWhitespace, true, true); }

void cString::Trim(const char* set, bool left, bool right) {
    int first = 0;
    // The right-hand loop stops at first, so a text made only of set characters becomes empty and
    // no character is counted twice.
    int end = GetLength();
    while (left && first < end && IsIn(set, GetAt(first))) ++first;
    while (right && end > first && IsIn(set, GetAt(end - 1))) --end;
    *this = Mid(first, end - first); // shares the buffer when nothing was trimmed
}

void cString::Delete(int pos, int count) {
    int length = GetLength();
    // A negative pos is treated as 0, and count is clipped at the end: Delete(4, 10) on "abcdef"
    // leaves "abcd".
    if (pos < 0) pos = 0;
    if (count <= 0 || pos >= length) return;
    if (count > length - pos) count = length - pos;
    char* text = GetBuffer(length);
    std::memmove(text + pos, text + pos + count, length - pos - count);
    ReleaseBuffer(length - count);
}

void cString::DeleteTo(int n) { Delete(0, n); }

void cString::DeleteFrom(int pos) { Delete(pos, GetLength()); }

void cString::DeleteFromChar(char ch, bool inclusive) {
    // Only the first ch counts: for "key=val" and '=', inclusive leaves "key" and otherwise
    // "key=".
    int pos = Find(ch);
    if (pos >= 0) DeleteFrom(inclusive ? pos : pos + 1);
}

void cString::Insert(int pos, const char* text) {
    if (pos < 0 || SafeLength(text) == 0) return;
    *this = Left(pos) + text + Mid(pos); // copies first: text may point into this string
}

cString cString::Extract(int pos, int count) {
    cString part = Mid(pos < 0 ? 0 : pos, count);
    Delete(pos, count);
    return part;
}

void cString::PathOnly() {
    int slash = ReverseFind('\\');
    // The backslash is kept; a text without one is left as it is.
    if (slash >= 0) DeleteFrom(slash + 1);
}

// Without a backslash, ReverseFind gives -1 and DeleteTo(0) changes nothing; C:\dir\a.txt becomes
// a.txt.
void cString::FileNameOnly() { DeleteTo(ReverseFind('\\') + 1); }

bool cString::ReplaceSubstring(const char* from, const char* to) {
    // Only the first occurrence is replaced; an empty or null from finds nothing, and the result
    // is false.
    int pos = SafeLength(from) ? Find(from) : -1;
    if (pos < 0) return false;
    *this = Left(pos) + to + Mid(pos + SafeLength(from));
    return true;
}

void cString::Replace(const char* from, const char* to) { Replace(*this, from, to); }

// Unlike ReplaceSubstring, these translate single characters: each byte found in from becomes the
// byte at the same position in to.
void cString::Replace(char* buffer, const char* from, const char* to) {
    if (!from || !to) return;
    for (; buffer && *buffer; ++buffer) *buffer = Translate(*buffer, from, to);
}

void cString::Replace(CString& text, const char* from, const char* to) {
    if (!from || !to) return;
    for (int i = 0; i < text.GetLength(); ++i) text.SetAt(i, Translate(text.GetAt(i), from, to));
}

void cString::SqueezeSpaces() {
    CString squeezed;
    for (int i = 0; i < GetLength(); ++i) {
        char ch = GetAt(i);
        bool afterSpace = squeezed.IsEmpty() || squeezed[squeezed.GetLength() - 1] == ' ';
        if (ch != ' ' || !afterSpace) squeezed += ch;
    }
    // Characters are only ever removed, so an equal length means nothing changed and the shared
    // text is kept; "  a   b " becomes "a b ", since leading spaces go and each run keeps one
    // space.
    if (squeezed.GetLength() != GetLength()) *this = squeezed;
}

cString cString::GetToken(const char* separators) {
    // Leading separators are skipped, the token is taken, then the separators after it go too, so
    // the next call starts at the next token: "  a, b" with ", " yields "a" and leaves "b".
    int pos = 0;
    while (pos < GetLength() && IsIn(separators, GetAt(pos))) ++pos;
    int start = pos;
    while (pos < GetLength() && !IsIn(separators, GetAt(pos))) ++pos;
    cString token = Mid(start, pos - start);
    while (pos < GetLength() && IsIn(separators, GetAt(pos))) ++pos;
    DeleteTo(pos);
    return token;
}

cString cString::GetToken(char open, char close) {
    int start = Find(open);
    // Without open, the string is left untouched.
    if (start < 0) return cString();
    DeleteTo(start + 1);
    int end = Find(close);
    // Without close, the rest is the token and the string ends empty; "x(ab)y" yields "ab" and
    // leaves "y".
    if (end < 0) end = GetLength();
    cString token = Left(end);
    DeleteTo(end + 1);
    return token;
}

int cString::GetIntToken(int base) {
    // An invalid base consumes nothing; base 0 lets strtol choose from the prefix.
    if (base != 0 && (base < 2 || base > 36)) return 0;
    char* end = nullptr;
    long value = std::strtol(GetString(), &end, base);
    int parsed = static_cast<int>(end - GetString());
    // With no digits, nothing is consumed and 0 is returned; otherwise the leading spaces that
    // strtol skips are consumed as well, so "42 rest" yields 42 and leaves " rest".
    if (parsed == 0) return 0;
    DeleteTo(parsed);
    return ClampToInt(value);
}

cString cString::GetQuoted() {
    int pos = 0;
    while (pos < GetLength() && IsIn(kWhitespace, GetAt(pos))) ++pos;
    cString token;
    // A quoted token loses its quotes and may hold spaces, and an unclosed quote takes the rest:
    // "a b" c yields a b and leaves c.
    if (GetAt(pos) == '"') {
        int end = CString::Find('"', pos + 1);
        if (end < 0) end = GetLength();
        token = Mid(pos + 1, end - pos - 1);
        pos = end + 1;
    } else {
        int start = pos;
        while (pos < GetLength() && !IsIn(kWhitespace, GetAt(pos))) ++pos;
        token = Mid(start, pos - start);
    }
    while (pos < GetLength() && IsIn(kWhitespace, GetAt(pos))) ++pos;
    DeleteTo(pos);
    return token;
}

int cString::Unquote(bool skipSpaces) {
    CString joined;
    int quotedLength = 0;
    while (!IsEmpty()) {
        char quote = GetAt(0);
        bool opens = quote == '\'' || quote == '"';
        int close = opens ? CString::Find(quote, 1) : -1;
        // With skipSpaces, 'ab' & "cd" becomes abcd and the result is 4, the count of quoted
        // characters; plain text that ends the loop is not counted.
        if (close < 0) {
            // Plain text goes in as it is; an unclosed quote is dropped.
            joined += GetString() + (opens ? 1 : 0);
            break;
        }
        joined += Mid(1, close - 1);
        quotedLength += close - 1;
        DeleteTo(close + 1);
        if (skipSpaces) Trim(" ", true, false);
        // A single & joins quoted pieces; any other character that is not a quote ends the loop on
        // the next pass as plain text.
        if (GetAt(0) == '&') DeleteTo(1);
        if (skipSpaces) Trim(" ", true, false);
    }
    *this = joined;
    return quotedLength;
}

void cString::QuoteForQuery() {
    CString quoted;
    // Works on a copy, since Extract consumes rest piece by piece.
    cString rest = *this;
    do {
        int apostrophe = rest.Find('\'');
        int doubleQuote = rest.Find('"');
        // A piece ends before the later of the two quote characters, so it
        // holds at most one kind of quote and can be wrapped in the other.
        int end = (apostrophe >= 0 && doubleQuote >= 0)
                      ? (apostrophe > doubleQuote ? apostrophe : doubleQuote)
                      : rest.GetLength();
        cString piece = rest.Extract(0, end);
        // A piece is wrapped in apostrophes unless it holds one; an empty text goes through the
        // loop once and becomes ''.
        piece.QuoteForQuery(piece.Find('\'') < 0 ? '\'' : '"');
        // Pieces are joined with &, the separator that Unquote skips between quoted pieces.
        if (!quoted.IsEmpty()) quoted += '&';
        quoted += piece;
    } while (!rest.IsEmpty());
    *this = quoted;
}

void cString::QuoteForQuery(char quote) { *this = quote + *this + quote; }

void cString::ToUpper() { ToUpper(static_cast<CString&>(*this)); }

void cString::ToLower() { ToLower(static_cast<CString&>(*this)); }

// The char overload of ToUpper is the one that fits ByteMap, so each byte goes through the table.
void cString::ToUpper(char* buffer) { MapBuffer(buffer, ToUpper); }

void cString::ToLower(char* buffer) { MapBuffer(buffer, ToLower); }

void cString::ToUpper(CString& text) { MapString(text, ToUpper); }

void cString::ToLower(CString& text) { MapString(text, ToLower); }

char cString::ToUpper(char ch) { return Char(kUpper.map[Byte(ch)]); }

char cString::ToLower(char ch) { return Char(kLower.map[Byte(ch)]); }

cString cString::UpperCase(const char* text) {
    cString result(text);
    result.ToUpper();
    return result;
}

cString cString::LowerCase(const char* text) {
    cString result(text);
    result.ToLower();
    return result;
}

// A letter is a byte that the other case mapping changes.
bool cString::IsUpperLetter(unsigned char ch) { return kLower.map[ch] != ch; }

bool cString::IsLowerLetter(unsigned char ch) { return kUpper.map[ch] != ch; }

void cString::DosToWin(bool force) { DosToWin(static_cast<CString&>(*this), force); }

void cString::WinToDos() { WinToDos(static_cast<CString&>(*this)); }

void cString::DosToWin(char* buffer, bool force) {
    if (!buffer) return;
    // Without force, the decision is made once for the whole text by NeedConvertDosToWin.
    force = force || NeedConvertDosToWin(buffer);
    // buffer[i - 1] has already been converted, so the 0xDE rule sees the converted previous byte.
    for (int i = 0; buffer[i]; ++i)
        buffer[i] = DosToWinAfter(i > 0 ? buffer[i - 1] : 0, buffer[i], force);
}

void cString::DosToWin(CString& text, bool force) {
    force = force || NeedConvertDosToWin(text);
    // text.GetAt(i - 1) already holds its converted value when byte i is handled.
    for (int i = 0; i < text.GetLength(); ++i)
        text.SetAt(i, DosToWinAfter(text.GetAt(i - 1), text.GetAt(i), force));
}

// With no previous byte, the unforced 0xDE rule never applies to a single character.
char cString::DosToWin(char ch, bool force) { return DosToWinAfter(0, ch, force); }

// The Windows-to-DOS direction always uses the full table, without any scoring.
void cString::WinToDos(char* buffer) { MapBuffer(buffer, WinToDos); }

void cString::WinToDos(CString& text) { MapString(text, WinToDos); }

char cString::WinToDos(char ch) { return Char(kWinToDos.map[Byte(ch)]); }

bool cString::NeedConvertDosToWin(const char* text) {
    int score = 0;
    for (; text && *text; ++text) score += kDosScore.score[Byte(*text)];
    // Three bytes from 0x80..0x9F and one from 0xC0..0xDF score 3 - 1 = 2, so the text counts as
    // DOS text; a total of 0 does not.
    return score > 0;
}
