/*
 * Checks the caption a ribbon shows in place of the frame's title bar: buttons, hit testing,
 * context headers, title, height and system menu. Each test gets a fresh frame and ribbon, turns
 * on the ordinary frame hook or the glass one, and lays the bar out before it reads rectangles.
 * Input goes straight to the ribbon as window messages or control calls, and the outcome is read
 * from its rectangles, the frame's state or messages the frame receives. Expected sizes come from
 * the DPI helper, system metrics and paint managers, so they follow the scale and theme in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPFramePainter.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBarControlCaptionButton.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

namespace {

// A frame hook that believes desktop composition is on, as it is on a
// desktop with glass (Wine has none).
class GlassFrameHook : public CXTPCommandBarsFrameHook
{
protected:
    BOOL ReadComposition() const override { return TRUE; }
};

// Used for the scope and as the default layout width, so points built from kWidth / 2 lie in the
// middle of the bar.
constexpr int kWidth = 640;

// Catches the system-menu requests a frame gets instead of opening the menu.
class SystemMenuCatcher
{
public:
    // s_pCurrent is set before the swap because WndProc can run as soon as the swap is made and
    // reads it without a null check.
    explicit SystemMenuCatcher(HWND hWnd) : m_hWnd(hWnd)
    {
        s_pCurrent = this;
        m_pfnOld = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemMenuCatcher::WndProc)));
    }
    // The old procedure goes back before s_pCurrent is cleared; in the other order a message in
    // between would be handled through a null pointer. The window must still exist here.
    ~SystemMenuCatcher()
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
        s_pCurrent = nullptr;
    }
    // A copy would restore the procedure a second time and clear s_pCurrent while the other object
    // still has the window hooked.
    SystemMenuCatcher(const SystemMenuCatcher&) = delete;
    SystemMenuCatcher& operator=(const SystemMenuCatcher&) = delete;

    // Requested positions in order of arrival, compared by the test with screen coordinates.
    std::vector<CPoint> m_points;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == CXTPRibbonBar::kPopupSystemMenu) {
            // The point travels as two 16-bit halves. The casts to short keep the sign: a y of -8
            // is packed as 0xFFF8 and comes back as -8, not 65528, as needed for monitors left of
            // or above the primary one.
            s_pCurrent->m_points.emplace_back(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        }
        // CallWindowProcW is needed because SetWindowLongPtrW may return a handle to the old
        // procedure and not its plain address.
        return ::CallWindowProcW(s_pCurrent->m_pfnOld, hWnd, nMessage, wParam, lParam);
    }

    // A window procedure gets no object pointer, so the live catcher is found here. Only one may
    // exist at a time, as a second would replace the first.
    static inline SystemMenuCatcher* s_pCurrent = nullptr;
    HWND m_hWnd;
    WNDPROC m_pfnOld = nullptr;
};

class RibbonCaptionTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object and its RibbonScope are built.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        ASSERT_NE(nullptr, m_scope.Ribbon());
        m_pRibbon = m_scope.Ribbon();
        m_pCommandBars = m_scope.Frame()->GetCommandBars();
        m_scope.Frame()->ShowWindow(SW_SHOWNA);
    }

    // Takes off both hooks, whichever the test used, while the frame still exists; m_scope is
    // destroyed only after this returns.
    void TearDown() override
    {
        m_pCommandBars->SetFrameHook(FALSE);
        m_glass.DisableFrameTheme();
    }

    // The ordinary hook comes off first so that the two are not on one frame together. A failed
    // ASSERT here leaves only this helper, and the calling test carries on.
    void UseGlass()
    {
        m_pCommandBars->SetFrameHook(FALSE);
        m_glass.EnableFrameTheme(m_pCommandBars);
        ASSERT_TRUE(m_pRibbon->IsDwmFrame());
    }

    // The width is the caller's choice and is not read from the frame, so a test can squeeze the
    // bar. Call it again after changing tabs, title, hook or window state, before reading
    // positions.
    void Layout(int nWidth = kWidth)
    {
        m_pRibbon->CalcDockingLayout(nWidth,
                                     CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit);
    }

    // Caption buttons are looked up by their system command; null is how the tests see that a
    // button is absent.
    CXTPControl* Find(int nId) const { return m_pRibbon->GetControls()->FindControl(nId); }

    // Needs a frame hook in place, as the result of GetFrameHook is used unchecked.
    int ButtonWidth(int nId) const
    {
        return m_pCommandBars->GetFrameHook()
            ->GetFramePaintManager()
            ->GetCaptionButtonSize(nId, m_scope.Frame()->GetSafeHwnd())
            .cx;
    }

    // Declared first, so it is destroyed last, after m_glass, which may have been attached to its
    // command bars.
    RibbonScope m_scope{kWidth, 480};
    CXTPRibbonBar* m_pRibbon = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    GlassFrameHook m_glass;
};

} // namespace

TEST_F(RibbonCaptionTest, OwnButtonsWithoutGlassAndRoomForTheFramesOnGlass)
{
    m_pRibbon->AddTab(L"Home");
    m_pCommandBars->SetFrameHook(TRUE);
    Layout();
    // Ordered from the right edge inwards, which the loop relies on.
    const int ids[] = {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE};
    // Each button must fit in the band its width takes off the remaining room. With widths of 30
    // the bands are 610 to 640, 580 to 610 and 550 to 580, so the header must end at 550.
    int nRight = kWidth;
    for (int nId : ids) {
        CXTPControl* pButton = Find(nId);
        ASSERT_NE(nullptr, pButton) << nId;
        EXPECT_NE(nullptr, dynamic_cast<CXTPRibbonBarControlCaptionButton*>(pButton)) << nId;
        EXPECT_TRUE(pButton->IsTemporary()) << nId;
        EXPECT_LE(pButton->GetRect().right, nRight) << nId;
        nRight -= ButtonWidth(nId);
        EXPECT_GE(pButton->GetRect().left, nRight) << nId;
    }
    // A frame that is not maximised offers Maximize only; the maximised case is in the caption hit
    // test below.
    EXPECT_EQ(nullptr, Find(SC_RESTORE));
    EXPECT_EQ(nRight, m_pRibbon->GetHeaderRect().right);
    // The tip is the system menu's text without its accelerator.
    EXPECT_FALSE(Find(SC_CLOSE)->GetTooltip().IsEmpty());
    // Menu texts put the accelerator after a tab, so a tip without a tab has had it cut off.
    EXPECT_EQ(-1, Find(SC_CLOSE)->GetTooltip().Find(L'\t'));

    // Pressing one sends its system command to the frame.
    MSG msg;
    const HWND hFrame = m_scope.Frame()->GetSafeHwnd();
    // Drops older system commands, so that the one read below is the button's.
    while (::PeekMessageW(&msg, hFrame, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {}
    Find(SC_MINIMIZE)->OnExecute();
    // PeekMessage returns posted messages, so the command must be posted, not sent. It is removed
    // without being dispatched, and the frame stays unminimised for the layouts that follow.
    ASSERT_TRUE(::PeekMessageW(&msg, hFrame, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(SC_MINIMIZE), msg.wParam);

    // On glass the frame draws its three buttons; the ribbon keeps their room.
    UseGlass();
    Layout();
    for (int nId : {SC_CLOSE, SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE})
        EXPECT_EQ(nullptr, Find(nId)) << nId;
    // With an SM_CXSIZE of 18 the room kept is 54 and the header ends at 586.
    EXPECT_EQ(kWidth - 3 * ::GetSystemMetrics(SM_CXSIZE), m_pRibbon->GetHeaderRect().right);
    // Wine answers no glass buttons, so the bar's own hit test stands.
    CPoint pt(kWidth / 2, m_pRibbon->GetCaptionRect().CenterPoint().y);
    // WM_NCHITTEST carries screen coordinates, while the caption rectangle is in the bar's own.
    m_pRibbon->ClientToScreen(&pt);
    // HTTRANSPARENT would pass the mouse on to the window underneath.
    EXPECT_NE(HTTRANSPARENT, m_pRibbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));

    // Back off the hook: no buttons are left behind.
    m_glass.DisableFrameTheme();
    m_pCommandBars->SetFrameHook(FALSE);
    m_pCommandBars->SetFrameHook(TRUE);
    Layout();
    ASSERT_NE(nullptr, Find(SC_CLOSE));
    m_pCommandBars->SetFrameHook(FALSE);
    Layout();
    EXPECT_EQ(nullptr, Find(SC_CLOSE));
}

TEST_F(RibbonCaptionTest, TheCloseButtonFollowsTheSystemMenusCloseCommand)
{
    m_pCommandBars->SetFrameHook(TRUE);
    HMENU hMenu = ::GetSystemMenu(m_scope.Frame()->GetSafeHwnd(), FALSE);
    ASSERT_NE(nullptr, hMenu);
    // Grayed and disabled are separate menu flags and both must disable the button. The enabled
    // row between them shows that the state is read afresh at each layout.
    const struct
    {
        UINT nState;
        BOOL bEnabled;
    } cases[] = {{MF_GRAYED, FALSE}, {MF_ENABLED, TRUE}, {MF_DISABLED, FALSE}};
    for (const auto& c : cases) {
        ::EnableMenuItem(hMenu, SC_CLOSE, MF_BYCOMMAND | c.nState);
        Layout();
        ASSERT_NE(nullptr, Find(SC_CLOSE)) << c.nState;
        // GetEnabled is reduced to 0 or 1 before it is compared with the table's value.
        EXPECT_EQ(c.bEnabled, Find(SC_CLOSE)->GetEnabled() != FALSE) << c.nState;
    }
    ::EnableMenuItem(hMenu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}

TEST_F(RibbonCaptionTest, TheCaptionTopSizesANormalFrameAndMovesAMaximisedOne)
{
    m_pRibbon->AddTab(L"Home");
    const CPoint ptTop(kWidth / 2, 0);
    Layout();
    EXPECT_EQ(0, m_pRibbon->HitTestCaption(ptTop)); // no frame hook
    m_pCommandBars->SetFrameHook(TRUE);
    Layout();
    const CRect rcCaption = m_pRibbon->GetCaptionRect();
    // The sizing strip is five scaled units high with its lower end excluded: at 100 % scaling,
    // offsets 0 to 4 give HTTOP and offset 5 gives HTCAPTION.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const struct
    {
        CPoint pt;
        int nCode;
    } cases[] = {
        {CPoint(kWidth / 2, rcCaption.top), HTTOP},
        {CPoint(kWidth / 2, rcCaption.top + pDpi->ScaleY(5) - 1), HTTOP},
        {CPoint(kWidth / 2, rcCaption.top + pDpi->ScaleY(5)), HTCAPTION},
        {CPoint(2, rcCaption.bottom - 2), HTSYSMENU},
        {CPoint(kWidth / 2, rcCaption.bottom + 2), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nCode, m_pRibbon->HitTestCaption(c.pt)) << c.pt.x << "," << c.pt.y;

    // A maximised frame has no edge to size, so the top row that gave HTTOP must now give
    // HTCAPTION.
    m_scope.Frame()->ShowWindow(SW_MAXIMIZE);
    Layout();
    EXPECT_EQ(HTCAPTION, m_pRibbon->HitTestCaption(CPoint(kWidth / 2, m_pRibbon->GetCaptionRect().top)));
    ASSERT_NE(nullptr, Find(SC_RESTORE));
    EXPECT_EQ(nullptr, Find(SC_MAXIMIZE));

    // A double click on the caption restores and maximises the frame.
    const CPoint ptCaption(kWidth / 2, m_pRibbon->GetCaptionRect().CenterPoint().y);
    ASSERT_EQ(HTCAPTION, m_pRibbon->HitTestCaption(ptCaption));
    m_pRibbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_FALSE(m_scope.Frame()->IsZoomed());
    Layout();
    m_pRibbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_TRUE(m_scope.Frame()->IsZoomed());
    m_scope.Frame()->ShowWindow(SW_RESTORE);
}

// Tabs 1 and 2 share one header, tab 3 has its own and tab 0 has none. A header spans from the
// left of its first tab to the right of its last.
TEST_F(RibbonCaptionTest, AdjacentTabsOfOneContextShareAHeaderThatIsHiddenWhenSqueezed)
{
    m_pRibbon->AddTab(L"Home");
    const struct
    {
        LPCTSTR lpszCaption;
        int nColor;
        LPCTSTR lpszContext;
    } tabs[] = {{L"Format", 1, L"Picture"}, {L"Arrange", 1, L"Picture"}, {L"Design", 2, L"Table"}};
    for (const auto& t : tabs)
        m_pRibbon->AddTab(t.lpszCaption)->SetContext(t.nColor, t.lpszContext);
    m_pCommandBars->SetFrameHook(TRUE);
    Layout();
    CXTPRibbonTabContextHeaders* pHeaders = m_pRibbon->GetContextHeaders();
    ASSERT_EQ(2, pHeaders->GetCount());
    const int nTop = m_pRibbon->GetCaptionRect().top + DAVGetDpiHelper()->ScaleY(4);
    const CRect expected[] = {
        CRect(m_pRibbon->GetTab(1)->GetRect().left, nTop, m_pRibbon->GetTab(2)->GetRect().right,
              m_pRibbon->GetCaptionRect().bottom),
        CRect(m_pRibbon->GetTab(3)->GetRect().left, nTop, m_pRibbon->GetTab(3)->GetRect().right,
              m_pRibbon->GetCaptionRect().bottom),
    };
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(expected[i], pHeaders->GetAt(i)->m_rcRect) << i;
    EXPECT_EQ(2, pHeaders->GetAt(1)->m_nColor);

    // A press on a header selects its first tab.
    const CPoint ptHeader = pHeaders->GetAt(0)->m_rcRect.CenterPoint();
    m_pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptHeader.x, ptHeader.y));
    EXPECT_EQ(m_pRibbon->GetTab(1), m_pRibbon->GetSelectedTab());
    m_pRibbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptHeader.x, ptHeader.y));

    // Many contexts in a narrow ribbon: not every header gets 40 px, so none is shown.
    for (int i = 0; i < 6; i++)
        m_pRibbon->AddTab(L"Extra")->SetContext(3 + i % 5, i % 2 ? L"Odd" : L"Even");
    // The loop gives colours 3 to 7 and then 3 again, with alternating texts, so no two neighbours
    // match and each new tab needs its own header.
    Layout(m_pRibbon->GetMinimumWidth());
    EXPECT_EQ(0, pHeaders->GetCount());
    // The tabs' pointers must be cleared along with the list, or they would refer to headers that
    // are gone.
    for (int i = 0; i < m_pRibbon->GetTabCount(); i++)
        EXPECT_EQ(nullptr, m_pRibbon->GetTab(i)->GetContextHeader()) << i;
    // Hiding lasts only as long as the squeeze: the full width must bring headers back.
    Layout();
    EXPECT_GT(pHeaders->GetCount(), 0);
}

TEST_F(RibbonCaptionTest, ATitleThatDoesNotFitTakesTheWholeHeaderSpan)
{
    m_pRibbon->AddTab(L"Home");
    m_pCommandBars->SetFrameHook(TRUE);
    m_scope.Frame()->SetWindowText(L"Short");
    Layout();
    CRect rcHeader = m_pRibbon->GetHeaderRect();
    CRect rcTitle = m_pRibbon->GetTitleRect();
    EXPECT_EQ(L"Short", m_pRibbon->GetFrameTitle());
    EXPECT_LT(rcTitle.Width(), rcHeader.Width());
    EXPECT_GE(rcTitle.left, rcHeader.left);
    // The title may reach up to ten scaled units past the header's right edge.
    EXPECT_LE(rcTitle.right, rcHeader.right + DAVGetDpiHelper()->ScaleX(10));
    EXPECT_EQ(rcHeader.top, rcTitle.top);

    // A centring theme centres it on the whole bar while that stays clear of the buttons.
    auto* pFrame = dynamic_cast<CXTPFramePaintManager*>(m_pCommandBars->GetFrameHook()->GetFramePaintManager());
    ASSERT_NE(nullptr, pFrame);
    // Put back right after the one layout that needs it, so the long title below is laid out with
    // the theme's own setting.
    const int bCentered = pFrame->m_bCaptionCentered;
    pFrame->m_bCaptionCentered = TRUE;
    Layout();
    const CRect rcCentered = m_pRibbon->GetTitleRect();
    pFrame->m_bCaptionCentered = bCentered;
    EXPECT_EQ(rcTitle.Width(), rcCentered.Width());
    // One pixel of slack covers halving odd widths: a title 101 wide in a bar of 640 starts at 269
    // and has its centre at 319, not 320.
    EXPECT_NEAR(m_pRibbon->GetCaptionRect().CenterPoint().x, rcCentered.CenterPoint().x, 1);

    // 40 times 20 characters makes 800, too many for 640 pixels.
    CString strLong;
    for (int i = 0; i < 40; i++)
        strLong += L"A much longer title ";
    m_scope.Frame()->SetWindowText(strLong);
    Layout();
    EXPECT_EQ(m_pRibbon->GetHeaderRect(), m_pRibbon->GetTitleRect());

    // A zero-width ribbon makes no negative rectangles.
    m_pRibbon->RecalcLayout(0, 100);
    EXPECT_GE(m_pRibbon->GetTitleRect().Width(), 0);
    EXPECT_EQ(0, m_pRibbon->GetContextHeaders()->GetCount());
}

TEST_F(RibbonCaptionTest, TheCaptionIsAtLeastAsHighAsTheQuickAccessToolbarAbove)
{
    CXTPRibbonPaintManager* pPaintManager = m_pRibbon->GetRibbonPaintManager();
    ASSERT_NE(nullptr, pPaintManager);
    // With a painter height of 20, a toolbar of 30 and a spacing of 4, the caption is 26 without
    // the hook and 30 with it.
    const int nPainter = pPaintManager->GetCaptionHeight(m_pRibbon);
    const int nSpacing = DAVGetDpiHelper()->ScaleY(4);
    const int nQuickAccess = m_pRibbon->CalcQuickAccessHeight();
    EXPECT_EQ(std::max(nPainter, nQuickAccess - nSpacing), m_pRibbon->GetCaptionHeight());
    // No layout follows, so the height must react at once to the hook and to the toolbar's place.
    m_pCommandBars->SetFrameHook(TRUE);
    EXPECT_EQ(std::max(nPainter, nQuickAccess), m_pRibbon->GetCaptionHeight());
    m_pRibbon->SetQuickAccessBelow(TRUE);
    // The painter is asked again because it is handed the ribbon, whose state has changed since
    // nPainter was read.
    EXPECT_EQ(pPaintManager->GetCaptionHeight(m_pRibbon), m_pRibbon->GetCaptionHeight());
}

TEST_F(RibbonCaptionTest, ATitleOverAContextHeaderMovesBesideIt)
{
    for (LPCTSTR lpszCaption : {L"Home", L"Insert", L"Design", L"Layout", L"Review", L"View", L"Help", L"More"})
        m_pRibbon->AddTab(lpszCaption);
    m_pCommandBars->SetFrameHook(TRUE);
    m_scope.Frame()->SetWindowText(L"A longer window title");
    Layout();
    const CRect rcFree = m_pRibbon->GetTitleRect();
    ASSERT_FALSE(rcFree.IsRectEmpty());
    // The tab under the title's centre becomes a context tab.
    CXTPRibbonTab* pUnder = nullptr;
    for (int i = 0; i < m_pRibbon->GetTabCount(); i++) {
        const CRect rcTab = m_pRibbon->GetTab(i)->GetRect();
        // The right edge is excluded, so a centre on the border of two tabs picks just one.
        if (rcTab.left <= rcFree.CenterPoint().x && rcFree.CenterPoint().x < rcTab.right)
            pUnder = m_pRibbon->GetTab(i);
    }
    ASSERT_NE(nullptr, pUnder);
    pUnder->SetContext(4, L"Chart");
    Layout();
    ASSERT_EQ(1, m_pRibbon->GetContextHeaders()->GetCount());
    const CRect rcHeader = m_pRibbon->GetContextHeaders()->GetAt(0)->m_rcRect;
    const int c = rcFree.Width();
    const int nInset = DAVGetDpiHelper()->ScaleX(4);
    CRect rcExpected = rcFree;
    // The title goes to the side of the header on which its free centre lay; equal centres send it
    // left.
    if (rcHeader.CenterPoint().x < rcFree.CenterPoint().x) {
        rcExpected.left = rcHeader.right;
        // The title keeps its width if the side has room. With a width of 150 and the header
        // ending at 300, a span ending at 500 puts the right edge at 450, while one ending at 400
        // cuts it there.
        rcExpected.right = m_pRibbon->GetHeaderRect().right - rcHeader.right < c ? m_pRibbon->GetHeaderRect().right
                                                                                 : rcHeader.right + c;
    } else {
        rcExpected.right = rcHeader.left;
        rcExpected.left =
            rcHeader.left - m_pRibbon->GetHeaderRect().left < c ? m_pRibbon->GetHeaderRect().left : rcHeader.left - c;
    }
    rcExpected.DeflateRect(nInset, 0);
    // Insets can cross the edges of a narrow span: 300 to 306 with an inset of 4 becomes 304 to
    // 302, and the right edge is raised to 304.
    rcExpected.right = std::max(rcExpected.left, rcExpected.right);
    const CRect rcTitle = m_pRibbon->GetTitleRect();
    EXPECT_EQ(rcExpected, rcTitle);
    EXPECT_GT(rcTitle.Width(), 0);
    CRect rcCommon;
    EXPECT_FALSE(rcCommon.IntersectRect(m_pRibbon->GetTitleRect(), rcHeader));
}

TEST_F(RibbonCaptionTest, TheIconCornerAndARightClickOnTheCaptionAskForTheSystemMenu)
{
    m_pRibbon->AddTab(L"Home");
    m_pCommandBars->SetFrameHook(TRUE);
    Layout();
    SystemMenuCatcher catcher(m_scope.Frame()->GetSafeHwnd());
    const CRect rcCaption = m_pRibbon->GetCaptionRect();
    const CPoint ptIcon(2, rcCaption.bottom - 2);
    ASSERT_EQ(HTSYSMENU, m_pRibbon->HitTestCaption(ptIcon));
    m_pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptIcon.x, ptIcon.y));
    ASSERT_EQ(1u, catcher.m_points.size());
    // The menu is asked for at the caption's lower left corner, not at the point pressed.
    CPoint ptBelow(0, rcCaption.bottom);
    m_pRibbon->ClientToScreen(&ptBelow);
    EXPECT_EQ(ptBelow, catcher.m_points[0]);

    // A right release on the caption opens it at the cursor; one on the groups does not.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CPoint ptCaption(kWidth / 2, rcCaption.CenterPoint().y);
    m_pRibbon->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptCaption.x, ptCaption.y));
    ASSERT_EQ(2u, catcher.m_points.size());
    // The message's point decides whether the caption was hit, but the menu's place comes from the
    // real cursor, which the test reads and does not move.
    EXPECT_EQ(ptCursor, catcher.m_points[1]);
    // Checked by hit test alone; no release is sent to the groups.
    EXPECT_EQ(0, m_pRibbon->HitTestCaption(CPoint(kWidth / 2, m_pRibbon->GetGroupsRect().top + 5)));
}
