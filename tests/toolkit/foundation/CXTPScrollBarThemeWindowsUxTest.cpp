/*
 * Paints a 100 x 16 horizontal scroll bar off screen and compares it, pixel by pixel, with the
 * same parts drawn directly through Win32 or the theme API. ComCtlVersion picks the classic or the
 * themed form and has to exist before the painter is made, while PaintedScroll computes its
 * geometry in its constructor and so needs the painter's metrics set first. The last test checks
 * the painter's static helpers for state rectangles and arrow glyphs.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include "platform/classlib/CWnd.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPScrollBarThemeWindowsUx.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// Sets the reported common-controls version for one test, also in the
// theme wrappers' process table that took it when it was made.
class ComCtlVersion : public CXTPWinThemeWrapper
{
public:
    // The table's value is saved in the initializer list, before the body overwrites it.
    explicit ComCtlVersion(DWORD dwVersion) : CXTPWinThemeWrapper(TRUE), m_dwSaved(GetTable().dwComCtlVersion)
    {
        CXTPSystemVersion::SetComCtlVersion(dwVersion);
        GetTable().dwComCtlVersion = dwVersion;
    }
    ~ComCtlVersion() override
    {
        // The table gets its saved value back, while CXTPSystemVersion gets 0 rather than an
        // earlier setting, so two of these must not overlap.
        GetTable().dwComCtlVersion = m_dwSaved;
        CXTPSystemVersion::SetComCtlVersion(0);
    }

private:
    DWORD m_dwSaved;
};

// A horizontal bar of 100 x 16 drawn by the painter under test.
class PaintedScroll : public CXTPScrollBase
{
public:
    explicit PaintedScroll(CXTPScrollBarPaintManager* pPainter) : m_pPainter(pPainter)
    {
        m_spi.fVert = FALSE;
        // The overrides below already apply here, because the object is a PaintedScroll once its
        // constructor body runs. The direction is set first so that the geometry is worked out
        // along the width.
        UpdateGeometry();
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    }
    ~PaintedScroll() override { m_wnd.DestroyWindow(); }
    CWnd* GetOwnerWindow() const override { return const_cast<CWnd*>(&m_wnd); }
    BOOL IsScrollEnabled() const override { return TRUE; }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override { return m_pPainter; }
    CRect GetScrollRect() const override { return CRect(0, 0, 100, 16); }
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = 0;
        pScrollInfo->nMax = 99;
        pScrollInfo->nPage = 10;
        pScrollInfo->nPos = 0;
    }
    void InvalidateScrollBar() override {}
    void OnScroll(UINT, int) override {}

    CWnd m_wnd;

private:
    CXTPScrollBarPaintManager* m_pPainter;
};

// Right and bottom edges are excluded, and an empty rectangle counts as equal. Points outside both
// pictures also match, since GetPixel gives CLR_INVALID for each, so rc has to lie inside them.
bool SamePixels(CDC& a, CDC& b, const CRect& rc)
{
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(CXTPScrollBarThemeWindowsUxTest, ClassicFormWithoutCommonControlsSix)
{
    ComCtlVersion version(0x50051);
    CXTPScrollBarThemeWindowsUx painter;
    painter.RefreshMetrics();
    // Fixes the arrow length whatever the system's metrics are. It has to come after
    // RefreshMetrics and before the scroll is built.
    painter.m_cxHScroll = 16;
    PaintedScroll scroll(&painter);
    MemoryPicture picture(100, 16);
    painter.PaintScrollBar(&picture.m_dc, &scroll);

    MemoryPicture expected(100, 16);
    // The arrows take 16 pixels at each end, which leaves 68. The thumb's share for page 10 of 100
    // is about 7, raised to half an arrow, 8, so at position 0 it covers 16 to 24.
    CRect rcLeft(0, 0, 16, 16), rcRight(84, 0, 100, 16), rcThumb(16, 0, 24, 16);
    ::DrawFrameControl(expected.m_dc.m_hDC, &rcLeft, DFC_SCROLL, DFCS_SCROLLLEFT);
    ::DrawFrameControl(expected.m_dc.m_hDC, &rcRight, DFC_SCROLL, DFCS_SCROLLRIGHT);
    // The fill comes before the edge because BF_ADJUST shrinks rcThumb to the area inside the
    // edge. For the same reason the thumb comparison below spells out its rectangle again.
    expected.m_dc.FillSolidRect(rcThumb, ::GetSysColor(COLOR_BTNFACE));
    ::DrawEdge(expected.m_dc.m_hDC, &rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(0, 0, 16, 16)));
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(84, 0, 100, 16)));
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(16, 0, 24, 16)));
    // The page areas take the brush the owner's default procedure gives.
    const HWND hOwner = scroll.m_wnd.m_hWnd;
    HBRUSH hBrush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
        hOwner, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(expected.m_dc.m_hDC), reinterpret_cast<LPARAM>(hOwner)));
    ASSERT_NE(nullptr, hBrush);
    // From the end of the thumb to the start of the right arrow. At position 0 there is no page
    // area before the thumb.
    const RECT rcPage = {24, 0, 84, 16};
    ::FillRect(expected.m_dc.m_hDC, &rcPage, hBrush);
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(rcPage)));
}

TEST(CXTPScrollBarThemeWindowsUxTest, ThemedFormWithCommonControlsSix)
{
    ComCtlVersion version(0x60000);
    CXTPScrollBarThemeWindowsUx painter;
    painter.RefreshMetrics();
    if (!painter.GetThemeWrapper()->IsAppThemeActive() || painter.GetThemeWrapper()->GetThemeHandle() == nullptr)
        GTEST_SKIP() << "no visual style for scroll bars";
    painter.m_cxHScroll = 16;
    PaintedScroll scroll(&painter);
    // Set after construction, just before painting. On a horizontal bar the down arrow is the
    // right one, so only that button is expected in its hot state.
    scroll.m_spi.ht = CXTPScrollBase::xtpHitDownArrow; // hot while nothing is tracked
    MemoryPicture picture(100, 16);
    painter.PaintScrollBar(&picture.m_dc, &scroll);

    MemoryPicture expected(100, 16);
    HTHEME hTheme = painter.GetThemeWrapper()->GetThemeHandle();
    const RECT rcLeft = {0, 0, 16, 16}, rcRight = {84, 0, 100, 16}, rcThumb = {16, 0, 24, 16};
    ::DrawThemeBackground(hTheme, expected.m_dc.m_hDC, SBP_ARROWBTN, ABS_LEFTNORMAL, &rcLeft, nullptr);
    ::DrawThemeBackground(hTheme, expected.m_dc.m_hDC, SBP_ARROWBTN, ABS_RIGHTHOT, &rcRight, nullptr);
    ::DrawThemeBackground(hTheme, expected.m_dc.m_hDC, SBP_THUMBBTNHORZ, SCRBS_NORMAL, &rcThumb, nullptr);
    // Guards against an empty success: if the style drew nothing, both pictures would stay blank
    // and the comparisons below would pass.
    MemoryPicture blank(100, 16);
    ASSERT_FALSE(SamePixels(expected.m_dc, blank.m_dc, CRect(0, 0, 16, 16))); // the style draws arrows
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(0, 0, 16, 16)));
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(84, 0, 100, 16)));
    EXPECT_TRUE(SamePixels(picture.m_dc, expected.m_dc, CRect(16, 0, 24, 16)));
}

TEST(CXTPScrollBarPaintManagerTest, StateRectsAndArrowGlyphs)
{
    // States count from 1 and are stacked downwards, so state 3 of a 5-pixel-high image starts at
    // (3 - 1) * 5 = 10.
    EXPECT_EQ(CRect(0, 10, 10, 15), CXTPScrollBarPaintManager::GetStateRect(CRect(0, 0, 10, 5), 3));
    EXPECT_EQ(CRect(0, 0, 10, 5), CXTPScrollBarPaintManager::GetStateRect(CRect(0, 0, 10, 5), 1));

    MemoryPicture picture(32, 32);
    CXTPScrollBarPaintManager::DrawArrowGlyph(&picture.m_dc, CRect(0, 0, 5, 32), 3, TRUE);
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(2, 16)); // below 6 pixels: nothing
    CXTPScrollBarPaintManager::DrawArrowGlyph(&picture.m_dc, CRect(0, 0, 32, 32), 3, TRUE);
    EXPECT_EQ(RGB(0, 0, 0), picture.m_dc.GetPixel(16, 20)); // down triangle, black
    // A fresh picture, so that the black triangle drawn above cannot show through.
    MemoryPicture disabled(32, 32);
    CXTPScrollBarPaintManager::DrawArrowGlyph(&disabled.m_dc, CRect(0, 0, 32, 32), 3, FALSE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), disabled.m_dc.GetPixel(16, 20));
}
