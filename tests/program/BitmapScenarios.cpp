// The Bitmap menu as a user meets it: a copied rectangle pasted as a bitmap
// object takes the menu's adjustments and effects; a live dialog cancelled
// leaves the picture as it was; a rectangle drawn over it masks it; Reset
// All takes back a rotation.
#include "tests/program/ProgramScenario.h"

#include "objects/DrawObjectTypes.h"
#include "tests/program/ProjectSummary.h"

namespace {

class BitmapMenu : public ProgramScenario
{};

} // namespace

TEST_F(BitmapMenu, APastedBitmapTakesTheEffectsACancelledBlurLeavesItAndTheTopObjectMasksIt)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Click(middle);
    Settle();
    EXPECT_FALSE(MenuItem({L"Bitmap", L"Effects", L"Oil Painting"}).Enabled()) << "a rectangle has no pixels";

    XInput::Key("ctrl+c");
    XInput::Key("Delete");
    Settle();
    ChooseMenu({L"Edit", L"Paste As Bitmap"});
    Settle();
    ASSERT_TRUE(MenuItem({L"Bitmap", L"Effects", L"Oil Painting"}).Enabled()) << "the pasted bitmap is selected";

    // Gaussian Blur opens its dialog; Cancel restores the pixels.
    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"Bitmap", L"Effects", L"Gaussian Blur"});
    HWND blur = WaitForDialog();
    ASSERT_NE(nullptr, blur) << "the blur dialog";
    ClickDialogButton(blur, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    // Where the dialog was, the canvas may be repainted late on a busy machine.
    EXPECT_TRUE(Waiting::Until([&] { return CanvasPicture().CountDifferent(before) <= 50; }));
    EXPECT_FALSE(WaitForCanvasChange(before, 50, 1000)) << "Cancel left the picture as it was";

    // Invert Colors changes what the canvas shows; the effects ask nothing.
    ChooseMenu({L"Bitmap", L"Invert Colors"});
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the inverted bitmap shows";
    ChooseMenu({L"Bitmap", L"Effects", L"Oil Painting"});
    Settle();
    ChooseMenu({L"Bitmap", L"Desaturate"});
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";
    // Reset All is there for the bitmap and asks nothing.
    ASSERT_TRUE(MenuItem({L"Bitmap", L"Reset All"}).Enabled());
    ChooseMenu({L"Bitmap", L"Reset All"});
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";

    const ProjectSummary saved = Saved(L"bitmap-menu.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(3, saved.objects[0].type) << Narrow(saved.Describe());

    // A rectangle drawn over half of it masks it and goes: From top Object.
    DrawRectangle(0.25, 0.2, 0.375, 0.55);
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    XInput::Drag({page.left + w / 10, page.top + h / 10}, {page.left + 7 * w / 10, page.top + 7 * h / 10});
    Settle();
    ChooseMenu({L"Bitmap", L"Transparency", L"From top Object..."});
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";
    const ProjectSummary masked = Saved(L"bitmap-mask.vkp");
    ASSERT_EQ(1u, masked.objects.size()) << Narrow(masked.Describe());
    EXPECT_EQ(3, masked.objects[0].type) << Narrow(masked.Describe());
}

// Bitmap > Reset All undoes a rotation: the box back at the picture's size,
// no angle; Undo brings the rotation back. (No save while it is turned: the
// file's writer fits a turned picture to its box.)
TEST_F(BitmapMenu, ResetAllTakesBackTheRotationAndUndoBringsItBack)
{
    const RECT shape = DrawRectangle(0.2, 0.2, 0.5, 0.4);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ChooseMenu({L"Object", L"Convert", L"Convert to Bitmap"});
    Settle();
    const ProjectSummary made = Saved(L"reset-0.vkp");
    ASSERT_EQ(1u, made.objects.size()) << Narrow(made.Describe());
    ASSERT_EQ(OBJ_BITMAPC, made.objects[0].type) << Narrow(made.Describe());
    const SIZE size = SizeOf(made.objects[0].outer);
    ASSERT_GT(size.cx, size.cy) << Narrow(made.Describe());

    // A quarter turn stands it up; Reset All lays it down again.
    ScreenPicture before = CanvasPicture();
    ChooseMenu({L"Object", L"Flip", L"Rotate Right"});
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the turn shows";
    before = CanvasPicture();
    ChooseMenu({L"Bitmap", L"Reset All"});
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the reset shows";
    const ProjectSummary reset = Saved(L"reset-1.vkp");
    ASSERT_EQ(1u, reset.objects.size()) << Narrow(reset.Describe());
    EXPECT_EQ(0, reset.objects[0].bitmapAngle) << Narrow(reset.Describe());
    EXPECT_EQ(size.cx, SizeOf(reset.objects[0].outer).cx) << Narrow(reset.Describe());
    EXPECT_EQ(size.cy, SizeOf(reset.objects[0].outer).cy) << Narrow(reset.Describe());

    // Undo: turned again, standing.
    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"reset-2.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());
    EXPECT_NE(0, undone.objects[0].bitmapAngle) << Narrow(undone.Describe());
    EXPECT_EQ(size.cy, SizeOf(undone.objects[0].outer).cx) << Narrow(undone.Describe());
    EXPECT_EQ(size.cx, SizeOf(undone.objects[0].outer).cy) << Narrow(undone.Describe());
    EXPECT_TRUE(program.Answers());
}
