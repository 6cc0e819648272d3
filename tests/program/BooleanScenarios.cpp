// Combining shapes, taking them apart and retracing them from the menus.
#include "tests/program/ProgramScenario.h"

#include "objects/DrawObjectTypes.h"
#include "tests/program/ProjectSummary.h"

namespace {

class BooleanPaths : public ProgramScenario
{};

} // namespace

TEST_F(BooleanPaths, UnionUncombineSimplifyAndIncreaseCurves)
{
    const RECT first = DrawRectangle(0.2, 0.2, 0.45, 0.45);
    const RECT second = DrawRectangle(0.35, 0.35, 0.6, 0.6);
    // Inside both rectangles.
    const POINT overlap = {(second.left + first.right) / 2, (second.top + first.bottom) / 2};
    const POINT onlySecond = {(first.right + second.right) / 2, (first.bottom + second.bottom) / 2};

    XInput::Click(overlap);
    ChooseMenu({L"Edit", L"Select All"});
    Settle();
    ChooseMenu({L"Object", L"Boolean Combine", L"Boolean Union"});
    Settle();
    const ProjectSummary combined = Saved(L"boolean-1.vkp");
    ASSERT_EQ(1u, combined.objects.size()) << Narrow(combined.Describe());
    EXPECT_EQ(OBJ_POLYNOME, combined.objects[0].type);

    // The combined shape falls apart into its two parts again.
    XInput::Click(overlap);
    ChooseMenu({L"Object", L"Boolean Combine", L"Uncombine"});
    Settle();
    const ProjectSummary parts = Saved(L"boolean-2.vkp");
    ASSERT_EQ(2u, parts.objects.size()) << Narrow(parts.Describe());
    for (const ProjectSummary::Object& part : parts.objects)
        EXPECT_EQ(OBJ_POLYNOME, part.type);

    // The tracing plug-in draws the second part again as a path.
    XInput::Click(onlySecond);
    ChooseMenu({L"Polynome", L"Simplify Poly"});
    Settle();
    const ProjectSummary traced = Saved(L"boolean-3.vkp");
    ASSERT_EQ(2u, traced.objects.size()) << Narrow(traced.Describe());
    EXPECT_EQ(OBJ_POLYNOME, traced.objects[1].type);
    EXPECT_NEAR(parts.objects[1].inner.left, traced.objects[1].inner.left, 4);
    EXPECT_NEAR(parts.objects[1].inner.right, traced.objects[1].inner.right, 4);

    // Increase Poly Count asks first; Cancel changes nothing.
    XInput::Click(onlySecond);
    ChooseMenu({L"Polynome", L"Increase Poly Count"});
    const HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_NE(std::wstring::npos, DialogText(dialog).find(L"curves"));
    ClickDialogButton(dialog, L"Cancel");
    EXPECT_TRUE(WaitForNoDialog());
    const ProjectSummary cancelled = Saved(L"boolean-4.vkp");
    EXPECT_EQ(2u, cancelled.objects.size());
}
