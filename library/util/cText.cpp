/*
 * Implements a growable text buffer that is edited in place and taken apart into tokens and
 * bracketed substrings. Each change of length goes through splice, which grows storage through
 * reserve and clears vacated bytes, so the bytes from the length to the capacity stay zero.
 * getBuffer/releaseBuffer, append from a file and formatV keep that rule with their own memsets or
 * zeroed blocks. formatV sizes its block with EstimateFormat, whose helpers walk the pattern and
 * consume arguments in the order printf does. Tokens and substrings share one engine: a scan
 * method fills a Span, count walks every span from 0, and takeNth walks from a stored cursor that
 * moves only on success.
 */
#include "util/cText.h"

#include "util/Collation.h"
#include "util/cString.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

IMPLEMENT_DYNAMIC(cText, CObject)

namespace {

const char kEndOfFile = 0x1A;
// The largest file size append(CFile&) accepts; checked before the remaining size is cast to int.
const DWORD kLargestFile = 0x7FFFFFFF;
// With one byte kept for the zero, a capacity of length + 1 still fits in an int.
const int kLargestLength = INT_MAX - 1; // room for the zero

int SafeLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// The bytes of block before its first zero, at most size.
int LengthToZero(const char* block, int size) {
    const void* zero = std::memchr(block, 0, static_cast<size_t>(size));
    return zero ? static_cast<int>(static_cast<const char*>(zero) - block) : size;
}

// The c != 0 test is needed because strchr would find the set's own terminating zero, making every
// zero byte a member.
bool IsIn(const char* set, char c) { return c != 0 && set && std::strchr(set, c); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only upper-case hex digits are accepted; hextochar upper-cases the text before calling this.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Precondition: text is not null. Returns null when malloc fails.
char* CopyOf(const char* text) {
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// Makes an owned character set a copy of text (null for none).
void AssignSet(char*& set, const char* text) {
    std::free(set);
    set = text ? CopyOf(text) : nullptr;
}

// Replaces an owned character set with a copy of text; an empty or null text,
// or a failed copy, keeps the old set.
bool ReplaceSet(char*& set, const char* text) {
    if (!text || !*text) return false;
    char* copy = CopyOf(text);
    if (!copy) return false;
    std::free(set);
    set = copy;
    return true;
}

// Expects b >= 0 and a <= kLargestLength; the sum is capped, e.g. SaturatingAdd(INT_MAX - 5, 10)
// gives INT_MAX - 1.
int SaturatingAdd(int a, int b) { return a > kLargestLength - b ? kLargestLength : a + b; }

// A run of digits or a '*' taking the next int argument (its magnitude).
int FieldNumber(const char*& p, va_list& args) {
    if (*p == '*') {
        ++p;
        int value = va_arg(args, int);
        // A negative '*' argument still takes its magnitude in room; INT_MIN is mapped to INT_MAX
        // because std::abs cannot represent its magnitude.
        return value == INT_MIN ? INT_MAX : std::abs(value);
    }
    int value = 0;
    // Saturates before the multiply can overflow: once value exceeds (INT_MAX - 9) / 10, any
    // further digit yields INT_MAX.
    for (; IsDigit(*p); ++p) value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (*p - '0');
    return value;
}

enum class ArgSize { Int, Long, LongLong, SizeT, PtrDiff, IntMax, LongDouble };

struct LengthModifier {
    const char* text;
    ArgSize size;
};

// Longer forms first, so that "hh" and "ll" are not taken for "h" and "l".
const LengthModifier kLengthModifiers[] = {
    {"hh", ArgSize::Int},    {"h", ArgSize::Int},        {"ll", ArgSize::LongLong},
    {"l", ArgSize::Long},    {"I64", ArgSize::LongLong}, {"z", ArgSize::SizeT},
    {"t", ArgSize::PtrDiff}, {"j", ArgSize::IntMax},     {"L", ArgSize::LongDouble},
};

ArgSize TakeLengthModifier(const char*& p) {
    for (const LengthModifier& modifier : kLengthModifiers) {
        size_t length = std::strlen(modifier.text);
        if (std::strncmp(p, modifier.text, length) == 0) {
            p += length;
            return modifier.size;
        }
    }
    return ArgSize::Int;
}

// Each va_arg must use the promoted type the caller passed, or every later argument would be read
// from the wrong place.
void SkipInteger(ArgSize size, va_list& args) {
    switch (size) {
    case ArgSize::Long:
        va_arg(args, long);
        break;
    case ArgSize::LongLong:
        va_arg(args, long long);
        break;
    case ArgSize::SizeT:
        va_arg(args, size_t);
        break;
    case ArgSize::PtrDiff:
        va_arg(args, ptrdiff_t);
        break;
    case ArgSize::IntMax:
        va_arg(args, intmax_t);
        break;
    default:
        va_arg(args, int);
        break;
    }
}

// The room one conversion takes beyond its width and precision, consuming
// its argument; -1 for a conversion this count does not know.
int ConversionRoom(char conversion, ArgSize size, va_list& args) {
    switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        SkipInteger(size, args);
        // 32 bytes cover any integer or pointer digits this function counts; width and precision
        // are added by the caller.
        return 32;
    case 'p':
        va_arg(args, void*);
        return 32;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (size == ArgSize::LongDouble)
            va_arg(args, long double);
        else
            va_arg(args, double);
        return 128;
    case 'c':
        va_arg(args, int);
        return 2;
    case 's': {
        if (size != ArgSize::Int) return -1; // wide strings are not counted
        const char* text = va_arg(args, const char*);
        // An empty string still counts 1 byte.
        return text ? std::max(1, SafeLength(text)) : 6;
    }
    default:
        return -1;
    }
}

} // namespace

cText::cText(const char* text) { setText(text); }

cText::~cText() { release(); }

// setText resets both cursors, so copySets has to run after it to take over the other text's
// cursors.
cText::cText(const cText& other) : CObject(other) {
    setText(other.m_buffer, other.m_length);
    copySets(other);
}

cText& cText::operator=(const cText& other) {
    // The self-check matters for copySets: AssignSet frees the own set before copying the other's,
    // which here would be the same freed pointer.
    if (this != &other) {
        setText(other.m_buffer, other.m_length);
        copySets(other);
    }
    return *this;
}

// The members start null through their initializers, so the release inside the move assignment
// frees nothing here.
cText::cText(cText&& other) noexcept : CObject(other) { *this = std::move(other); }

cText& cText::operator=(cText&& other) noexcept {
    if (this == &other) return *this;
    // Frees this object's own storage before taking the other's pointers, which leaves the
    // moved-from object empty and its destructor freeing nothing.
    release();
    m_buffer = std::exchange(other.m_buffer, nullptr);
    m_delimiters = std::exchange(other.m_delimiters, nullptr);
    m_quotes = std::exchange(other.m_quotes, nullptr);
    m_length = std::exchange(other.m_length, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_tokenCursor = std::exchange(other.m_tokenCursor, 0);
    m_open = std::exchange(other.m_open, '\0');
    m_close = std::exchange(other.m_close, '\0');
    m_substringCursor = std::exchange(other.m_substringCursor, 0);
    return *this;
}

// The cursors and substring characters are left as they are; only storage and length are reset.
void cText::release() {
    std::free(m_buffer);
    std::free(m_delimiters);
    std::free(m_quotes);
    m_buffer = m_delimiters = m_quotes = nullptr;
    m_length = m_capacity = 0;
}

void cText::copySets(const cText& other) {
    AssignSet(m_delimiters, other.m_delimiters);
    AssignSet(m_quotes, other.m_quotes);
    m_tokenCursor = other.m_tokenCursor;
    m_open = other.m_open;
    m_close = other.m_close;
    m_substringCursor = other.m_substringCursor;
}

void cText::resetCursors() { m_tokenCursor = m_substringCursor = 0; }

// Growth: exactly size bytes, the new ones zero; never shrinks.
bool cText::reserve(int size) {
    if (size <= m_capacity) return true;
    char* grown = static_cast<char*>(std::realloc(m_buffer, static_cast<size_t>(size)));
    if (!grown) return false;
    // Zeroing from m_length rather than the old capacity is equivalent, since the bytes above the
    // length are already zero; the new bytes become zero too.
    std::memset(grown + m_length, 0, static_cast<size_t>(size - m_length));
    m_buffer = grown;
    m_capacity = size;
    return true;
}

// Replaces `removed` bytes at pos with count bytes of text; the one place
// where the text changes length. Text may lie inside this buffer.
bool cText::splice(int pos, int removed, const char* text, int count) {
    // The length change is checked before newLength is computed, so the sum cannot overflow;
    // kLargestLength keeps the +1 for the zero in range.
    if (count - removed > kLargestLength - m_length) return false;
    int newLength = m_length - removed + count;
    char* copy = nullptr;
    std::less<const char*> before;
    // std::less gives a total order for pointers into unrelated blocks. A source inside the buffer
    // is copied first because realloc may move the buffer; e.g. appending the text to itself reads
    // the copy, not freed memory.
    if (count > 0 && m_buffer && !before(text, m_buffer) && before(text, m_buffer + m_capacity)) {
        copy = static_cast<char*>(std::malloc(static_cast<size_t>(count)));
        if (!copy) return false;
        std::memcpy(copy, text, static_cast<size_t>(count));
        text = copy;
    }
    // On a failed reserve the text is untouched and only the temporary copy is freed.
    bool grown = reserve(newLength + 1);
    if (grown) {
        int tail = m_length - pos - removed;
        // Moves the tail after the removed range to its new place; memmove because source and
        // destination overlap.
        std::memmove(m_buffer + pos + count, m_buffer + pos + removed, static_cast<size_t>(tail));
        if (count > 0) std::memcpy(m_buffer + pos, text, static_cast<size_t>(count));
        // When the text shrinks, the freed bytes are zeroed to keep every byte above the length
        // zero.
        if (newLength < m_length)
            std::memset(m_buffer + newLength, 0, static_cast<size_t>(m_length - newLength));
        m_buffer[newLength] = 0;
        m_length = newLength;
    }
    std::free(copy);
    return grown;
}

bool cText::setText(const char* text, int length) {
    if (!text) length = 0;
    if (length < 0) length = SafeLength(text);
    if (!splice(0, m_length, text, length)) return false;
    resetCursors();
    return true;
}

bool cText::setText(int value) {
    char digits[16];
    // 16 bytes hold any int in decimal, sign and zero included ("-2147483648" is 12 bytes).
    std::snprintf(digits, sizeof digits, "%d", value);
    return setText(digits);
}

char* cText::getBuffer(int n) {
    n = std::max(n, 0);
    if (n > kLargestLength || !reserve(n + 1)) return nullptr;
    // Filling with blanks means releaseBuffer finds no zero before n unless the caller writes one.
    std::memset(m_buffer, ' ', static_cast<size_t>(n));
    if (n < m_length) std::memset(m_buffer + n, 0, static_cast<size_t>(m_length - n));
    m_buffer[n] = 0;
    m_length = n;
    return m_buffer;
}

void cText::releaseBuffer() {
    if (!m_buffer) return;
    // Scans capacity - 1 bytes so the last byte stays the terminator; e.g. after getBuffer(10) and
    // a write of "abc\0", the length becomes 3.
    m_length = LengthToZero(m_buffer, m_capacity - 1);
    std::memset(m_buffer + m_length, 0, static_cast<size_t>(m_capacity - m_length));
}

char cText::getAt(int pos) const { return pos >= 0 && pos < m_length ? m_buffer[pos] : 0; }

bool cText::setAt(int pos, char c) {
    if (pos < 0 || pos >= m_length) return false;
    // A zero byte would end the text early, so it is turned into a truncation that keeps m_length
    // equal to the position of the first zero.
    if (c == 0) return truncate(pos);
    m_buffer[pos] = c;
    return true;
}

bool cText::append(const char* text) { return splice(m_length, 0, text, SafeLength(text)); }

bool cText::appendInt(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return append(digits);
}

// Reads what the file says is left, then one byte more: a file that holds
// more than it reported (a size beyond 32 bits) is refused too.
bool cText::append(CFile& file) {
    DWORD size = file.GetLength();
    DWORD position = file.GetPosition();
    // A position at or past the reported size leaves nothing to read.
    DWORD left = size > position ? size - position : 0;
    // The size bound is checked first, so the cast of left to int sees only values up to
    // 0x7FFFFFFF; space is reserved before reading so a failed reserve leaves the text as it was.
    bool ok = file.IsOpen() && size <= kLargestFile &&
              static_cast<int>(left) <= kLargestLength - m_length &&
              reserve(m_length + static_cast<int>(left) + 1);
    if (ok) {
        char* start = m_buffer + m_length;
        UINT read = file.Read(start, left);
        char beyond;
        // The second read must return 0: any extra byte means the file holds more than its
        // reported length.
        ok = read == left && file.Read(&beyond, 1) == 0;
        if (ok) {
            // The text is cut at the first zero and then at the first 0x1A within that part.
            int kept = LengthToZero(start, static_cast<int>(read));
            const void* end = std::memchr(start, kEndOfFile, static_cast<size_t>(kept));
            m_length += end ? static_cast<int>(static_cast<const char*>(end) - start) : kept;
        }
        // Clears every byte read past the cut, and on a failed read all bytes read, so the zero
        // tail holds again.
        std::memset(m_buffer + m_length, 0, static_cast<size_t>(m_capacity - m_length));
    }
    // The file is closed on every path, success or not.
    file.Close();
    return ok;
}

bool cText::save(CFile& file) {
    // A null buffer writes from an empty string with a count of 0.
    bool ok = file.IsOpen() && file.Write(m_buffer ? m_buffer : "", static_cast<UINT>(m_length));
    file.Close();
    return ok;
}

bool cText::format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    bool ok = formatV(pattern, args);
    va_end(args);
    return ok;
}

// Formats into a block of its own, so that an argument pointing into this
// text stays valid, and adopts the block when done.
bool cText::formatV(const char* pattern, va_list args) {
    if (!pattern) return false;
    // The block is never smaller than the current capacity, so the buffer never shrinks; calloc
    // leaves the bytes after the output zero.
    int size = std::max(SaturatingAdd(EstimateFormat(pattern, args), 1), m_capacity);
    char* block = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
    va_list walk;
    va_copy(walk, args);
    // With a null block a size of 0 is passed, so vsnprintf only measures and the retry below
    // allocates exactly.
    int length = std::vsnprintf(block, block ? static_cast<size_t>(size) : 0, pattern, walk);
    va_end(walk);
    // Retries when the estimate fell short; length < INT_MAX keeps length + 1 from overflowing.
    // va_copy is taken anew because the first walk consumed its copy.
    if (length >= 0 && (!block || length >= size) && length < INT_MAX) {
        std::free(block);
        size = std::max(length + 1, m_capacity);
        block = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
        va_copy(walk, args);
        if (block) length = std::vsnprintf(block, static_cast<size_t>(size), pattern, walk);
        va_end(walk);
    }
    // Any failure frees the new block and returns before m_buffer is touched, leaving the text
    // unchanged.
    if (length < 0 || !block || length >= size) {
        std::free(block);
        return false;
    }
    std::free(m_buffer);
    m_buffer = block;
    m_capacity = size;
    m_length = length;
    resetCursors();
    return true;
}

int cText::EstimateFormat(const char* pattern, va_list args) {
    // The walk is a private copy, so the caller's args are not consumed and formatV can still pass
    // them to vsnprintf.
    va_list walk; // a copy of our own: a va_list parameter may not bind to a reference
    va_copy(walk, args);
    int estimate = 0;
    for (const char* p = pattern; p && *p;) {
        if (*p != '%' || p[1] == '%') {
            // "%%" advances two characters but counts one byte, the single '%' it prints.
            p += *p == '%' ? 2 : 1;
            estimate = SaturatingAdd(estimate, 1);
            continue;
        }
        ++p;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        // Width, '*' included, comes before precision, the same argument order printf uses.
        // Example: "%5.2f" gives room 5 + 2 = 7, plus 128, for 135.
        int room = FieldNumber(p, walk);
        if (*p == '.') room = SaturatingAdd(room, FieldNumber(++p, walk));
        ArgSize size = TakeLengthModifier(p);
        int conversion = ConversionRoom(*p, size, walk);
        // An unknown conversion stops the walk, since its argument size is unknown; formatV's
        // measured retry covers the shortfall.
        if (conversion < 0) break;
        ++p;
        estimate = SaturatingAdd(estimate, SaturatingAdd(room, conversion));
    }
    va_end(walk);
    return estimate;
}

int cText::find(const char* text, char c) {
    const char* found = text ? std::strchr(text, c) : nullptr;
    // strchr also finds the terminating zero, so c == 0 is reported as not found.
    return found && c ? static_cast<int>(found - text) : -1;
}

int cText::reversefind(const char* text, char c) {
    const char* found = text ? std::strrchr(text, c) : nullptr;
    return found && c ? static_cast<int>(found - text) : -1;
}

int cText::find(const char* text, const char* sub) {
    if (!text) return -1;
    int subLength = SafeLength(sub);
    // Tries each start position in turn with the collation prefix test over the full length of
    // sub.
    for (int pos = 0; text[pos]; ++pos)
        if (CollatePrefix(text + pos, sub, subLength)) return pos;
    // Reached when no position matched; an empty sub counts as found at 0, covering an empty text
    // where the loop does not run.
    return subLength == 0 ? 0 : -1;
}

int cText::find(char c) const { return isEmpty() ? -1 : find(m_buffer, c); }

int cText::reversefind(char c) const { return isEmpty() ? -1 : reversefind(m_buffer, c); }

int cText::find(const char* text) const { return isEmpty() ? -1 : find(m_buffer, text); }

bool cText::stricmp(const char* text) const { return !isEmpty() && stricmp(m_buffer, text); }

bool cText::stricmp(const char* a, const char* b) { return a && b && CollateCompare(a, b) == 0; }

int cText::strnicmpbreak(const char* key, const char* text, int n, char end) {
    return CollateWordPrefix(text, key, n, end) ? 0 : 1;
}

bool cText::insert(int pos, char c) {
    // pos < m_length, so a character cannot be appended at the end with this form.
    return c != 0 && pos >= 0 && pos < m_length && splice(pos, 0, &c, 1);
}

bool cText::insert(int pos, const char* text) {
    // On an empty text any position is taken as 0, so an insert there always lands at the start.
    if (isEmpty()) pos = 0;
    int count = SafeLength(text);
    return count > 0 && pos >= 0 && pos <= m_length && splice(pos, 0, text, count);
}

bool cText::remove(int from, int to) {
    return from >= 0 && from < to && from < m_length && to <= m_length &&
           splice(from, to - from, nullptr, 0);
}

bool cText::remove(char c, bool fromEnd, bool inclusive) {
    int pos = fromEnd ? reversefind(c) : find(c);
    // Non-inclusive cuts after c, so c stays: "a.b.c" with '.' from the end gives "a.b." or,
    // inclusive, "a.b".
    return pos >= 0 && truncate(inclusive ? pos : pos + 1);
}

bool cText::removeto(char c, bool fromEnd, bool inclusive) {
    int pos = fromEnd ? reversefind(c) : find(c);
    // Inclusive removes c as well: "key=val" with '=' gives "val", else "=val".
    return pos >= 0 && remove(0, inclusive ? pos + 1 : pos);
}

bool cText::removeto(const char* text, bool, bool inclusive) {
    int pos = SafeLength(text) > 0 ? find(text) : -1;
    if (pos < 0) return false;
    // The removal result is ignored; when the match is at 0 and not inclusive, nothing is removed
    // yet true is returned.
    remove(0, inclusive ? pos + SafeLength(text) : pos);
    return true;
}

bool cText::truncate(int pos) {
    return pos >= 0 && pos <= m_length && splice(pos, m_length - pos, nullptr, 0);
}

bool cText::truncate(const char* text) {
    int pos = SafeLength(text) > 0 ? find(text) : -1;
    return pos >= 0 && truncate(pos);
}

bool cText::truncate(char c, bool fromEnd, bool inclusive) {
    if (fromEnd) return remove(c, true, inclusive);
    // From the start only the inclusive form acts; a non-inclusive call returns false.
    return inclusive && remove(c, false, true);
}

void cText::trimLeft() {
    int blanks = 0;
    while (blanks < m_length && m_buffer[blanks] == ' ') ++blanks;
    // With no leading blanks this is remove(0, 0), which does nothing.
    remove(0, blanks);
}

void cText::trimRight() {
    int end = m_length;
    while (end > 0 && m_buffer[end - 1] == ' ') --end;
    truncate(end);
}

bool cText::isNumeric() const {
    if (isEmpty()) return false;
    for (int i = 0; i < m_length; ++i)
        if (!IsDigit(m_buffer[i]) && m_buffer[i] != '.') return false;
    return true;
}

bool cText::isNumeric(const char* text) {
    if (!text || !*text) return false;
    for (; *text; ++text)
        if (!IsDigit(*text)) return false;
    return true;
}

int cText::atoi() const {
    if (!isNumeric()) return 0;
    int value = 0;
    // Stops at the first point, so "12.7" gives 12; the test against (INT_MAX - digit) / 10
    // saturates instead of overflowing.
    for (int i = 0; i < m_length && IsDigit(m_buffer[i]); ++i) {
        int digit = m_buffer[i] - '0';
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}

void cText::trimRightNumeric() {
    int point = reversefind('.');
    if (!isNumeric() || point < 0) return;
    int end = m_length;
    while (end > point + 2 && m_buffer[end - 1] == '0') --end;
    truncate(end);
    // A text ending in the point, such as "12.", gets a "0" appended.
    if (m_length == point + 1) append("0");
}

bool cText::hextochar() {
    if (m_length < 2) return false;
    cString::ToUpper(m_buffer);
    int bytes = 0;
    // Converts pairs in place; the write index never passes the read index. An odd last character
    // and everything after the first bad pair are dropped by the truncate below, e.g. "4A" gives
    // one byte 0x4A.
    for (int i = 0; i + 1 < m_length; i += 2) {
        int high = HexValue(m_buffer[i]);
        int low = HexValue(m_buffer[i + 1]);
        if (high < 0 || low < 0) break;
        m_buffer[bytes++] = static_cast<char>(high << 4 | low);
    }
    truncate(bytes);
    return true;
}

bool cText::transferCoord(double& value) {
    if (m_buffer) cString::ToUpper(m_buffer);
    return transferCoord(m_buffer, value);
}

bool cText::transferCoord(const char* text, double& value) {
    int length = SafeLength(text);
    if (length < 8) return false;
    char hemisphere = cString::ToUpper(text[length - 1]);
    if (!std::strchr("NSEW", hemisphere)) return false;
    // Lengths other than 9, 8 included, take two degree digits.
    int degreeDigits = length == 9 ? 3 : 2;
    auto number = [&](int from, int count, int& result) {
        result = 0;
        for (int i = from; i < from + count; ++i) {
            if (!IsDigit(text[i])) return false;
            result = result * 10 + (text[i] - '0');
        }
        return true;
    };
    // The character at degreeDigits + 2 is skipped unread. Example "03730.45E": length 9 gives 37
    // degrees, 30 minutes and 45 hundredths, so 37 + 0.5 + 0.0075 = 37.5075.
    int degrees, minutes, hundredths;
    if (!number(0, degreeDigits, degrees) || !number(degreeDigits, 2, minutes) ||
        !number(degreeDigits + 3, 2, hundredths))
        return false;
    double result = degrees + minutes / 60.0 + hundredths / 6000.0;
    value = (hemisphere == 'S' || hemisphere == 'W') ? -result : result;
    return true;
}

CString cText::getDirectory(const char* path) {
    int slash = reversefind(path, '\\');
    return slash < 0 ? CString(path) : CString(path, slash + 1);
}

CString cText::getName(const char* path) {
    if (!path) return CString();
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (IsIn("/:\\", *p)) name = p + 1;
    return CString(name);
}

CString cText::getTextLocale(const char* text, bool secondPart, const char* separator) {
    const char* found = text && SafeLength(separator) > 0 ? std::strstr(text, separator) : nullptr;
    if (!found) return CString(text);
    // Example: "ru|en" with separator "|" gives "ru", or "en" when secondPart.
    return secondPart ? CString(found + SafeLength(separator))
                      : CString(text, static_cast<int>(found - text));
}

void cText::setDelimiters(const char* delimiters, const char* quotes) {
    // An empty or null delimiter set returns here, leaving the quotes and the token cursor
    // untouched as well.
    if (!ReplaceSet(m_delimiters, delimiters)) return;
    ReplaceSet(m_quotes, quotes);
    m_tokenCursor = 0;
}

// 1. Skip delimiters. 2. Take characters up to a delimiter outside quotes;
// each quote character toggles the quoted state and stays in the token.
bool cText::scanToken(int from, Span& span) const {
    if (!m_delimiters) return false;
    int pos = std::min(from, m_length);
    while (pos < m_length && IsIn(m_delimiters, m_buffer[pos])) ++pos;
    if (pos >= m_length) return false;
    span.start = pos;
    bool quoted = false;
    for (; pos < m_length; ++pos) {
        char c = m_buffer[pos];
        if (!quoted && IsIn(m_delimiters, c)) break;
        if (IsIn(m_quotes, c)) quoted = !quoted;
    }
    // The ending delimiter is not consumed; the next scan skips it. For "a;\"b;c\";d" the spans
    // are [0,1), [2,7) and [8,9).
    span.end = span.next = pos;
    return true;
}

bool cText::scanSubstring(int from, Span& span) const {
    if (!m_open) return false;
    int pos = std::min(from, m_length);
    while (pos < m_length && m_buffer[pos] != m_open) ++pos;
    if (pos >= m_length) return false;
    while (pos < m_length && m_buffer[pos] == m_open) ++pos;
    span.start = pos;
    while (pos < m_length && m_buffer[pos] != m_close) ++pos;
    span.end = pos;
    // A missing close ends the substring at the text's end, with no character to step over.
    span.next = pos < m_length ? pos + 1 : pos;
    return true;
}

int cText::count(bool (cText::*scan)(int, Span&) const) const {
    int found = 0;
    Span span;
    // Each successful scan sets next past from, so the loop ends. The count always starts at 0,
    // ignoring where the cursor stands.
    for (int from = 0; (this->*scan)(from, span); from = span.next) ++found;
    return found;
}

cText cText::takeNth(int n, int& cursor, bool (cText::*scan)(int, Span&) const) const {
    if (n < 1) return cText();
    Span span;
    int from = cursor;
    // Scans n spans from the cursor; the cursor is written only after all n succeed, so a failure
    // leaves it unmoved.
    for (int i = 0; i < n; ++i, from = span.next)
        if (!(this->*scan)(from, span)) return cText();
    cursor = span.next;
    cText piece;
    piece.setText(m_buffer + span.start, span.end - span.start);
    return piece;
}

int cText::tokens() const { return count(&cText::scanToken); }

cText cText::nextToken(int n) { return takeNth(n, m_tokenCursor, &cText::scanToken); }

void cText::setSubStringDelimiters(char open, char close) {
    m_open = open;
    m_close = close;
    m_substringCursor = 0;
}

int cText::substrings() const { return count(&cText::scanSubstring); }

cText cText::nextSubstring(int n) { return takeNth(n, m_substringCursor, &cText::scanSubstring); }
