// The framework's 8-bit string: bytes with a stored length and a terminating
// NUL. Copies share one buffer until one of them is written (copy-on-write).
// Positions are 0-based ints; every position and count is clamped to the
// string, so no operation reads or writes outside it.
#pragma once

#include "framework/CObject.h"

#include <compare>

#if defined(__MINGW_PRINTF_FORMAT)
#define VELMAR_PRINTF_FORMAT(fmt, args) __attribute__((format(__MINGW_PRINTF_FORMAT, fmt, args)))
#else
#define VELMAR_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#endif

class VELMAR_API CString {
public:
    // Construction; a null pointer gives an empty string.
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* text);
    CString(const char* text, int count); // exactly count bytes (0 when negative)
    CString(const unsigned char* text);
    CString(const wchar_t* text); // converted to the ANSI code page
    explicit CString(char ch, int repeat = 1);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(const unsigned char* text);
    CString& operator=(const wchar_t* text);
    CString& operator=(char ch);

    // Size and access.
    int GetLength() const;
    bool IsEmpty() const;
    void Empty();
    char GetAt(int index) const; // 0 out of range
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch); // ignored out of range
    operator const char*() const { return m_pchData; }
    const char* GetString() const { return m_pchData; }

    // Appending.
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    friend VELMAR_API CString operator+(const CString& a, const CString& b);
    friend VELMAR_API CString operator+(const CString& a, const char* b);
    friend VELMAR_API CString operator+(const char* a, const CString& b);
    friend VELMAR_API CString operator+(const CString& a, char b);
    friend VELMAR_API CString operator+(char a, const CString& b);

    // Byte comparison up to the first NUL, as strcmp; a null text equals "".
    int Compare(const char* text) const;
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    // Exact match for two strings, which the form above reaches only by converting
    // either side (ambiguous under the rewritten comparisons).
    friend bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) {
        return a.Compare(b) <=> 0;
    }

    // Search: positions, or -1 when absent. A start outside the string finds nothing.
    int Find(char ch) const;
    int Find(char ch, int start) const;
    int Find(const char* sub) const;
    int Find(const char* sub, int start) const;
    int ReverseFind(char ch) const;

    // Parts; counts and positions are clamped to the string.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Replaces the text with a printf-style formatted one.
    void Format(const char* pattern, ...) VELMAR_PRINTF_FORMAT(2, 3);

    // ASCII letters only; a string that does not change is not unshared.
    void MakeUpper();
    void MakeLower();

    // Raw access: GetBuffer unshares and makes room for at least minLength
    // bytes plus the NUL; ReleaseBuffer sets the length (-1: up to the first NUL).
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

private:
    struct Data;

    Data* GetData() const;
    void Release();
    void AssignCopy(const char* text, int length);
    void Append(const char* text, int length);
    bool CanWriteInPlace(int capacity) const;
    void CopyBeforeWrite();
    void ReserveUnshared(int capacity);
    static CString Concat(const char* a, int lengthA, const char* b, int lengthB);

    char* m_pchData; // the characters; a header with counts stands before them
};
