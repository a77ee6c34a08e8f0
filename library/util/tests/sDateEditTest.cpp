// Date arithmetic, the pattern language and parsing; the same on every platform.
#include "util/sDateEdit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives a time of day as a fraction of a day; for example, 10:20:30 is 37230 / 86400.
double Seconds(int hour, int minute, int second) {
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Value 0 is 30 December 1899, so 1 January 1900 is 2. The 100 years up to 2000 add 36524 days,
// since 1900 is no leap year, which gives 36526. Two days pass across 29 February 2000.
TEST(sDateEditCalendarTest, AutomationValuesCountFromTheEndOf1899) {
    EXPECT_EQ(sDateEdit::DateValue(30, 12, 1899), 0.0);
    EXPECT_EQ(sDateEdit::DateValue(1, 1, 2000), 36526.0);
    EXPECT_EQ(sDateEdit::DateValue(1, 3, 2000) - sDateEdit::DateValue(28, 2, 2000), 2.0);
}

TEST(sDateEditCalendarTest, DaysInMonth) {
    struct Case {
        const char* label;
        int month, year, days;
    } cases[] = {{"leap 2000", 2, 2000, 29},    {"no leap 1900", 2, 1900, 28},
                 {"no leap 2001", 2, 2001, 28}, {"leap 2004", 2, 2004, 29},
                 {"december", 12, 2001, 31},    {"april", 4, 2001, 30},
                 {"january", 1, 2001, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(sDateEdit::DaysInMonth(c.month, c.year), c.days) << c.label;
}

// Every day of two centuries splits into parts that give its value back.
TEST(sDateEditCalendarTest, SplitDateInvertsDateValue) {
    // The quarter day added to each whole date value must split off as hour 6 and leave the date
    // part unchanged, for every day from 1900 to 2100.
    for (double date = sDateEdit::DateValue(1, 1, 1900); date < sDateEdit::DateValue(1, 1, 2101);
         date += 1) {
        SYSTEMTIME parts;
        ASSERT_TRUE(sDateEdit::SplitDate(date + 0.25, parts)) << date;
        ASSERT_EQ(sDateEdit::DateValue(parts.wDay, parts.wMonth, parts.wYear), date) << date;
        ASSERT_EQ(parts.wHour, 6) << date;
    }
}

TEST(sDateEditCalendarTest, SplitDateRoundsToSecondsAndRejectsNonDates) {
    SYSTEMTIME parts;
    // 0.9999999 of a day is about 86399.991 seconds, and that rounds to 86400, a whole day.
    ASSERT_TRUE(sDateEdit::SplitDate(sDateEdit::DateValue(31, 12, 1999) + 0.9999999, parts));
    EXPECT_EQ(parts.wYear, 2000); // the last tenth of a second rounds into the next day
    EXPECT_EQ(parts.wDay, 1);
    EXPECT_EQ(parts.wHour, 0);
    // Not-a-number and values far outside any calendar date are refused, and the standard text of
    // such a value is empty.
    EXPECT_FALSE(sDateEdit::SplitDate(NAN, parts));
    EXPECT_FALSE(sDateEdit::SplitDate(1e12, parts));
    EXPECT_FALSE(sDateEdit::SplitDate(-1e12, parts));
    EXPECT_TRUE(sDateEdit::DateToTextStd(NAN).IsEmpty());
}

TEST(sDateEditFormatTest, Patterns) {
    struct Case {
        const char* label;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"all fields", "dd-mm-yyyy HH:MM:SS", "02-03-1999 04:05:06"},
        {"short runs never cut", "d.m.yy", "2.3.1999"},
        {"wide run pads", "ddd", "002"},
        {"case matters", "m M", "3 5"},
        {"literals only", "at noon", "at noon"},
        {"empty", "", ""},
    };
    // Every case formats 2 March 1999 04:05:06. d and m are day and month; H, M and S are hour,
    // minute and second. A run wider than the value pads with zeros, and a narrower one never cuts
    // it, so yy still writes 1999. Other characters are copied, and a null pattern gives an empty
    // text.
    for (const Case& c : cases)
        EXPECT_STREQ(sDateEdit::FormatDateTime(2, 3, 1999, 4, 5, 6, c.pattern), c.expected)
            << c.label;
    EXPECT_STREQ(sDateEdit::FormatDateTime(2, 3, 1999, 4, 5, 6, nullptr), "");
}

TEST(sDateEditParseTest, FieldsAreReadAndClamped) {
    struct Case {
        const char* label;
        const char* text;
        const char* pattern;
        double expected;
    } cases[] = {
        {"date and time", "15.06.2001 10:20:30", "dd.mm.yyyy HH:MM:SS",
         sDateEdit::DateValue(15, 6, 2001) + Seconds(10, 20, 30)},
        {"day beyond month", "31-02-2001", "dd-mm-yyyy", sDateEdit::DateValue(28, 2, 2001)},
        {"month beyond 12", "05/13/2001", "dd/mm/yyyy", sDateEdit::DateValue(5, 12, 2001)},
        {"zero day and month", "00.00.2001", "dd.mm.yyyy", sDateEdit::DateValue(1, 1, 2001)},
        {"time beyond range", "25:70", "HH:MM", Seconds(23, 59, 0)},
        {"any separators", "7 of 8, 2003", "d.m.yyyy", sDateEdit::DateValue(7, 8, 2003)},
        {"unnamed number dropped", "99 15.06.2001", "x dd.mm.yyyy",
         sDateEdit::DateValue(15, 6, 2001)},
        {"text ends early", "15.06", "dd.mm.yyyy HH:MM", sDateEdit::DateValue(15, 6, 0)},
        {"no digits", "none", "dd.mm.yyyy", 0.0},
        {"empty text", "", "dd.mm.yyyy", 0.0},
        {"endless number", "99999999999999.1.2001", "dd.mm.yyyy",
         sDateEdit::DateValue(31, 1, 2001)},
    };
    // Only digit runs count, matched in order to the pattern's runs, so separators need not match
    // and the 99 goes to the x, which is no field. Fields clamp: 31 February becomes 28, month 13
    // becomes 12, day and month 0 become 1, 25:70 becomes 23:59, and a fourteen-digit day becomes
    // 31. Fields the text runs short of stay zero, and a text without digits gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(sDateEdit::ParseTextString(c.text, c.pattern), c.expected) << c.label;
    // A null text or a null pattern gives 0.
    EXPECT_EQ(sDateEdit::ParseTextString(nullptr, "dd"), 0.0);
    EXPECT_EQ(sDateEdit::ParseTextString("12", nullptr), 0.0);
}

TEST(sDateEditParseTest, TwoDigitYearsEndFortyYearsAhead) {
    struct Case {
        const char* label;
        int year, current, expected;
    } cases[] = {{"30 in 2002", 30, 2002, 2030}, {"50 in 2002", 50, 2002, 1950},
                 {"42 in 2002", 42, 2002, 2042}, {"43 in 2002", 43, 2002, 1943},
                 {"0 in 2002", 0, 2002, 2000},   {"99 in 2060", 99, 2060, 2099},
                 {"full year", 1999, 2002, 1999}};
    // A two-digit year is placed in the hundred years that end forty years after the current one.
    // In 2002 that span is 1943 to 2042, so 42 gives 2042 and 43 gives 1943; in 2060, 99 gives
    // 2099. Longer years pass through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(sDateEdit::WidenYear(c.year, c.current), c.expected) << c.label;
}

TEST(sDateEditParseTest, ParsingWidensWithTheCurrentYear) {
    SYSTEMTIME today;
    // The parsed year is checked against the widening of its own year, so the test does not depend
    // on the clock.
    ASSERT_TRUE(sDateEdit::SplitDate(sDateEdit::ParseTextString("1.1.10", "d.m.yy"), today));
    EXPECT_EQ(today.wYear, sDateEdit::WidenYear(10, today.wYear));
}

TEST(sDateEditStdTest, StandardTextsRoundTrip) {
    double moment = sDateEdit::DateValue(28, 11, 2017) + Seconds(10, 45, 56);
    // The standard text must read back to exactly the same value, seconds included. An editor
    // built with a null pattern writes and reads the same text.
    CString text = sDateEdit::DateToTextStd(moment);
    EXPECT_EQ(sDateEdit::TextToDateStd(text), moment) << text.GetString();
    EXPECT_STREQ(sDateEdit::DateToTextStd(28, 11, 2017, 10, 45, 56), text);
    EXPECT_STREQ(sDateEdit(nullptr).DateToText(moment), text);
    EXPECT_EQ(sDateEdit(nullptr).TextToDate(text), moment);
    // A date-only text read by the date part of the standard pattern.
    sDateEdit dateOnly(sDateEdit::GetDateTimeStdFormat(sDateEdit::stdDate));
    // Reading with stdDate gives only the whole date, so the time of day is lost and the result is
    // the floor.
    EXPECT_EQ(sDateEdit::TextToDateStd(dateOnly.DateToText(moment), sDateEdit::stdDate),
              std::floor(moment));
}

TEST(sDateEditStdTest, EditorPatternWins) {
    sDateEdit editor("yyyy-mm-dd");
    double date = sDateEdit::DateValue(9, 7, 2024);
    // The editor's own pattern has no time fields, so the half day is dropped on writing and the
    // value read back is midnight.
    EXPECT_STREQ(editor.DateToText(date + 0.5), "2024-07-09");
    EXPECT_EQ(editor.TextToDate("2024-07-09"), date);
}

#if !defined(_WIN32)
// The host's fixed regional style is day.month.year with zeros in front.
TEST(sDateEditStdTest, HostStandardPattern) {
    EXPECT_STREQ(sDateEdit::StdFormat(), "dd.mm.yyyy HH:MM:SS");
    EXPECT_STREQ(sDateEdit::GetDateTimeStdFormat(sDateEdit::stdTime), "HH:MM:SS");
}
#endif

} // namespace
