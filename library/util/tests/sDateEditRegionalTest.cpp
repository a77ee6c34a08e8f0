// The regional date and time texts of the Wine prefix's user locale.
#include "util/sDateEdit.h"

#include <gtest/gtest.h>

namespace {

// Whatever order the locale puts the fields in, each number must appear. For 2001 the "01" check
// passes with either a two-digit or a four-digit year.
TEST(sDateEditRegionalTest, ShortDateHasTheDatesNumbers) {
    CString date = sDateEdit::DateToTextRegional(31, 12, 2001);
    EXPECT_NE(date.Find("31"), -1) << date.GetString();
    EXPECT_NE(date.Find("12"), -1) << date.GetString();
    EXPECT_NE(date.Find("01"), -1) << date.GetString();
    EXPECT_LE(date.GetLength(), 49);
}

// Finding "13" at position 0 shows that the hour comes first and is not turned into 1, with no PM
// marker anywhere.
TEST(sDateEditRegionalTest, TimeIsInTwentyFourHoursWithoutMarker) {
    CString time = sDateEdit::TimeToTextRegional(13, 5, 0);
    EXPECT_EQ(time.Find("13"), 0) << time.GetString();
    EXPECT_NE(time.Find("05"), -1) << time.GetString();
    EXPECT_EQ(time.Find("PM"), -1) << time.GetString();
}

// Month 13 is out of range, so the regional text is empty.
TEST(sDateEditRegionalTest, InvalidDateGivesEmptyText) {
    EXPECT_TRUE(sDateEdit::DateToTextRegional(1, 13, 2001).IsEmpty());
}

// The standard pattern reproduces the regional texts of any moment.
TEST(sDateEditRegionalTest, StandardPatternMatchesTheRegionalTexts) {
    struct Case {
        const char* label;
        int day, month, year, hour, minute, second;
    } cases[] = {{"afternoon", 28, 11, 2017, 21, 45, 56}, {"morning", 28, 11, 2017, 4, 5, 6}};
    // Each case checks that the standard text is the regional date, one space, then the regional
    // time. On failure it prints the pattern in use.
    for (const Case& c : cases) {
        CString regional = sDateEdit::DateToTextRegional(c.day, c.month, c.year) + " " +
                           sDateEdit::TimeToTextRegional(c.hour, c.minute, c.second);
        EXPECT_STREQ(sDateEdit::DateToTextStd(c.day, c.month, c.year, c.hour, c.minute, c.second),
                     regional)
            << c.label << ", pattern " << sDateEdit::StdFormat().GetString();
    }
}

} // namespace
