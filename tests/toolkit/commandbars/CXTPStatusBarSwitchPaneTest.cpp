/*
 * Tests a status bar pane made of several small switches, each with its own command id and its own
 * hot, pressed, checked and enabled state. Drawing is checked without pixels: a test theme records
 * the faces the painter asks for. Hovering and clicking go through the bar's real window messages,
 * and the resulting commands are collected by the frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"
#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"

namespace {

// Records the faces the status-bar painter asks for.
class FaceTheme : public TestTheme
{
public:
    // One requested face: the rectangle and the four state flags as they arrived.
    struct Face
    {
        CRect rc;
        BOOL bSelected;
        BOOL bPressed;
        BOOL bEnabled;
        BOOL bChecked;
    };
    void DrawRectangle(CDC*, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL, int,
                       int) override
    {
        // Nothing is painted; the order of the vector is the order of drawing. The unnamed
        // arguments are dropped, as no test looks at them.
        m_faces.push_back(Face{rc, bSelected, bPressed, bEnabled, bChecked});
    }
    std::vector<Face> m_faces;
};

// Puts a plain pane before the switch pane, so the switches have index 1 in the bar and do not
// begin at its left edge. A wrong offset would therefore show. The three switches have the ids 501
// to 503 at the indexes 0 to 2.
class CXTPStatusBarSwitchPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DAVRegisterCommandBarsClasses();
        m_pTheme = new FaceTheme;
        // The theme is handed over before the bar learns of its command bars, so the bar finds the
        // recording theme from its first use of them. The fixture keeps the pointer just to read
        // the faces.
        m_commandBars.SetPaintManager(m_pTheme);
        m_pFrame = new CommandRecordingFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Switch test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393));
        m_bar.SetCommandBars(&m_commandBars);
        ::SetWindowPos(m_bar.m_hWnd, nullptr, 0, 0, 400, 22, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        m_bar.AddIndicator(100)->SetWidth(30);
        m_pPane = new CXTPStatusBarSwitchPane;
        m_bar.AddIndicator(m_pPane, 200);
        for (UINT nID : {501u, 502u, 503u})
            m_pPane->AddSwitch(nID);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_pFrame->DestroyWindow();
    }

    FaceTheme* m_pTheme = nullptr;
    // Declared before m_bar and therefore destructed after it, so the bar never holds a pointer to
    // command bars that are already gone.
    CXTPCommandBars m_commandBars;
    CommandRecordingFrame* m_pFrame = nullptr;
    CXTPStatusBar m_bar;
    CXTPStatusBarSwitchPane* m_pPane = nullptr;
};

} // namespace

TEST_F(CXTPStatusBarSwitchPaneTest, SwitchesAreMeasuredAndDrawnSideBySide)
{
    EXPECT_EQ(3, m_pPane->GetSwitchCount());
    EXPECT_EQ(nullptr, m_pPane->GetSwitchAt(-1));
    EXPECT_EQ(nullptr, m_pPane->GetSwitchAt(3));
    // The count can be asked of an ordinary pane too, which answers 0.
    EXPECT_EQ(0, m_bar.GetPane(0)->GetSwitchCount());
    // 18 pixels a switch at 96 DPI, plus the pane's frame.
    EXPECT_EQ(54, m_pPane->GetWidth());
    CRect rcPane = m_pPane->m_rcPane;
    // The three switches take 3 * 18 = 54 pixels, and the pane's rectangle adds 2 for its frame.
    EXPECT_EQ(56, rcPane.Width());

    m_pPane->SetChecked(502, TRUE);
    m_pPane->EnableSwitch(503, FALSE);
    // Each switch now has one state of its own: the first is hot, the second checked, the third
    // disabled. Mixed-up flags or switches would show in the faces.
    m_pPane->GetSwitchAt(0)->bHot = TRUE;
    struct Case
    {
        BOOL bPaneEnabled;
        BOOL arrEnabled[3];
    };
    // In the second case the disabled pane overrides the switches: each face is drawn disabled,
    // while the hot and checked flags are still passed on.
    const Case cases[] = {{TRUE, {TRUE, TRUE, FALSE}}, {FALSE, {FALSE, FALSE, FALSE}}};
    for (const Case& c : cases) {
        m_pPane->SetEnabled(c.bPaneEnabled);
        // Clears the previous case's faces, so that the count of 3 covers one drawing.
        m_pTheme->m_faces.clear();
        CClientDC dc(&m_bar);
        m_bar.DrawPaneEntry(&dc, 1, rcPane);
        ASSERT_EQ(3u, m_pTheme->m_faces.size());
        for (int i = 0; i < 3; i++) {
            const FaceTheme::Face& face = m_pTheme->m_faces[i];
            // Switch 1 covers 18 to 36 from the pane's left and switch 2 ends at 54, 2 short of
            // the pane's width of 56.
            EXPECT_EQ(CRect(rcPane.left + 18 * i, rcPane.top, rcPane.left + 18 * (i + 1), rcPane.bottom), face.rc);
            EXPECT_EQ(i == 0, face.bSelected != FALSE) << i;
            EXPECT_EQ(i == 1, face.bChecked != FALSE) << i;
            // Compared without conversion, so the painter must pass exactly TRUE or FALSE and not
            // some other non-zero value.
            EXPECT_EQ(c.arrEnabled[i], face.bEnabled) << i;
        }
    }
}

TEST_F(CXTPStatusBarSwitchPaneTest, HoverMarksOneSwitch)
{
    // Switch rectangles are in the bar's client coordinates, so their centres can go straight into
    // a mouse message.
    CPoint pt = m_pPane->GetSwitchRect(1).CenterPoint();
    ::SendMessageW(m_bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // The message is sent, not posted, so the hot state can be read right after it.
    EXPECT_EQ(m_pPane, m_bar.m_pHotPane);
    EXPECT_EQ(1, m_pPane->HitTestSwitch(pt));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i == 1, m_pPane->GetSwitchAt(i)->bHot != FALSE) << i;
    ::SendMessageW(m_bar.m_hWnd, WM_MOUSELEAVE, 0, 0);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(m_pPane->GetSwitchAt(i)->bHot) << i;
}

TEST_F(CXTPStatusBarSwitchPaneTest, ClickSendsTheSwitchIdWhenReleasedOnIt)
{
    m_pPane->EnableSwitch(503, FALSE);
    struct Case
    {
        int nSwitch;
        bool bReleaseInside;
        UINT nCommand;
    };
    // A command of 0 means that none is expected: case 2 releases away from the switch, case 3
    // presses the disabled switch 503.
    const Case cases[] = {{0, true, 501}, {1, true, 502}, {0, false, 0}, {2, true, 0}};
    for (const Case& c : cases) {
        m_pFrame->m_commands.clear();
        CRect rc = m_pPane->GetSwitchRect(c.nSwitch);
        // 100 pixels to the right is past the last switch too, as all three together take 54.
        CPoint ptUp = c.bReleaseInside ? rc.CenterPoint() : CPoint(rc.right + 100, rc.top + 2);
        ::PostMessageW(m_bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ptUp.x, ptUp.y));
        ::PostMessageW(m_bar.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
        m_pPane->OnLButtonDown(rc.CenterPoint());
        // A press that is refused need not use up the posted move and release; pumping keeps them
        // out of the next case.
        PumpPending();
        EXPECT_EQ(nullptr, ::GetCapture());
        // The pressed mark must be gone however the click ended, or the switch would go on looking
        // held down.
        EXPECT_FALSE(m_pPane->GetSwitchAt(c.nSwitch)->bPressed);
        if (c.nCommand == 0) {
            EXPECT_TRUE(m_pFrame->m_commands.empty()) << (&c - cases);
        } else {
            ASSERT_EQ(1u, m_pFrame->m_commands.size()) << (&c - cases);
            EXPECT_EQ(c.nCommand, m_pFrame->m_commands[0]);
        }
    }
}
