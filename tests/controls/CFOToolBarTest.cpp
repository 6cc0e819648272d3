/*
 * Drives a toolbar button that opens a fly-out of related tools while the mouse is held. A test
 * presses on the bar, pumps messages until the fly-out appears, moves over its buttons through the
 * bar and releases. A release over a tool puts that tool on the button and posts its command to
 * the main frame; a release elsewhere only closes the fly-out. The fixture installs its own thread
 * object, whose main window is the frame, and puts the previous one back at the end.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "ControlTestSupport.h"
#include "ControlsTestResource.h"
#include "controls/CFOToolBar.h"
#include "controls/CFlyout.h"
#include "platform/classlib/CFrameWnd.h"

namespace {

// Button 2 of the test toolbar (ONE, separator, TWO, THREE) opens the
// fly-out group; its image is image 1 of the bar.
constexpr int kGroupButton = 2;
constexpr int kGroupImage = 1;

// A main frame holding a fly-out palette docked at its top.
class FlyoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept for TearDown, because the current thread object is shared by the whole process of
        // tests.
        m_pPrevious = AfxGetThread();
        AfxSetThread(&m_thread);
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"palette", WS_POPUP | WS_VISIBLE, CRect(20, 20, 420, 320)));
        m_thread.m_pMainWnd = m_pFrame;
        m_pFrame->SetForegroundWindow();
        ASSERT_TRUE(m_bar.CreateEx(m_pFrame));
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TEST_TOOLBAR));
        // The layout has to be done before the button rectangle is read, as the tests aim their
        // clicks by it.
        m_pFrame->RecalcLayout();
        m_bar.AddGroup(ID_TEST_TOOL_TWO, IDR_TEST_FLYOUT);
        m_bar.GetItemRect(kGroupButton, &m_rcButton);
    }

    void TearDown() override
    {
        // The bar is a child of the frame, so it goes first; the thread then lets go of the frame
        // before that is destroyed.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        m_thread.m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        AfxSetThread(m_pPrevious);
        // Delivers what is still queued, then drops left-over commands so that the next test
        // starts with none.
        PumpPending();
        TakePosted(WM_COMMAND);
    }

    void Press(CPoint pt) { m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    void Release(CPoint pt) { m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
    bool FlyoutOpen() const { return m_bar.GetFlyout() != nullptr && m_bar.GetFlyout()->GetSafeHwnd() != nullptr; }

    // Moves over a fly-out button through the palette, which forwards it.
    void MoveOverFlyoutButton(int nIndex)
    {
        CFlyout* pFlyout = m_bar.GetFlyout();
        CRect rc;
        pFlyout->GetItemRect(nIndex, &rc);
        CPoint pt = rc.CenterPoint();
        pFlyout->ClientToScreen(&pt);
        m_bar.ScreenToClient(&pt);
        m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }

    // A pixel of an image of the bar's image list.
    COLORREF ImagePixel(int nImage, int x, int y)
    {
        HIMAGELIST hList = reinterpret_cast<HIMAGELIST>(m_bar.SendMessage(TB_GETIMAGELIST));
        TestPicture picture(16, 15);
        ImageList_Draw(hList, nImage, picture.m_dc.m_hDC, 0, 0, ILD_NORMAL);
        return picture.Pixel(x, y);
    }

    CWinThread m_thread;
    CWinThread* m_pPrevious = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CFOToolBar m_bar;
    CRect m_rcButton;
};

} // namespace

// A press in the lower right corner opens the fly-out almost at once, anywhere else on the button
// only after the hold time. The two limits on the wait tell these apart: 300 ms for the corner, a
// generous 30 seconds for the slow case.
TEST_F(FlyoutTest, OpensSoonInTheCornerAndAfterHoldingElsewhere)
{
    struct Case
    {
        CPoint pt;
        DWORD dwNotBefore; // ms without a fly-out
    };
    const Case cases[] = {
        {CPoint(m_rcButton.right - 3, m_rcButton.bottom - 3), 0},
        {CPoint(m_rcButton.left + 3, m_rcButton.top + 3), 200},
    };
    for (const Case& c : cases) {
        const DWORD dwPressed = ::GetTickCount();
        Press(c.pt);
        EXPECT_EQ(kGroupButton, m_bar.GetPressedIndex());
        if (c.dwNotBefore > 0) {
            // The condition is never true, so this just pumps messages for the given time.
            PumpUntil([] { return false; }, c.dwNotBefore);
            // A thread held up past the hold time has rightly opened it.
            if (::GetTickCount() - dwPressed < CFOToolBar::kHoldDelay - 50) {
                EXPECT_FALSE(FlyoutOpen());
            }
        }
        ASSERT_TRUE(PumpUntil([&] { return FlyoutOpen(); }, c.dwNotBefore > 0 ? 30000 : 300));
        // Below the horizontal bar's button, in a captionless floating frame.
        CRect rcButton = m_rcButton;
        m_bar.ClientToScreen(&rcButton);
        CRect rcFrame;
        m_bar.GetFlyout()->GetParent()->GetWindowRect(&rcFrame);
        EXPECT_EQ(CPoint(rcButton.left - 2, rcButton.bottom), rcFrame.TopLeft());
        EXPECT_EQ(0u, m_bar.GetFlyout()->GetParent()->GetStyle() & WS_CAPTION);
        EXPECT_EQ(3, m_bar.GetFlyout()->GetCount());
        // The pointer is over no tool of the fly-out, so this release only closes it and leaves
        // the button unchanged for the next case.
        Release(c.pt);
        EXPECT_EQ(nullptr, m_bar.GetFlyout());
    }
    // Other buttons open nothing.
    CRect rcOther;
    m_bar.GetItemRect(0, &rcOther);
    Press(CPoint(rcOther.right - 2, rcOther.bottom - 2));
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(FlyoutOpen());
    Release(CPoint(rcOther.right - 2, rcOther.bottom - 2));
}

TEST_F(FlyoutTest, AChosenToolTakesOverTheButton)
{
    const COLORREF clrToolC = ImagePixel(2, 8, 7); // the bitmap's third image
    // If both images already had this colour, the comparison after the release would prove
    // nothing.
    ASSERT_NE(clrToolC, ImagePixel(kGroupImage, 8, 7));
    const CPoint pt(m_rcButton.right - 3, m_rcButton.bottom - 3);
    Press(pt);
    ASSERT_TRUE(PumpUntil([&] { return FlyoutOpen(); }));
    // Drops earlier commands, so that the one counted below can only come from the choice.
    TakePosted(WM_COMMAND);

    MoveOverFlyoutButton(0);
    EXPECT_EQ(0, m_bar.GetFlyout()->GetHotIndex());
    EXPECT_TRUE(m_bar.GetFlyout()->SendMessage(TB_ISBUTTONCHECKED, ID_TEST_FLY_A));
    EXPECT_STREQ(L"Fly tip a", m_bar.GetFlyout()->GetBubble().GetTipText().GetString());
    // The watch of the balloon hides it once the pointer moves on.
    m_bar.GetFlyout()->GetBubble().Hide();
    MoveOverFlyoutButton(2);
    EXPECT_EQ(2, m_bar.GetFlyout()->GetHotIndex());
    // The check mark follows the pointer, so the first tool loses it when the third becomes hot.
    EXPECT_FALSE(m_bar.GetFlyout()->SendMessage(TB_ISBUTTONCHECKED, ID_TEST_FLY_A));
    EXPECT_STREQ(L"Fly tip c whole", m_bar.GetFlyout()->GetBubble().GetTipText().GetString());

    Release(pt);
    EXPECT_EQ(nullptr, m_bar.GetFlyout());
    EXPECT_EQ(static_cast<UINT>(ID_TEST_FLY_C), m_bar.GetItemID(kGroupButton));
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_FLYOUT), m_bar.FindGroup(ID_TEST_FLY_C));
    // The group is looked up by the command now on the button. The old command no longer leads to
    // it, and 0 means no group.
    EXPECT_EQ(0u, m_bar.FindGroup(ID_TEST_TOOL_TWO));
    EXPECT_EQ(clrToolC, ImagePixel(kGroupImage, 8, 7));
    EXPECT_EQ(RGB(0, 0, 0), ImagePixel(kGroupImage, 15, 14)); // the corner mark
    const auto commands = TakePosted(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(m_pFrame->m_hWnd, commands[0].hwnd);
    // A zero high word and a zero lParam make it look like a menu command.
    EXPECT_EQ(static_cast<WPARAM>(ID_TEST_FLY_C), commands[0].wParam);
    EXPECT_EQ(0, commands[0].lParam);
}

TEST_F(FlyoutTest, AReleaseOffTheToolsChangesNothing)
{
    const COLORREF clrBefore = ImagePixel(kGroupImage, 8, 7);
    const CPoint pt(m_rcButton.right - 3, m_rcButton.bottom - 3);
    Press(pt);
    ASSERT_TRUE(PumpUntil([&] { return FlyoutOpen(); }));
    TakePosted(WM_COMMAND);
    MoveOverFlyoutButton(1);
    EXPECT_EQ(1, m_bar.GetFlyout()->GetHotIndex());
    // Then away from the fly-out before the release.
    const CPoint ptAway(m_rcButton.right + 150, m_rcButton.bottom + 150);
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptAway.x, ptAway.y));
    // Leaving the fly-out resets the hot index to -1, and this is what makes the release choose
    // nothing.
    EXPECT_EQ(-1, m_bar.GetFlyout()->GetHotIndex());
    Release(ptAway);
    EXPECT_EQ(nullptr, m_bar.GetFlyout());
    EXPECT_EQ(static_cast<UINT>(ID_TEST_TOOL_TWO), m_bar.GetItemID(kGroupButton));
    EXPECT_EQ(clrBefore, ImagePixel(kGroupImage, 8, 7));
    EXPECT_TRUE(TakePosted(WM_COMMAND).empty());
}
