// The object's edge smoothing and its change into a lens from the Object
// menu, and Undo after them.
#include "tests/program/ProgramScenario.h"

#include "tests/program/ProjectSummary.h"

namespace {

class LensMenu : public ProgramScenario
{};

} // namespace

TEST_F(LensMenu, ARectangleTakesExtremeSmoothingThenBecomesALensFlareAndUndoGivesItBack)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Click(middle);
    ChooseMenu({L"Object", L"Anti-Alias", L"Extreme"});
    Settle();
    const ProjectSummary smooth = Saved(L"lens-smooth.vkp");
    ASSERT_EQ(1u, smooth.objects.size()) << Narrow(smooth.Describe());
    EXPECT_EQ(6, smooth.objects[0].antiAlias);
    EXPECT_EQ(0, smooth.objects[0].dropType);

    XInput::Click(middle);
    ChooseMenu({L"Object", L"Chage Object to Lens", L"Lens Flare"});
    Settle();
    const ProjectSummary flare = Saved(L"lens-flare.vkp");
    ASSERT_EQ(1u, flare.objects.size()) << Narrow(flare.Describe());
    EXPECT_EQ(20, flare.objects[0].dropType);
    EXPECT_EQ(6, flare.objects[0].antiAlias);
    // The lens keeps the object's box.
    EXPECT_EQ(smooth.objects[0].outer.left, flare.objects[0].outer.left);
    EXPECT_EQ(smooth.objects[0].outer.top, flare.objects[0].outer.top);
    EXPECT_EQ(smooth.objects[0].outer.right, flare.objects[0].outer.right);
    EXPECT_EQ(smooth.objects[0].outer.bottom, flare.objects[0].outer.bottom);

    // The checkpoint follows the change: Undo gives the smoothed rectangle back.
    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"lens-undone.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());
    EXPECT_EQ(0, undone.objects[0].dropType);
    EXPECT_EQ(6, undone.objects[0].antiAlias);
}
