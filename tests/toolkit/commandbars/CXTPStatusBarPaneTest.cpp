/*
 * Tests single status bar panes: their defaults, how text and width changes reach the bar's layout
 * or its update region, how a button pane tracks the mouse, and how a hosted child window follows
 * its pane. Most tests use a real bar in a shown frame, since redraws are observed through the
 * window's update region. Mouse input is posted before the press is simulated, because the pane
 * handles the rest of the click inside that call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"

namespace {

// Owns the bar as a member and the frame by pointer. The frame is ended through DestroyWindow, and
// the bar goes first: destroying a parent window also destroys its children, which would take the
// window away beneath m_bar.
class CXTPStatusBarPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CommandRecordingFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Pane test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393));
        // Invalidation needs a visible window.
        ::ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
        // Lets the first paint messages run, so that they are not mistaken later for redraws
        // caused by a test.
        PumpPending();
        // Narrower than the frame, as tall as its layout made it (taller would be clipped).
        CRect rc;
        ::GetWindowRect(m_bar.m_hWnd, &rc);
        ::SetWindowPos(m_bar.m_hWnd, nullptr, 0, 0, 400, rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_pFrame->DestroyWindow();
    }
    // Text and width are set before the single layout call, so m_rcPane is current on return. A
    // width of 0 leaves the pane sized by its content; another value fixes it.
    CXTPStatusBarPane* Add(UINT nID, LPCWSTR lpszText, int cxWidth = 0)
    {
        CXTPStatusBarPane* pPane = m_bar.AddIndicator(nID);
        pPane->SetText(lpszText);
        pPane->SetWidth(cxWidth);
        m_bar.RecalcLayout();
        return pPane;
    }
    // Asks for the update region without erasing or validating it, so the question does not change
    // the answer. An invalidation stays pending until messages are pumped or the window is
    // validated.
    bool Pending() const
    {
        RECT rc;
        return ::GetUpdateRect(m_bar.m_hWnd, &rc, FALSE) != FALSE;
    }

    CommandRecordingFrame* m_pFrame = nullptr;
    CXTPStatusBar m_bar;
};

} // namespace

TEST(CXTPStatusBarPaneAloneTest, DefaultsAndOwnFontMeasure)
{
    CXTPStatusBarPane* pPane = new CXTPStatusBarPane;
    EXPECT_EQ(CRect(3, 1, 3, 1), pPane->m_rcPadding);
    EXPECT_TRUE(pPane->m_bBeginGroup);
    EXPECT_TRUE(pPane->m_bCustomizable);
    EXPECT_EQ(COLORREF(-1), pPane->m_clrText);
    EXPECT_EQ(-1, pPane->m_nIconIndex);
    // Without a bar and font: the text in the DC's default font plus the margins.
    pPane->SetText(L"");
    // The empty text adds nothing, so the width is the left and right padding: 3 + 0 + 3 = 6.
    EXPECT_EQ(6, pPane->GetWidth());
    pPane->m_nWidth = 42;
    // An explicit width is returned as it stands, with no padding added: 42, not 48.
    EXPECT_EQ(42, pPane->GetWidth());
    // A missing string resource gives an empty text.
    pPane->SetText(MAKEINTRESOURCEW(12345));
    EXPECT_STREQ(L"", pPane->GetText());
    pPane->InternalRelease();
}

TEST_F(CXTPStatusBarPaneTest, TextChangesRedrawOrRelayout)
{
    CXTPStatusBarPane* pFixed = Add(100, L"Fixed", 80);
    CXTPStatusBarPane* pAuto = Add(101, L"Auto");
    PumpPending();
    ::ValidateRect(m_bar.m_hWnd, nullptr);

    // The same text again: nothing to do.
    pFixed->SetText(L"Fixed");
    pAuto->SetText(L"Auto");
    EXPECT_FALSE(Pending());

    // A fixed pane only redraws its own rectangle.
    pFixed->SetText(L"Other");
    RECT rcUpdate;
    ASSERT_TRUE(::GetUpdateRect(m_bar.m_hWnd, &rcUpdate, FALSE));
    EXPECT_EQ(pFixed->m_rcPane, CRect(rcUpdate));
    ::ValidateRect(m_bar.m_hWnd, nullptr);

    // A longer text widens a content-sized pane.
    int cxBefore = pAuto->m_rcPane.Width();
    // The new layout happens inside SetText, so the pane's rectangle can be compared at once,
    // without pumping messages.
    pAuto->SetText(L"Automatic and long");
    EXPECT_GT(pAuto->m_rcPane.Width(), cxBefore);
    // The rectangle is 2 pixels wider than the content width that the layout keeps.
    EXPECT_EQ(pAuto->m_nLayoutWidth + 2, pAuto->m_rcPane.Width());
}

TEST_F(CXTPStatusBarPaneTest, UpperCaseAndVisibility)
{
    CXTPStatusBarPane* pPane = Add(100, L"Ready");
    m_bar.SetUpperCase(TRUE);
    EXPECT_STREQ(L"READY", pPane->GetText());
    // Upper case is applied when the text is read; the stored text keeps its own spelling, so
    // switching the option loses nothing.
    EXPECT_STREQ(L"Ready", pPane->m_strText);
    pPane->SetVisible(FALSE);
    // The flags are compared as a whole, so hiding by the caller must not set another hide reason
    // as well.
    EXPECT_EQ(DWORD(CXTPStatusBarPane::hideHidden), pPane->m_dwHideFlags);
    EXPECT_TRUE(pPane->m_rcPane.IsRectEmpty());
    pPane->SetVisible(TRUE);
    EXPECT_FALSE(pPane->m_rcPane.IsRectEmpty());
    pPane->SetEnabled(FALSE);
    EXPECT_EQ(UINT(SBPS_DISABLED), pPane->GetStyle());
}

TEST_F(CXTPStatusBarPaneTest, ButtonPaneSendsItsIdOnlyWhenReleasedInside)
{
    CXTPStatusBarPane* pPane = Add(4321, L"Button", 60);
    pPane->SetButton();
    CRect rc = pPane->m_rcPane;
    struct Case
    {
        CPoint ptRelease;
        bool bCommand;
    };
    // The second release point lies 50 pixels right of the pane, so the same press must end
    // without a command.
    const Case cases[] = {{rc.CenterPoint(), true}, {CPoint(rc.right + 50, rc.top + 2), false}};
    for (const Case& c : cases) {
        m_pFrame->m_commands.clear();
        ::PostMessageW(m_bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(c.ptRelease.x, c.ptRelease.y));
        ::PostMessageW(m_bar.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(c.ptRelease.x, c.ptRelease.y));
        // The call returns with the press finished: it takes the move and the release from the
        // queue itself. Without the messages posted above, nothing would end the press.
        pPane->OnLButtonDown(rc.CenterPoint());
        EXPECT_FALSE(pPane->m_bPressed);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(c.bCommand ? 1u : 0u, m_pFrame->m_commands.size()) << (&c - cases);
        if (c.bCommand && !m_pFrame->m_commands.empty()) {
            EXPECT_EQ(4321u, m_pFrame->m_commands[0]);
        }
    }
    // Escape cancels.
    m_pFrame->m_commands.clear();
    ::PostMessageW(m_bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageW(m_bar.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    // The queued release lies inside the pane, so the missing command can only come from the
    // Escape before it.
    pPane->OnLButtonDown(rc.CenterPoint());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    // Empties the queue of messages the cancelled press may have left, before the windows are torn
    // down.
    PumpPending();
}

TEST_F(CXTPStatusBarPaneTest, HostedWindowFollowsThePane)
{
    CXTPStatusBarPane* pPane = Add(100, L"", 60);
    CWnd* pChild = new CWnd;
    // Created tiny and without WS_VISIBLE, so both the position and the visibility checked below
    // must come from the pane.
    ASSERT_TRUE(pChild->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 1, 1), &m_bar, 1));
    // Kept separately, because the CWnd object may be gone when the handle is checked at the end.
    HWND hChild = pChild->m_hWnd;
    pPane->SetChildWindow(pChild, TRUE);
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, m_bar.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    CRect rcExpected = pPane->m_rcPane;
    // The hosted window leaves room for the pane's edge; the horizontal edge size is used for both
    // directions.
    rcExpected.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(rcExpected, rc);
    EXPECT_NE(0, ::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE);
    pPane->SetVisible(FALSE);
    EXPECT_EQ(0, ::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE);
    // Removing the pane destroys the window and its object.
    m_bar.RemoveAll();
    EXPECT_FALSE(::IsWindow(hChild));
}
