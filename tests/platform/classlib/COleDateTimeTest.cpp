/*
 * Checks COleDateTime in its four forms: calendar fields, a day count held as a double, formatted
 * text and archive bytes. A table of dates is converted to the day count and back, and the other
 * tests cover rounding, the null and invalid states and the stored layout.
 */
#include <gtest/gtest.h>

#include "platform/classlib/COleDateTime.h"
#include "tests/platform/classlib/ArchiveTestSupport.h"

namespace {

struct DateCase
{
    int y, m, d, h, mi, s;
    // Days since 30 December 1899, with the time of day as the fraction.
    double dt; // expected value when valid
    bool bValid;
};

// Before the epoch the fraction still counts forward from midnight: 29 December 1899 at 6:00 is
// day -1 with a quarter, written -1.25 and not -0.75. The valid years run from 100 to 9999. 1900
// had no 29 February, while 2000 did.
const DateCase kDateCases[] = {
    {1899, 12, 30, 0, 0, 0, 0.0, true},       {1899, 12, 29, 6, 0, 0, -1.25, true},
    {1900, 1, 1, 12, 0, 0, 2.5, true},        {2020, 1, 2, 0, 0, 0, 43832.0, true},
    {2000, 2, 29, 18, 0, 0, 36585.75, true},  {100, 1, 1, 0, 0, 0, -657434.0, true},
    {9999, 12, 31, 0, 0, 0, 2958465.0, true}, {1900, 2, 29, 0, 0, 0, 0.0, false},
    {2020, 13, 1, 0, 0, 0, 0.0, false},       {2020, 1, 0, 0, 0, 0, 0.0, false},
    {99, 12, 31, 0, 0, 0, 0.0, false},        {2020, 1, 1, 24, 0, 0, 0.0, false},
    {2020, 1, 1, 0, 60, 0, 0.0, false},
};

} // namespace

TEST(COleDateTimeTest, FieldsBecomeDaysSinceTheEpochAndBack)
{
    for (const DateCase& c : kDateCases) {
        COleDateTime dt(c.y, c.m, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi);
        ASSERT_EQ(dt.GetStatus(), c.bValid ? COleDateTime::valid : COleDateTime::invalid);
        // The 0.0 in an invalid row is a filler and is not compared.
        if (!c.bValid)
            continue;
        EXPECT_DOUBLE_EQ(dt.m_dt, c.dt);
        SYSTEMTIME st;
        ASSERT_TRUE(dt.GetAsSystemTime(st));
        EXPECT_EQ(st.wYear, c.y);
        EXPECT_EQ(st.wMonth, c.m);
        EXPECT_EQ(st.wDay, c.d);
        EXPECT_EQ(st.wHour, c.h);
        EXPECT_EQ(st.wMinute, c.mi);
        EXPECT_EQ(st.wSecond, c.s);
    }
}

TEST(COleDateTimeTest, SystemTimeRoundsToTheNearestSecond)
{
    SYSTEMTIME st;
    // 0.5 is noon and 1.0 / 86400 is one second, so 0.4 s rounds down to second 0 and 0.6 s below
    // rounds up to 1.
    ASSERT_TRUE(COleDateTime(0.5 + 0.4 / 86400).GetAsSystemTime(st));
    EXPECT_EQ(st.wSecond, 0);
    ASSERT_TRUE(COleDateTime(0.5 + 0.6 / 86400).GetAsSystemTime(st));
    EXPECT_EQ(st.wSecond, 1);
    // This is 0.2 s before midnight on 30 December. Rounding up has to carry through to the day
    // and give the 31st at 0:00.
    ASSERT_TRUE(COleDateTime(1.0 - 0.2 / 86400).GetAsSystemTime(st));
    EXPECT_EQ(st.wDay, 31);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wDayOfWeek, 0); // 31 December 1899 was a Sunday
    // The last valid day is 2958465, as the table above shows.
    EXPECT_EQ(COleDateTime(3000000.0).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, FormatPatterns)
{
    COleDateTime dt(2020, 1, 2, 12, 30, 15);
    EXPECT_EQ(dt.Format(L"%Y-%d-%mT%H:%M:%S"), L"2020-02-01T12:30:15");
    EXPECT_EQ(dt.Format(L"%y %% %A"), L"20 % Thursday");
    // A null date formats as empty text, whereas an invalid one gives a fixed message.
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_EQ(nullDate.Format(L"%Y"), L"");
    EXPECT_EQ(COleDateTime(2020, 2, 30, 0, 0, 0).Format(L"%Y"), L"Invalid DateTime");
}

TEST(COleDateTimeTest, ArchiveFormIsStatusThenDouble)
{
    COleDateTime dt(1.5);
    COleDateTime nullDate(2.0);
    nullDate.SetStatus(COleDateTime::null);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << dt << nullDate; });
    // A date takes 12 bytes: a 4-byte status, 0 for valid and 2 for null, then the 8-byte double,
    // low byte first. 1.5 ends in F8 3F and 2.0 in 00 40.
    const Bytes expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x40};
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [&](CArchive& ar) {
        COleDateTime a, b;
        ar >> a >> b;
        EXPECT_EQ(a, dt);
        EXPECT_EQ(b, nullDate);
    });
    // Ten bytes hold the whole status but just six of the double's eight bytes.
    EXPECT_EQ(ArchiveFailure(Bytes(bytes.begin(), bytes.begin() + 10),
                             [](CArchive& ar) {
                                 COleDateTime a;
                                 ar >> a;
                             }),
              CArchiveException::endOfFile);
}
