/*
 * Implements a reference-counted string with copy on write. m_pchData points at the characters,
 * which follow a Data header with count, length and capacity in one allocation. Copies share a
 * buffer; any change first checks CanWriteInPlace and otherwise gets a private buffer from
 * ReserveUnshared or Concat. All empty strings point at one static buffer, so they need no
 * allocation. Reference counts change through atomic operations.
 */
#include "framework/CString.h"

#include "framework/AsciiCase.h"
#include "framework/Win32Types.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

// Header in front of every buffer. The shared empty buffer is never freed and
// never written; its reference count of -1 makes every writer unshare it.
struct CString::Data {
    int nRefs;
    int nDataLength;
    int nAllocLength; // room for characters, not counting the NUL

    // The characters start right after the header in the same allocation.
    char* chars() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

struct EmptyBuffer {
    int nRefs = -1;
    int nDataLength = 0;
    int nAllocLength = 0;
    // nul is the text of every empty string. The three ints before it lie where Data's fields
    // would, so GetData reads them too.
    char nul = 0;
};
EmptyBuffer g_emptyBuffer;

char* EmptyChars() { return &g_emptyBuffer.nul; }

int SafeLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// memcpy that accepts a null source with a zero count.
void CopyBytes(char* target, const char* source, int count) {
    if (count > 0) std::memcpy(target, source, count);
}

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

} // namespace

// Steps back one header from the characters.
CString::Data* CString::GetData() const { return reinterpret_cast<Data*>(m_pchData) - 1; }

// Allocates an unshared buffer with room for capacity characters and copies
// the current text into it, releasing the old buffer.
void CString::ReserveUnshared(int capacity) {
    Data* old = GetData();
    int length = old->nDataLength;
    // Capacity never falls below the current text, so the copy below always fits.
    if (capacity < length) capacity = length;
    // One byte beyond the capacity holds the NUL.
    Data* data = static_cast<Data*>(::operator new(sizeof(Data) + capacity + 1));
    data->nRefs = 1;
    data->nDataLength = length;
    data->nAllocLength = capacity;
    std::memcpy(data->chars(), m_pchData, length);
    data->chars()[length] = 0;
    // The old buffer is released only after its text was copied out.
    Release();
    m_pchData = data->chars();
}

void CString::Release() {
    if (m_pchData == EmptyChars()) return;
    Data* data = GetData();
    // Whoever drops the count to zero frees the buffer. The empty buffer returned early above, so
    // its -1 never changes.
    if (__atomic_sub_fetch(&data->nRefs, 1, __ATOMIC_ACQ_REL) == 0) ::operator delete(data);
    m_pchData = EmptyChars();
}

// True when this string alone owns a buffer with room for capacity characters.
bool CString::CanWriteInPlace(int capacity) const {
    // Needs a count of exactly 1, since a shared buffer would change under its other owners.
    if (m_pchData == EmptyChars()) return false;
    Data* data = GetData();
    return data->nRefs == 1 && data->nAllocLength >= capacity;
}

void CString::CopyBeforeWrite() {
    if (!CanWriteInPlace(0)) ReserveUnshared(GetLength());
}

void CString::AssignCopy(const char* text, int length) {
    // A zero or negative length empties the string.
    if (length <= 0) {
        Empty();
        return;
    }
    if (!CanWriteInPlace(length)) {
        // The text may live in our own buffer: copy it before releasing.
        CString fresh;
        fresh.ReserveUnshared(length);
        std::memcpy(fresh.m_pchData, text, length);
        fresh.GetData()->nDataLength = length;
        fresh.m_pchData[length] = 0;
        *this = static_cast<CString&&>(fresh);
        return;
    }
    // memmove, since text may overlap this buffer, as when a string is assigned a part of itself.
    std::memmove(m_pchData, text, length);
    GetData()->nDataLength = length;
    m_pchData[length] = 0;
}

void CString::Append(const char* text, int length) {
    if (length <= 0) return;
    int oldLength = GetLength();
    // A shared or too small buffer goes through Concat, which copies both parts into a new buffer
    // with spare room.
    if (!CanWriteInPlace(oldLength + length)) {
        *this = Concat(m_pchData, oldLength, text, length);
        return;
    }
    std::memcpy(m_pchData + oldLength, text, length);
    GetData()->nDataLength = oldLength + length;
    m_pchData[oldLength + length] = 0;
}

// The result gets spare room so that a loop of appends grows it geometrically.
CString CString::Concat(const char* a, int lengthA, const char* b, int lengthB) {
    CString result;
    // Lengths 10 and 4 give room for 14 + 7 = 21 characters, so up to 7 more appended characters
    // then fit in place.
    result.ReserveUnshared(lengthA + lengthB + (lengthA + lengthB) / 2);
    CopyBytes(result.m_pchData, a, lengthA);
    CopyBytes(result.m_pchData + lengthA, b, lengthB);
    result.GetData()->nDataLength = lengthA + lengthB;
    result.m_pchData[lengthA + lengthB] = 0;
    return result;
}

CString::CString() : m_pchData(EmptyChars()) {}

// Copying shares the buffer through operator=, which raises its count.
CString::CString(const CString& other) : m_pchData(EmptyChars()) { *this = other; }

// The moved-from string is left empty and still usable.
CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) {
    other.m_pchData = EmptyChars();
}

CString::CString(const char* text) : m_pchData(EmptyChars()) { AssignCopy(text, SafeLength(text)); }

CString::CString(const char* text, int count) : m_pchData(EmptyChars()) {
    // A null text gives an empty string whatever the count.
    if (text) AssignCopy(text, count);
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}

CString::CString(const wchar_t* text) : m_pchData(EmptyChars()) { *this = text; }

CString::CString(char ch, int repeat) : m_pchData(EmptyChars()) {
    // A repeat of 0 or less leaves the string empty.
    if (repeat <= 0) return;
    ReserveUnshared(repeat);
    std::memset(m_pchData, ch, repeat);
    GetData()->nDataLength = repeat;
    m_pchData[repeat] = 0;
}

CString::~CString() { Release(); }

CString& CString::operator=(const CString& other) {
    // Same buffer, including two empty strings: nothing to do. Releasing first could free the very
    // buffer about to be shared.
    if (m_pchData == other.m_pchData) return *this;
    Release();
    // An empty source needs no count change, since Release already pointed this at the empty text.
    if (other.m_pchData != EmptyChars()) {
        __atomic_add_fetch(&other.GetData()->nRefs, 1, __ATOMIC_RELAXED);
        m_pchData = other.m_pchData;
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    // Swapping hands this string's old buffer to other, whose destructor releases it.
    char* mine = m_pchData;
    m_pchData = other.m_pchData;
    other.m_pchData = mine;
    return *this;
}

CString& CString::operator=(const char* text) {
    AssignCopy(text, SafeLength(text));
    return *this;
}

CString& CString::operator=(const unsigned char* text) {
    return *this = reinterpret_cast<const char*>(text);
}

CString& CString::operator=(char ch) {
    AssignCopy(&ch, 1);
    return *this;
}

#if defined(_WIN32)
CString& CString::operator=(const wchar_t* text) {
    Empty();
    if (!text || !*text) return *this;
    // The size counts the NUL, so 1 or less means there are no characters.
    int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return *this;
    // GetBuffer leaves room for size - 1 characters plus the NUL, exactly the size bytes the
    // conversion writes.
    WideCharToMultiByte(CP_ACP, 0, text, -1, GetBuffer(size - 1), size, nullptr, nullptr);
    ReleaseBuffer(size - 1);
    return *this;
}
#else
// The host has no ANSI code page: ASCII passes, everything else becomes '?'.
CString& CString::operator=(const wchar_t* text) {
    Empty();
    for (; text && *text; ++text) *this += (*text < 0x80) ? static_cast<char>(*text) : '?';
    return *this;
}
#endif

int CString::GetLength() const { return GetData()->nDataLength; }

bool CString::IsEmpty() const { return GetLength() == 0; }

void CString::Empty() { Release(); }

char CString::GetAt(int index) const {
    // An index out of range reads as 0.
    return (index >= 0 && index < GetLength()) ? m_pchData[index] : 0;
}

void CString::SetAt(int index, char ch) {
    // Writing the character already there skips the copy, so a shared buffer stays shared.
    if (index < 0 || index >= GetLength() || m_pchData[index] == ch) return;
    CopyBeforeWrite();
    m_pchData[index] = ch;
}

CString& CString::operator+=(const CString& text) {
    Append(text.m_pchData, text.GetLength());
    return *this;
}

CString& CString::operator+=(const char* text) {
    Append(text, SafeLength(text));
    return *this;
}

CString& CString::operator+=(char ch) {
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString::Concat(a, a.GetLength(), b, b.GetLength());
}

CString operator+(const CString& a, const char* b) {
    return CString::Concat(a, a.GetLength(), b, SafeLength(b));
}

CString operator+(const char* a, const CString& b) {
    return CString::Concat(a, SafeLength(a), b, b.GetLength());
}

CString operator+(const CString& a, char b) { return CString::Concat(a, a.GetLength(), &b, 1); }

CString operator+(char a, const CString& b) { return CString::Concat(&a, 1, b, b.GetLength()); }

// A null text compares as empty.
int CString::Compare(const char* text) const { return std::strcmp(m_pchData, text ? text : ""); }

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    // A start at or past the end finds nothing.
    if (start >= GetLength()) return -1;
    // memchr searches the full stored length, embedded NULs included, unlike the text search
    // below.
    const void* hit = std::memchr(m_pchData + start, ch, GetLength() - start);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - m_pchData) : -1;
}

int CString::Find(const char* sub) const { return Find(sub, 0); }

// Like strstr, the search ends at the first NUL of the string.
int CString::Find(const char* sub, int start) const {
    if (start < 0) start = 0;
    // A start equal to the length is allowed; an empty sub then matches there.
    if (start > GetLength() || !sub) return -1;
    const char* hit = std::strstr(m_pchData + start, sub);
    return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const {
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch) return i;
    return -1;
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    int length = GetLength();
    // "abcdef".Mid(4, 10) clamps the count to 2 and gives "ef". Mid(-3, 2) starts at 0 and gives
    // "ab".
    first = Clamp(first, 0, length);
    count = Clamp(count, 0, length - first);
    // The whole text comes back as a copy sharing this buffer.
    if (first == 0 && count == length) return *this;
    return CString(m_pchData + first, count);
}

CString CString::Right(int count) const {
    // Right(10) of "abc" clamps to 3 and gives the whole string.
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

void CString::Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    // The measuring call uses up args, so again keeps a fresh copy for the writing call.
    int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    // A format error (negative) or empty output leaves the string empty.
    if (length <= 0) {
        Empty();
    } else {
        // Formatting into our own buffer would overwrite an argument that is this string.
        CString result;
        // length + 1 lets vsnprintf write its NUL into the byte reserved beyond the capacity.
        std::vsnprintf(result.GetBuffer(length), length + 1, pattern, again);
        result.ReleaseBuffer(length);
        *this = static_cast<CString&&>(result);
    }
    va_end(again);
}

void CString::MakeUpper() {
    // Goes through SetAt: the first character that changes unshares the buffer, and later ones
    // write in place.
    for (int i = 0; i < GetLength(); ++i) SetAt(i, AsciiUpper(m_pchData[i]));
}

void CString::MakeLower() {
    for (int i = 0; i < GetLength(); ++i) SetAt(i, AsciiLower(m_pchData[i]));
}

char* CString::GetBuffer(int minLength) {
    // Ensures a private buffer with room for minLength characters plus the NUL; the text already
    // there is kept.
    if (!CanWriteInPlace(minLength)) ReserveUnshared(minLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
    if (m_pchData == EmptyChars()) return; // ReleaseBuffer without GetBuffer
    Data* data = GetData();
    // A negative length means: measure up to the first NUL, at most up to the capacity.
    if (newLength < 0) newLength = static_cast<int>(strnlen(m_pchData, data->nAllocLength));
    // A length past the capacity is cut back to it.
    if (newLength > data->nAllocLength) newLength = data->nAllocLength;
    data->nDataLength = newLength;
    m_pchData[newLength] = 0;
}
