/*
 * Checks the theme wrapper against the real theme module, then against tables altered through
 * TableSwap. A wrapper is made either following or fixed, and the flag selects the table it uses.
 * Following wrappers notice that the loaded module differs from the one in their table and bind
 * again, while fixed ones keep what the table holds. Each test that alters a table does it through
 * a TableSwap in its own scope, since the tables outlive the wrappers.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <vssym32.h>

#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// Reaches the process tables to swap modules and versions, and puts them
// back when it goes.
class TableSwap : public CXTPWinThemeWrapper
{
public:
    // The copy is taken after the base constructor has run. On the way out the destructor body
    // runs before the base destructor, which therefore sees the restored table.
    explicit TableSwap(BOOL bFollow) : CXTPWinThemeWrapper(bFollow), m_saved(GetTable()) {}
    ~TableSwap() override { GetTable() = m_saved; }
    CThemeTable& Table() { return GetTable(); }
    // Reads a slot straight from the table chosen by the flag, without going through a wrapper
    // call that could bind it again.
    static void* Slot(BOOL bFollow, int nSlot) { return GetThemeTable(bFollow).pfn[nSlot]; }
    static constexpr int kOpenThemeData = slotOpenThemeData;

private:
    CThemeTable m_saved;
};

// Returns 42, which is true but not TRUE, so a result tells whether this stub or the real function
// answered.
BOOL WINAPI StaleIsThemeActive()
{
    return 42;
}

} // namespace

TEST(CXTPWinThemeWrapperTest, WineLightThemeIsOnButCommonControlsAreVersion5)
{
    CXTPWinThemeWrapper theme(TRUE);
    EXPECT_TRUE(theme.IsAppThemed());
    EXPECT_TRUE(theme.IsThemeActive());
    EXPECT_FALSE(theme.IsAppThemeReady()); // nothing open yet
    theme.OpenThemeData(nullptr, L"BUTTON");
    ASSERT_NE(nullptr, theme.GetThemeHandle());
    EXPECT_TRUE(theme.IsAppThemeReady());
    // Ready but not active: this answer also depends on the common controls version, which the
    // next test changes alone.
    EXPECT_FALSE(theme.IsAppThemeActive());

    SIZE size = {};
    EXPECT_EQ(S_OK, theme.GetThemePartSize(nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &size));
    EXPECT_GT(size.cx, 0);
    WCHAR szFile[MAX_PATH] = {}, szColor[MAX_PATH] = {};
    EXPECT_EQ(S_OK, theme.GetCurrentThemeName(szFile, MAX_PATH, szColor, MAX_PATH, nullptr, 0));
    EXPECT_NE(nullptr, wcsstr(szFile, L".msstyles"));

    theme.CloseThemeData();
    EXPECT_EQ(nullptr, theme.GetThemeHandle());
}

TEST(CXTPWinThemeWrapperTest, CommonControls6MakeTheThemeActive)
{
    TableSwap swap(TRUE);
    // The major version is in the high word: 0x60000 is 6.0, and 0x50051 below is 5.81.
    swap.Table().dwComCtlVersion = 0x60000;
    // True although no theme data is open, so unlike IsAppThemeReady it needs no handle.
    EXPECT_TRUE(swap.IsAppThemeActive());
    swap.Table().dwComCtlVersion = 0x50051;
    EXPECT_FALSE(swap.IsAppThemeActive());
}

// A following wrapper finds the loaded module again, so the missing module
// is shown through the fixed table.
TEST(CXTPWinThemeWrapperTest, MissingModuleGivesEveryFallback)
{
    TableSwap swap(FALSE);
    swap.Table() = {};
    // Set to version 6 so that the FALSE from IsAppThemeActive below comes from the missing module
    // and not from old common controls.
    swap.Table().dwComCtlVersion = 0x60000;
    swap.OpenThemeData(nullptr, L"BUTTON");
    EXPECT_EQ(nullptr, swap.GetThemeHandle());
    EXPECT_FALSE(swap.IsAppThemed());
    EXPECT_FALSE(swap.IsThemeActive());
    EXPECT_FALSE(swap.IsAppThemeReady());
    EXPECT_FALSE(swap.IsAppThemeActive());
    RECT rc = {0, 0, 10, 10}, rcOut = {};
    COLORREF clr = 0;
    SIZE size = {};
    EXPECT_EQ(E_FAIL, swap.DrawThemeBackground(nullptr, 1, 1, &rc, nullptr));
    EXPECT_EQ(E_FAIL, swap.DrawThemeTextEx(nullptr, 1, 1, L"x", 1, 0, &rc, nullptr));
    EXPECT_EQ(E_FAIL, swap.GetThemeBackgroundContentRect(nullptr, 1, 1, &rc, &rcOut));
    EXPECT_EQ(E_FAIL, swap.GetThemeColor(1, 1, 3801, &clr));
    EXPECT_EQ(E_FAIL, swap.GetThemePartSize(nullptr, 1, 1, nullptr, TS_DRAW, &size));
    EXPECT_FALSE(swap.GetThemeSysBool(TMT_FLATMENUS));
    // All bits set is CLR_INVALID, which cannot be mistaken for a colour because a COLORREF keeps
    // its high byte zero.
    EXPECT_EQ(0xFFFFFFFFu, swap.GetThemeSysColor(COLOR_WINDOW));
    WCHAR szFile[MAX_PATH] = {};
    EXPECT_EQ(E_FAIL, swap.GetCurrentThemeName(szFile, MAX_PATH, nullptr, 0, nullptr, 0));
    HDC hdc = nullptr;
    EXPECT_EQ(nullptr, swap.BeginBufferedPaint(nullptr, &rc, BPBF_COMPATIBLEBITMAP, nullptr, &hdc));
    // Has no result to check; it only has to return with no entry point and a null buffer.
    swap.EndBufferedPaint(nullptr, TRUE);
}

TEST(CXTPWinThemeWrapperTest, FollowingWrappersRebindWhenTheModuleChanges)
{
    HMODULE hUxTheme = ::GetModuleHandleA("UXTHEME.DLL");
    // GetModuleHandle finds a module only if it is already loaded, and the rebinding below needs
    // that handle.
    ASSERT_NE(nullptr, hUxTheme);
    void* pfnReal = reinterpret_cast<void*>(::GetProcAddress(hUxTheme, "OpenThemeData"));
    HMODULE hOther = ::GetModuleHandleW(L"kernel32.dll");

    for (BOOL bFollow : {TRUE, FALSE}) {
        SCOPED_TRACE(bFollow);
        TableSwap swap(bFollow);
        // As if the table had bound its entry points in another module.
        swap.Table().hModule = hOther;
        // Every slot gets the stub, but its signature fits IsThemeActive alone, so the fixed
        // wrapper must call nothing else while the stubs are in place.
        for (void*& pfn : swap.Table().pfn)
            pfn = reinterpret_cast<void*>(&StaleIsThemeActive);
        const BOOL bActive = swap.IsThemeActive();
        if (bFollow) {
            // TRUE rather than 42 shows that the table was bound again before the slot was used,
            // not after.
            EXPECT_EQ(TRUE, bActive);
            EXPECT_EQ(hUxTheme, swap.Table().hModule);
            swap.OpenThemeData(nullptr, L"BUTTON");
            EXPECT_EQ(pfnReal, TableSwap::Slot(TRUE, TableSwap::kOpenThemeData));
            EXPECT_NE(nullptr, swap.GetThemeHandle());
        } else {
            EXPECT_EQ(42, bActive);
            EXPECT_EQ(hOther, swap.Table().hModule);
        }
    }
}

TEST(CXTPWinThemeWrapperTest, RoundingHalvesAwayFromZero)
{
    // The negative halves matter: adding 0.5 and truncating would turn -2.5 into -2, and rounding
    // to even would turn 2.5 into 2.
    const struct
    {
        double dValue;
        int nExpected;
    } cases[] = {{0, 0}, {0.49, 0}, {0.5, 1}, {2.5, 3}, {-0.5, -1}, {-2.5, -3}, {-2.49, -2}, {1e6 + 0.5, 1000001}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nExpected, DAVRoundToInt(c.dValue)) << c.dValue;
}
