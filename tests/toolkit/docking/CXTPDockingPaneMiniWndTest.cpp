#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

using CXTPDockingPaneMiniWndTest = DockingLayoutFixture;

CXTPDockingPaneMiniWnd* OnlyFrame(CXTPDockingPaneLayout* pLayout)
{
    CXTPDockingPaneBaseList frames;
    pLayout->GetFloatingFrames(frames);
    return frames.GetCount() == 1 ? static_cast<CXTPDockingPaneMiniWnd*>(frames.GetHead()) : nullptr;
}

} // namespace

TEST_F(CXTPDockingPaneMiniWndTest, FloatsAPaneInItsOwnWindow)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    p1->SetTitle(L"Floater");
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(100, 120, 300, 320));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(OnlyFrame(Layout()), pFrame);
    ASSERT_NE(pFrame->GetSafeHwnd(), nullptr);
    CRect rc;
    pFrame->CWnd::GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(100, 120, 300, 320));
    EXPECT_EQ(pFrame->GetStyle() & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_EQ(::GetWindow(pFrame->GetSafeHwnd(), GW_OWNER), m_pFrame->GetSafeHwnd());
    EXPECT_EQ(p1->GetDockingSite(), pFrame);
    EXPECT_EQ(pFrame->GetSinglePane(), p1);

    // The idle pass takes the title from the single group and shows the frame.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, L"Floater");
    EXPECT_TRUE(pFrame->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pFrame->IsCloseEnabled());
    // Its layout pass fills the client area with the group.
    pFrame->RecalcLayout();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(p1->GetContainer()->GetWindowRect(), rcClient);
}

TEST_F(CXTPDockingPaneMiniWndTest, CloseClosesTheClosablePanes)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideLeft, p1);
    m_pManager->AttachPane(p2, p1);
    p2->SetOptions(davPaneNoCloseable);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1->GetContainer(), CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);

    m_owner.m_records.clear();
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(p1->IsClosed());
    EXPECT_FALSE(p2->IsClosed());
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeClose, AfterClose}));
    EXPECT_EQ(m_owner.Count(DAVDPN_CLOSEPANE), 1);
    ASSERT_NE(pFrame->GetSafeHwnd(), nullptr);

    // With only the pane that cannot be closed, the Close item is disabled.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);
    EXPECT_FALSE(pFrame->IsCloseEnabled());
    HMENU hSysMenu = ::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE);
    EXPECT_TRUE(::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(CXTPDockingPaneMiniWndTest, CollapsedFrameShutsAndOpens)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    m_owner.m_records.clear();
    pFrame->ToggleCollapse();
    EXPECT_TRUE(pFrame->IsCollapsed());
    EXPECT_EQ(pFrame->GetExpandedHeight(), 200);
    CRect rc;
    pFrame->CWnd::GetWindowRect(&rc);
    EXPECT_LT(rc.Height(), 200);
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeUnpin, BeforeCollapse, AfterCollapse, AfterUnpin}));

    // Showing a pane of the frame opens it again.
    m_owner.m_records.clear();
    m_pManager->ShowPane(p1, FALSE);
    pFrame->CWnd::GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 200);
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeExpand, AfterExpand}));
    EXPECT_TRUE(pFrame->IsCollapsed());
    pFrame->ToggleCollapse();
    EXPECT_FALSE(pFrame->IsCollapsed());
}
