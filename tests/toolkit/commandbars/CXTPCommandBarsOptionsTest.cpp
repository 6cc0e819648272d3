/*
 * Checks that the command bars' options start from fixed defaults and survive storage in two
 * forms: named registry values and a byte stream. The registry tests go through a frame's
 * SaveCommandBars and LoadCommandBars, which reach HKEY_CURRENT_USER by way of the fixture's
 * application object, and they read or plant raw values under the same key. The archive test calls
 * Serialize directly and compares the bytes. The fixture wipes its key before and after each test,
 * so no test sees values left by another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/classlib/CWinApp.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"

namespace {

// The path is the registry key and application name given by SettingsApp, then the section that
// saving under "Probe" yields. If one of these changes, this string must follow, or HasValue and
// SetValue work on a key that the loader doesn't touch.
constexpr wchar_t kOptionsKey[] = L"Software\\PantelloCommandBarsTests\\CommandBarsProbe\\Probe-Options";

class SettingsApp : public CWinApp
{
public:
    SettingsApp() : CWinApp(L"CommandBarsProbe") { SetRegistryKey(L"PantelloCommandBarsTests"); }
};

class CXTPCommandBarsOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloCommandBarsTests"); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloCommandBarsTests"); }

    static bool HasValue(LPCWSTR lpszName)
    {
        return ::RegGetValueW(HKEY_CURRENT_USER, kOptionsKey, lpszName, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS;
    }
    static void SetValue(LPCWSTR lpszName, DWORD dwType, const void* pData, DWORD cbData)
    {
        HKEY hKey = nullptr;
        // A failed assertion leaves this helper but not the test that called it, so the test goes
        // on without the planted value.
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExW(HKEY_CURRENT_USER, kOptionsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr));
        ::RegSetValueExW(hKey, lpszName, 0, dwType, static_cast<const BYTE*>(pData), cbData);
        ::RegCloseKey(hKey);
    }

    SettingsApp m_app;
};

std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string s;
    char sz[4];
    for (BYTE b : bytes) {
        std::snprintf(sz, sizeof(sz), "%02X ", b);
        s += sz;
    }
    return s;
}

} // namespace

TEST_F(CXTPCommandBarsOptionsTest, DefaultsOfANewObject)
{
    CXTPCommandBars commandBars;
    const CXTPCommandBarsOptions* p = commandBars.GetCommandBarsOptions();
    EXPECT_TRUE(p->bAlwaysShowFullMenus && p->bShowFullAfterDelay && p->bToolBarScreenTips && p->bSyncFloatingBars &&
                p->bShowExpandButtonAlways && p->bAltDragCustomization && p->bAutoHideUnusedPopups &&
                p->bUseStatusBarMessages && p->bDisableCommandIfNoHandler && p->bAutoScaleDpiGalleryItems &&
                p->bAutoScaleDpiToolbarIcons);
    EXPECT_FALSE(p->bToolBarAccelTips || p->bLargeIcons || p->bDblClickFloat || p->bShowTextBelowIcons ||
                 p->bDirtyState || p->bShowPopupBarToolTips);
    EXPECT_EQ(0, p->animationType);
    EXPECT_EQ(1, p->keyboardCuesUse);
    EXPECT_EQ(CSize(0, 0), p->szIcons);
    EXPECT_TRUE(p->m_mapHiddenCommands.IsEmpty());
}

TEST_F(CXTPCommandBarsOptionsTest, ProfileFormThroughTheRegistryStopsAfterAnimation)
{
    {
        FrameScope frame;
        CXTPCommandBarsOptions* p = frame.Bars()->GetCommandBarsOptions();
        p->bAlwaysShowFullMenus = FALSE;
        p->bLargeIcons = TRUE;
        p->animationType = 3;
        // Changed from its default, yet lost: the icon size comes after Animation in the profile
        // form, so the second frame reads back (0, 0).
        p->szIcons = CSize(24, 24);
        p->m_mapUsedCommands.SetAt(ID_TEST_OPEN, TRUE);
        p->m_mapHiddenCommands.SetAt(ID_TEST_SAVE, TRUE);
        frame->SaveCommandBars(L"Probe");
    }
    // Values equal to their defaults are left out, and so is all after "Animation".
    struct Case
    {
        LPCWSTR lpszName;
        bool bStored;
    };
    // IconsSize and HiddenCommands were changed above, so their absence shows the cut after
    // Animation; ShowFullAfterDelay still has its default.
    const Case cases[] = {
        {L"AlwaysShowFullMenus", true}, {L"LargeIcons", true},          {L"Animation", true},
        {L"UsedCommands", true},        {L"ShowFullAfterDelay", false}, {L"IconsSize", false},
        {L"HiddenCommands", false},     {L"SyncFloatingBars", false},   {L"KeyboardCuesShow", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bStored, HasValue(c.lpszName)) << c.lpszName;

    FrameScope frame;
    frame->LoadCommandBars(L"Probe");
    const CXTPCommandBarsOptions* p = frame.Bars()->GetCommandBarsOptions();
    EXPECT_FALSE(p->bAlwaysShowFullMenus);
    EXPECT_TRUE(p->bLargeIcons);
    EXPECT_EQ(3, p->animationType);
    EXPECT_EQ(CSize(0, 0), p->szIcons);
    BOOL bValue = FALSE;
    EXPECT_TRUE(p->m_mapUsedCommands.Lookup(ID_TEST_OPEN, bValue));
    EXPECT_EQ(1, p->m_mapUsedCommands.GetCount());
    EXPECT_TRUE(p->m_mapHiddenCommands.IsEmpty());
}

TEST_F(CXTPCommandBarsOptionsTest, BadRegistryValuesTakeTheirDefaults)
{
    SetValue(L"AlwaysShowFullMenus", REG_SZ, L"false!", sizeof(L"false!"));
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight bytes where a number is expected. The default 0 must win over a number built from the
    // leading bytes, such as 0x04030201.
    SetValue(L"Animation", REG_BINARY, eight, sizeof(eight));
    const ULONGLONG qword = 1;
    SetValue(L"LargeIcons", REG_QWORD, &qword, sizeof(qword));
    // A map that claims 0x7FFFFFFF entries and holds one.
    const BYTE huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 5, 0, 0, 0, 1, 0, 0, 0};
    // FF FF announces a 32-bit count, FF FF FF 7F is that count, and the last eight bytes are the
    // single pair 5 and 1. The loader has to end with an empty map, without even the pair that is
    // there.
    SetValue(L"UsedCommands", REG_BINARY, huge, sizeof(huge));
    SetValue(L"ToolBarScreenTips", REG_BINARY, eight, 0);

    FrameScope frame;
    frame->LoadCommandBars(L"Probe");
    const CXTPCommandBarsOptions* p = frame.Bars()->GetCommandBarsOptions();
    EXPECT_TRUE(p->bAlwaysShowFullMenus);
    EXPECT_EQ(0, p->animationType);
    EXPECT_FALSE(p->bLargeIcons);
    EXPECT_TRUE(p->bToolBarScreenTips);
    EXPECT_TRUE(p->m_mapUsedCommands.IsEmpty());
}

TEST_F(CXTPCommandBarsOptionsTest, ArchiveFormByteForByteAndBack)
{
    CXTPCommandBars source;
    CXTPCommandBarsOptions* p = source.GetCommandBarsOptions();
    p->bLargeIcons = TRUE;
    p->szPopupIcons = CSize(20, 20);
    p->m_mapHiddenCommands.SetAt(7, TRUE);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { p->Serialize(ar); });

    // A set in the map's own form: count, then key and flag pairs, as one block.
    const std::vector<BYTE> emptySet = {2, 0, 0, 0};
    // The first two bytes give the block's length: 10 is a two-byte count of 1, the four-byte key
    // 7 and the four-byte flag 1. An empty set is just its count, hence length 2.
    const std::vector<BYTE> hiddenSet = {10, 0, 1, 0, 7, 0, 0, 0, 1, 0, 0, 0};
    LittleEndianBytes expected;
    // Unlike the profile form, the archive has no names and writes defaults too, so position alone
    // identifies a value and the order here is the format.
    expected.Int(42).Int(1).Int(1).Int(1).Int(0).Int(1); // schema, full menus .. large icons
    expected.Raw(emptySet).Int(0); // used commands, animation
    expected.Int(1).Int(1).Int(0).Int(0).Int(0).Int(0); // sync, expand, icon sizes
    expected.Raw(hiddenSet);
    expected.Int(0).Int(0).Int(0); // the paint manager's icon options, 0 when made
    expected.Int(1).Int(1).Int(0).Int(0).Int(1).Int(1).Int(20).Int(20);
    expected.Int(1).Int(2).Int(1).Int(1); // keyboard cues (shown as the system does), auto-scaling
    EXPECT_EQ(Hex(expected.data), Hex(bytes));

    CXTPCommandBars target;
    CXTPCommandBarsOptions* q = target.GetCommandBarsOptions();
    LoadBytes(bytes, [&](CArchive& ar) { q->Serialize(ar); });
    EXPECT_TRUE(q->bLargeIcons);
    EXPECT_EQ(CSize(20, 20), q->szPopupIcons);
    BOOL bValue = FALSE;
    EXPECT_TRUE(q->m_mapHiddenCommands.Lookup(7, bValue));
    EXPECT_EQ(1, q->m_mapHiddenCommands.GetCount());
}
