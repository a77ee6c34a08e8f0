// A self-managed text buffer for taking text apart piece by piece: a
// tokenizer with delimiter and quote sets, a scanner for bracketed
// substrings, cutting in place, numbers and coordinates, files.
//
//   cText line("a;\"b;c\";d");
//   line.setDelimiters(";", "\"");
//   line.tokens();          // 3
//   line.nextToken(2);      // "\"b;c\"": quotes stay in the token
//
// The text always ends with a zero byte at getLength(), and every byte from
// there to the end of the buffer is zero. The buffer grows to exactly what is
// asked and never shrinks. A failed allocation leaves the text as it was and
// the operation reports false. A null text argument counts as empty.
// Independent of CString: cText is used where a text is consumed in place.
#pragma once

#include "framework/CFile.h"
#include "framework/CObject.h"
#include "framework/CString.h"

#include <cstdarg>

class VELMAR_API cText : public CObject {
    DECLARE_DYNAMIC(cText)
public:
    cText() = default;
    cText(const char* text); // converts implicitly, like a string
    ~cText() override;
    // Copies take the text, both character sets and both cursors.
    cText(const cText& other);
    cText& operator=(const cText& other);
    cText(cText&& other) noexcept;
    cText& operator=(cText&& other) noexcept;

    // Text and storage.
    // The first length bytes of text (negative: up to its zero). Resets the
    // token and substring cursors.
    bool setText(const char* text, int length = -1);
    bool setText(int value); // the decimal text
    // Makes the text n blanks long and returns the buffer for writing (n + 1
    // bytes with the zero); null when it cannot grow. releaseBuffer then takes
    // the length up to the first zero.
    char* getBuffer(int n);
    void releaseBuffer();
    int getLength() const { return m_length; }
    int getCapacity() const { return m_capacity; }
    bool isEmpty() const { return m_length == 0; }
    operator const char*() const { return m_buffer ? m_buffer : ""; }
    char getAt(int pos) const; // 0 beyond the text
    // False beyond the text; a zero byte shortens the text to pos.
    bool setAt(int pos, char c);

    bool append(const char* text);
    bool appendInt(int value);
    // Appends the file from its current position to its end, up to the first
    // 0x1A or zero byte, and closes it. False, with the text unchanged, when
    // the file is not open, cannot be read, or holds 2 GB or more.
    bool append(CFile& file);
    // Writes the text (getLength bytes) and closes the file; true when all
    // bytes were written.
    bool save(CFile& file);

    // Replaces the text with the printf-formatted result. The buffer first
    // grows to an estimate taken from the pattern (see EstimateFormat); the
    // real formatter then measures, and the buffer grows again when the
    // estimate fell short, so nothing is written past it. An argument may
    // point into this text. False, with the text unchanged, for a null
    // pattern or when formatting or growing fails.
    bool format(const char* pattern, ...) VELMAR_PRINTF_FORMAT(2, 3);
    bool formatV(const char* pattern, va_list args);
    // The estimate: each conversion's width and precision, plus 32 for
    // integer, pointer and hexadecimal conversions, 128 for floating point,
    // the string's length for %s (6 for null, at least 1), 2 for %c; "%%"
    // and plain characters count one each. An unknown conversion ends the
    // count there. Saturates at INT_MAX - 1.
    static int EstimateFormat(const char* pattern, va_list args);

    // Searching: positions or -1. Member forms give -1 on an empty text.
    int find(char c) const;
    int reversefind(char c) const;
    // By the collation (ASCII and Cyrillic letters in either case match); a
    // null or empty text is found at 0.
    int find(const char* text) const;
    static int find(const char* text, char c);
    static int reversefind(const char* text, char c);
    static int find(const char* text, const char* sub);
    // Equal by the collation; false when the own text is empty.
    bool stricmp(const char* text) const;
    static bool stricmp(const char* a, const char* b); // false when either is null
    // The word-prefix test of the collation: the first n characters of text
    // match key and are followed by a blank or end (n <= 0 matches). 0 on a
    // match, 1 otherwise.
    static int strnicmpbreak(const char* key, const char* text, int n, char end);

    // Cutting. Each returns false when it does not act: a position out of
    // range, a character or text not found.
    // Before pos, 0 <= pos < length; a zero character does nothing.
    bool insert(int pos, char c);
    // Before pos, 0 <= pos <= length; an empty own text becomes the text.
    bool insert(int pos, const char* text);
    // [from, to) when 0 <= from < to <= length.
    bool remove(int from, int to);
    // Finds c (the last when fromEnd, else the first) and removes what
    // follows it, or c and what follows when inclusive.
    bool remove(char c, bool fromEnd, bool inclusive);
    // Finds c likewise and removes what precedes it, or it too when inclusive.
    bool removeto(char c, bool fromEnd, bool inclusive);
    // Removes what precedes the first occurrence of text, or the occurrence
    // too when inclusive; false when text does not occur. The middle flag
    // matches the character form and has no effect.
    bool removeto(const char* text, bool fromEnd, bool inclusive);
    bool truncate(int pos);          // 0 <= pos <= length; -1 does nothing
    bool truncate(const char* text); // at the first occurrence
    // fromEnd: at the last c, keeping c unless inclusive. From the start
    // only the inclusive form acts, cutting at the first c.
    bool truncate(char c, bool fromEnd, bool inclusive);
    void trimLeft();  // leading blanks (only ' ')
    void trimRight(); // trailing blanks

    // Numbers.
    bool isNumeric() const;                  // not empty, digits and points only
    static bool isNumeric(const char* text); // not empty, digits only
    // The decimal value of the digits before the first point when isNumeric
    // (saturating at INT_MAX), else 0; so "-5" gives 0.
    int atoi() const;
    // For a numeric text with a point: trailing zeros go, one digit stays
    // after the point ("12.000" -> "12.0", "12." -> "12.0").
    void trimRightNumeric();
    // Upper-cases the text (code page 1251) and turns it, two hexadecimal
    // digits per byte, into those bytes, stopping at the first pair that is
    // not hexadecimal. False, unchanged, when the text is shorter than 2.
    bool hextochar();

    // Degrees and decimal minutes such as "03730.45E": degrees (three digits
    // when the text is 9 long, else two), minutes, one separator character,
    // hundredths of a minute and N, S, E or W last. At least 8 characters.
    // The value is negative for S and W. The member form upper-cases the
    // text first.
    bool transferCoord(double& value);
    static bool transferCoord(const char* text, double& value);

    // Paths and language texts; a null text gives an empty result.
    // Up to and including the last backslash; the whole path without one.
    static CString getDirectory(const char* path);
    // After the last '/', ':' or backslash.
    static CString getName(const char* path);
    // With separator in text: the part before its first occurrence, or after
    // it when secondPart. The whole text otherwise.
    static CString getTextLocale(const char* text, bool secondPart, const char* separator);

    // Tokens. Stores both sets and resets the token cursor; a null or empty
    // delimiter set changes nothing, a null or empty quote set keeps the
    // previous one. Quote characters toggle a quoted state in which
    // delimiters belong to the token; they stay in the token.
    void setDelimiters(const char* delimiters, const char* quotes = nullptr);
    int tokens() const; // 0 without delimiters or text
    // The n-th token from the cursor, moving the cursor behind it. An empty
    // text, the cursor unmoved, when fewer than n remain or n < 1.
    cText nextToken(int n);

    // Substrings: from an open character (and any opens right after it) to
    // the next close character or the end. Resets the substring cursor.
    void setSubStringDelimiters(char open, char close);
    int substrings() const; // 0 without an open character
    // As nextToken, with the substring cursor moving behind the close.
    cText nextSubstring(int n);

private:
    struct Span {
        int start = 0; // first character
        int end = 0;   // one past the last
        int next = 0;  // where the following scan starts
    };

    bool reserve(int size);
    bool splice(int pos, int removed, const char* text, int count);
    bool scanToken(int from, Span& span) const;
    bool scanSubstring(int from, Span& span) const;
    cText takeNth(int n, int& cursor, bool (cText::*scan)(int, Span&) const) const;
    int count(bool (cText::*scan)(int, Span&) const) const;
    void resetCursors();
    void copySets(const cText& other);
    void release();

    char* m_buffer = nullptr;     // the text; null until one is set
    char* m_delimiters = nullptr; // token delimiters; null when none
    char* m_quotes = nullptr;     // quote characters; null when none
    int m_length = 0;             // bytes before the terminating zero
    int m_capacity = 0;           // bytes allocated for m_buffer
    int m_tokenCursor = 0;        // where the next token scan starts
    char m_open = 0;              // substring open character; 0 when none
    char m_close = 0;             // substring close character
    int m_substringCursor = 0;    // where the next substring scan starts
};
