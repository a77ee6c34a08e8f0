// Date and time texts. The date editor control is not here yet; its class
// carries the static operations that turn dates into texts and back by a
// small pattern language:
//
//   d day, m month, y year, H hour, M minute, S second
//
// A run of n equal letters shows its field with at least n digits (zeros in
// front, never cut); every other character is literal. Dates are exchanged
// as automation date values: days since 30 December 1899, the fraction being
// the time of day.
//
//   sDateEdit::FormatDateTime(2, 3, 1999, 4, 5, 6, "dd-mm-yyyy HH:MM:SS")
//       gives "02-03-1999 04:05:06"
//   sDateEdit::ParseTextString("31-02-2001", "dd-mm-yyyy")
//       gives the value of 28 February 2001 (days are clamped to the month)
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

class VELMAR_API sDateEdit : public CObject {
    DECLARE_DYNAMIC(sDateEdit)
public:
    // Flags of GetDateTimeStdFormat and TextToDateStd.
    enum { stdDate = 1, stdTime = 2, stdDateTime = 3 };

    // The editor's own pattern, used by DateToText and TextToDate; the
    // standard pattern when empty.
    explicit sDateEdit(const char* pattern = nullptr);

    CString DateToText(double date) const;
    double TextToDate(const char* text) const;
    const CString& GetPattern() const { return m_pattern; }

    // The pattern of the user's regional date (flags bit 1) and time (bit 2)
    // texts, found by formatting a probe moment and replacing its numbers by
    // field letters.
    static CString GetDateTimeStdFormat(int flags);
    // The process-wide standard pattern: GetDateTimeStdFormat(3), derived once.
    static const CString& StdFormat();

    static CString FormatDateTime(int day, int month, int year, int hour, int minute, int second,
                                  const char* pattern);
    static CString DateToTextStd(int day, int month, int year, int hour, int minute, int second);
    // Empty for a value that is not a date between the years 100 and 9999.
    static CString DateToTextStd(double date);

    // Reads the numbers of text into the fields that pattern names. Two-digit
    // years are widened (WidenYear), fields are clamped into range; a text
    // without date fields gives day 0, without time fields midnight.
    static double ParseTextString(const char* text, const char* pattern);
    static double TextToDateStd(const char* text);
    static double TextToDateStd(const char* text, int flags);

    // A year below 100 moves into the hundred years that end 40 years after
    // currentYear; other years stay as they are.
    static int WidenYear(int year, int currentYear);

    // Calendar arithmetic (Gregorian, months 1..12).
    static long DayNumber(int day, int month, int year);
    static double DateValue(int day, int month, int year); // DayNumber - 693900
    static int DaysInMonth(int month, int year);
    // The parts of an automation date value; false (parts untouched) outside
    // the years 100 to 9999.
    static bool SplitDate(double date, SYSTEMTIME& parts);

    // The user's regional short date and 24-hour time, at most 50 characters.
    static CString DateToTextRegional(const SYSTEMTIME& time);
    static CString DateToTextRegional(int day, int month, int year);
    static CString TimeToTextRegional(const SYSTEMTIME& time);
    static CString TimeToTextRegional(int hour, int minute, int second);

private:
    CString m_pattern; // the editor's pattern; empty means the standard one
};
