// Case folding of ASCII letters only, as array, dictionary, registry and
// component-name lookups do; every other byte stands for itself.
#pragma once

inline char AsciiUpper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
}
inline char AsciiLower(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
}

// Whether two NUL-terminated texts are equal when ASCII letters fold, as
// _stricmp == 0.
inline bool EqualsIgnoringAsciiCase(const char* a, const char* b) {
    for (; AsciiUpper(*a) == AsciiUpper(*b); ++a, ++b)
        if (*a == 0) return true;
    return false;
}
