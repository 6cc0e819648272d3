/*
 * Checks the tab strips that hold auto-hidden panes along the edges of a frame, using real
 * windows. A test hides panes on a side, fetches that side's panel, then sends it mouse messages
 * or calls its drop target directly. The results are read back from the shown pane, the slide-out
 * window and the actions recorded by the owner. Those records pile up, so they are cleared just
 * before the step under test. Tests that loop over sides or pane counts rebuild the whole fixture
 * for each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/docking/AutoHideFixture.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

namespace {

using CXTPDockingPaneAutoHidePanelTest = AutoHideFixture;

} // namespace

// The tabs face away from the frame edge, towards the client area: a strip on the left has its tab
// position on the right, and so on for the other sides.
TEST_F(CXTPDockingPaneAutoHidePanelTest, StripAlongEachSide)
{
    struct Case
    {
        int nSide;
        int nTabPosition;
    };
    const Case cases[] = {
        {DockSideLeft, CXTPTabManager::davTabPositionRight},
        {DockSideRight, CXTPTabManager::davTabPositionLeft},
        {DockSideTop, CXTPTabManager::davTabPositionBottom},
        {DockSideBottom, CXTPTabManager::davTabPositionTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSide);
        // SetUp has already run once before the test body, so each pass starts with TearDown. The
        // last SetUp is then matched by the TearDown that runs after the test, even if an ASSERT
        // leaves the loop early.
        TearDown();
        SetUp();
        Hidden(1, c.nSide);
        CXTPDockingPaneAutoHidePanel* pPanel = Panel(c.nSide);
        ASSERT_NE(pPanel, nullptr);
        ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pPanel->GetPosition(), c.nTabPosition);
        // The thickness is asked of the panel, not assumed, and must be above zero, or the
        // rectangles below would match an empty strip.
        const int t = pPanel->GetPanelThickness();
        EXPECT_GT(t, 0);
        CRect rcFrame;
        m_pFrame->GetClientRect(&rcFrame);
        const CRect rcStrip = InSite(pPanel->GetSafeHwnd());
        const CRect rcClient = m_pManager->GetClientContainer()->GetWindowRect();
        switch (c.nSide) {
        case DockSideLeft:
            // The strip covers its whole side and the client area begins exactly where it ends,
            // with no gap or overlap. With a thickness of 20 in a frame 600 wide, a right strip
            // runs from 580 to 600 and the client ends at 580.
            EXPECT_EQ(rcStrip, CRect(0, 0, t, rcFrame.bottom));
            EXPECT_EQ(rcClient.left, t);
            break;
        case DockSideRight:
            EXPECT_EQ(rcStrip, CRect(rcFrame.right - t, 0, rcFrame.right, rcFrame.bottom));
            EXPECT_EQ(rcClient.right, rcFrame.right - t);
            break;
        case DockSideTop:
            EXPECT_EQ(rcStrip, CRect(0, 0, rcFrame.right, t));
            EXPECT_EQ(rcClient.top, t);
            break;
        default:
            EXPECT_EQ(rcStrip, CRect(0, rcFrame.bottom - t, rcFrame.right, rcFrame.bottom));
            EXPECT_EQ(rcClient.bottom, rcFrame.bottom - t);
            break;
        }
    }
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, EmptyPanelsTakeNoSpace)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
    // The window has to exist first, otherwise finding it gone after the close would prove
    // nothing.
    ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
    // The group stays in the panel, empty.
    m_pManager->ClosePane(p1);
    Settle();
    EXPECT_TRUE(pPanel->IsEmpty());
    EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr);
    // The client is back at the frame's left edge, so the strip's thickness has been given up as
    // well as its window.
    EXPECT_EQ(m_pManager->GetClientContainer()->GetWindowRect().left, 0);
    EXPECT_EQ(pPanel->GetGroups().GetSize(), 0);
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, GroupsFollowEachOtherWithAGap)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    CXTPDockingPane* p2 = Hidden(2, DockSideLeft);
    p1->SetTitle(L"First");
    p2->SetTitle(L"Second");
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
    // The titles were set after the panes were hidden, and they decide how long the tabs are. The
    // panel is told of the change before any group rectangle is read.
    pPanel->OnContentChanged(FALSE);
    const auto& groups = pPanel->GetGroups();
    ASSERT_EQ(groups.GetSize(), 2);
    const CRect rcMargin = pPanel->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    // The gap is 8 plus both horizontal header margins, even though the groups follow each other
    // down a vertical strip. With margins of 2 and 2 and a first group 100 long, the second group
    // starts at 112.
    const int nGap = 8 + rcMargin.left + rcMargin.right;
    EXPECT_EQ(groups.GetAt(0)->m_rcGroup.top, 0);
    EXPECT_EQ(groups.GetAt(1)->m_rcGroup.top, groups.GetAt(0)->GetItemsLength() + nGap);
    EXPECT_EQ(groups.GetAt(0)->GetItem(0)->GetCaption(), CString(L"First"));
    EXPECT_EQ(pPanel->HitTestPane(TabCentre(pPanel, p1)), p1);
    EXPECT_EQ(pPanel->HitTestPane(TabCentre(pPanel, p2)), p2);
    // A point far below two short tabs belongs to no pane.
    EXPECT_EQ(pPanel->HitTestPane(CPoint(1, 390)), nullptr);
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, HoverAndClickRules)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    CXTPDockingPane* p2 = Hidden(2, DockSideLeft);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
    // The point is worked out anew on each call, so it follows the tab if the layout moves.
    // Sending the hover message directly avoids waiting for the system's hover time, and the
    // handler has finished when the call returns.
    auto hover = [&](CXTPDockingPane* p) {
        const CPoint pt = TabCentre(pPanel, p);
        pPanel->SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(pt.x, pt.y));
    };
    auto click = [&](CXTPDockingPane* p) {
        const CPoint pt = TabCentre(pPanel, p);
        pPanel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    };

    // Hover slides out without the focus.
    m_owner.m_records.clear();
    hover(p1);
    ASSERT_EQ(pPanel->GetShownPane(), p1);
    // AfterExpand is missing because the window has only begun to slide; that action comes with
    // the last expand step, and no step has run yet.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeExpand}));
    EXPECT_FALSE(p1->IsFocus());

    // Hovering the pane already out does nothing.
    CXTPDockingPaneAutoHideWnd* pWnd = pPanel->GetActiveWnd();
    m_owner.m_records.clear();
    hover(p1);
    EXPECT_EQ(pPanel->GetActiveWnd(), pWnd);
    EXPECT_TRUE(m_owner.m_records.empty());

    // A pane that never slides out on hover.
    p2->SetOptions(davPaneNoHoverShow);
    hover(p2);
    EXPECT_EQ(pPanel->GetShownPane(), p1);

    // Clicking another tab closes the first window and opens with the focus.
    m_owner.m_records.clear();
    click(p2);
    EXPECT_EQ(pPanel->GetShownPane(), p2);
    // The old window collapses completely, without stepping, before the new one starts to expand.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeCollapse, AfterCollapse, BeforeExpand}));
    // A window taken off the panel can live on until its pending messages have run, so they are
    // pumped before the handle is tested.
    PumpPending();
    EXPECT_EQ(::IsWindow(pWnd->GetSafeHwnd()), FALSE);
    EXPECT_TRUE(p2->IsFocus() || ::IsChild(pPanel->GetActiveWnd()->GetSafeHwnd(), ::GetFocus()));

    // Clicking the pane already out focuses it.
    m_pFrame->SetFocus();
    m_owner.m_records.clear();
    click(p2);
    // Other notifications may be recorded here, but no expand or collapse action.
    EXPECT_TRUE(m_owner.m_records.empty() || m_owner.Actions().empty());
    EXPECT_EQ(pPanel->GetShownPane(), p2);
    EXPECT_TRUE(::IsChild(pPanel->GetActiveWnd()->GetSafeHwnd(), ::GetFocus()));
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, RightButtonNotifiesTheOwner)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideTop);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideTop);
    const CPoint pt = TabCentre(pPanel, p1);
    m_owner.m_records.clear();
    pPanel->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    pPanel->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // A full press and release over a tab gives exactly one of each notification.
    EXPECT_EQ(m_owner.Count(DAVDPN_RCLICK), 1);
    EXPECT_EQ(m_owner.Count(DAVDPN_CONTEXTMENU), 1);
    // Off the tabs only the menu request comes.
    m_owner.m_records.clear();
    // This point is near the right end of the top strip, well past its single tab.
    pPanel->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(590, 1));
    EXPECT_EQ(m_owner.Count(DAVDPN_RCLICK), 0);
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, RestingDragSlidesThePaneOut)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
    CXTPDockingPaneAutoHidePanel::CPanelDropTarget* pTarget = pPanel->GetDropTarget();
    CXTPTabPaintManager* pTabPaintManager = pPanel->GetPaintManager();
    // The delay is static and shared with every other tab control, so it is saved here and put
    // back on the last line. The checks in between are all EXPECTs, so a failed one still reaches
    // that line.
    const UINT nDelay = CXTPTabPaintManager::DragOverActivationDelay;
    CXTPTabPaintManager::DragOverActivationDelay = 20;
    const CPoint pt = TabCentre(pPanel, p1);

    // Mode 0 never opens the pane, mode 1 opens it on the first drag-over, and mode 2 opens it
    // once the drag has rested on the tab for the delay.
    struct Case
    {
        int nMode;
        bool bRest; // a second drag-over at the same point after the delay
        bool bShown;
    };
    const Case cases[] = {
        {0, true, false},
        {1, false, true},
        {2, false, false},
        {2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        // Closing the window and ending the drag keeps a shown pane or a running wait from
        // carrying over into the next case.
        pPanel->CloseActiveWindow(FALSE);
        pTarget->OnDragLeave(pPanel);
        pTabPaintManager->m_nSelectOnDragOver = c.nMode;
        // The strip accepts no drop, even when the drag opens a pane.
        EXPECT_EQ(pTarget->OnDragOver(pPanel, nullptr, 0, pt), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
        if (c.bRest) {
            ::Sleep(40);
            // Sleeping handles no messages, so it is this second call that notices the 40 ms spent
            // at the point, longer than the 20 ms delay.
            pTarget->OnDragOver(pPanel, nullptr, 0, pt);
        }
        EXPECT_EQ(pPanel->GetShownPane() == p1, c.bShown);
    }
    // Moving restarts the wait; off the tabs resets it.
    pPanel->CloseActiveWindow(FALSE);
    // The loop left the mode at 2, so the wait applies here too, and it has to start afresh.
    pTarget->OnDragLeave(pPanel);
    pTarget->OnDragOver(pPanel, nullptr, 0, pt);
    ::Sleep(40);
    // The 40 ms are long enough, but the point is one pixel lower, so the wait begins again and
    // nothing opens.
    pTarget->OnDragOver(pPanel, nullptr, 0, pt + CPoint(0, 1));
    EXPECT_EQ(pPanel->GetShownPane(), nullptr);
    pTarget->OnDragOver(pPanel, nullptr, 0, CPoint(1, 390));
    // A start time of zero means that no wait is running.
    EXPECT_EQ(pTarget->m_dwHoverStart, 0u);
    CXTPTabPaintManager::DragOverActivationDelay = nDelay;
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, FrameLayoutChangeClosesTheWindow)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideRight);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideRight);
    pPanel->ShowPane(p1, FALSE);
    ASSERT_NE(pPanel->GetActiveWnd(), nullptr);
    // The same rectangle keeps it open.
    Settle();
    ASSERT_NE(pPanel->GetActiveWnd(), nullptr);
    // The zero position is ignored because of SWP_NOMOVE; it is the new size that changes the
    // layout rectangle.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    EXPECT_EQ(pPanel->GetActiveWnd(), nullptr);
    EXPECT_EQ(pPanel->GetShownPane(), nullptr);
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, PaintsTheFaceAndPrintsToAClientDC)
{
    Hidden(1, DockSideBottom);
    CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideBottom);
    CXTPTabPaintManagerColorSet* pColorSet = pPanel->GetPaintManager()->GetColorSet();
    // The face has two colours. If they are equal the pixel must match exactly; if they differ its
    // shade is not predicted, and the check is only that a pixel could be read.
    const COLORREF clrLight = pColorSet->m_clrAutoHideFace.clrFirst;
    const COLORREF clrDark = pColorSet->m_clrAutoHideFace.clrSecond;
    CRect rc;
    pPanel->GetClientRect(&rc);
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one made from it would have no colours.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rc.Width(), rc.Height());
    ::ReleaseDC(nullptr, hdcScreen);
    // The old bitmap is kept so it can be selected back before the new one is deleted; a bitmap
    // still selected into a DC must not be deleted.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    EXPECT_EQ(pPanel->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT), 1);
    // Far right of a bottom panel: no tabs there, only the face.
    const COLORREF clr = ::GetPixel(hdc, rc.right - 2, rc.Height() / 2);
    if (clrLight == clrDark)
        EXPECT_EQ(clr, clrLight);
    else
        EXPECT_NE(clr, CLR_INVALID);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
}

TEST_F(CXTPDockingPaneAutoHidePanelTest, ScrollButtonsOnlyWhenTheTabsOverflow)
{
    struct Case
    {
        int nPanes;
        bool bShown;
    };
    const Case cases[] = {{1, false}, {12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPanes);
        TearDown();
        SetUp();
        m_pManager->SetShowAutoHideScrollButtons(TRUE);
        for (int i = 1; i <= c.nPanes; i++)
            Hidden(i, DockSideLeft)->SetTitle(L"A rather long pane title");
        CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
        // The titles came after the panes were hidden, so the tabs are measured again before their
        // total length is compared with the strip.
        pPanel->OnContentChanged(FALSE);
        CRect rc;
        pPanel->GetClientRect(&rc);
        CXTPTabManagerNavigateButton* pButton =
            pPanel->FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonLeft);
        ASSERT_NE(pButton, nullptr);
        // First confirms that one long title fits the strip's height and twelve do not. The button
        // must then agree: in use with a real rectangle on overflow, otherwise with an empty one
        // that no point can hit.
        EXPECT_EQ(pPanel->GetTabsLength() > rc.Height(), c.bShown);
        EXPECT_EQ(pButton->GetFlags() == CXTPTabManagerNavigateButton::davTabNavigateModeAlways, c.bShown);
        EXPECT_EQ(pButton->GetRect().IsRectEmpty(), !c.bShown);
    }
}
