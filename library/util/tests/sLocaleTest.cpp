/*
 * Checks how sLocale reads language files that the fixture writes through sDataFileCompressed
 * under a key. A file holds the list of language names, then a flag saying whether named texts
 * follow. After that comes each language's numbered texts and, when the flag is set, its named
 * texts in the form Name(number)=value. Opening loads one language's texts, and a failed open
 * keeps the texts of the last good open. On Windows the language can also come from the
 * application profile or the interface font.
 */
#include "util/sLocale.h"

#include "util/sDataFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#if defined(_WIN32)
#include "framework/CWinApp.h"
#endif

namespace {

using testfiles::Strings;

// The key the test files are written and read with; any other key must fail to open them.
const char kKey[] = "lang";

CStringArray Array(const Strings& items) {
    CStringArray array;
    for (const std::string& item : items) array.Add(item.c_str());
    return array;
}

// One language's content as written: numbered texts, read by position, and named texts as raw
// lines.
struct Language {
    const char* name;
    Strings numbered;
    Strings named;
};

// English and Russian, both with named texts.
const Language kEnglish = {
    "ENGLISH", {"File", "Edit", "12", "x7"}, {"Menu(1)=Open", "Menu(2)=Close"}};
const Language kRussian = {"RUSSIAN",
                           {"\xD4\xE0\xE9\xEB", "\xCF\xF0\xE0\xE2\xEA\xE0", "-5", "\xE0\xE1\xE2"},
                           {"Menu(1)=\xCE\xF2\xEA\xF0\xFB\xF2\xFC", "menu(2)=a=b", "no equals sign",
                            "Title(0)=first", "TITLE(0)=second"}};

class sLocaleTest : public testfiles::TempFileTest {
protected:
    // The file's content written value by value, so a test can stop early.
    using Content = std::function<void(sDataFile&)>;

    // Each call takes a fresh file name from m_files, so files written within one test never
    // overwrite each other. A failed open is reported, but the content callback still runs.
    std::string WriteFile(const Content& content, const char* key = kKey) {
        std::string path = TempPath((".lng" + std::to_string(++m_files)).c_str());
        sDataFileCompressed file;
        EXPECT_TRUE(file.open(path.c_str(), true, key));
        content(file);
        return path;
    }

    // The lambda copies the languages, so the returned content stays usable after this call. The
    // flag is written once after the names, and named texts follow a language's numbered texts
    // only when it is set.
    static Content Languages(const std::vector<Language>& languages, bool named) {
        return [=](sDataFile& file) {
            Strings names;
            for (const Language& language : languages) names.push_back(language.name);
            file << Array(names) << named;
            for (const Language& language : languages) {
                file << Array(language.numbered);
                if (named) file << Array(language.named);
            }
        };
    }

    std::string TwoLanguages() { return WriteFile(Languages({kEnglish, kRussian}, true)); }

    int m_files = 0; // files written so far, each under a name of its own

    // Collects numbered texts by position up to GetSize(), for comparing against a Language.
    static Strings Numbered(const sLocale& locale) {
        Strings texts;
        for (int i = 0; i < locale.GetSize(); ++i) texts.push_back(locale.get(i).GetString());
        return texts;
    }
};

TEST_F(sLocaleTest, TheLanguageChoosesTheTexts) {
    std::string path = TwoLanguages();
    struct Case {
        const char* language;
        const Language& loaded;
    } cases[] = {
        {"RUSSIAN", kRussian},
        {"russian", kRussian},
        {"ENGLISH", kEnglish},
        {"GERMAN", kEnglish},
    };
    // Names match in any case, and an unknown name falls back to the first language in the file,
    // which is English here. The current language keeps the spelling that was asked for, even when
    // it is unknown.
    for (const Case& c : cases) {
        sLocale locale;
        ASSERT_TRUE(locale.open(path.c_str(), kKey, c.language)) << c.language;
        EXPECT_EQ(Numbered(locale), c.loaded.numbered) << c.language;
        EXPECT_EQ(testfiles::Items(locale.GetNamedTexts()), c.loaded.named) << c.language;
        EXPECT_STREQ(locale.GetCurrentLanguage(), c.language);
        EXPECT_STREQ(locale.GetAvailableLanguages(), "ENGLISH;RUSSIAN");
    }
}

TEST_F(sLocaleTest, NumberedTexts) {
    std::string path = TwoLanguages();
    sLocale russian;
    ASSERT_TRUE(russian.open(path.c_str(), kKey, "RUSSIAN"));
    struct Case {
        const char* label;
        CString text;
        const char* expected;
    } cases[] = {
        {"last", russian.get(3), "\xE0\xE1\xE2"},
        {"past the end", russian.get(4), ""},
        {"negative", russian.get(-1), ""},
    };
    // Reads past either end give empty texts. getInt gives 0 both for text that is not a number
    // and for a position out of range.
    for (const Case& c : cases) EXPECT_STREQ(c.text, c.expected) << c.label;
    EXPECT_EQ(russian.getInt(2), -5);
    EXPECT_EQ(russian.getInt(0), 0) << "not a number";
    EXPECT_EQ(russian.getInt(9), 0) << "out of range";
    sLocale english;
    ASSERT_TRUE(english.open(path.c_str(), kKey, "ENGLISH"));
    EXPECT_EQ(english.getInt(2), 12);
}

TEST_F(sLocaleTest, NamedTexts) {
    sLocale locale;
    ASSERT_TRUE(locale.open(TwoLanguages().c_str(), kKey, "RUSSIAN"));
    struct Case {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Menu", 1, "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"},
        {"MENU", 2, "a=b"},
        {"mEnU", 3, ""},
        {"Title", 0, "first"},
        {"no equals sign", 0, ""},
        {"Menu(1)", 0, ""},
        {nullptr, 1, ""},
    };
    // Named lookups ignore case and return everything after the first equals sign, so "a=b" comes
    // back whole. A line without an equals sign is never found, the first of two equal names wins,
    // and a null name gives an empty text.
    for (const Case& c : cases)
        EXPECT_STREQ(locale.get(c.name, c.number), c.expected)
            << (c.name ? c.name : "null") << " " << c.number;

    // A file with the flag off still gives numbered texts, and every named lookup comes back
    // empty.
    sLocale withoutNames;
    ASSERT_TRUE(withoutNames.open(WriteFile(Languages({kEnglish, kRussian}, false)).c_str(), kKey,
                                  "RUSSIAN"));
    EXPECT_EQ(Numbered(withoutNames), kRussian.numbered);
    EXPECT_STREQ(withoutNames.get("Menu", 1), "");
}

TEST_F(sLocaleTest, SettingTheLanguageKeepsTheTextsUntilTheNextOpen) {
    std::string path = TwoLanguages();
    sLocale locale;
    ASSERT_TRUE(locale.open(path.c_str(), kKey, "ENGLISH"));
    // Setting the language changes only the reported name. The loaded texts change on the next
    // open that passes that name.
    locale.SetCurrentLanguage("RUSSIAN");
    EXPECT_STREQ(locale.GetCurrentLanguage(), "RUSSIAN");
    EXPECT_EQ(Numbered(locale), kEnglish.numbered);
    ASSERT_TRUE(locale.open(path.c_str(), kKey, locale.GetCurrentLanguage()));
    EXPECT_EQ(Numbered(locale), kRussian.numbered);
}

// Every failure leaves the texts of the last good open in place.
TEST_F(sLocaleTest, FilesThatCannotBeReadLeaveTheTextsAsTheyWere) {
    std::string good = TwoLanguages();
    std::string damaged = TempPath(".damaged");
    // A copy of the good file with one bit flipped in its middle byte must be refused.
    std::string bytes = Stored(good);
    bytes[bytes.size() / 2] ^= 0x20;
    Store(damaged, bytes);
    auto names = [](const Strings& list) { return Array(list); };
    struct Case {
        const char* label;
        std::string path;
        const char* key;
        const char* language;
    } cases[] = {
        {"missing file", TempPath(".missing"), kKey, "ENGLISH"},
        {"another key", good, "other", "ENGLISH"},
        {"damaged", damaged, kKey, "ENGLISH"},
        {"empty content", WriteFile([](sDataFile&) {}), kKey, "ENGLISH"},
        {"no languages", WriteFile([&](sDataFile& f) { f << names({}) << true; }), kKey, ""},
        {"no flag byte", WriteFile([&](sDataFile& f) { f << names({"A"}); }), kKey, "A"},
        {"flag byte 2", WriteFile([&](sDataFile& f) {
             f << names({"A"});
             // A raw byte 2 in the flag's place must make the open fail.
             f.write("\x02", 1);
             f << names({"x"}) << names({});
         }),
         kKey, "A"},
        {"second language missing", WriteFile([&](sDataFile& f) {
             // Asking for B needs B's numbered texts, and they are not there.
             f << names({"A", "B"}) << false << names({"a"});
         }),
         kKey, "B"},
        {"named texts missing",
         WriteFile([&](sDataFile& f) { f << names({"A"}) << true << names({"a"}); }), kKey, "A"},
        {"count beyond the content", WriteFile([&](sDataFile& f) {
             f << names({"A"}) << false;
             // A count far beyond the one string that follows must fail rather than read past the
             // content.
             f.putUINT(0x0FFFFFFF);
             f << CString("only one");
         }),
         kKey, "A"},
        {"name count beyond the content", WriteFile([&](sDataFile& f) {
             // Likewise, a name count of a million is followed by only one name.
             f.putUINT(1000000);
             f << CString("A");
         }),
         kKey, "A"},
    };
    // Each case first opens the good file in Russian, then checks that the failed open left the
    // texts, the named texts and the language list as they were.
    for (const Case& c : cases) {
        sLocale locale;
        ASSERT_TRUE(locale.open(good.c_str(), kKey, "RUSSIAN")) << c.label;
        EXPECT_FALSE(locale.open(c.path.c_str(), c.key, c.language)) << c.label;
        EXPECT_EQ(Numbered(locale), kRussian.numbered) << c.label;
        EXPECT_EQ(testfiles::Items(locale.GetNamedTexts()), kRussian.named) << c.label;
        EXPECT_STREQ(locale.GetAvailableLanguages(), "ENGLISH;RUSSIAN") << c.label;
    }
    sLocale none;
    // A null path fails, and a locale that was never opened holds no texts.
    EXPECT_FALSE(none.open(nullptr, kKey, "ENGLISH"));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(sLocaleTest, AFirstLanguageThatIsCompleteStillLoads) {
    std::string path = WriteFile([](sDataFile& f) {
        f << Array({"A", "B"}) << false << Array({"a1", "a2"}); // B's texts are missing
    });
    sLocale locale;
    // Unlike asking for B above, asking for A succeeds, because B's missing texts come after A's.
    EXPECT_TRUE(locale.open(path.c_str(), kKey, "A"));
    EXPECT_EQ(Numbered(locale), (Strings{"a1", "a2"}));
}

#if defined(_WIN32)
// The profile of a test application of its own, removed after each test.
class sLocaleProfileTest : public sLocaleTest {
protected:
    // Removes the registry keys that the test application's profile writes, so no language carries
    // over into the next test.
    void TearDown() override {
        RegDeleteKeyA(HKEY_CURRENT_USER, m_app.ProfileKeyPath("Common"));
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarLocaleTest");
        sLocaleTest::TearDown();
    }

    CWinApp m_app{"VelmarLocaleTest"};
};

TEST_F(sLocaleProfileTest, TheProfileChoosesTheLanguageWhenTheCallerDoesNot) {
    std::string path = TwoLanguages();
    sLocale setter;
    // Setting the language stores it, spelled as given, in the profile under Common/Language.
    setter.SetCurrentLanguage("russian");
    EXPECT_STREQ(m_app.GetProfileString("Common", "Language"), "russian");

    // The constructor without a language takes it from the profile.
    sLocale locale(path.c_str(), kKey);
    EXPECT_STREQ(locale.GetCurrentLanguage(), "russian");
    EXPECT_EQ(Numbered(locale), kRussian.numbered);

    ASSERT_TRUE(locale.open(path.c_str(), kKey, "ENGLISH"));
    EXPECT_EQ(Numbered(locale), kEnglish.numbered) << "the caller's language comes first";
    EXPECT_STREQ(m_app.GetProfileString("Common", "Language"), "russian")
        << "opening does not write the profile";
}

// Without a profile value the interface font decides: character set 204 is
// Cyrillic. The run under a Cyrillic Windows locale (util_locale_cyrillic,
// VELMAR_EXPECT_CYRILLIC=1) makes sure the Russian side is taken for real.
TEST_F(sLocaleProfileTest, WithoutAProfileValueTheInterfaceFontDecides) {
    // An empty profile value counts as none, which leaves the choice to the font.
    ASSERT_TRUE(m_app.WriteProfileString("Common", "Language", ""));
    LOGFONTA font{};
    // Reads the stock GUI font's character set directly, to compare it with sLocale's own answer.
    ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), sizeof font);
    bool cyrillic = font.lfCharSet == 204;
    EXPECT_EQ(sLocale::InterfaceFontIsCyrillic(), cyrillic);
    if (std::getenv("VELMAR_EXPECT_CYRILLIC")) {
        EXPECT_TRUE(cyrillic) << "this run's Windows locale is Cyrillic";
    }

    sLocale locale(TwoLanguages().c_str(), kKey);
    EXPECT_STREQ(locale.GetCurrentLanguage(), cyrillic ? "RUSSIAN" : "ENGLISH");
    EXPECT_EQ(Numbered(locale), cyrillic ? kRussian.numbered : kEnglish.numbered);
}
#else
TEST_F(sLocaleTest, TheHostChoosesEnglishWithoutALanguage) {
    sLocale locale(TwoLanguages().c_str(), kKey);
    EXPECT_STREQ(locale.GetCurrentLanguage(), "ENGLISH");
    EXPECT_EQ(Numbered(locale), kEnglish.numbered);
    // On this host the language is not kept, even after it is set.
    locale.SetCurrentLanguage("RUSSIAN");
    EXPECT_STREQ(sLocale::ProfileLanguage(), "") << "the host keeps no profile";
}
#endif

} // namespace
