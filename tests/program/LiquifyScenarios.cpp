// Object > Liquify as a user meets it: the panel covers the canvas, a Push
// stroke dents the shape's silhouette, Apply gives the object the
// deformation, which the saved project keeps.
#include "tests/program/ProgramScenario.h"

#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Liquify : public ProgramScenario
{
protected:
    // The liquify panel over the canvas view and its warp canvas.
    HWND WaitForPanel() const
    {
        HWND panel = nullptr;
        Waiting::Until([&] {
            // The view holds other dialogs too (the colour wheel): the
            // panel is the one with Remove.
            panel = nullptr;
            for (HWND child = ::FindWindowExW(CanvasView(), nullptr, L"#32770", nullptr); child != nullptr;
                 child = ::FindWindowExW(CanvasView(), child, L"#32770", nullptr))
                if (::GetDlgItem(child, IDC_LIQUIFY_REMOVE) != nullptr && ::IsWindowVisible(child))
                    panel = child;
            return panel != nullptr && WarpCanvas(panel) != nullptr;
        });
        return panel;
    }
    // A rectangle drawn and selected, Object > Liquify opened over it: the
    // rectangle's screen rectangle, the panel and its warp canvas.
    void OpenOnRectangle(RECT& shape, HWND& panel, HWND& canvas)
    {
        shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
        XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
        Settle();
        ASSERT_TRUE(MenuItem({L"Object", L"Liquify"}).Enabled()) << "the rectangle is selected";
        ChooseMenu({L"Object", L"Liquify"});
        panel = WaitForPanel();
        ASSERT_NE(nullptr, panel) << "the liquify panel";
        canvas = WarpCanvas(panel);
        ASSERT_NE(nullptr, canvas);
        Settle();
    }
    // A Push stroke from just outside the shape's right edge inwards, on
    // the warp canvas where the shape's silhouette sits centred.
    static void PushInwards(HWND canvas, const RECT& shape)
    {
        RECT area;
        ::GetWindowRect(canvas, &area);
        const POINT middle = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        const int half = (shape.right - shape.left) / 2;
        XInput::Drag({middle.x + half + 6, middle.y}, {middle.x + half - 30, middle.y}, 12);
    }
    // A view narrower than 640 pixels cuts Apply off at its right: its left end.
    static void ClickApply(HWND panel)
    {
        RECT button;
        ::GetWindowRect(::GetDlgItem(panel, IDOK), &button);
        XInput::Click({button.left + 6, (button.top + button.bottom) / 2});
    }
    // The warp canvas: the panel's largest visible child.
    static HWND WarpCanvas(HWND panel)
    {
        HWND best = nullptr;
        LONG bestArea = 0;
        for (HWND child = ::FindWindowExW(panel, nullptr, nullptr, nullptr); child != nullptr;
             child = ::FindWindowExW(panel, child, nullptr, nullptr)) {
            RECT r;
            if (!::IsWindowVisible(child) || !::GetWindowRect(child, &r))
                continue;
            const LONG area = (r.right - r.left) * (r.bottom - r.top);
            if (area > bestArea) {
                best = child;
                bestArea = area;
            }
        }
        return best;
    }
};

} // namespace

TEST_F(Liquify, APushStrokeDentsTheShapeAndApplyKeepsIt)
{
    RECT shape;
    HWND panel = nullptr, canvas = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOnRectangle(shape, panel, canvas));

    // The shape's silhouette is centred on the canvas at its own size.
    RECT area;
    ::GetWindowRect(canvas, &area);
    const ScreenPicture picture = ScreenPicture::Take(area);
    const POINT middle = {(area.right - area.left) / 2, (area.bottom - area.top) / 2};
    const int right = middle.x + (shape.right - shape.left) / 2;

    // A Push stroke from just outside the right edge inwards pulls the white
    // in: the pixels there look outwards.
    const POINT from = {area.left + right + 6, area.top + middle.y};
    const POINT to = {area.left + right - 30, area.top + middle.y};
    XInput::Drag(from, to, 12);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(area).CountDifferent(picture) > 30; }))
        << "the stroke shows on the warp canvas";

    // Apply: the panel goes and the object carries the deformation.
    const ScreenPicture before = CanvasPicture();
    // A view narrower than 640 pixels cuts Apply off at its right: click its left end.
    ASSERT_TRUE(::IsWindow(panel)) << "the panel is still open";
    HWND apply = ::GetDlgItem(panel, IDOK);
    ASSERT_NE(nullptr, apply);
    RECT button;
    ::GetWindowRect(apply, &button);
    XInput::Click({button.left + 6, (button.top + button.bottom) / 2});
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(panel); })) << "Apply closes the panel";
    Settle();
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the canvas shows again";

    const ProjectSummary saved = Saved(L"liquify.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_GT(saved.objects[0].liquifyMoved, 30) << Narrow(saved.Describe());
    EXPECT_TRUE(program.Answers());
}

TEST_F(Liquify, EscapeCancelsThePanelAndTheObjectKeepsItsShape)
{
    RECT shape;
    HWND panel = nullptr, canvas = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOnRectangle(shape, panel, canvas));

    // A stroke on the warp canvas, which then has the keyboard: Escape drops it.
    RECT area;
    ::GetWindowRect(canvas, &area);
    const POINT middle = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const int half = (shape.right - shape.left) / 2;
    XInput::Drag({middle.x + half + 6, middle.y}, {middle.x + half - 30, middle.y}, 12);
    Settle();
    XInput::Key("Escape");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(panel); })) << "Escape closes the panel";
    Settle();

    const ProjectSummary saved = Saved(L"liquify-escape.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_LE(saved.objects[0].liquifyMoved, 0) << Narrow(saved.Describe());
    EXPECT_TRUE(program.Answers());
}

// File > Animation Export... reads the scenes into the document while the
// panel is open; closing the export puts the canvas's own objects back, so
// the panel still works on the rectangle and Apply gives it the stroke.
TEST_F(Liquify, TheStrokeSurvivesAnAnimationExportAndApplyKeepsIt)
{
    RECT shape;
    HWND panel = nullptr, canvas = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOnRectangle(shape, panel, canvas));
    PushInwards(canvas, shape);
    Settle();

    ChooseMenu({L"File", L"Animation Export..."});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "the Export Animation dialog";
    ClickDialogButton(dialog, L"Close");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    ASSERT_TRUE(::IsWindow(panel) && ::IsWindowVisible(panel)) << "the panel outlives the export";
    ClickApply(panel);
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(panel); })) << "Apply closes the panel";
    Settle();
    EXPECT_TRUE(program.Answers());

    const ProjectSummary saved = Saved(L"liquify-export.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_GT(saved.objects[0].liquifyMoved, 30) << Narrow(saved.Describe());
    EXPECT_TRUE(program.Answers());
}
