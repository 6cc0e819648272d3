/*
 * Checks a tab strip against layouts, colours and messages worked out in the tests themselves.
 * Make creates the strip in a host window and stores its font height, the unit for rows, gaps and
 * padding. A test then adds tabs or buttons, forces a paint with UpdateWindow or lays out
 * directly, and compares rectangles, pixels or reports. In the default mode reports are posted
 * messages, so PostedScrolls collects them after each action.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/CNewTabBar.h"
#include "controls/FillGradient.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

class CNewTabBarTest : public testing::Test
{
protected:
    // Has to run before the other helpers, since the strip has no window and h is 0 until then.
    // The height of 2 * h is one row.
    void Make(int nWidth, BOOL bMultiRow = FALSE)
    {
        m_strip.m_bMultiRow = bMultiRow;
        ASSERT_TRUE(m_strip.Create(&m_host, 0, 300));
        h = m_strip.GetFontHeight();
        m_strip.MoveWindow(0, 0, nWidth, 2 * h);
    }
    int TextWidth(LPCTSTR lpszText)
    {
        HDC hdc = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, m_strip.GetStripFont().GetSafeHandle());
        SIZE size = {};
        ::GetTextExtentPoint32W(hdc, lpszText, lstrlenW(lpszText), &size);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(nullptr, hdc);
        return size.cx;
    }
    // A client point inside tab i as it is laid out now.
    CPoint InTab(int i)
    {
        const CRect rect = m_strip.GetTabRect(i);
        // Tab rectangles count from an origin 2 * h inside the client edge. With h = 12 and a tab
        // at left 50, top 0, the point is (24 + 50 + 12, 12) = (86, 12), halfway down the row.
        return CPoint(2 * h + rect.left + 12, rect.top + h);
    }
    // Takes the messages out of the queue, so the next call returns only what was posted after
    // this one.
    std::vector<WPARAM> PostedScrolls()
    {
        std::vector<WPARAM> result;
        for (const MSG& msg : TakePosted(WM_HSCROLL)) {
            EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), m_strip.m_hWnd);
            result.push_back(msg.wParam);
        }
        return result;
    }
    static WPARAM Reported(UINT nId) { return (static_cast<WPARAM>(nId) << 16) | 8; }

    CTestHost m_host;
    CNewTabBar m_strip;
    int h = 0;
};

} // namespace

TEST_F(CNewTabBarTest, SingleRowLayoutAddsGapsOfOneFontHeight)
{
    Make(500);
    ASSERT_GT(h, 0);
    LOGFONT lf = {};
    m_strip.GetStripFont().GetLogFont(&lf);
    EXPECT_EQ(std::abs(static_cast<int>(lf.lfHeight)), h);
    m_strip.AddTab(L"Scene 1", 1, 12);
    m_strip.AddTab(L"Scene 2", 2, 12);
    m_strip.AddTab(L"+", 1000, 101);
    m_strip.UpdateWindow();
    // Each tab is its text plus 2 * h. Kind 12 adds no gap, but kind 101 puts one h before the
    // tab: with h = 12 and r1 = 140 it starts at 152.
    const int r0 = TextWidth(L"Scene 1") + 2 * h;
    const int r1 = r0 + TextWidth(L"Scene 2") + 2 * h;
    EXPECT_EQ(m_strip.GetTabRect(0), CRect(0, 0, r0, 2 * h));
    EXPECT_EQ(m_strip.GetTabRect(1), CRect(r0, 0, r1, 2 * h));
    EXPECT_EQ(m_strip.GetTabRect(2), CRect(r1 + h, 0, r1 + h + TextWidth(L"+") + 2 * h, 2 * h));
    EXPECT_EQ(m_strip.GetNeededHeight(), 2 * h);
}

TEST_F(CNewTabBarTest, MultiRowLayoutSpreadsFullRowsAndDropsGapsAtARowStart)
{
    const int W = 180;
    Make(W, TRUE);
    LPCTSTR names[] = {L"Color", L"Transp", L"Bevel", L"Effect", L"Lights", L"Style", L"Global Paint Style"};
    for (UINT i = 0; i < 7; ++i)
        m_strip.AddTab(names[i], i + 1, i == 6 ? 101 : 0);
    m_strip.RecalcLayout(W);

    // Lay the tabs out by hand: a row ends before a tab that would pass W - 10.
    std::vector<int> rowOfTab;
    int x = 0;
    int rows = 1;
    for (int i = 0; i < 7; ++i) {
        const int gap = i == 6 ? h : 0;
        const int right = x + gap + TextWidth(names[i]) + 2 * h;
        // The second condition keeps an overwide first tab from leaving an empty row above it.
        // With h = 12 and x = 100, a 30 pixel text ends at 154, within the limit of 170. A 20
        // pixel text after it would end at 198, so it wraps and x becomes 44.
        if (right > W - 10 && x + gap > 0) {
            ++rows;
            x = TextWidth(names[i]) + 2 * h;
        } else {
            x = right;
        }
        rowOfTab.push_back(rows - 1);
    }
    ASSERT_GT(rows, 1);
    EXPECT_EQ(m_strip.GetRowCount(), rows);
    EXPECT_EQ(m_strip.GetNeededHeight(), rows * 2 * h);
    for (int i = 0; i < 7; ++i) {
        const CRect rect = m_strip.GetTabRect(i);
        EXPECT_EQ(rect.top, rowOfTab[i] * 2 * h) << i;
        EXPECT_EQ(rect.Height(), 2 * h) << i;
        if (i > 0 && rowOfTab[i] != rowOfTab[i - 1]) {
            EXPECT_EQ(rect.left, 0) << i; // a gap is dropped at a row start
            // With the origin shift added this is client x = W - 1: for h = 12 the rectangle ends
            // at 155, and 24 + 155 = 179.
            EXPECT_EQ(m_strip.GetTabRect(i - 1).right, W - 2 * h - 1) << i; // the full row reaches the end
        }
    }
    // The last row is not spread.
    EXPECT_EQ(m_strip.GetTabRect(6).Width(), TextWidth(names[6]) + 2 * h);
}

TEST_F(CNewTabBarTest, ClicksReportInTheThreeModes)
{
    Make(500);
    m_strip.AddTab(L"Zero", 0, 0);
    m_strip.AddTab(L"Scene", 2, 1);
    m_strip.UpdateWindow();

    m_strip.ClickAt(InTab(1));
    EXPECT_EQ(m_strip.GetCurTab(), 1);
    EXPECT_EQ(m_strip.GetCurTabId(), 2);
    m_strip.ClickAt(InTab(0));
    EXPECT_EQ(PostedScrolls(), (std::vector<WPARAM>{Reported(2), Reported(0)})); // id 0 too

    m_strip.m_nNotifyMode = CNewTabBar::notifyCommand;
    m_strip.ClickAt(InTab(1));
    m_strip.ClickAt(InTab(0));
    const auto commands = m_host.Received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u); // not id 0
    EXPECT_EQ(commands[0].wParam, 2u);
    EXPECT_EQ(commands[0].lParam, 0);

    CWinThread thread;
    CWinThread* pPrevious = AfxGetThread();
    thread.m_pMainWnd = &m_host;
    // This mode posts to the main window of the current thread, so a local thread object makes the
    // host that window. The previous thread goes back before the assertions, because a failing
    // ASSERT_EQ returns at once and would leave a destroyed object current.
    AfxSetThread(&thread);
    m_strip.m_nNotifyMode = CNewTabBar::notifyMainWindow;
    m_strip.ClickAt(InTab(1));
    m_strip.ClickAt(InTab(0));
    AfxSetThread(pPrevious);
    thread.m_pMainWnd = nullptr;
    const auto posted = TakePosted(WM_COMMAND);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, m_host.m_hWnd);
    EXPECT_EQ(posted[0].wParam, 2u);
    EXPECT_TRUE(PostedScrolls().empty());
}

TEST_F(CNewTabBarTest, ReleaseOutsideStillReportsThePressedTab)
{
    Make(500);
    m_strip.AddTab(L"One", 1, 0);
    m_strip.AddTab(L"Two", 2, 0);
    m_strip.UpdateWindow();
    const CPoint point = InTab(1);
    m_strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(m_strip.GetCurTab(), 1); // selected from the press on
    EXPECT_EQ(::GetCapture(), m_strip.m_hWnd);
    EXPECT_TRUE(PostedScrolls().empty());
    // The low word stores -40 as 65496, which is -40 again when read as a signed 16-bit
    // coordinate. The release is therefore left of the strip and below it.
    m_strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-40), 600));
    EXPECT_EQ(PostedScrolls(), (std::vector<WPARAM>{Reported(2)}));
    EXPECT_EQ(::GetCapture(), nullptr);

    // A press beside every tab selects nothing and reports nothing.
    m_strip.ClickAt(CPoint(490, h));
    EXPECT_EQ(m_strip.GetCurTab(), 1);
    EXPECT_TRUE(PostedScrolls().empty());
}

TEST_F(CNewTabBarTest, ButtonsThatDoNotFitAreNeitherDrawnNorClickable)
{
    Make(500);
    m_strip.AddTab(L"Scene 1", 1, 12);
    m_strip.AddButton(L"Arrange", 2000, 0);
    m_strip.AddButton(L"Label", 2001, CNewTabBar::kindLabel);
    m_strip.UpdateWindow();
    EXPECT_EQ(m_strip.GetShownButtonCount(), 2);
    // Buttons run leftwards from the right edge, each its text plus 20 wide. Texts of 40 and 30
    // pixels would give 440 to 500 and 390 to 440.
    const int right0 = 500;
    const int left0 = right0 - TextWidth(L"Arrange") - 20;
    const int left1 = left0 - TextWidth(L"Label") - 20;
    m_strip.ClickAt(CPoint(left0 + 5, h));
    EXPECT_EQ(PostedScrolls(), (std::vector<WPARAM>{Reported(2000)}));
    m_strip.ClickAt(CPoint(left1 + 5, h)); // a label never reports
    EXPECT_TRUE(PostedScrolls().empty());
    EXPECT_EQ(WindowPixel(m_strip, left0 + 2, h), RGB(64, 64, 64)); // the button's frame

    // Narrower than the tab + 20 + the first button: none shown, none clicked.
    m_strip.MoveWindow(0, 0, m_strip.GetTabRect(0).right + 20 + TextWidth(L"Arrange") + 10, 2 * h);
    // The strip is now 10 pixels short: a tab ending at 80 and a 40 pixel text give 150, where 80
    // + 20 + 60 = 160 is needed.
    m_strip.UpdateWindow();
    EXPECT_EQ(m_strip.GetShownButtonCount(), 0);
    CRect rc;
    m_strip.GetClientRect(&rc);
    m_strip.ClickAt(CPoint(rc.right - 3, h));
    EXPECT_TRUE(PostedScrolls().empty());
}

TEST_F(CNewTabBarTest, SelectionByIndexAndIdAndAfterRemoval)
{
    Make(500);
    m_strip.AddTab(L"A", 10, 0);
    m_strip.AddTab(L"B", 20, 0);
    m_strip.SetCurTab(1);
    m_strip.SetCurTab(5);
    m_strip.SetCurTab(-1);
    EXPECT_EQ(m_strip.GetCurTab(), 1);
    m_strip.SetCurTabById(10, FALSE);
    EXPECT_EQ(m_strip.GetCurTab(), 0);
    EXPECT_TRUE(PostedScrolls().empty());
    m_strip.SetCurTabById(20, TRUE);
    EXPECT_EQ(PostedScrolls(), (std::vector<WPARAM>{Reported(20)}));
    m_strip.SetCurTabById(99, TRUE);
    EXPECT_EQ(m_strip.GetCurTab(), 1);
    EXPECT_TRUE(PostedScrolls().empty());

    m_strip.AddButton(L"Arrange", 2000, 0);
    m_strip.UpdateWindow();
    m_strip.RemoveAllTabs();
    EXPECT_EQ(m_strip.GetCurTab(), 1); // the index survives
    // The surviving index no longer refers to a tab, so only the id of -1 tells a caller that
    // nothing is selected.
    EXPECT_EQ(m_strip.GetCurTabId(), -1);
    EXPECT_EQ(WindowPixel(m_strip, 250, h), RGB(132, 137, 150)); // a plain strip
    m_strip.ClickAt(CPoint(10, h));
    m_strip.ClickAt(CPoint(495, h)); // where the button was
    EXPECT_TRUE(PostedScrolls().empty());
}

// Samples are taken at x = 400, right of both short tabs, so they show the strip and not a tab
// face.
TEST_F(CNewTabBarTest, BandOfTheCurrentTabAndGradientPixels)
{
    Make(500);
    m_strip.AddTab(L"One", 1, 0);
    m_strip.AddTab(L"Two", 2, 2);
    m_strip.SetCurTab(0);
    EXPECT_EQ(WindowPixel(m_strip, 400, 0), RGB(86, 152, 233));
    EXPECT_EQ(WindowPixel(m_strip, 400, 2), RGB(59, 97, 156)); // the line at the current tab's top
    m_strip.SetCurTab(1);
    EXPECT_EQ(WindowPixel(m_strip, 400, 1), RGB(143, 231, 140)); // kind 2 tints the band
    // Below the line: the strip's own gradient at its true row.
    EXPECT_EQ(WindowPixel(m_strip, 400, 2 * h - 1),
              BlendColor(RGB(146, 165, 197), RGB(148, 160, 179), 1.0f - (2 * h - 1) / static_cast<float>(2 * h)));
}
