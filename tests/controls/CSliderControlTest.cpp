/*
 * Exercises a narrow button that opens a popup slider and keeps a neighbouring edit box, its
 * buddy, in step with a position from 0 to 100. A press reads the buddy's text into a position and
 * opens the popup, which takes the mouse capture; moves over the popup rewrite the buddy, and
 * letting go destroys the popup and tells the host. The fixture builds the buddy before the
 * button, because SetBuddyRange ties the two together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/CSliderControl.h"
#include "controls/CSliderDlg.h"
#include "platform/classlib/CEdit.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// A slider button at (100, 50) beside its buddy edit box.
class CSliderControlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(40, 50, 98, 70), &m_host, 401));
        ASSERT_TRUE(m_button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 50, 130, 70), &m_host, 400));
        m_button.SetBuddyRange(&m_buddy, 0.0, 100.0, TRUE);
    }
    CString BuddyText() const
    {
        CString text;
        m_buddy.GetWindowText(text);
        return text;
    }

    // Declared first so that it is destroyed last, after the two controls that are its children.
    CTestHost m_host;
    CEdit m_buddy;
    CSliderControl m_button;
};

TEST_F(CSliderControlTest, IsANarrowOwnerDrawnArrow)
{
    // The button picks its own width and ignores the 30 pixels given at creation: with an edge of
    // 2 and a thumb of 17 it is max(10, 17) = 17. The left edge stays at 100.
    const int nWidth = std::max(5 * ::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXHTHUMB));
    CRect rect;
    m_button.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(100, 50, 100 + nWidth, 70));
    EXPECT_EQ(m_button.m_rcButton, CRect(0, 0, nWidth, 20));
    // Created as BS_PUSHBUTTON; the control switches the type itself.
    EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
}

TEST_F(CSliderControlTest, BuddyTexts)
{
    struct Case
    {
        // The value is min + (max - min) * position / 100, so 25 in 0..200 gives 50. A step of 5
        // takes position 23 to 25. The digits are significant ones with trailing zeros kept, hence
        // "-1.00000" and "50.0000" for six.
        double dMin, dMax;
        BOOL bInteger;
        int nDigits, nStep, nPosition;
        LPCTSTR expected;
    } cases[] = {
        {0.0, 1.0, FALSE, 6, 1, 25, L"0.250000"},  {0.0, 200.0, TRUE, 6, 1, 25, L"50"},
        {0.0, 100.0, TRUE, 6, 5, 23, L"25"},       {7.0, 7.0, TRUE, 6, 1, 80, L"7"},
        {0.0, 1.0, FALSE, 3, 1, 33, L"0.330"},     {-1.0, 1.0, FALSE, 6, 1, 0, L"-1.00000"},
        {0.0, 50.0, FALSE, 6, 1, 100, L"50.0000"},
    };
    for (const Case& c : cases) {
        m_button.SetBuddyRange(&m_buddy, c.dMin, c.dMax, c.bInteger);
        m_button.m_nDigits = c.nDigits;
        m_button.m_nStep = c.nStep;
        m_button.m_nPosition = c.nPosition;
        m_button.UpdateBuddyText();
        EXPECT_EQ(BuddyText(), CString(c.expected)) << c.nPosition;
    }

    // The buddy's text back to a position: not a number reads as 0.
    m_button.SetBuddyRange(&m_buddy, -50.0, 50.0, TRUE);
    struct Back
    {
        // The position is the distance from the minimum, -50, on a span of 100: "-7" gives 43. The
        // exponent is understood, since "1e9" would otherwise read as 1 and give 51; results
        // outside 0..100 are clamped, and "12.9" loses its fraction.
        LPCTSTR text;
        int expected;
    } backs[] = {{L"abc", 50}, {L"-7", 43}, {L"1e9", 100}, {L"-1e9", 0}, {L"12.9", 62}};
    for (const Back& b : backs) {
        m_buddy.SetWindowText(b.text);
        EXPECT_EQ(m_button.PositionFromBuddy(), b.expected) << CString(b.text).GetString();
    }
    // Without a span there is nothing to divide by, and the position is 0.
    m_button.SetBuddyRange(&m_buddy, 5.0, 5.0, TRUE);
    EXPECT_EQ(m_button.PositionFromBuddy(), 0);
}

TEST_F(CSliderControlTest, PopupPutsItsThumbUnderTheMouseAndRewritesTheBuddy)
{
    m_buddy.SetWindowText(L"40");
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    EXPECT_EQ(m_button.m_nPosition, 40);
    HWND hPopup = ::GetCapture();
    ASSERT_NE(hPopup, nullptr);
    ASSERT_NE(hPopup, m_button.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(hPopup));
    EXPECT_NE(::GetActiveWindow(), hPopup);
    CRect button, popup;
    m_button.GetWindowRect(&button);
    ::GetWindowRect(hPopup, &popup);
    // The popup is 104 high: 100 positions plus a margin of 2 at both ends. The thumb for 40 lies
    // 2 + 100 - 40 = 62 below its top, which is the height of the press, button.top + 10.
    EXPECT_EQ(popup, CRect(button.CenterPoint().x - 8, button.top + 10 - 2 - 60, button.CenterPoint().x + 8,
                           button.top + 10 - 2 - 60 + 104));
    EXPECT_EQ(::GetWindowLongPtrW(hPopup, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    struct Move
    {
        // The position is 102 - y, clamped to 0..100, so y 32 gives 70. Moves outside the popup
        // still count because it holds the capture.
        int y;
        LPCTSTR expected;
    } moves[] = {{62, L"40"}, {32, L"70"}, {-300, L"100"}, {500, L"0"}, {62, L"40"}};
    for (const Move& m : moves) {
        ::SendMessageW(hPopup, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, m.y));
        EXPECT_EQ(BuddyText(), CString(m.expected)) << m.y;
    }
    m_host.m_messages.clear();
    ::SendMessageW(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(8, 62));
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(::GetCapture(), nullptr);
    const auto released = m_host.Received(WM_POPUPSLIDER_RELEASED);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].wParam, 0u);
    // The button's relay would have put its id, 400, here; the 0 shows that this message did not
    // pass through it.
    EXPECT_EQ(released[0].lParam, 0);
}

TEST_F(CSliderControlTest, RelaysTheReleaseWithItsOwnIdAndIgnoresADisabledBuddy)
{
    m_button.SendMessage(WM_POPUPSLIDER_RELEASED, 0, 77);
    const auto relayed = m_host.Received(WM_POPUPSLIDER_RELEASED);
    ASSERT_EQ(relayed.size(), 1u);
    // The 77 that was sent is replaced by the button's control id, so the parent can tell which
    // button it was.
    EXPECT_EQ(relayed[0].lParam, 400);

    m_buddy.EnableWindow(FALSE);
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
