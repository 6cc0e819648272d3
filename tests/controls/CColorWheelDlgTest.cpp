#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "controls/CColorWheelTarget.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// Stands in for the canvas view: records the colours it is asked to apply.
class StandInView : public CTestHost, public CColorWheelTarget
{
public:
    void ApplyWheelColor(COLORREF clr) override { m_applied.push_back(clr); }
    std::vector<COLORREF> m_applied;
};

} // namespace

TEST(CColorWheelDlgTest, ADragOnTheRingHandsTheColourToTheView)
{
    StandInView view;
    CColorWheelDlg dlg;
    ASSERT_TRUE(dlg.Create(&view));
    EXPECT_EQ(dlg.m_pNotifyWnd, &view);
    ASSERT_NE(dlg.m_wheel.m_hWnd, nullptr);
    CRect client, wheel;
    dlg.GetClientRect(&client);
    dlg.m_wheel.GetClientRect(&wheel);
    EXPECT_EQ(wheel, client);

    dlg.SetColor(RGB(255, 0, 0));
    // Delivers a pending paint now, before the centre and the radii are read.
    dlg.m_wheel.UpdateWindow();
    const CPoint center = dlg.m_wheel.GetWheelCenter();
    const double r = (dlg.m_wheel.m_nInnerRadius + dlg.m_wheel.m_nOuterRadius) / 2.0;
    const double a = 120 * std::numbers::pi / 180.0;
    const CPoint pt(center.x + static_cast<int>(std::lround(r * std::cos(a))),
                    center.y + static_cast<int>(std::lround(r * std::sin(a))));
    dlg.m_wheel.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(dlg.m_wheel.m_nDragMode, 2);
    // The point is rounded to whole pixels, which can shift the hue slightly; the later check
    // therefore uses the hue the wheel really holds.
    EXPECT_NEAR(dlg.m_wheel.m_nHue, 120, 2);
    EXPECT_TRUE(view.m_applied.empty());
    dlg.m_wheel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpPending();
    ASSERT_EQ(view.m_applied.size(), 1u);
    // Red set saturation and value to 255, and a ring drag leaves both alone.
    EXPECT_EQ(view.m_applied[0], CColorWheelCtrl::HsvToColor(dlg.m_wheel.m_nHue, 255, 255));
    EXPECT_EQ(dlg.GetColor(), view.m_applied[0]);

    // The dialog keeps the wheel over its whole client area.
    dlg.SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.GetClientRect(&client);
    dlg.m_wheel.GetClientRect(&wheel);
    EXPECT_EQ(wheel, client);

    // Enter and Escape do not close it.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg = {dlg.m_wheel.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        // FALSE means the key was not consumed here. IsDialogMessage would turn these keys into
        // IDOK and IDCANCEL.
        EXPECT_FALSE(dlg.PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
}
