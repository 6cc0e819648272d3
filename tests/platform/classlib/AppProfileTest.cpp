/*
 * Writes profile settings through an application object and reads them back, to show that they
 * reach the registry under HKEY_CURRENT_USER, that absent or unfit values yield the caller's
 * default, and that wait cursors and prompts go through the application as well. The fixture
 * deletes its registry key before and after a test, so no test sees values left by another. The
 * first test also opens the key with the registry API, which proves the location and type that a
 * plain round trip could not.
 */
#include <gtest/gtest.h>
#include <vector>
#include "WindowTestSupport.h"
#include "platform/classlib/classlib_framework.h"

namespace {

// An application object of its own, for the settings only.
class ProfileProbeApp : public CWinApp
{
public:
    ProfileProbeApp() : CWinApp(L"ProfileProbe") {}
};

class AppProfile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloProfileTests");
        m_app.SetRegistryKey(L"PantelloProfileTests");
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloProfileTests"); }

    ProfileProbeApp m_app;
};

TEST_F(AppProfile, ValuesComeBackFromTheRegistry)
{
    EXPECT_STREQ(m_app.m_pszProfileName, L"ProfileProbe");
    struct IntCase
    {
        LPCWSTR lpszSection;
        LPCWSTR lpszEntry;
        int nValue;
    };
    const IntCase ints[] = {
        {L"Settings", L"IntfTheme", 3},
        {L"Settings", L"Negative", -1},
        {L"Window", L"Maximize", 0},
        {L"GSettings", L"PrintSzW", 600},
    };
    // All the writes come before the first read, so an entry that overwrote another would show.
    for (const IntCase& c : ints)
        EXPECT_TRUE(m_app.WriteProfileInt(c.lpszSection, c.lpszEntry, c.nValue));
    // The default 12345 matches no case, so a lost value cannot pass. The cast brings an unsigned
    // 0xFFFFFFFF back to -1.
    for (const IntCase& c : ints)
        EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(c.lpszSection, c.lpszEntry, 12345)), c.nValue) << c.lpszEntry;

    struct StringCase
    {
        LPCWSTR lpszEntry;
        LPCWSTR lpszValue;
    };
    // A stored empty string counts as present and must not give way to the default.
    const StringCase strings[] = {
        {L"Filename", L"C:\\Users\\x\\Documents\\Pantello\\Snapshots\\snap1.bmp"},
        {L"Empty", L""},
        {L"Unicode", L"\u00e9t\u00e9 \u65e5\u672c"},
    };
    for (const StringCase& c : strings)
        EXPECT_TRUE(m_app.WriteProfileString(L"Disk", c.lpszEntry, c.lpszValue));
    for (const StringCase& c : strings)
        EXPECT_EQ(m_app.GetProfileString(L"Disk", c.lpszEntry, L"default"), c.lpszValue) << c.lpszEntry;

    BYTE placement[44];
    for (int i = 0; i < 44; i++)
        placement[i] = static_cast<BYTE>(i * 7);
    EXPECT_TRUE(m_app.WriteProfileBinary(L"Window", L"WindowPlacement", placement, 44));
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    // On success the caller owns the buffer and frees it with delete[].
    ASSERT_TRUE(m_app.GetProfileBinary(L"Window", L"WindowPlacement", &pData, &nBytes));
    ASSERT_EQ(nBytes, 44u);
    EXPECT_EQ(memcmp(pData, placement, 44), 0);
    delete[] pData;

    // Where the values live.
    HKEY hKey = nullptr;
    // The path is the registry key, then the profile name, then the section.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\PantelloProfileTests\\ProfileProbe\\Settings", 0, KEY_READ,
                              &hKey),
              ERROR_SUCCESS);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD cb = sizeof(dwValue);
    EXPECT_EQ(::RegQueryValueExW(hKey, L"IntfTheme", nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(dwValue, 3u);
    ::RegCloseKey(hKey);
}

TEST_F(AppProfile, MissingOrRemovedValuesGiveTheDefault)
{
    EXPECT_EQ(m_app.GetProfileInt(L"Settings", L"Absent", 7), 7u);
    EXPECT_EQ(m_app.GetProfileString(L"Settings", L"Absent", L"dflt"), L"dflt");
    EXPECT_EQ(m_app.GetProfileString(L"Settings", L"Absent"), L"");
    // Both start with values that a failed call has to clear.
    BYTE* pData = reinterpret_cast<BYTE*>(1);
    UINT nBytes = 5;
    EXPECT_FALSE(m_app.GetProfileBinary(L"Settings", L"Absent", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);

    // A string is not read as a number.
    m_app.WriteProfileString(L"Settings", L"Text", L"12");
    EXPECT_EQ(m_app.GetProfileInt(L"Settings", L"Text", 5), 5u);

    m_app.WriteProfileString(L"Settings", L"Gone", L"x");
    // A null value removes one entry; a null entry name, as used below, removes the whole section.
    EXPECT_TRUE(m_app.WriteProfileString(L"Settings", L"Gone", nullptr));
    EXPECT_EQ(m_app.GetProfileString(L"Settings", L"Gone", L"back"), L"back");
    m_app.WriteProfileInt(L"Section", L"A", 1);
    EXPECT_TRUE(m_app.WriteProfileString(L"Section", nullptr, nullptr));
    EXPECT_EQ(m_app.GetProfileInt(L"Section", L"A", 9), 9u);
}

TEST_F(AppProfile, WaitCursorsAndPromptsGoThroughTheApplication)
{
    // Counts are compared with the starting one, so a wait cursor that is already active does no
    // harm.
    int nBase = AfxGetWaitCursorCount();
    {
        CWaitCursor wait;
        EXPECT_EQ(m_app.m_nWaitCursorCount, nBase + 1);
        EXPECT_EQ(AfxGetWaitCursorCount(), nBase + 1);
    }
    EXPECT_EQ(m_app.m_nWaitCursorCount, nBase);

    PromptRecorder prompts(IDYES);
    EXPECT_EQ(AfxMessageBox(L"Overwrite?", MB_YESNO), IDYES);
    ASSERT_EQ(prompts.Texts().size(), 1u);
}

} // namespace
