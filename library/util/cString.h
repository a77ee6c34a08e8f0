// The system's string: the framework CString plus the text operations that
// script lines, command lines and paths are parsed with. Many operations
// consume the string from its front, so a loop of calls walks through a line.
//
//   cString line("copy \"C:\\My Files\\a.txt\" dest");
//   cString word = line.GetToken(" ");   // "copy"; line starts at the quote
//   cString source = line.GetQuoted();   // "C:\My Files\a.txt"; line is "dest"
//
// Text is 8-bit in code page 1251; case-insensitive operations use this
// class's own 1251 case tables. Whitespace means " \r\n\t". A null text
// argument counts as an empty text. Positions are 0-based; negative positions
// that an operation does not define are clamped to 0, and nothing ever reads
// or writes outside the string.
//
// cString adds no data and has no virtual operations: it converts to and
// from CString freely, and an element of a CString array may be viewed as a
// cString. For that reason it carries no run-time class record.
#pragma once

#include "framework/CString.h"

class VELMAR_API cString : public CString {
public:
    // Construction and assignment; the int forms give the decimal text.
    cString() = default;
    cString(const CString& text);
    cString(const char* text);
    cString(const char* text, int count); // the first count bytes
    cString(const unsigned char* text);
    explicit cString(char ch);
    explicit cString(int value);

    cString& operator=(const CString& text);
    cString& operator=(const char* text);
    cString& operator=(const unsigned char* text);
    cString& operator=(const wchar_t* text);
    cString& operator=(char ch);
    cString& operator=(int value);

    // A negative index counts from the end (-1 is the last character). Still
    // out of range, the constant form gives 0 and the writable form a shared
    // scratch character, reset to 0 at each such call, that belongs to no
    // string. The writable form unshares the buffer first.
    char operator[](int index) const;
    char& operator[](int index);

    // Search and comparison; none of these change the string.
    using CString::Find;
    // Position of the (n+1)-th occurrence of ch; a negative n counts from
    // the end (-1 is the last occurrence). -1 when there are not that many.
    // Unlike CString::Find(char, int), n is not a start position.
    int Find(char ch, int n) const;
    int FindNoCase(const char* text) const; // 0 for an empty text, -1 if absent
    int CountOf(char ch) const;
    // 0 when equal after case mapping, else the difference of the first
    // differing pair as signed 8-bit values (bytes from 0x80 sort first).
    int CompareUpperCase(const char* text) const;
    int CompareLimit(const char* text, int n) const; // as strncmp; 0 when n <= 0
    bool BeginsAs(const char* text) const;           // true for an empty text
    bool BeginsLike(const char* text) const;
    bool EndsAs(const char* text) const;
    bool EndsLike(const char* text) const;

    // Editing in place.
    void Trim(); // whitespace at both ends
    void Trim(const char* set, bool left, bool right);
    void Delete(int pos, int count); // nothing when count <= 0 or pos >= length
    void DeleteTo(int n);            // the first n characters
    void DeleteFrom(int pos);        // keeps the first pos characters
    void DeleteFromChar(char ch, bool inclusive);
    void Insert(int pos, const char* text); // pos < 0 does nothing; past the end appends
    cString Extract(int pos, int count);    // returns Mid(pos, count) and deletes it
    void PathOnly();                        // up to and including the last backslash
    void FileNameOnly();                    // after the last backslash
    // Replaces the first occurrence of from; false (and no change) when from
    // is empty or absent.
    bool ReplaceSubstring(const char* from, const char* to);
    // Character translation: each character equal to from[i] becomes to[i];
    // the first matching pair wins; pairs end where either text ends.
    void Replace(const char* from, const char* to);
    static void Replace(char* buffer, const char* from, const char* to);
    static void Replace(CString& text, const char* from, const char* to);
    void SqueezeSpaces(); // no leading spaces, every run of spaces becomes one

    // Tokens: each returns a piece and deletes what it consumed from the front.
    // Skips separators, takes the run up to the next separator, skips the
    // separators after it.
    cString GetToken(const char* separators);
    // The text between the first open and the next close (or the end). No
    // open: returns "" and leaves the string as it is.
    cString GetToken(char open, char close);
    // A signed integer by the rules of strtol, clamped to the int range; 0
    // with nothing deleted when no number stands at the front or base is
    // neither 0 nor 2..36.
    int GetIntToken(int base);
    // A double-quoted text (without its quotes) or a run of non-whitespace,
    // with the whitespace around it.
    cString GetQuoted();
    // Joins a chain of quoted pieces such as 'a'&"b" into one text; returns
    // the summed length of the quoted pieces.
    int Unquote(bool skipSpaces);
    // Quotes the text so that Unquote gives it back.
    void QuoteForQuery();
    void QuoteForQuery(char quote); // wraps the text in quote

    // Code page 1251 case. A CString form writes only the characters that
    // change, so a text that does not change stays shared with its copies.
    void ToUpper();
    void ToLower();
    static void ToUpper(char* buffer);
    static void ToLower(char* buffer);
    static void ToUpper(CString& text);
    static void ToLower(CString& text);
    static char ToUpper(char ch);
    static char ToLower(char ch);
    static cString UpperCase(const char* text);
    static cString LowerCase(const char* text);
    static bool IsUpperLetter(unsigned char ch);
    static bool IsLowerLetter(unsigned char ch);

    // DOS (866) and Windows (1251) Cyrillic. Without force, text forms first
    // ask NeedConvertDosToWin and convert only the few unambiguous bytes when
    // it says no; the one-character form takes force as given.
    void DosToWin(bool force);
    void WinToDos();
    static void DosToWin(char* buffer, bool force);
    static void DosToWin(CString& text, bool force);
    static char DosToWin(char ch, bool force);
    static void WinToDos(char* buffer);
    static void WinToDos(CString& text);
    static char WinToDos(char ch);
    // True when the text's bytes from 0x80 look more like DOS than Windows text.
    static bool NeedConvertDosToWin(const char* text);
};
