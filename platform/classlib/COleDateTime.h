#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"

class CArchive;

// A date and time as an OLE date: days since 30 December 1899 in the whole
// part, the time of day as the magnitude of the fraction (so -1.25 is
// 29 December 1899, 06:00). Valid from 1 January 100 to 31 December 9999.
//
// Archive form: a 32-bit status, then the date as an 8-byte double.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc);
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // 0 and a valid date when every field is in range, else 1 and invalid.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // Rounded to the nearest second; FALSE when not a valid date.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime-style text of the date; "" for a null date and
    // "Invalid DateTime" for an invalid one.
    CString Format(LPCTSTR lpszFormat) const;

    bool operator==(const COleDateTime& other) const { return m_status == other.m_status && m_dt == other.m_dt; }
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

CArchive& operator<<(CArchive& ar, const COleDateTime& dt);
CArchive& operator>>(CArchive& ar, COleDateTime& dt);
