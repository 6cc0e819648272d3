/*
 * Runs property exchanges against an INI file in the temp directory and checks both the raw text
 * on disk and the values loaded back. The fixture hands out exchanges bound to one file, and the
 * tests look behind them with the Windows profile functions. A storing exchange sits in its own
 * scope where a test loads the data again or looks at what its destruction leaves behind. The last
 * test assigns no file and follows the life of the temporary one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/COleDateTime.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"

namespace {

// Every test starts and ends without the file, so keys left by an earlier run can't satisfy a
// check.
class CXTPPropExchangeIniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szTemp);
        m_strFile = CString(szTemp) + L"PantelloExchangeTest.ini";
        ::DeleteFileW(m_strFile);
    }
    void TearDown() override { ::DeleteFileW(m_strFile); }

    // The caller takes over the new exchange; the tests hand it straight to a
    // CXTPPropExchangeSection, which ends its life. AssignFile comes before any value is
    // exchanged, because an exchange without a file makes a temporary one.
    CXTPPropExchangeIniFile* Open(BOOL bLoading, LPCWSTR lpszSection = L"Settings")
    {
        CXTPPropExchangeIniFile* pPX = new CXTPPropExchangeIniFile(bLoading, nullptr, lpszSection);
        pPX->AssignFile(m_strFile);
        return pPX;
    }

    // The file's text as the profile functions left it.
    std::wstring FileText()
    {
        ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, m_strFile); // flush the cache
        HANDLE hFile = ::CreateFileW(m_strFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return {};
        // At most 8191 bytes are read, so a longer file would come back cut off.
        char buffer[8192] = {};
        DWORD nRead = 0;
        ::ReadFile(hFile, buffer, sizeof(buffer) - 1, &nRead, nullptr);
        ::CloseHandle(hFile);
        std::wstring text;
        // The bytes FF FE at the start mark UTF-16 text, low byte first. The loop then skips them
        // and joins two bytes per character; without the mark each byte becomes one character.
        const bool bWide = nRead >= 2 && buffer[0] == '\xFF' && buffer[1] == '\xFE';
        for (DWORD i = bWide ? 2 : 0; i < nRead; i += bWide ? 2 : 1) {
            const wchar_t ch = bWide ? static_cast<wchar_t>(static_cast<unsigned char>(buffer[i]) |
                                                            static_cast<unsigned char>(buffer[i + 1]) << 8)
                                     : static_cast<wchar_t>(static_cast<unsigned char>(buffer[i]));
            // Dropping carriage returns lets callers search for text with plain line feeds.
            if (ch != L'\r')
                text += ch;
        }
        return text;
    }

    CString Raw(LPCWSTR lpszSection, LPCWSTR lpszKey)
    {
        WCHAR szValue[512] = {};
        ::GetPrivateProfileStringW(lpszSection, lpszKey, L"<none>", szValue, 512, m_strFile);
        return szValue;
    }

    CString m_strFile;
};

} // namespace

TEST_F(CXTPPropExchangeIniFileTest, ExchangeRoutineWritesTextKeysAndSections)
{
    SampleSettings stored = SampleSettings::Filled();
    {
        CXTPPropExchangeSection px(Open(FALSE));
        stored.Exchange(px);
    }
    struct Expected
    {
        const wchar_t* pszSection;
        const wchar_t* pszKey;
        const wchar_t* pszText;
    };
    // Short is a 16-bit -2 written without its sign: 65536 - 2 = 65534. Data is the bytes 3C 01 as
    // letter pairs, low half first with A for 0: C is M, 3 is D, 1 is B, 0 is A. Customizable
    // equals its default and is therefore left out.
    const Expected expected[] = {
        {L"Settings", L"Schema", L"42"},      {L"Settings", L"Width", L"640"},
        {L"Settings", L"Short", L"65534"},    {L"Settings", L"Customizable", L"<none>"},
        {L"Settings", L"Title", L"Hi"},       {L"Settings", L"Window", L"1, 2, 3, 4"},
        {L"Settings", L"Data", L"MDBA"},      {L"Settings", L"Count", L"3"},
        {L"Settings\\Control0", L"Id", L"7"}, {L"Settings\\Control2", L"Id", L"9"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(Raw(e.pszSection, e.pszKey), e.pszText) << e.pszKey;

    SampleSettings loaded;
    {
        CXTPPropExchangeSection px(Open(TRUE));
        loaded.Exchange(px);
    }
    EXPECT_TRUE(loaded == stored);
}

TEST_F(CXTPPropExchangeIniFileTest, TextsDatesAndLongValuesRoundTrip)
{
    CString strEscaped = L"a\\b\nc\td\re";
    // The two lengths lie on either side of 256 characters, so a load that cut values there would
    // fail.
    CString str255(L'x', 255);
    CString str300(L'y', 300);
    // The last character lies outside the 16-bit range and takes two wchar_t units, which must
    // stay together.
    CString strWide = L"\u6f22\u5b57 \U0001F600";
    COleDateTime dtDay(2020, 1, 2, 0, 0, 0);
    // A fraction of a day with no date part: 45015 seconds / 86400 is about 0.521.
    COleDateTime dtTime = COleDateTime((12 * 3600 + 30 * 60 + 15) / 86400.0);
    {
        CXTPPropExchangeSection px(Open(FALSE));
        EXPECT_TRUE(PX_String(px, L"Escaped", strEscaped, L""));
        EXPECT_TRUE(PX_String(px, L"Long255", str255, L""));
        EXPECT_TRUE(PX_String(px, L"Long300", str300, L""));
        EXPECT_TRUE(PX_String(px, L"Wide", strWide, L""));
        EXPECT_TRUE(px->ExchangeValue(L"Day", VT_DATE, &dtDay, nullptr));
        EXPECT_TRUE(px->ExchangeValue(L"Time", VT_DATE, &dtTime, nullptr));
    }
    EXPECT_EQ(Raw(L"Settings", L"Escaped"), L"a\\\\b\\nc\\td\\re");
    // The day stands before the month, so 2 January becomes 2020-02-01. A reader that expects the
    // month first would load 1 February.
    EXPECT_EQ(Raw(L"Settings", L"Day"), L"2020-02-01");
    EXPECT_EQ(Raw(L"Settings", L"Time"), L"12:30:15");
    ::WritePrivateProfileStringW(L"Settings", L"Short", L"12:30", m_strFile);
    ::WritePrivateProfileStringW(L"Settings", L"Empty", L"", m_strFile);
    ::WritePrivateProfileStringW(L"Settings", L"Literal", L"\\\\n", m_strFile);

    // Besides the stored values, this reads three keys written by hand just above: a time without
    // seconds, an empty value and an escaped backslash followed by n.
    CXTPPropExchangeSection px(Open(TRUE));
    CString s;
    EXPECT_TRUE(PX_String(px, L"Escaped", s, L""));
    EXPECT_EQ(s, strEscaped);
    EXPECT_TRUE(PX_String(px, L"Long255", s, L""));
    EXPECT_EQ(s, str255);
    EXPECT_TRUE(PX_String(px, L"Long300", s, L""));
    EXPECT_EQ(s, str300);
    EXPECT_TRUE(PX_String(px, L"Wide", s, L""));
    EXPECT_EQ(s, strWide);
    EXPECT_TRUE(PX_String(px, L"Literal", s, L""));
    // The stored pair of backslashes collapses to one and the n stays a letter; it must not turn
    // into a line feed.
    EXPECT_EQ(s, L"\\n");
    // A key that is present but empty counts as missing, so the default is used and the call still
    // succeeds.
    EXPECT_TRUE(PX_String(px, L"Empty", s, L"default"));
    EXPECT_EQ(s, L"default");
    COleDateTime dt;
    EXPECT_TRUE(px->ExchangeValue(L"Day", VT_DATE, &dt, nullptr));
    EXPECT_EQ(dt, dtDay);
    EXPECT_TRUE(px->ExchangeValue(L"Short", VT_DATE, &dt, nullptr));
    EXPECT_EQ(dt.Format(L"%H:%M:%S"), L"12:30:00");
    // Not a date: fails and leaves the value alone.
    EXPECT_FALSE(px->ExchangeValue(L"Escaped", VT_DATE, &dt, nullptr));
    EXPECT_EQ(dt.Format(L"%H:%M:%S"), L"12:30:00");
}

TEST_F(CXTPPropExchangeIniFileTest, ClearingRemovesTheSectionAndItsSubSectionsOnly)
{
    // The first three go when Settings is cleared. SettingsOther merely shares the leading
    // letters, without the backslash, and the last one differs in case.
    const wchar_t* const sections[] = {L"Settings", L"Settings\\Sub", L"Settings\\Sub\\Deeper", L"SettingsOther",
                                       L"settings\\Lower"};
    for (const wchar_t* pszSection : sections)
        ::WritePrivateProfileStringW(pszSection, L"Key", L"1", m_strFile);

    CXTPPropExchangeSection px(Open(FALSE));
    px->ClearSection();
    EXPECT_EQ(Raw(L"Settings", L"Key"), L"<none>");
    EXPECT_EQ(Raw(L"Settings\\Sub", L"Key"), L"<none>");
    EXPECT_EQ(Raw(L"Settings\\Sub\\Deeper", L"Key"), L"<none>");
    EXPECT_EQ(Raw(L"SettingsOther", L"Key"), L"1");
    // The file's own text shows that the lower-case section survived: sub-sections are matched
    // with their case.
    std::wstring text = FileText();
    EXPECT_NE(text.find(L"[settings\\Lower]"), std::wstring::npos) << text;

    // A second clear does nothing.
    ::WritePrivateProfileStringW(L"Settings", L"Key", L"2", m_strFile);
    // The same exchange remembers that it has cleared, so a key written since then is kept.
    px->ClearSection();
    EXPECT_EQ(Raw(L"Settings", L"Key"), L"2");
}

TEST_F(CXTPPropExchangeIniFileTest, WithoutAFileATemporaryOneIsMadeAndDeleted)
{
    // Declared outside the scope so that the path is still known once the exchange, and its file
    // with it, is gone.
    CString strFile;
    {
        CXTPPropExchangeSection px(new CXTPPropExchangeIniFile(FALSE, nullptr, L"Temp"));
        int n = 3;
        EXPECT_TRUE(PX_Int(px, L"N", n, 0));
        // The section converts to the base pointer, and the unchecked downcast holds because the
        // exchange was created as an INI one just above.
        strFile = static_cast<CXTPPropExchangeIniFile*>(static_cast<CXTPPropExchange*>(px))->GetFilePath();
        ASSERT_FALSE(strFile.IsEmpty());
        EXPECT_EQ(strFile.Mid(strFile.ReverseFind(L'\\') + 1, 3).MakeLower(), L"dav");
        {
            CXTPPropExchangeSection sub(px->CreateSection(L"Sub"));
            EXPECT_TRUE(PX_Int(sub, L"M", n, 0));
        }
        EXPECT_NE(::GetFileAttributesW(strFile), INVALID_FILE_ATTRIBUTES); // a sub-section leaves it
    }
    EXPECT_EQ(::GetFileAttributesW(strFile), INVALID_FILE_ATTRIBUTES);
}
