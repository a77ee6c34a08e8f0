/*
 * Compares and matches texts after folding letters to upper case. A constant 256-entry table,
 * built at compile time, gives each byte's sort key, and the compare and prefix functions walk
 * their texts byte by byte through it, treating null as empty.
 */
#include "util/Collation.h"

namespace {

struct CollationTable {
    unsigned char map[256];
};

// Letters fold to upper case: a-z, the Cyrillic block 0xE0-0xFF and three
// letters outside it.
constexpr CollationTable BuildCollation() {
    CollationTable table{};
    for (int b = 0; b < 256; ++b) table.map[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) table.map[b] = static_cast<unsigned char>(b - 'a' + 'A');
    // Each byte from 0xE0 to 0xFF maps 0x20 lower, onto 0xC0 to 0xDF.
    for (int b = 0xE0; b <= 0xFF; ++b) table.map[b] = static_cast<unsigned char>(b - 0x20);
    table.map[0x9A] = 0x8A;
    table.map[0x9C] = 0x8C;
    table.map[0xB8] = 0xA8;
    return table;
}

constexpr CollationTable kCollation = BuildCollation();

const char* OrEmpty(const char* text) { return text ? text : ""; }

} // namespace

unsigned char CollationKey(char ch) { return kCollation.map[static_cast<unsigned char>(ch)]; }

int CollateCompare(const char* a, const char* b) {
    a = OrEmpty(a);
    b = OrEmpty(b);
    for (;; ++a, ++b) {
        int difference = CollationKey(*a) - CollationKey(*b);
        // No byte maps to 0, so a text that ends first sorts before any longer text. For example,
        // "ab" against "AB" gives 0.
        if (difference != 0 || *a == 0) return difference;
    }
}

bool CollatePrefix(const char* stored, const char* key, int n) {
    stored = OrEmpty(stored);
    key = OrEmpty(key);
    for (int i = 0; i < n; ++i)
        if (key[i] == 0 || CollationKey(stored[i]) != CollationKey(key[i])) return false;
    return true;
}

bool CollateWordPrefix(const char* stored, const char* key, int n, char end) {
    if (n <= 0) return true;
    if (!CollatePrefix(stored, key, n)) return false;
    // The prefix matched n nonzero bytes, so stored is not null and stored[n] lies within it.
    char after = stored[n];
    return after == ' ' || after == end;
}
