/*
 * Checks one shadow window at a time against a frame of 200 x 100 at (100, 100): its geometry, its
 * gradients, its hit codes and the way it follows the frame's style and visibility. Shadows are
 * made through a manager, because its flags take part in alpha and click-through. With the usual
 * size 10 and offset (1, 1) the shadow measures 220 x 120 and starts at (91, 91), and the numbers
 * in the tests derive from that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameShadowTestSupport.h"
#include "tests/support/TestDib.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"

namespace {

class CXTPFrameShadowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pManager = new CXTPFrameShadowManager;
        // Clears the default flags, which would make shadows invisible and click-through in a
        // remote session.
        m_pManager->SetFlags(0);
    }
    void TearDown() override { m_pManager->InternalRelease(); }

    // The shadow most cases use: black, size 10, inset 5, offset (1, 1), alpha 200.
    CXTPFrameShadow* BlackShadow(CWnd* pFrame)
    {
        return m_pManager->EnableShadow(pFrame, RGB(0, 0, 0), 10, 5, CPoint(1, 1), 200);
    }

    CXTPFrameShadowManager* m_pManager = nullptr;
};

// A 32-bit top-down picture with alpha zero everywhere.
class AlphaPicture : public TestDib
{
public:
    using TestDib::TestDib;
    // A 32-bit DIB pixel is stored as blue, green, red, alpha, so alpha is byte 3.
    int Alpha(int x, int y) const { return PixelBytes(x, y)[3]; }
};

} // namespace

TEST_F(CXTPFrameShadowTest, PaintCacheRectanglesFollowSizeAndInset)
{
    struct CacheCase
    {
        int nInset;
        int nCorner; // cx of the corners
    };
    // Frame 200 x 100, size 10: the inset reaches at most half the frame's height.
    for (const CacheCase& c : {CacheCase{5, 15}, CacheCase{80, 60}}) {
        TestFrame frame(CRect(100, 100, 300, 200));
        CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&frame, RGB(10, 20, 30), 10, c.nInset, CPoint(1, 1), 200);
        ASSERT_NE(nullptr, pShadow);
        const CXTPFrameShadow::CPaintCache* pCache = pShadow->GetPaintCache();
        ASSERT_NE(nullptr, pCache);
        // The frame's extent plus the shadow size on both sides: 200 + 2 * 10 and 100 + 2 * 10.
        const int W = 220;
        const int H = 120;
        // Across, the limit is half the frame's width, 100, so inset 80 is kept whole and cx is
        // 90.
        const int cx = std::min(10 + c.nInset, 10 + 100);
        const int cy = c.nCorner;
        EXPECT_EQ(CRect(0, 0, W, H), pCache->rcClient);
        EXPECT_EQ(CSize(cx, cy), pCache->szCorner);
        EXPECT_EQ(CRect(0, cy, cx, H - cy), pCache->rcBands[0]);
        EXPECT_EQ(CRect(cx, 0, W - cx, cy), pCache->rcBands[1]);
        EXPECT_EQ(CRect(W - cx, cy, W, H - cy), pCache->rcBands[2]);
        EXPECT_EQ(CRect(cx, H - cy, W - cx, H), pCache->rcBands[3]);
        EXPECT_EQ(CRect(cx, cy, W - cx, H - cy), pCache->rcBands[4]);
        // The corner rectangle is twice the corner's extent and reaches inwards: for inset 5 it is
        // (190, 90, 220, 120).
        EXPECT_EQ(CRect(W - 2 * cx, H - 2 * cy, W, H), pCache->rcCorners[2]);
        // Colour 10, 20, 30 is 0A, 14, 1E in ARGB order, the reverse of a COLORREF. Both values
        // share the colour and differ only in alpha.
        EXPECT_EQ(0xFF0A141Eu, pCache->clrOpaque);
        EXPECT_EQ(0x000A141Eu, pCache->clrClear);
        // Placed around the frame, shifted by the offset.
        CRect rcShadow;
        pShadow->GetWindowRect(&rcShadow);
        // 100 less the size 10 plus the offset 1 gives 91.
        EXPECT_EQ(CRect(91, 91, 91 + W, 91 + H), rcShadow);
    }
}

TEST_F(CXTPFrameShadowTest, GradientsFadeFromTheFrameOutwards)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    CXTPFrameShadow* pShadow = BlackShadow(&frame);
    ASSERT_NE(nullptr, pShadow);
    // Same size as the shadow, so picture points are also points of the shadow window.
    AlphaPicture picture(220, 120);
    pShadow->DrawShadow(picture.dc);

    // Corner extents 15: bands from x/y 0..15, the centre beyond.
    EXPECT_EQ(255, picture.Alpha(110, 60)) << "the centre is opaque";
    // Going from 0 to 255 over 15 pixels averages 17 a pixel, so a sample next to either edge of a
    // band should lie within 30 of its end value.
    EXPECT_NEAR(255, picture.Alpha(14, 60), 30) << "left band, inner edge";
    EXPECT_LT(picture.Alpha(0, 60), 30) << "left band, outer edge";
    EXPECT_GT(picture.Alpha(7, 60), picture.Alpha(2, 60));
    EXPECT_NEAR(255, picture.Alpha(110, 14), 30) << "top band, inner edge";
    EXPECT_LT(picture.Alpha(110, 0), 30) << "top band, outer edge";
    // The right band starts at 220 - 15 = 205, so here the inner edge is the lower x.
    EXPECT_NEAR(255, picture.Alpha(205, 60), 30) << "right band, inner edge";
    EXPECT_LT(picture.Alpha(219, 60), 30) << "right band, outer edge";
    EXPECT_LT(picture.Alpha(110, 119), 30) << "bottom band, outer edge";
    EXPECT_LT(picture.Alpha(1, 1), 30) << "the corner fades to nothing";
    EXPECT_GT(picture.Alpha(13, 13), picture.Alpha(3, 3)) << "the corner is darker towards the frame";
}

TEST_F(CXTPFrameShadowTest, HitTestCodesAroundTheFrame)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    CXTPFrameShadow* pShadow = BlackShadow(&frame);
    ASSERT_NE(nullptr, pShadow);
    struct HitCase
    {
        CPoint pt;
        int nCode;
    };
    // The shadow covers 91..311 x 91..211.
    const HitCase cases[] = {
        {{95, 95}, CXTPFrameShadow::xtpHitTopLeft},   {{200, 95}, CXTPFrameShadow::xtpHitTop},
        {{305, 95}, CXTPFrameShadow::xtpHitTopRight}, {{95, 150}, CXTPFrameShadow::xtpHitLeft},
        {{305, 150}, CXTPFrameShadow::xtpHitRight},   {{95, 205}, CXTPFrameShadow::xtpHitBottomLeft},
        {{200, 205}, CXTPFrameShadow::xtpHitBottom},  {{305, 205}, CXTPFrameShadow::xtpHitBottomRight},
        {{200, 150}, CXTPFrameShadow::xtpHitNone},    {{50, 150}, CXTPFrameShadow::xtpHitNone},
        {{315, 215}, CXTPFrameShadow::xtpHitNone},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(c.nCode, pShadow->HitTest(c.pt)) << c.pt.x << "," << c.pt.y;
}

TEST_F(CXTPFrameShadowTest, ThickFrameMakesTheShadowAResizeBorder)
{
    // WS_POPUP is passed so that the frame starts without a thick frame.
    TestFrame frame(CRect(100, 100, 300, 200), WS_POPUP);
    CXTPFrameShadow* pShadow = BlackShadow(&frame);
    ASSERT_NE(nullptr, pShadow);
    EXPECT_FALSE(pShadow->IsResizable());
    EXPECT_NE(0u, pShadow->GetExStyle() & WS_EX_TRANSPARENT) << "click-through";
    // No Update call follows: the shadow has to notice the style change by itself, in both
    // directions.
    frame.ModifyStyle(0, WS_THICKFRAME);
    EXPECT_TRUE(pShadow->IsResizable());
    EXPECT_EQ(0u, pShadow->GetExStyle() & WS_EX_TRANSPARENT);
    frame.ModifyStyle(WS_THICKFRAME, 0);
    EXPECT_NE(0u, pShadow->GetExStyle() & WS_EX_TRANSPARENT);
}

TEST_F(CXTPFrameShadowTest, MaximisedOrHiddenFrameHidesTheShadow)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    CXTPFrameShadow* pShadow = BlackShadow(&frame);
    ASSERT_NE(nullptr, pShadow);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    frame.ShowWindow(SW_HIDE);
    EXPECT_FALSE(pShadow->IsWindowVisible());
    frame.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    // Sets only the style bit, without really maximising the window, so the shadow is told through
    // Update.
    frame.ModifyStyle(0, WS_MAXIMIZE);
    pShadow->Update(TRUE, FALSE);
    EXPECT_FALSE(pShadow->IsWindowVisible());
    // IsShown stays true while the window is hidden, which lets the next Update bring the shadow
    // back.
    EXPECT_TRUE(pShadow->IsShown()) << "shown again when the frame is restored";
    frame.ModifyStyle(WS_MAXIMIZE, 0);
    pShadow->Update(TRUE, FALSE);
    EXPECT_TRUE(pShadow->IsWindowVisible());
}

TEST_F(CXTPFrameShadowTest, ConstantAlphaFollowsTheManagersState)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    CXTPFrameShadow* pShadow = BlackShadow(&frame);
    ASSERT_NE(nullptr, pShadow);
    struct AlphaCase
    {
        DWORD dwFlags;
        BYTE nAlpha;
    };
    // Without flags the alpha passed to EnableShadow, 200, is used. Invisible alone gives 2, too
    // faint to see but above 0, as Windows passes mouse input through a layered window's fully
    // transparent pixels. Adding not resizable drops it to 0.
    const AlphaCase cases[] = {
        {0, 200},
        {CXTPFrameShadowManager::xtpFlagInvisible, 2},
        {CXTPFrameShadowManager::xtpFlagInvisible | CXTPFrameShadowManager::xtpFlagNotResizable, 0},
        {CXTPFrameShadowManager::xtpFlagDisableShadows, 0}};
    for (const AlphaCase& c : cases) {
        m_pManager->SetFlags(c.dwFlags);
        EXPECT_EQ(c.nAlpha, pShadow->GetConstantAlpha()) << c.dwFlags;
    }
    // Relies on the last case of the table, the disabled manager, still being in force after the
    // loop.
    EXPECT_TRUE(pShadow->IsWindowVisible()) << "a disabled manager leaves existing shadows in place";
    EXPECT_NE(0u, pShadow->GetExStyle() & WS_EX_TRANSPARENT);
}
