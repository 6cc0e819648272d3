/*
 * Checks how a toolbar's docking context moves, docks, floats and resizes it. The first two tests
 * feed plain rectangles to static helpers; the others build a real frame, because docking depends
 * on where windows lie on screen. No mouse drag is run: the drag tests write the last point, the
 * drag frame and, for resizing, the drag mode into the context, then call Move or Resize with a
 * single pointer position. That state has to be set first. Within a test the order of steps
 * matters, since later ones start from where earlier ones left the toolbar.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPToolBar.h"

TEST(CXTPDockContextTest, KeepOnScreenLeavesTenPixelsInside)
{
    const CRect rcWork(0, 0, 800, 600);
    struct Case
    {
        CRect rc;
        CRect rcExpected;
    };
    // The size stays the same and just the offset changes. Off the right edge, left becomes 800 -
    // 10 = 790; off the left edge, right goes from -200 to 10, a shift of 210, so left goes from
    // -300 to -90.
    const Case cases[] = {
        {CRect(100, 100, 200, 150), CRect(100, 100, 200, 150)}, // inside: unchanged
        {CRect(795, 100, 895, 150), CRect(790, 100, 890, 150)}, // off the right edge
        {CRect(-300, 100, -200, 150), CRect(-90, 100, 10, 150)}, // off the left edge
        {CRect(100, 700, 200, 750), CRect(100, 590, 200, 640)}, // below the bottom
        {CRect(100, -80, 200, -40), CRect(100, -30, 200, 10)}, // above the top
    };
    for (const Case& c : cases) {
        CRect rc = c.rc;
        CXTPDockContext::KeepOnScreen(rc, rcWork);
        EXPECT_EQ(c.rcExpected, rc) << c.rc.left << "," << c.rc.top;
    }
}

TEST(CXTPDockContextTest, EnsurePointInsideMovesTheRectangleToThePoint)
{
    struct Case
    {
        CPoint pt;
        CRect rcExpected;
    };
    // Each axis is handled on its own and the 40 by 20 size is kept. For (70, 40) the right and
    // bottom edges move onto the point, giving left 70 - 40 = 30 and top 40 - 20 = 20.
    const Case cases[] = {
        {CPoint(15, 15), CRect(10, 10, 50, 30)},
        {CPoint(5, 15), CRect(5, 10, 45, 30)},
        {CPoint(70, 40), CRect(30, 20, 70, 40)},
    };
    for (const Case& c : cases) {
        CRect rc(10, 10, 50, 30);
        CXTPDockContext::EnsurePointInside(rc, c.pt);
        EXPECT_EQ(c.rcExpected, rc) << c.pt.x << "," << c.pt.y;
    }
}

namespace {

CXTPToolBar* AddToolBar(CXTPCommandBars* pBars, LPCTSTR lpszTitle)
{
    CXTPToolBar* pBar = pBars->Add(lpszTitle, CXTPCommandBar::xtpBarTop);
    if (pBar != nullptr)
        pBar->LoadToolBar(IDR_TEST_TOOLBAR16);
    return pBar;
}

} // namespace

TEST(CXTPDockContextTest, MovesDockLiveAndFloatOffTheDockBars)
{
    FrameScope frame;
    frame->SetWindowPos(nullptr, 50, 50, 640, 480, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pA = AddToolBar(pBars, L"A");
    frame->RecalcLayout();
    CXTPDockContext* pContext = pA->GetDockContext();
    ASSERT_NE(nullptr, pContext);
    CRect rcA;
    pA->GetWindowRect(&rcA);
    // Stands in for a mouse press five pixels inside the toolbar's corner; the drag frame starts
    // as the toolbar's current window rectangle.
    pContext->m_ptLast = CPoint(rcA.left + 5, rcA.top + 5);
    pContext->m_rectDragFrame = rcA;

    // Over the middle of the frame, far from every dock bar: the toolbar floats there.
    CRect rcFrame;
    frame->GetWindowRect(&rcFrame);
    // With a 640 by 480 frame this is 320 pixels right of and 240 below the frame's corner.
    const CPoint ptMiddle = rcFrame.CenterPoint();
    pContext->Move(ptMiddle);
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pA->GetPosition());
    EXPECT_EQ(nullptr, pA->GetDockBar());
    CRect rcFloat;
    pA->GetWindowRect(&rcFloat);
    // PtInRect excludes the right and bottom edges, yet a rectangle pulled to the pointer may end
    // exactly on one of them, so both edges are accepted too.
    EXPECT_TRUE(rcFloat.PtInRect(ptMiddle) || (rcFloat.right == ptMiddle.x || rcFloat.bottom == ptMiddle.y));

    // Back over the bottom dock bar: docks there at once.
    CXTPDockBar* pBottom = pBars->GetDockBar(CXTPCommandBars::davBarBottom);
    CRect rcBottom;
    pBottom->GetWindowRect(&rcBottom);
    // A point on the top edge does not depend on how high the dock bar currently is.
    const CPoint ptBottom(rcBottom.left + 30, rcBottom.top);
    pContext->Move(ptBottom);
    EXPECT_EQ(pBottom, pA->GetDockBar());
    EXPECT_EQ(CXTPCommandBar::xtpBarBottom, pA->GetPosition());

    // A toolbar that may not dock at the bottom floats over it instead.
    pA->SetFlags(0, CXTPCommandBar::davFlagAlignBottom);
    // Floats the toolbar first; it is still docked at the bottom from the step before, so the next
    // move has to approach that bar anew.
    pContext->Move(ptMiddle);
    pContext->Move(ptBottom);
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pA->GetPosition());
}

TEST(CXTPDockContextTest, DoubleClickTogglesBetweenFloatingAndDocked)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    // A toolbar that never was docked docks at the top.
    CXTPToolBar* pA = pBars->Add(L"A", CXTPCommandBar::xtpBarFloating);
    ASSERT_NE(nullptr, pA);
    pA->LoadToolBar(IDR_TEST_TOOLBAR16);
    CXTPDockContext* pContext = pA->GetDockContext();
    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(CXTPCommandBar::xtpBarTop, pA->GetPosition());
    EXPECT_TRUE(pBars->GetCommandBarsOptions()->bDirtyState);

    // Floating by double-click needs "DblClickFloat".
    pBars->GetCommandBarsOptions()->bDblClickFloat = FALSE;
    EXPECT_FALSE(pContext->ToggleDocking());
    EXPECT_EQ(CXTPCommandBar::xtpBarTop, pA->GetPosition());
    pBars->GetCommandBarsOptions()->bDblClickFloat = TRUE;
    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pA->GetPosition());
    CRect rc;
    pA->GetWindowRect(&rc);
    EXPECT_GT(rc.Width(), 0);

    // A double-click on the floating caption docks it back.
    pA->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(CXTPCommandBar::xtpBarTop, pA->GetPosition());
    // Floats the toolbar again so that the next toggle would have to dock it.
    EXPECT_TRUE(pContext->ToggleDocking());

    // Without any docking side the toggle does nothing.
    pA->SetFlags(0, 0x0F);
    EXPECT_FALSE(pContext->ToggleDocking());
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pA->GetPosition());
}

TEST(CXTPDockContextTest, ResizingByTheLeftBorderKeepsTheRightEdge)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pA = pBars->Add(L"A", CXTPCommandBar::xtpBarFloating);
    pA->LoadToolBar(IDR_TEST_TOOLBAR16);
    // SWP_NOSIZE makes the two zero sizes ignored; just the position changes.
    pA->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pA->OnRecalcLayout();
    CRect rcBefore;
    pA->GetWindowRect(&rcBefore);
    CXTPDockContext* pContext = pA->GetDockContext();
    // These three fields replace a press on the left border: HTLEFT names the dragged edge and the
    // last point lies on it.
    pContext->m_nDragMode = HTLEFT;
    pContext->m_rectDragFrame = rcBefore;
    pContext->m_ptLast = CPoint(rcBefore.left, rcBefore.top + 5);
    // Narrower by more than one button: the controls wrap into more rows.
    pContext->Resize(CPoint(rcBefore.left + rcBefore.Width() / 2, rcBefore.top + 5));
    CRect rcAfter;
    pA->GetWindowRect(&rcAfter);
    // The left edge has to follow from the fixed right edge and the new width. That width depends
    // on how the buttons wrap, so it is compared with the old one and not with an exact value.
    EXPECT_EQ(rcBefore.right, rcAfter.right);
    EXPECT_LT(rcAfter.Width(), rcBefore.Width());
    EXPECT_GT(rcAfter.Height(), rcBefore.Height());
}
