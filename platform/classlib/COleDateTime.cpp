/*
 * Converts between calendar fields and an OLE date by way of a day number counted from 1 January
 * 1970. SetDateTime checks the fields and builds the double; GetAsSystemTime takes it apart again,
 * and Format works from that result. The fraction of an OLE date is a magnitude even when the date
 * is negative, so both directions treat dates before the epoch separately. Status and date travel
 * together, in memory and in an archive.
 */
#include "platform/classlib/COleDateTime.h"

#include <cmath>
#include <ctime>
#include <cwchar>

#include "platform/classlib/CArchive.h"

namespace {

constexpr double kMinDate = -657434.0; // 1 January 100
constexpr double kMaxDate = 2958466.0; // the day after 31 December 9999

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so January and February count with the year before and
    // a leap day falls at its end.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: for 30 December, (153 * 9 + 2) / 5 is 275, and adding 30 - 1 gives 304.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days. The last term moves day 0 from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year; the two must change together.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 109511 of an era gives (109511 - 75 + 2
    // - 0) / 365 = 299, so with era 4 the year is 1899.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
}

// Comes to -25569; add it to an OLE day to get a day since 1970.
const long long kOleEpoch = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

} // namespace

COleDateTime::COleDateTime(DATE dtSrc) : m_dt(dtSrc)
{
    // Written as a negated test so that a NaN, which fails both comparisons, is invalid too. The
    // value itself stays in m_dt.
    if (!(dtSrc >= kMinDate && dtSrc < kMaxDate))
        m_status = invalid;
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The month is tested before DaysInMonth runs, as that indexes a table with it.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
        nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    double days = static_cast<double>(DaysFromCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) -
                                      kOleEpoch);
    // 06:00 is 21600 / 86400 = 0.25. On 29 December 1899 days is -1, so the time is subtracted and
    // the result is -1.25.
    double time = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    // Before the epoch the time of day still counts forward from midnight.
    m_dt = days >= 0 ? days + time : days - time;
    m_status = valid;
    return 0;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    // The range is tested again because m_dt and the status can be set directly or read from an
    // archive.
    if (m_status != valid || !(m_dt >= kMinDate && m_dt < kMaxDate))
        return FALSE;
    double whole = std::trunc(m_dt);
    // Turns the OLE form into a plain count of days: -1.25 has whole part -1 and becomes -0.75.
    double linear = whole + std::fabs(m_dt - whole);
    long long seconds = std::llround(linear * 86400.0);
    // Rounds down, not toward zero, so that the second of the day is not negative: -64800 seconds
    // give day -1 and second 21600, which is 06:00.
    long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long secondOfDay = seconds - day * 86400;
    int y = 0, m = 0, d = 0;
    CivilFromDays(day + kOleEpoch, y, m, d);
    // Rounding can carry the last half second of 9999 into year 10000.
    if (y > 9999)
        return FALSE;
    st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // The remainder is negative for days before 1970, hence the added 7. Day -25569 gives (-5 + 7
    // + 4) % 7 = 6, a Saturday.
    st.wDayOfWeek = static_cast<WORD>(((day + kOleEpoch) % 7 + 7 + 4) % 7); // 1 January 1970 was a Thursday
    st.wHour = static_cast<WORD>(secondOfDay / 3600);
    st.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    st.wSecond = static_cast<WORD>(secondOfDay % 60);
    return TRUE;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    // Must come before the conversion, which fails for a null date as well and would give the text
    // for an invalid one.
    if (m_status == null)
        return CString();
    SYSTEMTIME st;
    if (lpszFormat == nullptr || !GetAsSystemTime(st))
        return CString(L"Invalid DateTime");

    CString result;
    for (const wchar_t* p = lpszFormat; *p != 0; ++p) {
        // A percent sign at the very end has no conversion and is copied as it is.
        if (*p != L'%' || p[1] == 0) {
            result.AppendChar(*p);
            continue;
        }
        wchar_t conversion = *++p;
        switch (conversion) {
        case L'Y':
            result.AppendFormat(L"%04d", st.wYear);
            break;
        case L'y':
            result.AppendFormat(L"%02d", st.wYear % 100);
            break;
        case L'm':
            result.AppendFormat(L"%02d", st.wMonth);
            break;
        case L'd':
            result.AppendFormat(L"%02d", st.wDay);
            break;
        case L'H':
            result.AppendFormat(L"%02d", st.wHour);
            break;
        case L'M':
            result.AppendFormat(L"%02d", st.wMinute);
            break;
        case L'S':
            result.AppendFormat(L"%02d", st.wSecond);
            break;
        case L'%':
            result.AppendChar(L'%');
            break;
        default: {
            // Names and locale forms come from the run-time library.
            std::tm tm = {};
            tm.tm_year = st.wYear - 1900;
            tm.tm_mon = st.wMonth - 1;
            tm.tm_mday = st.wDay;
            tm.tm_hour = st.wHour;
            tm.tm_min = st.wMinute;
            tm.tm_sec = st.wSecond;
            tm.tm_wday = st.wDayOfWeek;
            // Counted from 0, so 1 January is day 0.
            tm.tm_yday = static_cast<int>(DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(st.wYear, 1, 1));
            const wchar_t one[3] = {L'%', conversion, 0};
            wchar_t text[128] = {};
            // A result of 0 means no text was written, and nothing is appended.
            if (std::wcsftime(text, 128, one, &tm) > 0)
                result += text;
            break;
        }
        }
    }
    return result;
}

CArchive& operator<<(CArchive& ar, const COleDateTime& dt)
{
    ar << static_cast<LONG>(dt.m_status);
    ar << dt.m_dt;
    return ar;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dt)
{
    LONG status = 0;
    ar >> status;
    ar >> dt.m_dt;
    // An unknown status, such as 7, is read as invalid. The date is stored without a check.
    dt.m_status = status >= COleDateTime::valid && status <= COleDateTime::null
                      ? static_cast<COleDateTime::DateTimeStatus>(status)
                      : COleDateTime::invalid;
    return ar;
}
