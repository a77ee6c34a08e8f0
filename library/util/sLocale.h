// User-interface texts in one of several languages from one language file.
// The elements of the array are the numbered texts of the current language;
// named texts are found by a name and a number.
//
//   sLocale texts("app.lng", "key");   // the language the user chose before
//   texts.get(3);                      // numbered text 3, or ""
//   texts.get("Menu", 2);              // the text stored as "Menu(2)=..."
//
// The language comes from the caller, else from the application's profile
// (section "Common", key "Language"), else from the character set of the
// system's default interface font: "RUSSIAN" for Cyrillic, "ENGLISH" for any
// other. Without the platform (the host build) the profile and the font
// give nothing, so the default is "ENGLISH".
//
// A language file is an sDataFileCompressed opened with the caller's key.
// Its content:
//   1. a string array: the language names, in order;
//   2. one byte: 1 when every language carries named texts, else 0;
//   3. per language, in that order: a string array of numbered texts and,
//      when the byte is 1, a string array of named texts "NAME(NUMBER)=TEXT".
// tools/langpack builds such files from a readable text form and back.
#pragma once

#include "util/cStringArray.h"

class VELMAR_API sLocale : public CStringArray {
    DECLARE_DYNAMIC(sLocale)
public:
    sLocale() = default;
    // Opens fileName (when not null) in the language the profile or the
    // font chooses.
    sLocale(const char* fileName, const char* key);

    // Chooses the language (language when given, else as above), then loads
    // that language's texts; a name not in the file loads the first
    // language. False, with the texts loaded before kept, when the file
    // cannot be opened, fails its check, or ends before the chosen
    // language's texts are complete.
    bool open(const char* fileName, const char* key, const char* language = nullptr);

    CString get(int index) const; // "" out of range
    int getInt(int index) const;  // as atoi reads the text: 0 when no number leads it
    // The text after the first "=" of the first named entry whose part
    // before it equals name "(" number ")", ASCII letters in either case.
    // "" when there is none.
    CString get(const char* name, int number) const;

    CString GetCurrentLanguage() const { return m_language; }
    // The language names of the file, joined by ";".
    CString GetAvailableLanguages() const { return m_available; }
    // The named entries of the current language, as stored.
    const cStringArray& GetNamedTexts() const { return m_named; }
    // Stores the language and writes it to the application's profile; the
    // loaded texts stay until the next open.
    void SetCurrentLanguage(const char* language);

    // The platform's answers: the profile's language ("" without one) and
    // whether the default interface font is Cyrillic.
    static CString ProfileLanguage();
    static bool WriteProfileLanguage(const char* language);
    static bool InterfaceFontIsCyrillic();

private:
    CString ChooseLanguage(const char* language) const;

    cStringArray m_named; // "NAME(NUMBER)=TEXT" entries of the current language
    CString m_language;   // the current language
    CString m_available;  // the file's language names joined by ";"
};
