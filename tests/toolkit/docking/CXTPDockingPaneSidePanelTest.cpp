#include <gtest/gtest.h>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

using CXTPDockingPaneSidePanelTest = DockingLayoutFixture;

} // namespace

TEST_F(CXTPDockingPaneSidePanelTest, PanelsLieAgainstTheirEdgeOfTheClientArea)
{
    struct Case
    {
        int nDirection;
        CRect rcSaved;     // relative to the client area
    };
    const Case cases[] = {
        {DockSideLeft, CRect(0, 30, 150, 230)},
        {DockSideRight, CRect(0, 10, 150, 210)},
        {DockSideTop, CRect(40, 0, 240, 100)},
        {DockSideBottom, CRect(20, 0, 220, 100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nDirection);
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(p1, c.nDirection, c.rcSaved);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->GetType(), NodeTypeSidePanel);
        EXPECT_EQ(pPanel->GetActivePane(), p1);
        EXPECT_EQ(p1->GetDockingSite(), pPanel);
        EXPECT_EQ(m_pManager->GetPaneDirection(p1), c.nDirection);
        EXPECT_FALSE(pPanel->GetTabbedContainer()->IsShowCaption());

        RecalcLayout();
        ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(pPanel->GetStyle() & WS_VISIBLE);
        CRect rcWindow;
        pPanel->CWnd::GetWindowRect(&rcWindow);
        m_pFrame->ScreenToClient(&rcWindow);
        const CRect rcClient = m_pManager->GetClientContainer()->GetWindowRect();
        EXPECT_EQ(rcWindow.Width(), c.rcSaved.Width());
        EXPECT_EQ(rcWindow.Height(), c.rcSaved.Height());
        switch (c.nDirection)
        {
        case DockSideLeft: EXPECT_EQ(rcWindow.left, rcClient.left); EXPECT_EQ(rcWindow.top, rcClient.top + 30); break;
        case DockSideRight: EXPECT_EQ(rcWindow.right, rcClient.right); break;
        case DockSideTop: EXPECT_EQ(rcWindow.top, rcClient.top); EXPECT_EQ(rcWindow.left, rcClient.left + 40); break;
        default: EXPECT_EQ(rcWindow.bottom, rcClient.bottom); break;
        }
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, MovingAndEmptying)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(p1, DockSideLeft, CRect(0, 0, 100, 100));
    Create(2, DockSideRight);
    ASSERT_EQ(Layout()->GetNodeList().GetTail() == pPanel, false);
    pPanel->MoveTo(DockSideRight, CRect(0, 0, 120, 120));
    EXPECT_EQ(pPanel->GetDirection(), DockSideRight);
    EXPECT_EQ(Layout()->GetNodeList().GetTail(), pPanel);
    // A panel without panes refuses to start.
    auto* pEmpty = static_cast<CXTPDockingPaneSidePanel*>(m_pManager->CreateNode(NodeTypeSidePanel, Layout()));
    EXPECT_FALSE(pEmpty->Init(DockSideLeft, m_pManager->GetClientContainer(), CRect(0, 0, 10, 10)));
    // Closing its pane leaves it empty; normalisation removes it.
    m_pManager->ClosePane(p1);
    EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr);
}

TEST_F(CXTPDockingPaneSidePanelTest, APaneBesideASidePanelGoesToTheFrameEdge)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    m_pManager->DockSidePanel(p1, DockSideLeft, CRect(0, 0, 100, 100));
    CXTPDockingPane* p2 = Create(2, DockSideBottom, p1);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(DescribeNode(m_pManager->GetTopContainer()), L"V(H(T[],C),T[P2])");
    EXPECT_EQ(m_pManager->GetPaneDirection(p2), DockSideBottom);
}
