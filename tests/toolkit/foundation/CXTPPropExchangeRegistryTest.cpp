/*
 * Runs property exchanges against a scratch key under HKEY_CURRENT_USER and checks the stored
 * types and bytes as well as the values loaded back. The fixture opens that root, gives it to each
 * exchange and reads or plants values directly through the registry functions. Between them the
 * tests cover how defaults are skipped on saving and filled in on loading, what clearing a section
 * removes, and what happens when there is no key at all.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"

namespace {

// The whole tree below this key is deleted before and after each test, so nothing worth keeping
// may live here.
constexpr const wchar_t* kRoot = L"Software\\PantelloFoundationTests";

// Owns the root handle for one test. Exchanges borrow it, so they have to be gone before TearDown
// closes it; as locals of the test body they are.
class CXTPPropExchangeRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        // The delete above clears what an aborted run left behind. A failure here is fatal and
        // keeps the test body from running with a null root.
        ASSERT_EQ(
            ::RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_hRoot, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override
    {
        ::RegCloseKey(m_hRoot);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    }

    CXTPPropExchangeRegistry* Open(BOOL bLoading, LPCWSTR lpszSection = L"Exchange")
    {
        return new CXTPPropExchangeRegistry(bLoading, m_hRoot, lpszSection);
    }

    // The type and bytes of a value under the root; type 0 when missing.
    DWORD QueryValue(LPCWSTR lpszKey, LPCWSTR lpszValue, Bytes* pBytes = nullptr)
    {
        BYTE buffer[256] = {};
        // On input the size of the buffer, on output the number of bytes stored in it.
        DWORD cb = sizeof(buffer);
        DWORD dwType = 0;
        // Accepts values of whatever type and leaves expandable strings unexpanded, so the stored
        // bytes are seen as they are. Data over 256 bytes also fails and looks like a missing
        // value, and pBytes then stays untouched.
        if (::RegGetValueW(m_hRoot, lpszKey, lpszValue, RRF_RT_ANY | RRF_NOEXPAND, &dwType, buffer, &cb) !=
            ERROR_SUCCESS)
            return 0;
        if (pBytes != nullptr)
            pBytes->assign(buffer, buffer + cb);
        return dwType;
    }

    bool KeyExists(LPCWSTR lpszKey)
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(m_hRoot, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }

    void SetValue(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD dwType, const void* pData, DWORD cb)
    {
        // Makes the key if it isn't there yet. A fatal failure leaves just this helper; the
        // calling test goes on.
        ASSERT_EQ(::RegSetKeyValueW(m_hRoot, lpszKey, lpszValue, dwType, pData, cb), ERROR_SUCCESS);
    }

    HKEY m_hRoot = nullptr;
};

// The bytes of a string value with its terminator, which the registry stores as well: "Hi" gives 6
// bytes, two for each letter and two for the zero.
Bytes Sz(const wchar_t* psz)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(psz);
    return Bytes(p, p + (::wcslen(psz) + 1) * sizeof(wchar_t));
}

} // namespace

TEST_F(CXTPPropExchangeRegistryTest, ExchangeRoutineWritesValuesAndKeys)
{
    // Planted so that the store has something to remove: skipping a default must also delete an
    // older value, or the next load would find the stale 0.
    DWORD dwOld = 0;
    SetValue(L"Exchange", L"Customizable", REG_DWORD, &dwOld, sizeof(dwOld));
    SampleSettings stored = SampleSettings::Filled();
    {
        CXTPPropExchangeSection px(Open(FALSE));
        stored.Exchange(px);
    }
    struct Expected
    {
        const wchar_t* pszKey;
        const wchar_t* pszValue;
        DWORD dwType;
        Bytes bytes;
    };
    // Numbers are stored as four bytes, low byte first: 640 is 0x0280, hence 80 02 00 00. Short is
    // a 16-bit -2, widened with zeros to 0x0000FFFE and not sign-extended.
    const Expected expected[] = {
        {L"Exchange", L"Schema", REG_DWORD, {0x2A, 0, 0, 0}},
        {L"Exchange", L"Width", REG_DWORD, {0x80, 0x02, 0, 0}},
        {L"Exchange", L"Short", REG_DWORD, {0xFE, 0xFF, 0, 0}},
        {L"Exchange", L"Customizable", 0, {}}, // equal to its default: removed
        {L"Exchange", L"Title", REG_SZ, Sz(L"Hi")},
        {L"Exchange", L"Window", REG_SZ, Sz(L"1, 2, 3, 4")},
        {L"Exchange", L"Data", REG_BINARY, {0x3C, 0x01}},
        {L"Exchange", L"Count", REG_DWORD, {3, 0, 0, 0}},
        {L"Exchange\\Control0", L"Id", REG_DWORD, {7, 0, 0, 0}},
        {L"Exchange\\Control1", L"Id", REG_DWORD, {8, 0, 0, 0}},
        {L"Exchange\\Control2", L"Id", REG_DWORD, {9, 0, 0, 0}},
    };
    for (const Expected& e : expected) {
        Bytes bytes;
        EXPECT_EQ(QueryValue(e.pszKey, e.pszValue, &bytes), e.dwType) << e.pszValue;
        if (e.dwType != 0) {
            EXPECT_EQ(bytes, e.bytes) << e.pszValue;
        }
    }
    // Count is 3, so the item keys end at Control2.
    EXPECT_FALSE(KeyExists(L"Exchange\\Control3"));

    SampleSettings loaded;
    {
        CXTPPropExchangeSection px(Open(TRUE));
        loaded.Exchange(px);
        // The schema comes from the stored Schema value, 0x2A.
        EXPECT_EQ(px->GetSchema(), 42u);
    }
    EXPECT_TRUE(loaded == stored);
}

TEST_F(CXTPPropExchangeRegistryTest, MissingAndMalformedValuesTakeTheirDefaults)
{
    // Two numbers where a rectangle needs four. The size includes the terminator.
    SetValue(L"Exchange", L"Window", REG_SZ, L"1, 2", sizeof(L"1, 2"));
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SetValue(L"Exchange", L"Wide", REG_BINARY, eight, sizeof(eight));
    // Text is not converted when a number is asked for: the load gives the default 77 and not 12.
    SetValue(L"Exchange", L"Text", REG_SZ, L"12", sizeof(L"12"));

    CXTPPropExchangeSection px(Open(TRUE));
    CRect rc(0, 0, 0, 0);
    // Falling back to the default counts as success, so the return value doesn't tell whether the
    // stored text was usable.
    EXPECT_TRUE(px->ExchangeValue(L"Window", VT_DAV_RECT, static_cast<RECT*>(&rc), &SampleSettings::kDefaultWindow));
    EXPECT_EQ(rc, CRect(SampleSettings::kDefaultWindow));
    // Too big for a DWORD, or missing.
    for (const wchar_t* pszName : {L"Wide", L"Text", L"Missing"}) {
        int n = 0;
        EXPECT_TRUE(PX_Int(px, pszName, n, 77)) << pszName;
        EXPECT_EQ(n, 77) << pszName;
    }
    // Without a default, a missing value leaves the target alone.
    int n = 5;
    EXPECT_FALSE(PX_IntNoDefault(px, L"Missing", n));
    EXPECT_EQ(n, 5);
    // A list without "Count" has no items.
    CXTPPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator(L"Control"));
    // With no stored count the start position is null, and a loop over the items ends before its
    // first step.
    EXPECT_EQ(enumerator->Begin(0, FALSE), nullptr);
}

TEST_F(CXTPPropExchangeRegistryTest, FloatsAndDoublesReadBackTheirBinaryForm)
{
    {
        CXTPPropExchangeSection px(Open(FALSE));
        // 2.25 and -0.5 have exact binary forms, so the checks below can compare without a
        // tolerance.
        double d = 2.25;
        float f = -0.5f;
        EXPECT_TRUE(px->ExchangeValue(L"D", VT_R8, &d, nullptr));
        EXPECT_TRUE(px->ExchangeValue(L"F", VT_R4, &f, nullptr));
        CY cy = {};
        // Currency is not a supported type, and the exchange reports that by failing.
        EXPECT_FALSE(px->ExchangeValue(L"C", VT_CY, &cy, nullptr));
    }
    EXPECT_EQ(QueryValue(L"Exchange", L"D"), static_cast<DWORD>(REG_BINARY));
    CXTPPropExchangeSection px(Open(TRUE));
    double d = 0;
    float f = 0;
    EXPECT_TRUE(px->ExchangeValue(L"D", VT_R8, &d, nullptr));
    EXPECT_TRUE(px->ExchangeValue(L"F", VT_R4, &f, nullptr));
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(f, -0.5f);
}

TEST_F(CXTPPropExchangeRegistryTest, ClearingDeletesTheKeyTreeAndDefaultsThenStayUntouched)
{
    {
        CXTPPropExchangeSection px(Open(FALSE));
        SampleSettings s = SampleSettings::Filled();
        s.Exchange(px);
    }
    // Makes sure there is a sub-key to lose; otherwise the checks after the clear would prove
    // nothing.
    ASSERT_TRUE(KeyExists(L"Exchange\\Control1"));
    {
        CXTPPropExchangeSection px(Open(FALSE));
        px->ClearSection();
        // The key goes at the call itself and not when the exchange ends.
        EXPECT_FALSE(KeyExists(L"Exchange"));
        EXPECT_TRUE(px->IsSectionCleared());
        // Equal to its default: neither written nor deleted, and no key is made for it.
        BOOL bCustomizable = TRUE;
        EXPECT_TRUE(PX_Bool(px, L"Customizable", bCustomizable, TRUE));
        // Differs from its default of 100, so it is written and brings the cleared key back.
        int nWidth = 300;
        EXPECT_TRUE(PX_Int(px, L"Width", nWidth, 100));
    }
    EXPECT_EQ(QueryValue(L"Exchange", L"Width"), static_cast<DWORD>(REG_DWORD));
    // Type 0 means the value is missing.
    EXPECT_EQ(QueryValue(L"Exchange", L"Customizable"), 0u);
    EXPECT_FALSE(KeyExists(L"Exchange\\Control0"));
}

TEST_F(CXTPPropExchangeRegistryTest, ClearedDefaultFlagsWriteEverythingAndLeaveMissingValues)
{
    {
        CXTPPropExchangeSection px(Open(FALSE));
        // With skipping off, a value equal to its default is written too, which the REG_DWORD
        // below confirms.
        px->SetSkipDefaultsOnSave(FALSE);
        BOOL bCustomizable = TRUE;
        EXPECT_TRUE(PX_Bool(px, L"Customizable", bCustomizable, TRUE));
    }
    EXPECT_EQ(QueryValue(L"Exchange", L"Customizable"), static_cast<DWORD>(REG_DWORD));
    CXTPPropExchangeSection px(Open(TRUE));
    // With this off, a missing value makes the load fail and keeps the target, although a default
    // of 0 is passed.
    px->SetDefaultOnLoad(FALSE);
    int n = 12;
    EXPECT_FALSE(PX_Int(px, L"Missing", n, 0));
    EXPECT_EQ(n, 12);
    // Sub-sections inherit the flags.
    CXTPPropExchangeSection sub(px->CreateSection(L"Sub"));
    EXPECT_FALSE(PX_Int(sub, L"Missing", n, 0));
    EXPECT_EQ(n, 12);
}

TEST_F(CXTPPropExchangeRegistryTest, SectionOfTheApplicationKey)
{
    // Without an application object there is no key: loads take defaults, stores fail.
    CXTPPropExchangeSection px(new CXTPPropExchangeRegistry(FALSE, nullptr, L"Orphan"));
    // 3 differs from the default 0, so the store can't pass as a skipped default and really needs
    // the key.
    int n = 3;
    EXPECT_FALSE(PX_Int(px, L"N", n, 0));
    CXTPPropExchangeSection load(new CXTPPropExchangeRegistry(TRUE, nullptr, L"Orphan"));
    EXPECT_TRUE(PX_Int(load, L"N", n, 9));
    EXPECT_EQ(n, 9);
}
