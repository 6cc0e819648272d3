#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabClientFixture.h"
#include "toolkit/docking/CXTPTabClientWndDropTarget.h"

namespace {

// The tab client's drop target on a clock the test sets.
class ClockedDropTarget : public CXTPTabClientWnd::CTabClientDropTarget
{
public:
    using CTabClientDropTarget::CTabClientDropTarget;
    DWORD m_dwNow = 1000;

protected:
    DWORD GetTickCount() const override { return m_dwNow; }
};

} // namespace

TEST_F(TabClientTest, ADragRestingOverATabActivatesItsDocument)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    CMDIChildWnd* pFirst = AddChild(L"First");
    CMDIChildWnd* pSecond = AddChild(L"Second");
    ASSERT_EQ(pSecond->m_hWnd, Active());
    const CPoint ptFirst = m_client.FindItem(pFirst->m_hWnd)->GetRect().CenterPoint();
    const CPoint ptSecond = m_client.FindItem(pSecond->m_hWnd)->GetRect().CenterPoint();
    CWnd* pStrip = Workspace(0)->GetStripWindow();

    struct Step
    {
        CPoint pt;
        DWORD dwNow;
        HWND hWndActive;
    };
    ClockedDropTarget target(&m_client);
    const Step steps[] = {
        {ptFirst, 1000, pSecond->m_hWnd}, // the rest starts
        {ptFirst, 1300, pSecond->m_hWnd}, // not yet past the delay
        {ptFirst, 1301, pSecond->m_hWnd}, // past it: the next move activates
        {ptFirst, 1302, pFirst->m_hWnd},  {ptSecond, 1303, pSecond->m_hWnd}, // once rested, other tabs follow at once
    };
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(pStrip, nullptr, 0, steps[0].pt));
    for (size_t i = 1; i < std::size(steps); i++) {
        target.m_dwNow = steps[i].dwNow;
        EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(pStrip, nullptr, 0, steps[i].pt)) << i;
        EXPECT_EQ(steps[i].hWndActive, Active()) << i;
    }

    // Off the tabs the rest starts again; leaving forgets the point.
    target.OnDragOver(pStrip, nullptr, 0, CPoint(-5, -5));
    EXPECT_EQ(0u, target.m_dwHoverStart);
    target.OnDragLeave(pStrip);
    EXPECT_EQ(CPoint(-1, -1), target.m_ptLast);

    // Mode 0 never activates; mode 1 at once.
    struct Mode
    {
        int nMode;
        HWND hWndActive;
    };
    const Mode modes[] = {{0, pSecond->m_hWnd}, {1, pFirst->m_hWnd}};
    for (const Mode& m : modes) {
        m_pFrame->MDIActivate(pSecond);
        m_client.GetPaintManager()->m_nSelectOnDragOver = m.nMode;
        target.OnDragEnter(pStrip, nullptr, 0, ptFirst);
        EXPECT_EQ(m.hWndActive, Active()) << m.nMode;
    }
}
