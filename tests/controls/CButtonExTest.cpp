/*
 * Checks an owner-drawn bitmap button: the size it takes, the face it shows, its hover frame and
 * the clicks it reports. Two buttons on one host form a group with the values 0 and 1, and both
 * are given the same checked value. Single pixels tell the faces and frames apart.
 */
#include <gtest/gtest.h>

#include "controls/CButtonEx.h"
#include "resources/Resource.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// At (4, 2) the picker glyphs (the normal face) are magenta and the font
// kinds (the active face) black.
const COLORREF kNormalAt42 = RGB(255, 0, 255);
const COLORREF kActiveAt42 = RGB(0, 0, 0);

class CButtonExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m_buttons[i].Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                            CRect(10 + 60 * i, 10, 40 + 60 * i, 40), &m_host, 300 + i));
            // The 0 stands for no disabled bitmap, which leaves that handle null. The call also
            // resizes the button from the 30 x 30 it was created with.
            m_buttons[i].LoadBitmaps(IDB_PICKER_GLYPHS, IDB_FONT_KINDS, 0);
            m_buttons[i].SetGroupValue(i);
        }
    }

    CTestHost m_host;
    CButtonEx m_buttons[2];
};

} // namespace

TEST_F(CButtonExTest, SizesItselfToTheNormalBitmap)
{
    CRect rc;
    m_buttons[0].GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 45, 15));
    EXPECT_EQ(m_buttons[0].m_nWidth, 45);
    EXPECT_EQ(m_buttons[0].m_hDisabled, nullptr);
}

TEST_F(CButtonExTest, TheGroupMemberWithTheSelectedValueShowsItsActiveFace)
{
    for (CButtonEx& button : m_buttons)
        button.SetChecked(1);
    EXPECT_EQ(WindowPixel(m_buttons[0], 4, 2), kNormalAt42);
    EXPECT_EQ(WindowPixel(m_buttons[1], 4, 2), kActiveAt42);
    // Pressing the other one changes no face.
    m_buttons[0].SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(WindowPixel(m_buttons[0], 4, 2), kNormalAt42);
    m_buttons[0].SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    TakePosted(WM_COMMAND);

    // Hovered: a raised frame, sunken while pressed; none when disabled.
    m_buttons[0].SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_TRUE(m_buttons[0].m_bHovered);
    EXPECT_EQ(WindowPixel(m_buttons[0], 0, 0), RGB(192, 192, 192));
    // Set directly, without a mouse message, so that only the painting is under test and no click
    // is reported.
    m_buttons[0].m_bPressed = TRUE;
    EXPECT_EQ(WindowPixel(m_buttons[0], 0, 0), RGB(128, 128, 128));
    m_buttons[0].m_bPressed = FALSE;
    m_buttons[0].EnableWindow(FALSE);
    EXPECT_EQ(WindowPixel(m_buttons[0], 0, 0), kNormalAt42);
    m_buttons[0].KillTimer(CButtonEx::timerHover);
}

TEST_F(CButtonExTest, ADoubleClickCountsAsTwoPresses)
{
    CButtonEx& button = m_buttons[0];
    const LPARAM at = MAKELPARAM(5, 5);
    // Windows delivers the second press of a double click as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN. A button that ignored it would report one click for two quick presses.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        button.PostMessage(message, MK_LBUTTON, at);
    auto clicks = [this] {
        int n = 0;
        // The comparison adds 1 or 0, so only clicks of the first button, whose id is 300, are
        // counted.
        for (const HostMessage& m : m_host.Received(WM_COMMAND))
            n += HIWORD(m.wParam) == BN_CLICKED && LOWORD(m.wParam) == 300;
        return n;
    };
    PumpUntil([&] { return clicks() >= 2; }, 30000, true);
    EXPECT_EQ(clicks(), 2);
}
