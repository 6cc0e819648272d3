/*
 * Checks the DWM wrapper with its table of entry points in three states: as loaded, with one slot
 * replaced by a recorder, and emptied. The recorder leaves its arguments in two globals, which the
 * test reads after the call. TableSwap limits a change to one test, because later wrappers use the
 * same table.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>

#include "toolkit/foundation/CXTPWinDwmWrapper.h"

namespace {

MARGINS g_margins;
HWND g_hWnd;

HRESULT WINAPI RecordMargins(HWND hWnd, const MARGINS* pMargins)
{
    g_hWnd = hWnd;
    g_margins = *pMargins;
    return S_OK;
}

// Reaches the process table, and puts it back when it goes.
class TableSwap : public CXTPWinDwmWrapper
{
public:
    TableSwap() : m_saved(GetDwmTable()) {}
    ~TableSwap() { GetDwmTable() = m_saved; }
    CDwmTable& Table() { return GetDwmTable(); }
    static constexpr int kExtendFrame = slotExtendFrameIntoClientArea;

private:
    CDwmTable m_saved;
};

} // namespace

TEST(CXTPWinDwmWrapperTest, CompositionIsOffUnderWine)
{
    CXTPWinDwmWrapper dwm;
    EXPECT_FALSE(dwm.IsCompositionEnabled());
}

TEST(CXTPWinDwmWrapperTest, MarginsGoLeftRightTopBottom)
{
    TableSwap swap;
    swap.Table().pfn[TableSwap::kExtendFrame] = reinterpret_cast<void*>(&RecordMargins);
    HWND hWnd = reinterpret_cast<HWND>(0x1234);
    // Arguments run left, top, right, bottom while MARGINS runs left, right, top, bottom, so the 2
    // and the 3 must change places.
    EXPECT_EQ(S_OK, swap.ExtendFrameIntoClientArea(hWnd, 1, 2, 3, 4));
    EXPECT_EQ(hWnd, g_hWnd);
    EXPECT_EQ(1, g_margins.cxLeftWidth);
    EXPECT_EQ(3, g_margins.cxRightWidth);
    EXPECT_EQ(2, g_margins.cyTopHeight);
    EXPECT_EQ(4, g_margins.cyBottomHeight);
}

TEST(CXTPWinDwmWrapperTest, MissingModuleGivesFallbacks)
{
    TableSwap swap;
    swap.Table() = {};
    // Starts nonzero, so the 0 below shows that the result is written even on failure.
    LRESULT lResult = 7;
    EXPECT_EQ(E_FAIL, swap.DefWindowProc(nullptr, WM_NCHITTEST, 0, 0, &lResult));
    EXPECT_EQ(0, lResult);
    EXPECT_FALSE(swap.IsCompositionEnabled());
    EXPECT_EQ(E_FAIL, swap.ExtendFrameIntoClientArea(nullptr, 1, 2, 3, 4));
}
