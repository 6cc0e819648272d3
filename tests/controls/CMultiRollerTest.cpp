/*
 * Drives a window with several value bars by mouse messages and checks values, bar rectangles and
 * notifications. Mouse messages are sent and so handled at once, while the control posts its
 * WM_HSCROLL notifications, which stay queued until a test takes them. A press picks the active
 * bar, moves change its value and the release ends the drag with TB_ENDTRACK.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/CMultiRoller.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// Two rollers in a 200 x 70 window: bars from x = 5 to 195, at rows 14..29
// and 44..59.
class CMultiRollerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_roller.SetRoller(0, L"Brush Size", 50, 1, 150);
        m_roller.SetRoller(1, L"Brush Strength", 20, 0, 100);
        // The count is set before the window is created, and the bar rectangles are checked for
        // these two rollers.
        m_roller.m_nCount = 2;
        ASSERT_TRUE(m_roller.CreateInRect(CRect(10, 10, 210, 80), &m_host));
        m_roller.UpdateWindow();
        // Throws away what creation may have posted, so that a test sees just its own
        // notifications.
        TakePosted(WM_HSCROLL);
    }
    void Send(UINT message, int x, int y) { m_roller.SendMessage(message, 0, MAKELPARAM(x, y)); }
    std::vector<Notification> Posted() { return TakeNotifications(WM_HSCROLL, m_roller, &m_host); }

    CTestHost m_host;
    CMultiRoller m_roller;
};

} // namespace

TEST_F(CMultiRollerTest, DefaultsAndPlacement)
{
    CMultiRoller fresh;
    EXPECT_EQ(fresh.m_strNames[0], CString(L"Default"));
    EXPECT_EQ(fresh.GetValue(3), 50);
    // Indexes outside the rollers, -1 and 10, answer 0, whereas roller 3 was not set here and has
    // the default of 50.
    EXPECT_EQ(fresh.GetValue(-1), 0);
    EXPECT_EQ(fresh.GetValue(10), 0);
    EXPECT_EQ(m_roller.GetDlgCtrlID(), 123456);
    EXPECT_EQ(m_roller.m_rcBars[0], CRect(5, 14, 195, 29));
    EXPECT_EQ(m_roller.m_rcBars[1], CRect(5, 44, 195, 59));
    // CreateObject works through the class's runtime information and gives null if the class does
    // not support dynamic creation.
    CObject* pMade = RUNTIME_CLASS(CMultiRoller)->CreateObject();
    ASSERT_NE(pMade, nullptr);
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CMultiRoller)));
    delete pMade;
}

TEST_F(CMultiRollerTest, DraggingChangesTheValueByTheBarsScale)
{
    Send(WM_LBUTTONDOWN, 100, 20);
    EXPECT_EQ(m_roller.m_nActive, 0);
    // 10 pixels are 10 * 150 / 191 = 7.85, cut to 7, so 50 becomes 57.
    Send(WM_MOUSEMOVE, 110, 20); // 150 / 191 per pixel: +7
    EXPECT_EQ(m_roller.GetValue(0), 57);
    Send(WM_MOUSEMOVE, 100, 20); // back at the press: the last value stays
    EXPECT_EQ(m_roller.GetValue(0), 57);
    Send(WM_MOUSEMOVE, 1000, 20);
    EXPECT_EQ(m_roller.GetValue(0), 150);
    Send(WM_MOUSEMOVE, -1000, 20);
    EXPECT_EQ(m_roller.GetValue(0), 1);
    Send(WM_LBUTTONUP, -1000, 20);
    // The move back to the press point is missing here: it changed no value and posted nothing.
    EXPECT_EQ(Posted(), (std::vector<Notification>{
                            {TB_THUMBTRACK, 57}, {TB_THUMBTRACK, 150}, {TB_THUMBTRACK, 1}, {TB_ENDTRACK, 1}}));
    EXPECT_EQ(m_roller.m_nActive, -1);
    EXPECT_EQ(m_roller.GetValue(1), 20);
}

TEST_F(CMultiRollerTest, APressOutsideTheBarsStartsNothing)
{
    Send(WM_LBUTTONDOWN, 100, 5);
    EXPECT_EQ(m_roller.m_nActive, -1);
    Send(WM_MOUSEMOVE, 150, 5);
    Send(WM_LBUTTONUP, 150, 5);
    // The release is reported even though no bar was active, and then carries 0.
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 0}}));
    EXPECT_EQ(m_roller.GetValue(0), 50);
}

TEST_F(CMultiRollerTest, AnEmptyRangeKeepsItsOneValueAndTheMarkerAtTheLeft)
{
    m_roller.SetRoller(1, L"Fixed", 7, 7, 7);
    // The second bar starts at x = 5 and covers rows 44 to 59, so this point is at its left end.
    // With equal limits there is no span to place the marker by.
    EXPECT_EQ(WindowPixel(m_roller, 6, 50), RGB(255, 0, 0));
    Send(WM_LBUTTONDOWN, 100, 50);
    Send(WM_MOUSEMOVE, 500, 50);
    EXPECT_EQ(m_roller.GetValue(1), 7);
    Send(WM_LBUTTONUP, 500, 50);
    EXPECT_EQ(Posted().back(), (Notification{TB_ENDTRACK, 7}));
}
