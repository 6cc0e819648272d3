// The conversion commands from the Object menu, the tool bar and Undo.
#include "tests/program/ProgramScenario.h"

#include "tests/program/ProjectSummary.h"

namespace {

// Takes one drawn rectangle through the conversions by mouse and menu, saving the project after
// each step and reading the object's type back from the file. Each step starts from what the one
// before left, so the order matters: path, bitmap, Undo to the path, then bitmap again.
class Convert : public ProgramScenario
{};

} // namespace

TEST_F(Convert, ARectangleBecomesAPathThenABitmapAndUndoGoesBack)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Click(middle);
    ChooseMenu({L"Object", L"Convert", L"Convert to Polynome"});
    Settle();
    const ProjectSummary path = Saved(L"convert-path.vkp");
    // A wrong count ends the test here, so objects[0] is not read from an empty list.
    ASSERT_EQ(1u, path.objects.size()) << Narrow(path.Describe());
    EXPECT_EQ(4, path.objects[0].type);

    // The save dialog took the keyboard; this click returns to the canvas and picks the path for
    // the command.
    XInput::Click(middle);
    ChooseMenu({L"Object", L"Convert", L"Convert to Bitmap"});
    Settle();
    const ProjectSummary bitmap = Saved(L"convert-bitmap.vkp");
    ASSERT_EQ(1u, bitmap.objects.size()) << Narrow(bitmap.Describe());
    EXPECT_EQ(3, bitmap.objects[0].type);

    // The checkpoint follows the change: Undo gives the path back.
    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"convert-undone.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());
    EXPECT_EQ(4, undone.objects[0].type);

    // The tool bar's button asks first; No bakes the path in place.
    XInput::Click(middle);
    const UiElement button = WaitForControl(L"Convert To Bitmap");
    ASSERT_NE(nullptr, button.window) << Narrow(Ui().Describe());
    XInput::Click(button.Centre());
    HWND question = WaitForDialog();
    ASSERT_NE(nullptr, question);
    ClickDialogButton(question, L"No");
    EXPECT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary baked = Saved(L"convert-baked.vkp");
    ASSERT_EQ(1u, baked.objects.size()) << Narrow(baked.Describe());
    EXPECT_EQ(3, baked.objects[0].type);
    // The undone path is what this bake started from; only its top left corner is compared, not
    // its size.
    EXPECT_EQ(undone.objects[0].outer.left, baked.objects[0].outer.left);
    EXPECT_EQ(undone.objects[0].outer.top, baked.objects[0].outer.top);
}
