/*
 * Checks the conversions beneath the exchange classes and the PX_ helpers built on them. The first
 * tests call the static functions for text, escapes, dates, comparison and letter pairs directly.
 * The later ones send DPI-scaled values, objects and serialised data through an archive or an INI
 * file and look at the stored form before loading it back. The last one covers a null exchange.
 * The INI tests share one file name, so each deletes the file before and after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleVariant.h"
#include "platform/classlib/CStringArray.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"

namespace {

// Sets the process's DPI for one scope.
class DpiScope
{
public:
    // Both old values are read before the body changes them, so the destructor can restore each
    // axis by itself.
    explicit DpiScope(int nDpi) : m_nOldX(DAVGetDpiHelper()->GetDpiX()), m_nOldY(DAVGetDpiHelper()->GetDpiY())
    {
        DAVGetDpiHelper()->RefreshDpi(nDpi, nDpi, TRUE);
    }
    ~DpiScope() { DAVGetDpiHelper()->RefreshDpi(m_nOldX, m_nOldY, TRUE); }

private:
    int m_nOldX;
    int m_nOldY;
};

// A serialisable class that names itself through the text forms.
class CNamedObject : public CObject
{
    DECLARE_SERIAL(CNamedObject)
};
// Registers the class with the runtime under its name, which is what lets a loader create it from
// the text "CNamedObject".
IMPLEMENT_SERIAL(CNamedObject, CObject, VERSIONABLE_SCHEMA | 42)

CXTPPropExchangeIniFile* TempIni(BOOL bLoading, LPCWSTR lpszFile)
{
    // The caller takes over the exchange, here by giving it to a CXTPPropExchangeSection.
    CXTPPropExchangeIniFile* pPX = new CXTPPropExchangeIniFile(bLoading, nullptr, L"Test");
    pPX->AssignFile(lpszFile);
    return pPX;
}

CString TempIniPath()
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    return CString(szTemp) + L"PantelloPropExchange.ini";
}

} // namespace

TEST(CXTPPropExchangeTest, IntegersAndFloatsAsText)
{
    struct Case
    {
        VARTYPE vt;
        // Wide enough for each type in the table. A conversion touches the low bytes that its type
        // covers.
        long long nValue; // the value's bytes
        const wchar_t* pszText;
    };
    // The 16-bit type is written without a sign and the 32-bit type with one, so the first row
    // gives 65535 and the third gives -2.
    const Case cases[] = {
        {VT_I2, 0xFFFF, L"65535"}, // a 16-bit -1
        {VT_UI1, 255, L"255"},
        {VT_I4, 0xFFFFFFFE, L"-2"},
        {VT_BOOL, 1, L"1"},
    };
    for (const Case& c : cases) {
        CString strText;
        ASSERT_TRUE(CXTPPropExchange::ValueToText(strText, c.vt, &c.nValue));
        EXPECT_EQ(strText, c.pszText);
        // Starts at zero so that stray writes show: reading -2 as VT_I4 must set four bytes and
        // give 0xFFFFFFFE, not a sign-extended -1.
        long long nBack = 0;
        ASSERT_TRUE(CXTPPropExchange::TextToValue(strText, c.vt, &nBack, nullptr));
        EXPECT_EQ(nBack, c.nValue);
    }
    short s = 0;
    CXTPPropExchange::TextToValue(L"65535", VT_I2, &s, nullptr);
    EXPECT_EQ(s, -1);
    int n = 9;
    // Text that isn't a number gives 0; the old 9 is not kept.
    CXTPPropExchange::TextToValue(L"abc", VT_I4, &n, nullptr);
    EXPECT_EQ(n, 0);

    CString strText;
    float f = 1.0f / 3.0f;
    CXTPPropExchange::ValueToText(strText, VT_R4, &f);
    // Six significant digits are kept, so a float or double sent through text can lose precision.
    EXPECT_EQ(strText, L"0.333333");
    double d = 2.5e10;
    CXTPPropExchange::ValueToText(strText, VT_R8, &d);
    EXPECT_EQ(strText, L"2.5e+10");
    EXPECT_FALSE(CXTPPropExchange::ValueToText(strText, VT_CY, &d));
}

TEST(CXTPPropExchangeTest, EscapingOrder)
{
    struct Case
    {
        const wchar_t* pszValue;
        const wchar_t* pszStored;
    };
    // Backslashes have to be doubled before the other escapes are put in. The other way round, a
    // line feed would first become \n and then \\n, which reads back as a backslash and a letter.
    // The last row checks the reverse direction: \\n must not be taken for a line feed.
    const Case cases[] = {
        {L"plain", L"plain"},
        {L"a\\b", L"a\\\\b"},
        {L"line\nfeed\r\ttab", L"line\\nfeed\\r\\ttab"},
        {L"\\n", L"\\\\n"}, // a backslash and the letter n
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CXTPPropExchange::EscapeText(c.pszValue), c.pszStored);
        EXPECT_EQ(CXTPPropExchange::UnescapeText(c.pszStored), c.pszValue);
    }
}

TEST(CXTPPropExchangeTest, DateTexts)
{
    struct Case
    {
        COleDateTime dt;
        const wchar_t* pszText;
    };
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    // Days stand before months. Midnight leaves the time out, and 30 December 1899, day zero of
    // the date type, leaves the date out. A null date gives empty text and an impossible one gives
    // a fixed message, yet both conversions report success.
    const Case cases[] = {
        {COleDateTime(2020, 1, 2, 0, 0, 0), L"2020-02-01"},
        {COleDateTime(2020, 1, 2, 13, 5, 9), L"2020-02-01T13:05:09"},
        {COleDateTime(1899, 12, 30, 12, 30, 15), L"12:30:15"},
        {nullDate, L""},
        {COleDateTime(2020, 2, 30, 0, 0, 0), L"Invalid DateTime"},
    };
    for (const Case& c : cases) {
        CString strText;
        ASSERT_TRUE(CXTPPropExchange::ValueToText(strText, VT_DATE, &c.dt));
        EXPECT_EQ(strText, c.pszText);
    }
    struct ParseCase
    {
        const wchar_t* pszText;
        bool bParses;
        // Days since 30 December 1899: 43832 is 2 January 2020, and .5 is noon.
        double dt;
    };
    // Seconds may be missing, but an hour needs its minutes. The message written for an invalid
    // date does not parse, so such a date can't be loaded back.
    const ParseCase parses[] = {
        {L"2020-02-01", true, 43832.0},  {L"2020-02-01T12:00", true, 43832.5},
        {L"2020-02-01T12", false, 0},    {L"12:30", true, (12 * 3600 + 30 * 60) / 86400.0},
        {L"2020-31-02", false, 0}, // day 31 of February
        {L"Invalid DateTime", false, 0}, {L"7", false, 0},
    };
    for (const ParseCase& c : parses) {
        // 5.0 is a marker: a text that doesn't parse must leave it in place.
        COleDateTime dt(5.0);
        EXPECT_EQ(CXTPPropExchange::TextToValue(c.pszText, VT_DATE, &dt, nullptr) != FALSE, c.bParses) << c.pszText;
        EXPECT_DOUBLE_EQ(dt.m_dt, c.bParses ? c.dt : 5.0) << c.pszText;
    }
}

TEST(CXTPPropExchangeTest, SameValueRules)
{
    COleDateTime a(43832.0);
    // Dates 0.4 seconds apart count as the same and dates 0.6 seconds apart do not, so rounding in
    // the day fraction doesn't make a value look changed. The order of the two dates makes no
    // difference.
    COleDateTime dtNear(43832.0 + 0.4 / 86400);
    COleDateTime dtFar(43832.0 + 0.6 / 86400);
    EXPECT_TRUE(CXTPPropExchange::IsSameValue(VT_DATE, &a, &dtNear));
    EXPECT_TRUE(CXTPPropExchange::IsSameValue(VT_DATE, &dtNear, &a));
    EXPECT_FALSE(CXTPPropExchange::IsSameValue(VT_DATE, &a, &dtFar));
    // Both hold the same number, but an invalid date equals nothing, not even another invalid one.
    COleDateTime bad1(0.0), bad2(0.0);
    bad1.SetStatus(COleDateTime::invalid);
    bad2.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(CXTPPropExchange::IsSameValue(VT_DATE, &bad1, &bad2));

    CString s1 = L"Text", s2 = L"text";
    EXPECT_FALSE(CXTPPropExchange::IsSameValue(VT_DAV_STRING, &s1, &s2));
    // Having no default to compare with counts as different, so such a value isn't skipped as a
    // default.
    EXPECT_FALSE(CXTPPropExchange::IsSameValue(VT_DAV_STRING, &s1, nullptr));
    COleVariant v1(L"x"), v2(L"x");
    EXPECT_TRUE(CXTPPropExchange::IsSameValue(VT_VARIANT, &v1, &v2));
    long long n1 = 1, n2 = 1;
    EXPECT_FALSE(CXTPPropExchange::IsSameValue(VT_I8, &n1, &n2)); // no such type here
}

TEST(CXTPPropExchangeTest, BinaryAsLetterPairs)
{
    // Each byte becomes two letters from A to P, low half first. For 0x3C the low half 12 gives M
    // and the high half 3 gives D; 0x01 gives BA.
    const BYTE bytes[] = {0x3C, 0x01};
    EXPECT_EQ(CXTPPropExchange::BinaryToText(bytes, 2), L"MDBA");
    EXPECT_EQ(CXTPPropExchange::BinaryToText(bytes, 0), L"");
    // A null pointer asks TextToBinary to allocate the buffer and report its size in n. The caller
    // then releases it with free.
    BYTE* p = nullptr;
    DWORD n = 0;
    ASSERT_TRUE(CXTPPropExchange::TextToBinary(L"MDBAPP", p, n));
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(p[0], 0x3C);
    EXPECT_EQ(p[1], 0x01);
    EXPECT_EQ(p[2], 0xFF);
    std::free(p);
    // The pointer has just been freed and must be reset, since a non-null one is taken as the
    // caller's own buffer.
    p = nullptr;
    EXPECT_FALSE(CXTPPropExchange::TextToBinary(L"MDB", p, n)); // odd length
    BYTE small[1];
    p = small;
    // With a buffer passed in, n states its capacity: MDBA needs two bytes and there is room for
    // one.
    n = 1;
    EXPECT_FALSE(CXTPPropExchange::TextToBinary(L"MDBA", p, n)); // does not fit
}

TEST(CXTPPropExchangeTest, RectanglesAreStoredAt96Dpi)
{
    // 144 / 96 = 1.5, so 150 and 75 on screen are stored as 100 and 50.
    DpiScope dpi(144);
    CRect rc(0, 0, 150, 75);
    // A rectangle of the smallest int in all four places passes through unscaled in both
    // directions; dividing it by 1.5 would destroy the marker.
    CRect none(static_cast<int>(0x80000000), static_cast<int>(0x80000000), static_cast<int>(0x80000000),
               static_cast<int>(0x80000000));
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        EXPECT_TRUE(PX_RectDpi(&px, L"Rect", rc, nullptr));
        EXPECT_TRUE(PX_RectDpi(&px, L"None", none, nullptr));
    });
    // Sixteen bytes per rectangle: left, top, right, bottom, each low byte first.
    const Bytes expected = {0, 0, 0, 0,    0, 0, 0, 0,    100, 0, 0, 0,    50, 0, 0, 0,
                            0, 0, 0, 0x80, 0, 0, 0, 0x80, 0,   0, 0, 0x80, 0,  0, 0, 0x80};
    EXPECT_EQ(bytes, expected);
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CRect back, backNone;
        EXPECT_TRUE(PX_RectDpi(&px, L"Rect", back, nullptr));
        EXPECT_TRUE(PX_RectDpi(&px, L"None", backNone, nullptr));
        EXPECT_EQ(back, rc);
        EXPECT_EQ(backNone, none);
    });
}

TEST(CXTPPropExchangeTest, DpiValuesThroughNamedStorage)
{
    DpiScope dpi(144);
    CString strFile = TempIniPath();
    ::DeleteFileW(strFile);
    {
        CXTPPropExchangeSection px(TempIni(FALSE, strFile));
        int nWidth = 150;
        EXPECT_TRUE(PX_IntDpiX(px, L"Width", nWidth, 100)); // 100 at 96 DPI: written all the same
        // 30 / 1.5 = 20 and 60 / 1.5 = 40, so the size matches its default once brought to 96 DPI.
        // Unlike the width above, it is skipped for that.
        CSize size(30, 60);
        EXPECT_TRUE(PX_PointDpi(px, L"Size", size, CSize(20, 40))); // equal to the default: left out
    }
    WCHAR szValue[32] = {};
    ::GetPrivateProfileStringW(L"Test", L"Width", L"", szValue, 32, strFile);
    // The file holds the 96 DPI number, not the 150 of the current screen.
    EXPECT_STREQ(szValue, L"100");
    ::GetPrivateProfileStringW(L"Test", L"Size", L"", szValue, 32, strFile);
    EXPECT_STREQ(szValue, L"");
    {
        CXTPPropExchangeSection px(TempIni(TRUE, strFile));
        int nWidth = 0;
        int nHeight = 0;
        EXPECT_TRUE(PX_IntDpiX(px, L"Width", nWidth, 0));
        EXPECT_TRUE(PX_IntDpiY(px, L"Height", nHeight, 10)); // a default is scaled too
        EXPECT_EQ(nWidth, 150);
        EXPECT_EQ(nHeight, 15);
        CRect rc;
        // Defaults are given at 96 DPI, so 100 by 50 arrives as 150 by 75.
        RECT rcDefault = {0, 0, 100, 50};
        EXPECT_TRUE(PX_RectDpi(px, L"Missing", rc, &rcDefault));
        EXPECT_EQ(rc, CRect(0, 0, 150, 75));
    }
    ::DeleteFileW(strFile);
}

TEST(CXTPPropExchangeTest, ClassesAndObjectsByNameInTextForms)
{
    CString strFile = TempIniPath();
    ::DeleteFileW(strFile);
    {
        CXTPPropExchangeSection px(TempIni(FALSE, strFile));
        // Storing needs the object's class alone, so a local object will do. Loading creates a new
        // object, which the caller deletes.
        CNamedObject object;
        CObject* p = &object;
        // The second argument is the default class. The object's class differs from it, so the
        // name has to be written.
        EXPECT_TRUE(px->ExchangeObject(p, RUNTIME_CLASS(CObject)));
        CXTPPropExchangeSection same(px->CreateSection(L"Same"));
        EXPECT_TRUE(same->ExchangeObject(p, RUNTIME_CLASS(CNamedObject))); // the default class: not written
    }
    WCHAR szValue[64] = {};
    ::GetPrivateProfileStringW(L"Test", L"Class", L"", szValue, 64, strFile);
    EXPECT_STREQ(szValue, L"CNamedObject");
    ::WritePrivateProfileStringW(L"Test\\Unknown", L"Class", L"CNoSuchClass", strFile);
    {
        CXTPPropExchangeSection px(TempIni(TRUE, strFile));
        CObject* p = nullptr;
        ASSERT_TRUE(px->ExchangeObject(p, RUNTIME_CLASS(CObject)));
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CNamedObject)));
        delete p;
        CXTPPropExchangeSection same(px->CreateSection(L"Same"));
        // Cleared after the delete, so that the check below sees a newly created object and not
        // the old pointer.
        p = nullptr;
        // No class name was stored here, so the default class is the one created.
        ASSERT_TRUE(same->ExchangeObject(p, RUNTIME_CLASS(CNamedObject)));
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CNamedObject)));
        delete p;
        CXTPPropExchangeSection unknown(px->CreateSection(L"Unknown"));
        p = nullptr;
        EXPECT_FALSE(unknown->ExchangeObject(p, RUNTIME_CLASS(CObject)));
        // Known, but not of the expected kind.
        EXPECT_FALSE(px->ExchangeObject(p, RUNTIME_CLASS(CXTPPropExchange)));
        // Neither failed load, unknown name or wrong kind, leaves an object behind that would have
        // to be deleted.
        EXPECT_EQ(p, nullptr);
    }
    ::DeleteFileW(strFile);
}

TEST(CXTPPropExchangeTest, SerializeThroughABinaryTextValue)
{
    CString strFile = TempIniPath();
    ::DeleteFileW(strFile);
    CStringArray stored;
    stored.Add(L"one");
    stored.Add(L"two");
    {
        CXTPPropExchangeSection px(TempIni(FALSE, strFile));
        // The array writes itself through its own Serialize, and the resulting bytes are kept as
        // text under one key.
        EXPECT_TRUE(PX_Serialize(px, L"Names", &stored));
    }
    {
        CXTPPropExchangeSection px(TempIni(TRUE, strFile));
        CStringArray loaded;
        EXPECT_TRUE(PX_Serialize(px, L"Names", &loaded));
        // Fatal, because the next line reads index 1.
        ASSERT_EQ(loaded.GetSize(), 2);
        EXPECT_EQ(loaded[1], L"two");
        // There is no default to fall back on, so a missing value is reported as a failure.
        EXPECT_FALSE(PX_Serialize(px, L"Missing", &loaded));
    }
    ::DeleteFileW(strFile);
}

TEST(CXTPPropExchangeTest, NullExchangeDoesNothing)
{
    int n = 1;
    BOOL b = TRUE;
    CString s;
    CRect rc;
    // The helpers accept a null exchange and return FALSE without touching the target, so callers
    // may pass one on unchecked.
    EXPECT_FALSE(PX_Int(nullptr, L"N", n, 0));
    EXPECT_FALSE(PX_Bool(nullptr, L"B", b, FALSE));
    EXPECT_FALSE(PX_String(nullptr, L"S", s, L"x"));
    EXPECT_FALSE(PX_RectDpi(nullptr, L"R", rc, nullptr));
    EXPECT_EQ(n, 1);
    CXTPPropExchangeEnumerator enumerator(nullptr, L"Item");
    // A null start position despite the 5 items asked for means that a loop over them never calls
    // Next.
    EXPECT_EQ(enumerator.Begin(5, FALSE), nullptr);
}
