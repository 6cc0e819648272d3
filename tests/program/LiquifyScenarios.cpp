// Object > Liquify as a user meets it: the panel covers the canvas, a Push
// stroke dents the shape's silhouette, Apply gives the object the
// deformation, which the saved project keeps.
#include "tests/program/ProgramScenario.h"

#include "tests/program/ProjectSummary.h"

namespace {

class Liquify : public ProgramScenario
{
protected:
    // The liquify panel over the canvas view and its warp canvas.
    HWND WaitForPanel() const
    {
        HWND panel = nullptr;
        Waiting::Until(
            [&] {
                panel = ::FindWindowExW(CanvasView(), nullptr, L"#32770", nullptr);
                return panel != nullptr && ::IsWindowVisible(panel) && ::GetDlgItem(panel, kWarpCanvas) != nullptr;
            },
            10000);
        return panel;
    }
    static constexpr int kWarpCanvas = 123456;
};

} // namespace

TEST_F(Liquify, APushStrokeDentsTheShapeAndApplyKeepsIt)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ASSERT_TRUE(MenuItem({L"Object", L"Liquify"}).Enabled()) << "the rectangle is selected";
    ChooseMenu({L"Object", L"Liquify"});
    HWND panel = WaitForPanel();
    ASSERT_NE(nullptr, panel) << "the liquify panel";
    HWND canvas = ::GetDlgItem(panel, kWarpCanvas);
    Settle();

    // The shape shows as a black silhouette in the middle of the canvas.
    RECT area;
    ::GetWindowRect(canvas, &area);
    ScreenPicture picture = ScreenPicture::Take(area);
    const POINT middle = picture.CentreOf(RGB(0, 0, 0), 30);
    ASSERT_GE(middle.x, 0) << "no silhouette";
    int right = middle.x;
    while (right + 1 < picture.Width() && picture.At(right + 1, middle.y) == RGB(0, 0, 0))
        ++right;
    ASSERT_GT(right - middle.x, 20) << "the silhouette is too small";

    // A Push stroke from just outside the right edge inwards pulls the white
    // in: the pixels there look outwards.
    const POINT from = {area.left + right + 6, area.top + middle.y};
    const POINT to = {area.left + right - 30, area.top + middle.y};
    XInput::Drag(from, to, 12);
    Settle();
    EXPECT_TRUE(Waiting::Until(
        [&] { return ScreenPicture::Take(area).CountDifferent(picture) > 30; }, 5000))
        << "the stroke shows on the warp canvas";

    // Apply: the panel goes and the object carries the deformation.
    const ScreenPicture before = CanvasPicture();
    ClickDialogButton(panel, L"Apply");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(panel); }, 5000)) << "Apply closes the panel";
    Settle();
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the canvas shows again";

    const ProjectSummary saved = Saved(L"liquify.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_GT(saved.objects[0].liquifyMoved, 30) << Narrow(saved.Describe());
    EXPECT_TRUE(program.Answers());
}
