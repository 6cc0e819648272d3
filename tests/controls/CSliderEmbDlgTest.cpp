/*
 * Runs the modal slider dialog for real and steers it with a mouse script that is already queued
 * when its loop begins. The dialog opens with the thumb for its start value under the cursor,
 * follows the mouse and ends on the button release with the value in m_nValue. A separate test
 * loads the background bitmap without creating a window.
 */
#include <gtest/gtest.h>

#include <utility>

#include "controls/CSliderEmbDlg.h"
#include "resources/Resource.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// Posts its mouse script when it opens, before the modal loop starts.
class ScriptedSlider : public CSliderEmbDlg
{
public:
    using CSliderEmbDlg::CSliderEmbDlg;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = CSliderEmbDlg::OnInitDialog();
        // The base class has placed the window and taken the capture by now. Both are noted here
        // because the window is gone once DoModal returns.
        GetWindowRect(&m_placed);
        m_hCapture = ::GetCapture();
        m_hSelf = m_hWnd;
        // Posted, not sent: a release handled at this point would end the dialog before its loop
        // had started.
        for (const auto& step : m_script)
            PostMessage(step.first, 0, MAKELPARAM(step.second.x, step.second.y));
        return bResult;
    }

    std::vector<std::pair<UINT, CPoint>> m_script;
    CRect m_placed;
    HWND m_hCapture = nullptr;
    HWND m_hSelf = nullptr;
};

TEST(CSliderEmbDlgTest, OpensUnderTheCursorAndTakesTheValueFromTheMouse)
{
    CTestHost host;
    struct Case
    {
        // The result depends on y alone, as 102 - y clamped to 0..100; the start value only
        // decides where the window opens. For start 50 the top is 248 and the thumb lies 52 below
        // it, at the cursor's 300.
        int start, y, expected;
    } cases[] = {{50, 32, 70}, {50, -50, 100}, {100, 500, 0}, {0, 2, 100}};
    for (const Case& c : cases) {
        ::SetCursorPos(300, 300);
        ScriptedSlider dlg(&host);
        dlg.m_nValue = c.start;
        dlg.m_script = {{WM_MOUSEMOVE, CPoint(10, c.y)}, {WM_LBUTTONUP, CPoint(10, c.y)}};
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nValue, c.expected) << c.y;
        // The thumb (at margin + 100 - value) lies under the cursor.
        EXPECT_EQ(dlg.m_placed, CRect(292, 300 - 100 + c.start - 2, 292 + 35, 300 - 100 + c.start - 2 + 104));
        EXPECT_NE(dlg.m_hSelf, nullptr);
        EXPECT_EQ(dlg.m_hCapture, dlg.m_hSelf);
    }
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(TestStage()));
}

TEST(CSliderEmbDlgTest, BackgroundComesFromTheResourceWhenThereIsNoSkin)
{
    CSliderEmbDlg dlg;
    EXPECT_EQ(dlg.m_nMargin, 2);
    EXPECT_EQ(dlg.m_nValue, 50);
    dlg.SetBackground(IDB_PICKER_GLYPHS);
    ASSERT_NE(dlg.m_hBackground, nullptr);
    EXPECT_EQ(dlg.m_nBackgroundWidth, 45);
    EXPECT_EQ(dlg.m_nBackgroundHeight, 15);
    dlg.SetBackground(1); // no such bitmap: the old one stays
    EXPECT_EQ(dlg.m_nBackgroundWidth, 45);
}

} // namespace
