/*
 * Loads one language's texts from a language file and answers lookups on them. open picks the
 * language with ChooseLanguage, then reads the name list and the flag byte. It then reads every
 * language's arrays up to the chosen one, because the arrays are laid out one after another and
 * must be read in order. The array base and m_named are replaced only when all of that succeeded.
 * get by index reads the base array; get by name scans m_named.
 */
#include "util/sLocale.h"

#include "util/sDataFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(sLocale, CStringArray)

namespace {

const char kRussian[] = "RUSSIAN";
const char kEnglish[] = "ENGLISH";

// A string array whose every counted string is present; false when the
// content ends first.
bool ReadTexts(sDataFile& file, CStringArray& texts) {
    texts.RemoveAll();
    // Checking the end before the count and before each string means a count larger than the
    // content ends the loop with false instead of reading past it.
    if (file.AtEnd()) return false;
    unsigned count = file.getUINT();
    CString text;
    for (unsigned i = 0; i < count; ++i) {
        if (file.AtEnd()) return false;
        file >> text;
        texts.Add(text);
    }
    return true;
}

// The flag byte: 0 or 1, anything else is damage.
bool ReadNamedFlag(sDataFile& file, bool& named) {
    BYTE flag = 0;
    if (!file.read(&flag, 1) || flag > 1) return false;
    named = flag == 1;
    return true;
}

} // namespace

sLocale::sLocale(const char* fileName, const char* key) {
    if (fileName) open(fileName, key);
}

CString sLocale::ChooseLanguage(const char* language) const {
    if (language && *language) return CString(language);
    CString chosen = ProfileLanguage();
    // The profile comes before the font, so a language written by SetCurrentLanguage wins over the
    // system's character set on the next open.
    if (chosen.IsEmpty()) chosen = InterfaceFontIsCyrillic() ? kRussian : kEnglish;
    return chosen;
}

// Reads the arrays of every language up to the chosen one, each replacing
// the one before, and takes the texts only when all of that was there.
bool sLocale::open(const char* fileName, const char* key, const char* language) {
    // The language is stored before the file is opened, so a failed open still changes
    // GetCurrentLanguage while the old texts stay.
    m_language = ChooseLanguage(language);
    sDataFileCompressed file;
    cStringArray names;
    if (!fileName || !file.open(fileName, false, key) || !ReadTexts(file, names) ||
        names.GetSize() == 0)
        return false;
    // A name not in the list gives a negative index, which max turns into 0, the first language.
    int chosen = std::max(names.Find(m_language, false), 0);
    bool named = false;
    if (!ReadNamedFlag(file, named)) return false;
    CStringArray numberedTexts;
    cStringArray namedTexts;
    // ReadTexts clears its array first, so after the loop each array holds the last language read.
    // For chosen 2 the loop reads three numbered arrays, and three named ones when the flag is 1.
    for (int i = 0; i <= chosen; ++i)
        if (!ReadTexts(file, numberedTexts) || (named && !ReadTexts(file, namedTexts)))
            return false;
    static_cast<CStringArray&>(*this) = numberedTexts;
    m_named = namedTexts;
    m_available = names.AsString(";");
    return true;
}

CString sLocale::get(int index) const { return GetAt(index); }

int sLocale::getInt(int index) const {
    long value = std::strtol(GetAt(index), nullptr, 10);
    // strtol returns long, which may be wider than int; clamping keeps an out-of-range number at
    // INT_MIN or INT_MAX rather than letting it wrap.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

CString sLocale::get(const char* name, int number) const {
    CString key;
    // For name "Menu" and number 2 the key is "MENU(2)". Each entry's part before its first "=" is
    // upper-cased the same way, so "menu(2)=Open" matches and gives "Open".
    key.Format("%s(%d)", name ? name : "", number);
    key.MakeUpper();
    for (int i = 0; i < m_named.GetSize(); ++i) {
        const CString& entry = m_named.GetAt(i);
        int equals = entry.Find('=');
        if (equals < 0) continue;
        CString entryKey = entry.Left(equals);
        entryKey.MakeUpper();
        if (entryKey == key) return entry.Mid(equals + 1);
    }
    return CString();
}

void sLocale::SetCurrentLanguage(const char* language) {
    m_language = language;
    WriteProfileLanguage(language);
}
