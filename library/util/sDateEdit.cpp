/*
 * Converts between date values and text. A date value counts days from 30 December 1899, with the
 * time of day as the fraction. Text is laid out by a pattern of the field letters d, m, y, H, M
 * and S. DayNumber is the one calendar formula: DateValue shifts it to day zero, DaysInMonth takes
 * differences of it, and SplitDate inverts it by stepping. FormatDateTime writes each run of a
 * letter as a zero-padded number. ParseTextString reads numbers in the order the pattern names its
 * fields, then clamps them. StdFormat derives the default pattern once from a regional sample.
 */
#include "util/sDateEdit.h"

#include "util/cString.h"

#include <cmath>
#include <cstring>
#include <ctime>

IMPLEMENT_DYNAMIC(sDateEdit, CObject)

namespace {

// DayNumber(30, 12, 1899) works out to this: 30 + 36159 + 657436 + 275, so DateValue gives 0 on
// that day.
const long kDayNumberOfDayZero = 693900; // 30 December 1899
const double kSecondsPerDay = 86400.0;
// Automation values of 1 January 100 and 31 December 9999.
const double kFirstDate = -657434.0;
const double kLastDate = 2958465.0;

bool IsFieldLetter(char ch) {
    return ch == 'd' || ch == 'm' || ch == 'y' || ch == 'H' || ch == 'M' || ch == 'S';
}

// The six fields in the order of the letters "dmyHMS"; -1 when not read.
struct DateFields {
    // The -1 marks let AnyRead tell an absent field from a read 0.
    int values[6] = {-1, -1, -1, -1, -1, -1};

    int* Field(char letter) {
        static const char kLetters[] = "dmyHMS";
        for (int i = 0; i < 6; ++i)
            if (kLetters[i] == letter) return &values[i];
        return nullptr;
    }
    // Unread fields count as 0, which the clamps then lift to the smallest valid month and day.
    int Get(int index) const { return values[index] < 0 ? 0 : values[index]; }
    // With first 0 this asks about d, m and y; with first 3, about H, M and S.
    bool AnyRead(int first) const {
        return values[first] >= 0 || values[first + 1] >= 0 || values[first + 2] >= 0;
    }
};

int CurrentYear() {
    time_t now = time(nullptr);
    const tm* local = localtime(&now);
    // When localtime fails, two-digit years are widened as if the year were 2000.
    return local ? local->tm_year + 1900 : 2000;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the next number of text from pos on; false when no digit is left.
// Numbers too long for an int stop growing at a value no field accepts.
bool ReadNumber(const char* text, int& pos, int& value) {
    while (text[pos] && !IsDigit(text[pos])) ++pos;
    if (!text[pos]) return false;
    value = 0;
    for (; IsDigit(text[pos]); ++pos)
        if (value < 100000) value = value * 10 + (text[pos] - '0');
    return true;
}

double ClampedDate(const DateFields& fields) {
    int year = fields.Get(2);
    int month = fields.Get(1);
    if (month > 12) month = 12;
    if (month < 1) month = 1;
    int day = fields.Get(0);
    // A day past the month's end is cut to its last day, e.g. 31 in February 2001 becomes 28.
    if (day > sDateEdit::DaysInMonth(month, year)) day = sDateEdit::DaysInMonth(month, year);
    if (day < 1) day = 1;
    return sDateEdit::DateValue(day, month, year);
}

double ClampedTime(const DateFields& fields) {
    int hour = fields.Get(3) > 23 ? 23 : fields.Get(3);
    int minute = fields.Get(4) > 59 ? 59 : fields.Get(4);
    int second = fields.Get(5) > 59 ? 59 : fields.Get(5);
    // For example, 12:00:00 is 43200 seconds, which gives 0.5.
    return (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

// A SYSTEMTIME of the given fields, the others 0.
SYSTEMTIME Moment(int day, int month, int year, int hour, int minute, int second) {
    // Value-initialized, so wDayOfWeek and wMilliseconds stay 0.
    SYSTEMTIME moment = SYSTEMTIME();
    moment.wDay = static_cast<WORD>(day);
    moment.wMonth = static_cast<WORD>(month);
    moment.wYear = static_cast<WORD>(year);
    moment.wHour = static_cast<WORD>(hour);
    moment.wMinute = static_cast<WORD>(minute);
    moment.wSecond = static_cast<WORD>(second);
    return moment;
}

} // namespace

sDateEdit::sDateEdit(const char* pattern) : m_pattern(pattern) {}

CString sDateEdit::DateToText(double date) const {
    SYSTEMTIME parts;
    // Out-of-range and NaN dates give empty text.
    if (!SplitDate(date, parts)) return CString();
    return FormatDateTime(parts.wDay, parts.wMonth, parts.wYear, parts.wHour, parts.wMinute,
                          parts.wSecond, m_pattern.IsEmpty() ? StdFormat() : m_pattern);
}

double sDateEdit::TextToDate(const char* text) const {
    return ParseTextString(text, m_pattern.IsEmpty() ? StdFormat() : m_pattern);
}

CString sDateEdit::GetDateTimeStdFormat(int flags) {
    // 2 March 1999, 04:05:06: every field has a number of its own.
    cString text;
    if (flags & stdDate) text += DateToTextRegional(2, 3, 1999);
    // The separating space is added only when both the date and the time are asked for.
    if ((flags & stdDateTime) == stdDateTime) text += " ";
    if (flags & stdTime) text += TimeToTextRegional(4, 5, 6);
    // The pairs are applied in turn, longer numbers before their shorter forms. Were "99" done
    // before "1999", the year would come out as "19yy".
    static const char* const kNumbersToFields[][2] = {
        {"1999", "yyyy"}, {"99", "yy"}, {"03", "mm"}, {"3", "m"}, {"02", "dd"}, {"2", "dd"},
        {"04", "HH"},     {"4", "H"},   {"05", "MM"}, {"5", "M"}, {"06", "SS"}, {"6", "S"}};
    for (const auto& pair : kNumbersToFields) text.ReplaceSubstring(pair[0], pair[1]);
    return text;
}

const CString& sDateEdit::StdFormat() {
    // Computed on first use and kept for the rest of the run.
    static const CString pattern = GetDateTimeStdFormat(stdDateTime);
    return pattern;
}

CString sDateEdit::FormatDateTime(int day, int month, int year, int hour, int minute, int second,
                                  const char* pattern) {
    const int values[] = {day, month, year, hour, minute, second};
    static const char kLetters[] = "dmyHMS";
    CString text;
    const char* walk = pattern ? pattern : "";
    while (*walk) {
        const char* field = IsFieldLetter(*walk) ? strchr(kLetters, *walk) : nullptr;
        if (!field) {
            text += *walk++;
            continue;
        }
        int width = 0;
        // The run length is only a minimum width for %0*d: "yy" with 1999 still prints 1999, and
        // "dd" with 2 prints 02.
        for (char letter = *walk; *walk == letter; ++walk) ++width;
        CString number;
        number.Format("%0*d", width, values[field - kLetters]);
        text += number;
    }
    return text;
}

CString sDateEdit::DateToTextStd(int day, int month, int year, int hour, int minute, int second) {
    return FormatDateTime(day, month, year, hour, minute, second, StdFormat());
}

CString sDateEdit::DateToTextStd(double date) {
    SYSTEMTIME parts;
    if (!SplitDate(date, parts)) return CString();
    return DateToTextStd(parts.wDay, parts.wMonth, parts.wYear, parts.wHour, parts.wMinute,
                         parts.wSecond);
}

double sDateEdit::ParseTextString(const char* text, const char* pattern) {
    if (!text) text = "";
    // The trailing space puts a non-letter after the last field, so that field is read too. For
    // example, "dd.mm.yyyy" with "5.3.99" gives d 5, m 3, y 99.
    CString walk = CString(pattern) + " ";
    DateFields fields;
    int textPos = 0;
    // Parsing stops once the text is used up, and later fields stay unread. Separators in the text
    // are not matched against the pattern: ReadNumber skips any non-digits.
    for (int i = 1; i < walk.GetLength() && text[textPos]; ++i) {
        if (IsFieldLetter(walk[i])) continue;
        int value = 0;
        if (!ReadNumber(text, textPos, value)) break;
        if (int* field = fields.Field(walk[i - 1])) *field = value;
    }
    // Only a read year is widened, e.g. 99 in 2024 becomes 1999.
    if (int* year = fields.Field('y'); *year >= 0) *year = WidenYear(*year, CurrentYear());
    // A text with only a time gives just the day fraction.
    double date = fields.AnyRead(0) ? ClampedDate(fields) : 0.0;
    if (fields.AnyRead(3)) date += ClampedTime(fields);
    return date;
}

double sDateEdit::TextToDateStd(const char* text) { return ParseTextString(text, StdFormat()); }

double sDateEdit::TextToDateStd(const char* text, int flags) {
    return ParseTextString(text, GetDateTimeStdFormat(flags));
}

// The window is the 100 years after currentYear - 60. For 2024 the base is 1964: 99 gives 1999, 64
// gives 2064, and 30 gives 2030.
int sDateEdit::WidenYear(int year, int currentYear) {
    if (year >= 100) return year;
    int base = currentYear - 60;
    int century = base / 100 * 100;
    return year > base % 100 ? century + year : century + 100 + year;
}

// The month term counts days from March. January gives (153 - 457 + 1836) / 5 = 306, the same as a
// 13th month of the previous year.
long sDateEdit::DayNumber(int day, int month, int year) {
    // Years start in March, so the leap day is the last day of a year.
    long shiftedYear = month < 3 ? year - 1 : year;
    return day + (shiftedYear % 100) * 1461 / 4 + (shiftedYear / 100) * 146097 / 4 +
           (month * 153 - 457 + (month < 3 ? 1836 : 0)) / 5;
}

double sDateEdit::DateValue(int day, int month, int year) {
    // For example, 31 December 1899 gives 1.
    return static_cast<double>(DayNumber(day, month, year) - kDayNumberOfDayZero);
}

int sDateEdit::DaysInMonth(int month, int year) {
    // December works because month 13 gives the same count as January of the next year: both add
    // 306 to the same shifted year.
    return static_cast<int>(DayNumber(1, month + 1, year) - DayNumber(1, month, year));
}

bool sDateEdit::SplitDate(double date, SYSTEMTIME& parts) {
    if (!(date >= kFirstDate && date < kLastDate + 1)) return false; // NaN fails too
    // The fraction is measured from the floor. So -0.25 is 18:00 on 29 December 1899.
    double whole = std::floor(date);
    // Rounding to the nearest second can give 86400, which carries into the next day on the
    // following line.
    long seconds = std::lround((date - whole) * kSecondsPerDay);
    long dayNumber = static_cast<long>(whole) + kDayNumberOfDayZero + seconds / 86400;
    seconds %= 86400;
    // Step the year from an estimate, then the month, with DayNumber as the
    // one authority on the calendar.
    int year = static_cast<int>(dayNumber * 400 / 146097);
    while (DayNumber(1, 1, year + 1) <= dayNumber) ++year;
    while (DayNumber(1, 1, year) > dayNumber) --year;
    // The month stops at 12, so the last probe is DayNumber(1, 12, year).
    int month = 1;
    while (month < 12 && DayNumber(1, month + 1, year) <= dayNumber) ++month;
    int day = static_cast<int>(dayNumber - DayNumber(1, month, year) + 1);
    // For example, 45296 seconds gives 12:34:56.
    parts = Moment(day, month, year, static_cast<int>(seconds / 3600),
                   static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return true;
}

CString sDateEdit::DateToTextRegional(int day, int month, int year) {
    // The time fields are 0.
    return DateToTextRegional(Moment(day, month, year, 0, 0, 0));
}

CString sDateEdit::TimeToTextRegional(int hour, int minute, int second) {
    // Day, month and year are 0 here.
    return TimeToTextRegional(Moment(0, 0, 0, hour, minute, second));
}
