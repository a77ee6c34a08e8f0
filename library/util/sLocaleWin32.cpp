// The language choice from the application's profile and the system's
// default interface font.
#include "util/sLocale.h"

#include "framework/CWinApp.h"

namespace {
const char kSection[] = "Common";
const char kEntry[] = "Language";
} // namespace

CString sLocale::ProfileLanguage() {
    CWinApp* app = AfxGetApp();
    // Without an application object there is no profile, so the language choice moves on to the
    // font.
    return app ? app->GetProfileString(kSection, kEntry) : CString();
}

bool sLocale::WriteProfileLanguage(const char* language) {
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileString(kSection, kEntry, language);
}

bool sLocale::InterfaceFontIsCyrillic() {
    LOGFONTA font;
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    // GetObjectA returns the number of bytes copied; the character set is read only from a
    // complete LOGFONTA.
    return stock && GetObjectA(stock, sizeof font, &font) == sizeof font &&
           font.lfCharSet == RUSSIAN_CHARSET;
}
