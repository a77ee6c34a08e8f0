// Regional date and time texts from the user's locale settings.
#include "util/sDateEdit.h"

namespace {
const int kRegionalTextSize = 50;
}

CString sDateEdit::DateToTextRegional(const SYSTEMTIME& time) {
    char text[kRegionalTextSize] = "";
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text,
                        kRegionalTextSize))
        return CString();
    return CString(text);
}

CString sDateEdit::TimeToTextRegional(const SYSTEMTIME& time) {
    char text[kRegionalTextSize] = "";
    // A 24-hour time carries no AM/PM marker; its letters would also read as
    // field letters when the standard pattern is derived.
    if (!GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, &time,
                        nullptr, text, kRegionalTextSize))
        return CString();
    return CString(text);
}
