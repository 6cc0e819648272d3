#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"

namespace {

using CXTPDockingPaneContextTest = DockingLayoutFixture;

} // namespace

TEST_F(CXTPDockingPaneContextTest, DragFloatsOnReleaseAndEscapeCancels)
{
    struct Case
    {
        UINT nMessage;
        WPARAM wParam;
        bool bFloats;
    };
    const Case cases[] = {
        {WM_LBUTTONUP, 0, true},
        {WM_KEYDOWN, VK_ESCAPE, false},
        {WM_RBUTTONDOWN, MK_RBUTTON, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        RecalcLayout();
        const CRect rcGroup = p1->GetContainer()->GetScreenRect();
        const CPoint pt = rcGroup.CenterPoint();
        ::SetCursorPos(pt.x, pt.y);
        m_owner.m_records.clear();
        // The loop ends on the posted message.
        m_pManager->PostMessage(c.nMessage, c.wParam, 0);
        m_pManager->GetDockingContext()->Drag(p1->GetContainer(), pt);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(p1->IsFloating() != FALSE, c.bFloats);
        if (c.bFloats)
        {
            EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeFloat, AfterFloat}));
            EXPECT_EQ(m_pManager->GetDockingContext()->GetDragRect(), rcGroup);
        }
        else
        {
            EXPECT_TRUE(m_owner.Actions().empty());
        }
    }
}
