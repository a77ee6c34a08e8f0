/*
 * Builds one byte-folding table at static initialization; Compare and MatchesPrefix consult it
 * only when two raw bytes differ, and MatchesWordPrefix adds a test of the byte after the prefix.
 */
#include "tables/cCollation.h"

namespace {

struct FoldTable {
    BYTE map[256];

    FoldTable() {
        for (int ch = 0; ch < 256; ++ch) map[ch] = static_cast<BYTE>(ch);
        for (int ch = 'a'; ch <= 'z'; ++ch) map[ch] = static_cast<BYTE>(ch - 'a' + 'A');
        // Each byte from 0xE0 to 0xFF folds 0x20 lower, onto 0xC0 to 0xDF.
        for (int ch = 0xE0; ch <= 0xFF; ++ch) map[ch] = static_cast<BYTE>(ch - 0x20);
        map[0x9A] = 0x8A; // lje, nje: 1251 keeps these pairs apart from the block
        map[0x9C] = 0x8C;
        map[0xB8] = 0xA8; // yo
    }
};

const FoldTable kFold;

const BYTE* Bytes(const char* text) { return reinterpret_cast<const BYTE*>(text ? text : ""); }

} // namespace

BYTE cCollation::Map(BYTE ch) { return kFold.map[ch]; }

int cCollation::Compare(const char* a, const char* b) {
    const BYTE* left = Bytes(a);
    const BYTE* right = Bytes(b);
    for (;; ++left, ++right) {
        if (*left != *right) {
            // Map yields unsigned bytes, so a text that ends first sorts first: "ab" against "abc"
            // gives 0 - 'C', which is negative.
            int difference = Map(*left) - Map(*right);
            if (difference != 0) return difference;
        }
        if (*left == 0) return 0; // both ended together
    }
}

bool cCollation::MatchesPrefix(const char* stored, const char* key, int n) {
    const BYTE* left = Bytes(stored);
    const BYTE* right = Bytes(key);
    for (int i = 0; i < n; ++i) {
        if (right[i] == 0 || left[i] == 0) return false;
        if (left[i] != right[i] && Map(left[i]) != Map(right[i])) return false;
    }
    return true;
}

bool cCollation::MatchesWordPrefix(const char* stored, const char* key, int n, char end) {
    if (n <= 0) return true;
    if (!MatchesPrefix(stored, key, n)) return false;
    // MatchesPrefix succeeded, so stored is non-null and holds at least n bytes, which makes
    // stored[n] at worst its terminator.
    char after = stored[n];
    return after == ' ' || after == end;
}
