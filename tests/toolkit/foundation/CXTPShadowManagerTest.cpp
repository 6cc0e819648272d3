/*
 * Checks the shadows that a manager puts along the bottom and right edges of popup windows. The
 * first tests look at the pixels from BuildAlphaImage without a window. The others show real
 * popups, call SetShadow and read the strips back from the manager's list. Whether strips are
 * alpha blended, solid or absent depends on the blend query and the flags, so a LayeredBlendScope
 * has to be in place before the manager is made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"

namespace {

using CShadowWnd = CXTPShadowManager::CShadowWnd;

DWORD Alpha(DWORD dwPixel)
{
    return dwPixel >> 24;
}

// A popup that never takes activation (Wine waits on unmapping active ones).
class Popup : public CWnd
{
public:
    explicit Popup(const CRect& rc)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        CreateEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, lpszClass, L"popup", WS_POPUP, rc.left, rc.top, rc.Width(),
                 rc.Height(), nullptr, nullptr);
        // Shown without activation, so the focus checks see only what the shadows do.
        ShowWindow(SW_SHOWNA);
    }
    ~Popup() override
    {
        // A test may already have destroyed the window itself.
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
};

CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rc;
    ::GetWindowRect(pWnd->m_hWnd, &rc);
    return rc;
}

// A snapshot in list order, which the tests rely on: for each popup the bottom strip, then the
// right strip, then a corner if there is one. It does not follow later additions or removals.
std::vector<CShadowWnd*> ShadowsOf(const CXTPShadowManager* pManager)
{
    std::vector<CShadowWnd*> shadows;
    for (POSITION pos = pManager->GetShadows().GetHeadPosition(); pos != nullptr;)
        shadows.push_back(pManager->GetShadows().GetNext(pos));
    return shadows;
}

// Two plain functions, because the query is a function pointer and cannot carry the answer with
// it.
BOOL Blends()
{
    return TRUE;
}

BOOL DoesNotBlend()
{
    return FALSE;
}

// The answer to "do layered windows blend?" for managers made in one scope.
class LayeredBlendScope
{
public:
    explicit LayeredBlendScope(BOOL bBlends)
    {
        CXTPShadowManager::SetLayeredBlendQuery(bBlends ? &Blends : &DoesNotBlend);
    }
    // Clears the query instead of putting back an earlier one, so these scopes must not be nested.
    ~LayeredBlendScope() { CXTPShadowManager::SetLayeredBlendQuery(nullptr); }
};

// Alpha shadows, as on a system that composes layered windows.
class CXTPShadowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The member m_blends is built with the fixture, before SetUp runs, so this manager
        // already gets its answer. The always-show flag makes the tests independent of the
        // system's shadow setting.
        m_pManager = new CXTPShadowManager;
        m_pManager->SetFlags(CXTPShadowManager::xtpShadowAlwaysShow);
    }
    // The manager is reference counted: this gives up the reference that came with new, in place
    // of a delete.
    void TearDown() override { m_pManager->InternalRelease(); }

    LayeredBlendScope m_blends{TRUE};
    CXTPShadowManager* m_pManager = nullptr;
};

struct RampCase
{
    int x, y;
    DWORD dwAlpha;
    COLORREF clr; // the colour part, red in the low byte as a COLORREF
};

} // namespace

TEST(CXTPShadowWndTest, BottomStripRampAndFadedEnds)
{
    // Half dark (always-show): step 3, unit 15; colour 200, 100, 40.
    const std::vector<DWORD> pixels =
        CShadowWnd::BuildAlphaImage(CXTPShadowManager::xtpShadowBottom, CSize(20, 4), RGB(200, 100, 40), TRUE);
    ASSERT_EQ(80u, pixels.size());
    // In the middle, alpha is (4 - y) * 15. In the four columns at each end it is c * (4 - y) * 3,
    // with c rising from 1 at the edge to 4. The colour is scaled by alpha over 60, the darkest
    // value: at (19, 1) alpha is 9, so red is 200 * 9 / 60 = 30.
    const RampCase cases[] = {
        {10, 0, 60, RGB(200, 100, 40)}, // middle, next to the popup
        {10, 3, 15, RGB(50, 25, 10)}, // middle, outermost row
        {0, 0, 12, RGB(40, 20, 8)}, // end column: c 1, factor 4/20
        {3, 0, 48, RGB(160, 80, 32)}, // c 4
        {19, 1, 9, RGB(30, 15, 6)}, // right end, row 1: 1 x 3 x 3
        {16, 3, 12, RGB(40, 20, 8)}, // c 4, row 3
    };
    for (const RampCase& c : cases) {
        // Pixels are stored row by row, starting with the row next to the popup.
        const DWORD dwPixel = pixels[c.y * 20 + c.x];
        EXPECT_EQ(c.dwAlpha, Alpha(dwPixel)) << c.x << "," << c.y;
        // A COLORREF keeps red in the low byte, the image keeps blue there, so RGB(200, 100, 40)
        // becomes 0xC86428.
        const DWORD dwColor = (GetRValue(c.clr) << 16) | (GetGValue(c.clr) << 8) | GetBValue(c.clr);
        EXPECT_EQ(dwColor, dwPixel & 0x00FFFFFF) << c.x << "," << c.y;
    }
    // Full darkness doubles the alpha.
    EXPECT_EQ(120u, Alpha(CShadowWnd::BuildAlphaImage(CXTPShadowManager::xtpShadowBottom, CSize(20, 4), 0, FALSE)[10]));
}

TEST(CXTPShadowWndTest, NarrowStripHasOnlyFadedEndsAndRightStripFadesAtTheTop)
{
    // Eight columns are just the two four-pixel fades, so columns 3 and 4 both have c 4 and there
    // is no plain middle. At full darkness the step is 6 and the unit 30.
    const std::vector<DWORD> narrow =
        CShadowWnd::BuildAlphaImage(CXTPShadowManager::xtpShadowBottom, CSize(8, 4), 0, FALSE);
    EXPECT_EQ(4u * 4 * 6, Alpha(narrow[3]));
    EXPECT_EQ(4u * 4 * 6, Alpha(narrow[4]));
    EXPECT_EQ(1u * 4 * 6, Alpha(narrow[7]));

    // Here the columns run away from the popup and the rows along it, so an index is row * 4 +
    // column. Only the top fades; at the bottom the strip meets the bottom strip, which carries on
    // from there.
    const std::vector<DWORD> right =
        CShadowWnd::BuildAlphaImage(CXTPShadowManager::xtpShadowRight, CSize(4, 20), 0, FALSE);
    EXPECT_EQ(1u * 4 * 6, Alpha(right[0])); // top row, next to the popup
    EXPECT_EQ(4u * 1 * 6, Alpha(right[3 * 4 + 3])); // fourth row, outermost column
    EXPECT_EQ(4u * 30, Alpha(right[4 * 4])); // below the fade
    EXPECT_EQ(1u * 30, Alpha(right[19 * 4 + 3])); // bottom end not faded
    EXPECT_EQ(120u, Alpha(CShadowWnd::BuildAlphaImage(CXTPShadowManager::xtpShadowCorner, CSize(1, 1), 0, FALSE)[0]));
}

TEST_F(CXTPShadowManagerTest, PopupGetsStripsThatFollowItsVisibility)
{
    ASSERT_TRUE(m_pManager->IsAlphaShadow());
    Popup popup(CRect(100, 100, 200, 150));
    const HWND hFocus = ::GetFocus();
    m_pManager->SetShadow(&popup);
    const std::vector<CShadowWnd*> shadows = ShadowsOf(m_pManager);
    ASSERT_EQ(2u, shadows.size());
    EXPECT_EQ(CXTPShadowManager::xtpShadowBottom, shadows[0]->m_nKind);
    // Each strip is 4 pixels thick and starts 4 pixels along its edge, so the shadow seems to fall
    // to the lower right. The bottom strip also covers the corner, up to x 204.
    EXPECT_EQ(CRect(104, 150, 204, 154), WindowRectOf(shadows[0]));
    EXPECT_EQ(CRect(200, 104, 204, 150), WindowRectOf(shadows[1]));
    EXPECT_NE(0u, shadows[0]->GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(shadows[1]->IsWindowVisible());
    EXPECT_EQ(hFocus, ::GetFocus());

    // No messages are pumped here, so the strips have to follow within the ShowWindow call itself.
    popup.ShowWindow(SW_HIDE);
    EXPECT_FALSE(shadows[0]->IsWindowVisible());
    EXPECT_FALSE(shadows[1]->IsWindowVisible());
    popup.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(shadows[0]->IsWindowVisible());
    EXPECT_EQ(hFocus, ::GetFocus());

    // Destroying the popup is enough to clear the list, without a call to RemoveShadows.
    popup.DestroyWindow();
    EXPECT_EQ(0, m_pManager->GetShadows().GetCount());
}

TEST_F(CXTPShadowManagerTest, ComplexRegionAddsACornerAndRemoveShadowsUnhooks)
{
    Popup popup(CRect(100, 100, 200, 150));
    // The region has to be set before SetShadow, which looks at it. It is one larger than the 100
    // x 50 window because the right and bottom edges are left out, and it belongs to the system
    // afterwards, so it is not deleted here.
    popup.SetWindowRgn(::CreateRoundRectRgn(0, 0, 101, 51, 6, 6), FALSE);
    m_pManager->SetShadow(&popup);
    const std::vector<CShadowWnd*> shadows = ShadowsOf(m_pManager);
    ASSERT_EQ(3u, shadows.size());
    EXPECT_EQ(CXTPShadowManager::xtpShadowCorner, shadows[2]->m_nKind);
    // One pixel, the last one inside the popup's rectangle, which the rounded region leaves
    // uncovered.
    EXPECT_EQ(CRect(199, 149, 200, 150), WindowRectOf(shadows[2]));

    m_pManager->RemoveShadows(&popup);
    EXPECT_EQ(0, m_pManager->GetShadows().GetCount());
    // The popup is still alive, so this shows that the hook went with the shadows and not with the
    // window.
    EXPECT_EQ(nullptr, DAVGetHookManager()->FindSink(popup.m_hWnd));
}

TEST_F(CXTPShadowManagerTest, NoShadowsWhenTheSystemHasThemOff)
{
    // Starts as TRUE so that a failed query skips the test too.
    BOOL bDropShadow = TRUE;
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bDropShadow, 0);
    if (bDropShadow)
        GTEST_SKIP() << "the system's menu shadows are on";
    Popup popup(CRect(100, 100, 200, 150));
    // Blending is still on in this fixture, so only the system setting can suppress the shadows.
    m_pManager->SetFlags(0);
    m_pManager->SetShadow(&popup);
    EXPECT_EQ(0, m_pManager->GetShadows().GetCount());
}

TEST_F(CXTPShadowManagerTest, SubMenuShadowSparesItsParentMenu)
{
    Popup parent(CRect(100, 100, 200, 150));
    Popup child(CRect(10, 120, 104, 200)); // opened to the left, overlapping the parent's edge
    // The parent comes first, because the child's strip is cut where it would fall on a popup that
    // already has shadows.
    m_pManager->SetShadow(&parent, CRect(0, 0, 0, 0), 1);
    m_pManager->SetShadow(&child, CRect(0, 0, 0, 0), 1);
    const std::vector<CShadowWnd*> shadows = ShadowsOf(m_pManager);
    ASSERT_EQ(4u, shadows.size());
    CShadowWnd* pRight = shadows[3]; // the child's right strip: x 104..108, y 124..200
    ASSERT_EQ(CRect(104, 124, 108, 200), WindowRectOf(pRight));
    EXPECT_TRUE(pRight->m_bRegionSet);
    // GetWindowRgn copies into an existing region, so one is made first and deleted at the end.
    // Its coordinates are relative to the strip, whose corner is at (104, 124).
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(pRight->m_hWnd, hRegion));
    EXPECT_FALSE(::PtInRegion(hRegion, 1, 10)); // screen (105, 134): over the parent
    EXPECT_TRUE(::PtInRegion(hRegion, 1, 40)); // screen (105, 164): below it
    ::DeleteObject(hRegion);
}

TEST_F(CXTPShadowManagerTest, OffsetShadowsFollowsAGrowingPopup)
{
    Popup popup(CRect(100, 100, 200, 150));
    m_pManager->SetShadow(&popup);
    // The popup itself is not resized; only the strips move. The bottom one goes down 20 and gets
    // 10 wider, the right one goes right 10 and gets 20 taller.
    m_pManager->OffsetShadows(&popup, CSize(10, 20));
    const std::vector<CShadowWnd*> shadows = ShadowsOf(m_pManager);
    ASSERT_EQ(2u, shadows.size());
    EXPECT_EQ(CRect(104, 170, 214, 174), WindowRectOf(shadows[0]));
    EXPECT_EQ(CRect(210, 104, 214, 170), WindowRectOf(shadows[1]));
}

// Layered windows blend only under desktop composition; without it (as
// here) the manager falls back to solid strips, or to none unless forced.
TEST(CXTPShadowManagerBlendTest, LayeredShadowsNeedDesktopComposition)
{
    EXPECT_EQ(CXTPWinDwmWrapper().IsCompositionEnabled(), CXTPShadowManager::LayeredWindowsBlend());
    EXPECT_FALSE(CXTPShadowManager::LayeredWindowsBlend());
    CXTPShadowManager* pManager = new CXTPShadowManager;
    EXPECT_FALSE(pManager->IsAlphaShadow());
    pManager->InternalRelease();
}

TEST(CXTPShadowManagerBlendTest, StripsByCapabilityAndFlags)
{
    struct Case
    {
        BOOL bBlends;
        DWORD dwFlags;
        int nShadows;
        int nSize;
        BOOL bLayered;
    };
    const Case cases[] = {
        {TRUE, CXTPShadowManager::xtpShadowAlwaysShow, 2, 4, TRUE},
        {FALSE, CXTPShadowManager::xtpShadowAlwaysShow, 2, 2, FALSE}, // solid grey strips
        {FALSE, 0, 0, 0, FALSE}, // none at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blends " << c.bBlends << " flags " << c.dwFlags);
        // Has to come before the manager, which takes the answer for its strips.
        LayeredBlendScope blends(c.bBlends);
        CXTPShadowManager* pManager = new CXTPShadowManager;
        pManager->SetFlags(c.dwFlags);
        EXPECT_EQ(c.bBlends, pManager->IsAlphaShadow());
        {
            Popup popup(CRect(100, 100, 200, 150));
            pManager->SetShadow(&popup);
            const std::vector<CShadowWnd*> shadows = ShadowsOf(pManager);
            ASSERT_EQ(static_cast<size_t>(c.nShadows), shadows.size());
            if (c.nShadows != 0) {
                // Alpha strips are 4 pixels thick and solid ones 2, and the same number is their
                // offset: with 2 the bottom strip is (102, 150, 202, 152).
                const int s = c.nSize;
                EXPECT_EQ(CRect(100 + s, 150, 200 + s, 150 + s), WindowRectOf(shadows[0]));
                EXPECT_EQ(CRect(200, 100 + s, 200 + s, 150), WindowRectOf(shadows[1]));
                for (CShadowWnd* pShadow : shadows) {
                    // The comparison turns the style bit into 0 or 1, so that it can equal a BOOL.
                    EXPECT_EQ(c.bLayered, (pShadow->GetExStyle() & WS_EX_LAYERED) != 0);
                    EXPECT_TRUE(pShadow->IsWindowVisible());
                }
            }
            if (!c.bLayered && c.nShadows != 0) {
                // A plain window paints itself: the button-shadow colour shows on screen.
                shadows[0]->UpdateWindow();
                // The point (150, 151) lies in the second row of the bottom strip. It is read from
                // the screen after UpdateWindow has forced the paint.
                HDC hScreen = ::GetDC(nullptr);
                EXPECT_EQ(DAVGetColorManager()->GetColor(COLOR_BTNSHADOW), ::GetPixel(hScreen, 150, 151));
                ::ReleaseDC(nullptr, hScreen);
            }
        }
        // The popup's block has ended, so its destruction has already emptied the list.
        EXPECT_EQ(0, pManager->GetShadows().GetCount());
        pManager->InternalRelease();
    }
}
