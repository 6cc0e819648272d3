// The Properties pane as a user meets it: a drawn rectangle shown on the
// Blending Mode page, its opacity set on the slider, the canvas showing
// the change and Undo taking it back; then two rectangles selected together
// fading at one slider change.
#include "tests/program/ProgramScenario.h"

#include <string>

namespace {

class PropertiesPane : public ProgramScenario
{
protected:
    // How many pixels inside a drawn rectangle, away from its outline and
    // handles, are near the colour its centre had when `colour` was read.
    static RECT Inside(const RECT& shape)
    {
        return {shape.left + 12, shape.top + 12, shape.right - 12, shape.bottom - 12};
    }
    static int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }
    static COLORREF CentreColour(const RECT& shape)
    {
        const RECT inside = Inside(shape);
        const ScreenPicture picture = ScreenPicture::Take(inside);
        return picture.At(picture.Width() / 2, picture.Height() / 2);
    }
    static int Near(const RECT& shape, COLORREF colour)
    {
        return ScreenPicture::Take(Inside(shape)).CountNear(colour, 30);
    }
    // Clicks the Global Opacity track near its left end: the page's third
    // row, whose track lies 65 to 80 pixels down the control.
    static void ClickLowOpacity(HWND control)
    {
        RECT box;
        ::GetWindowRect(control, &box);
        ASSERT_GT(box.right - box.left, 80);
        XInput::Click({box.left + (box.right - box.left) / 8, box.top + 72});
    }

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

TEST_F(PropertiesPane, OpacitySliderFadesTheSelectionAndUndoTakesItBack)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ClickControl(L"Blending Mode");
    Settle();
    HWND control = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (control = PropertyControl()) != nullptr; })) << Narrow(Ui().Describe());
    const COLORREF fill = CentreColour(shape);
    const int all = Area(Inside(shape));
    ASSERT_GT(all, 100);
    ASSERT_GT(Near(shape, fill), all * 9 / 10);

    ClickLowOpacity(control);
    const bool faded = Waiting::Until([&] { return Near(shape, fill) < all / 10; });
    if (!faded)
        SaveScreen(L"properties-opacity");
    ASSERT_TRUE(faded) << "the rectangle did not fade";

    // One undo step takes the opacity back.
    EXPECT_TRUE(MenuItem({L"Edit", L"Undo"}).Enabled());
    ChooseMenu({L"Edit", L"Undo"});
    EXPECT_TRUE(Waiting::Until([&] { return Near(shape, fill) > all * 9 / 10; })) << "Undo left the rectangle faded";

    // Two rectangles selected together both take the change.
    const RECT second = DrawRectangle(0.6, 0.25, 0.85, 0.5);
    const COLORREF secondFill = CentreColour(second);
    const int secondAll = Area(Inside(second));
    ChooseMenu({L"Edit", L"Select All"});
    Settle();
    ClickControl(L"Blending Mode");
    Settle();
    ClickLowOpacity(control);
    const bool bothFaded =
        Waiting::Until([&] { return Near(shape, fill) < all / 10 && Near(second, secondFill) < secondAll / 10; });
    if (!bothFaded)
        SaveScreen(L"properties-two");
    EXPECT_TRUE(bothFaded) << "the selected rectangles did not both fade";
    EXPECT_TRUE(program.Answers());
}
