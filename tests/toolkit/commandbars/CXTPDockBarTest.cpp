#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"

namespace {

// The rows array as text: "|" for a null, the title's first letter for a bar.
std::wstring Rows(CXTPDockBar* pDock)
{
    std::wstring s;
    for (int i = 0; i < pDock->GetCount(); i++) {
        CXTPToolBar* pBar = pDock->GetAt(i);
        s += pBar == nullptr ? L'|' : pBar->GetTitle().GetString()[0];
    }
    return s;
}

CRect BarRect(CXTPToolBar* pBar, CXTPDockBar* pDock)
{
    CRect rc;
    pBar->GetWindowRect(&rc);
    pDock->ScreenToClient(&rc);
    return rc;
}

// Sets the frame's client width and lays it out.
void SetClientWidth(TestSiteFrame* pFrame, int nWidth)
{
    CRect rcWindow, rcClient;
    pFrame->GetWindowRect(&rcWindow);
    pFrame->GetClientRect(&rcClient);
    const int nExtra = rcWindow.Width() - rcClient.Width();
    pFrame->SetWindowPos(nullptr, 0, 0, nWidth + nExtra, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
    pFrame->RecalcLayout();
}

// A toolbar of the test resource, made wider with more buttons.
CXTPToolBar* AddToolBar(CXTPCommandBars* pBars, LPCTSTR lpszTitle, int nExtra = 0)
{
    CXTPToolBar* pBar = pBars->Add(lpszTitle, CXTPCommandBar::xtpBarTop);
    if (pBar == nullptr)
        return nullptr;
    pBar->LoadToolBar(IDR_TEST_TOOLBAR16);
    for (int i = 0; i < nExtra; i++)
        pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    return pBar;
}

} // namespace

TEST(CXTPDockBarTest, DropsOpenRowsAtBoundariesAndJoinRowsInside)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pA = AddToolBar(pBars, L"A");
    CXTPToolBar* pB = AddToolBar(pBars, L"B");
    CXTPToolBar* pC = AddToolBar(pBars, L"C");
    ASSERT_NE(nullptr, pC);
    pBars->FloatCommandBar(pC);
    frame->RecalcLayout();
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    ASSERT_EQ(L"|A|B|", Rows(pTop));
    const int hA = BarRect(pA, pTop).bottom;
    const int hB = BarRect(pB, pTop).bottom;
    ASSERT_GT(hA, 0);
    ASSERT_GT(hB, hA);

    struct Case
    {
        int y;
        const wchar_t* pszRows;
    };
    const Case cases[] = {
        {-5, L"|C|A|B|"}, // above the first row: a new first row
        {0, L"|C|A|B|"}, // on its top edge too
        {hA / 2, L"|CA|B|"}, // inside the first row: joins it
        {hA, L"|A|C|B|"}, // on the boundary: a new row between
        {(hA + hB) / 2, L"|A|CB|"},
        {hB + 5, L"|A|B|C|"}, // below every row: a new last row
    };
    for (const Case& c : cases) {
        const int nIndex = pTop->InsertToolBar(pC, CRect(), CPoint(10, c.y));
        EXPECT_EQ(pC, pTop->GetAt(nIndex)) << c.y;
        EXPECT_EQ(c.pszRows, Rows(pTop)) << c.y;
        pTop->RemoveToolBar(pC);
        pC->SetDockBar(nullptr);
        EXPECT_EQ(L"|A|B|", Rows(pTop)) << c.y;
    }
}

TEST(CXTPDockBarTest, MenuBarStaysAloneInItsRow)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPMenuBar* pMenuBar = pBars->SetMenu(L"Menu", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    CXTPToolBar* pA = AddToolBar(pBars, L"A");
    frame->RecalcLayout();
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    ASSERT_EQ(L"|M|A|", Rows(pTop));
    // Dropped into the menu bar's row, the toolbar ends up in a row of its own.
    CRect rcMenu;
    pMenuBar->GetWindowRect(&rcMenu);
    CRect rcDrop(rcMenu.left + 40, rcMenu.top + 1, rcMenu.left + 80, rcMenu.bottom - 1);
    ASSERT_TRUE(pBars->DockCommandBar(pA, rcDrop, pTop));
    const std::wstring rows = Rows(pTop);
    EXPECT_TRUE(rows == L"|A|M|" || rows == L"|M|A|") << rows;
    frame->RecalcLayout();
    EXPECT_NE(BarRect(pA, pTop).top, BarRect(pMenuBar, pTop).top);
    // The menu bar stretches over the whole row.
    CRect rcDock;
    pTop->GetClientRect(&rcDock);
    EXPECT_EQ(rcDock.Width(), BarRect(pMenuBar, pTop).Width());
}

TEST(CXTPDockBarTest, RowsSqueezeWrapAndComeBackWhenTheFrameResizes)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pA = AddToolBar(pBars, L"A", 10);
    CXTPToolBar* pB = AddToolBar(pBars, L"B", 10);
    SetClientWidth(frame.Get(), 900);
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    const CRect rcA = BarRect(pA, pTop);
    // B joins A's row to its right.
    CRect rcDrop = rcA;
    rcDrop.OffsetRect(rcA.Width() + 20, 0);
    pTop->ClientToScreen(&rcDrop);
    ASSERT_TRUE(pBars->DockCommandBar(pB, rcDrop, pTop));
    frame->RecalcLayout();
    ASSERT_EQ(L"|BA|", Rows(pTop));
    const int wA = BarRect(pA, pTop).Width();
    const int wB = BarRect(pB, pTop).Width();

    struct Case
    {
        int nWidth;
        BOOL bCustomize; // full customizing: toolbars keep their lengths
        BOOL bSameRow;
        BOOL bSqueezed; // the two together are narrower than at full size
    };
    const Case cases[] = {
        {wA + wB + 60, FALSE, TRUE, FALSE},
        {wA + wB - 40, FALSE, TRUE, TRUE}, // squeezed: controls go behind the expand buttons
        {wA + wB - 40, TRUE, FALSE, FALSE}, // no shrinking: B shows in an extra row
        {wA + wB + 60, FALSE, TRUE, FALSE}, // and comes back
    };
    for (const Case& c : cases) {
        pBars->SetCustomizeMode(c.bCustomize);
        SetClientWidth(frame.Get(), c.nWidth);
        const CRect a = BarRect(pA, pTop);
        const CRect b = BarRect(pB, pTop);
        EXPECT_EQ(c.bSameRow, a.top == b.top) << c.nWidth;
        if (c.bSameRow) {
            EXPECT_LE(a.right, b.left) << c.nWidth;
            EXPECT_LE(b.right, c.nWidth) << c.nWidth;
            EXPECT_EQ(c.bSqueezed, a.Width() + b.Width() < wA + wB) << c.nWidth;
        } else {
            EXPECT_GE(b.top, a.bottom) << c.nWidth;
        }
        // The rows array itself never changes.
        EXPECT_EQ(L"|BA|", Rows(pTop)) << c.nWidth;
    }
}

TEST(CXTPDockBarTest, OneToolBarWiderThanTheFrameIsSqueezed)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    pBars->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    CXTPToolBar* pA = AddToolBar(pBars, L"A", 10);
    SetClientWidth(frame.Get(), 600);
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    const CRect rcFull = BarRect(pA, pTop);
    EXPECT_FALSE(pA->GetControls()->FindControl(9148)->IsVisible());
    SetClientWidth(frame.Get(), rcFull.Width() - 60);
    const CRect rcSqueezed = BarRect(pA, pTop);
    EXPECT_EQ(rcFull.top, rcSqueezed.top);
    EXPECT_LT(rcSqueezed.Width(), rcFull.Width());
    int nHidden = 0;
    for (int i = 0; i < pA->GetControlCount(); i++)
        nHidden += pA->GetControl(i)->GetHideFlags() == CXTPControl::davHiddenNoRoom;
    EXPECT_GT(nHidden, 0);
    EXPECT_TRUE(pA->GetControls()->FindControl(9148)->IsVisible());
}

TEST(CXTPDockBarTest, RemovingTheOnlyToolBarOfARowRemovesTheRow)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pA = AddToolBar(pBars, L"A");
    CXTPToolBar* pB = AddToolBar(pBars, L"B");
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    ASSERT_EQ(L"|A|B|", Rows(pTop));
    EXPECT_TRUE(pTop->RemoveToolBar(pA));
    EXPECT_EQ(L"|B|", Rows(pTop));
    EXPECT_FALSE(pTop->RemoveToolBar(pA));
    EXPECT_EQ(nullptr, pA->GetDockBar());
    (void)pB;
}
