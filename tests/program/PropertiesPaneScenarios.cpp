// The Properties pane as a user meets it: a drawn rectangle shown on the
// Blending Mode page, its opacity set on the slider, the canvas showing
// the change and Undo taking it back.
#include "tests/program/ProgramScenario.h"

#include <string>

namespace {

class PropertiesPane : public ProgramScenario
{
protected:
    // The pane's property control: the program's visible window with the
    // control's id.
    HWND PropertyControl() const
    {
        HWND found = nullptr;
        for (HWND top : Ui().TopWindows()) {
            ::EnumChildWindows(
                top,
                [](HWND window, LPARAM param) -> BOOL {
                    if (::GetDlgCtrlID(window) == 123456 && ::IsWindowVisible(window)) {
                        *reinterpret_cast<HWND*>(param) = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&found));
            if (found != nullptr)
                break;
        }
        return found;
    }
};

} // namespace

TEST_F(PropertiesPane, SlidOpacityChangesTheRectangleAndUndoTakesItBack)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ClickControl(L"Blending Mode");
    Settle();
    HWND control = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (control = PropertyControl()) != nullptr; }, 5000))
        << Narrow(Ui().Describe());
    // The fill's inside, away from the outline and the selection handles.
    const RECT inside = {shape.left + 12, shape.top + 12, shape.right - 12, shape.bottom - 12};
    const auto redPixels = [&] { return ScreenPicture::Take(inside).CountNear(RGB(255, 0, 0), 30); };
    const int all = (inside.right - inside.left) * (inside.bottom - inside.top);
    ASSERT_GT(all, 100);
    ASSERT_GT(redPixels(), all * 9 / 10) << "the rectangle is not drawn red";

    // The page's third row is "Global Opacity": its track lies 65 to 80
    // pixels down the control; a click near its left end fades the fill.
    RECT box;
    ::GetWindowRect(control, &box);
    ASSERT_GT(box.right - box.left, 80);
    XInput::Click({box.left + (box.right - box.left) / 8, box.top + 72});
    const bool faded = Waiting::Until([&] { return redPixels() < all / 10; }, 5000);
    if (!faded)
        SaveScreen(L"properties-opacity");
    ASSERT_TRUE(faded) << "the rectangle did not fade";

    // One undo step takes the opacity back.
    EXPECT_TRUE(MenuItem({L"Edit", L"Undo"}).Enabled());
    ChooseMenu({L"Edit", L"Undo"});
    EXPECT_TRUE(Waiting::Until([&] { return redPixels() > all * 9 / 10; }, 5000)) << "Undo left the rectangle faded";
    EXPECT_TRUE(program.Answers());
}
