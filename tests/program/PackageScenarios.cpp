// A package (animation group) edited inside its own editor window and
// written back with Update && Close.
#include "tests/program/ProgramScenario.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "tests/program/ProjectSummary.h"

namespace {

using Packages = ProgramScenario;

// The drawn project again, its one object made a package, under another name.
bool PackTheOnlyObject(const std::wstring& from, const std::wstring& to)
{
    CZelkoraDoc document;
    if (!document.OnOpenDocument(from.c_str()) || document.Objects.GetCount() != 1)
        return false;
    return document.CreatePackage(document.Objects.GetHead(), CDrawObjectList()) != nullptr &&
           document.OnSaveDocument(to.c_str());
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

TEST_F(Packages, DoubleClickOpensTheEditorAndUpdateAndCloseMovesThePackage)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const RECT page = PageBounds();
    const std::wstring drawn = WorkFile(L"package-0.vkp");
    SaveProjectAs(drawn);
    const std::wstring packed = WorkFile(L"package-1.vkp");
    ASSERT_TRUE(PackTheOnlyObject(drawn, packed));
    const ProjectSummary before = ProjectSummary::Read(packed);
    ASSERT_EQ(1u, before.objects.size()) << Narrow(before.Describe());

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(packed));
    const HWND parent = CanvasView();

    // A double click on the package, where the rectangle was drawn on the
    // page, opens its members in an editor of their own.
    const RECT reopened = PageBounds();
    const POINT centre = Centre(shape);
    XInput::DoubleClick({centre.x - page.left + reopened.left, centre.y - page.top + reopened.top});
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr && CanvasView() != parent; }))
        << Narrow(Ui().Describe());
    Settle();
    EXPECT_EQ(nullptr, WaitForDialog(500)) << "the editor asks for no frame size";

    // The member moves 10 pixels right; Alt+Z writes it back and closes the editor.
    XInput::Click(Centre(PageBounds()));
    Settle();
    for (int i = 0; i < 10; ++i)
        XInput::Key("Right");
    Settle();
    XInput::Key("alt+z");
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == parent; })) << Narrow(Ui().Describe());
    Settle();

    XInput::Click({PageRect().right - 5, PageRect().top + 5});
    const std::wstring updated = WorkFile(L"package-2.vkp");
    SaveProjectAs(updated);
    const ProjectSummary after = ProjectSummary::Read(updated);
    ASSERT_EQ(1u, after.objects.size()) << Narrow(after.Describe());
    EXPECT_EQ(before.objects[0].outer.left + 10, after.objects[0].outer.left);
    EXPECT_EQ(before.objects[0].outer.top, after.objects[0].outer.top);
    EXPECT_TRUE(program.Answers());
}
