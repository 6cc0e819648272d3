// Arranging objects: the stacking order from the menu, aligning from the
// object bar.
#include "tests/program/ProgramScenario.h"

#include <algorithm>

#include "tests/program/ProjectSummary.h"

namespace {

class Arranging : public ProgramScenario
{
protected:
    ProjectSummary Saved(const wchar_t* name)
    {
        const std::wstring path = WorkFile(name);
        SaveProjectAs(path);
        return ProjectSummary::Read(path);
    }
    static POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    // A point of the page away from the objects and the colour wheel.
    POINT EmptyPoint() const
    {
        const RECT page = PageRect();
        return {page.right - 20, page.top + 20};
    }
};

} // namespace

TEST_F(Arranging, AlignLeftFromTheObjectBarLinesUpTwoSelectedRectangles)
{
    DrawRectangle(0.1, 0.1, 0.3, 0.3);
    DrawRectangle(0.4, 0.5, 0.6, 0.7);
    const ProjectSummary before = Saved(L"align-0.vkp");
    ASSERT_EQ(2u, before.objects.size()) << Narrow(before.Describe());
    ASSERT_NE(before.objects[0].outer.left, before.objects[1].outer.left);

    // Both in a rubber band drawn from the empty top left of the page.
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    XInput::Click(EmptyPoint());
    XInput::Drag({page.left + w / 20, page.top + h / 20}, {page.left + w * 7 / 10, page.top + h * 8 / 10});
    Settle();
    EXPECT_TRUE(MenuItem({L"Object", L"Grouping", L"Group"}).Enabled()) << "two objects selected";
    ClickControl(L"Align Left");
    Settle();

    const ProjectSummary after = Saved(L"align-1.vkp");
    ASSERT_EQ(2u, after.objects.size()) << Narrow(after.Describe());
    // The outer edges go to the leftmost box's edge, the tops stay.
    const LONG leftmost = std::min(before.objects[0].inner.left, before.objects[1].inner.left);
    EXPECT_EQ(leftmost, after.objects[0].outer.left) << Narrow(after.Describe());
    EXPECT_EQ(leftmost, after.objects[1].outer.left) << Narrow(after.Describe());
    EXPECT_EQ(before.objects[0].outer.top, after.objects[0].outer.top);
    EXPECT_EQ(before.objects[1].outer.top, after.objects[1].outer.top);
}

TEST_F(Arranging, BringToFrontFromTheMenuPutsTheBackObjectInFront)
{
    const RECT back = DrawRectangle(0.1, 0.1, 0.3, 0.3);
    DrawRectangle(0.4, 0.5, 0.6, 0.7);
    const ProjectSummary before = Saved(L"front-0.vkp");
    ASSERT_EQ(2u, before.objects.size()) << Narrow(before.Describe());

    XInput::Click(EmptyPoint());
    XInput::Click(Centre(back));
    Settle();
    ChooseMenu({L"Object", L"Arrange", L"Bring To Front"});
    Settle();

    const ProjectSummary after = Saved(L"front-1.vkp");
    ASSERT_EQ(2u, after.objects.size()) << Narrow(after.Describe());
    EXPECT_TRUE(EqualRect(&before.objects[0].outer, &after.objects[1].outer)) << Narrow(after.Describe());
    EXPECT_TRUE(EqualRect(&before.objects[1].outer, &after.objects[0].outer)) << Narrow(after.Describe());
}
