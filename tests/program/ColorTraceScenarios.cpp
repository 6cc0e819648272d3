// Reduce Colors, Separate to Colors and Color Trace on a placed picture, each
// through the "Color Separation" dialog.
#include <string>

#include "objects/DrawObjectTypes.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"

namespace {

class ColorTrace : public ProgramScenario
{
protected:
    // Runs a command of the Bitmap menu and presses OK in its dialog.
    void RunWithDialog(std::initializer_list<std::wstring> menu)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        WCHAR title[64] = {};
        ::GetWindowTextW(dialog, title, 64);
        ASSERT_EQ(std::wstring(L"Color Separation"), title);
        ClickDialogButton(dialog, L"OK");
        ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(dialog); }));
    }
    // The message that ends Separate to Colors and Color Trace, answered.
    void ExpectMessage(const std::wstring& text)
    {
        // The tracer's "Working" progress window comes and goes first; it
        // can be caught before its title is set, so the message is the
        // dialog with an OK button.
        HWND box = nullptr;
        Waiting::Until(
            [&] {
                box = Ui().Dialog();
                return box != nullptr && DialogButton(box, L"OK") != nullptr;
            },
            180000);
        ASSERT_NE(nullptr, box) << "no message";
        WCHAR title[64] = {};
        ::GetWindowTextW(box, title, 64);
        ASSERT_NE(nullptr, DialogButton(box, L"OK")) << "the trace did not end in time: \"" << Narrow(title) << "\"";
        EXPECT_NE(std::wstring::npos, DialogText(box).find(text)) << Narrow(DialogText(box));
        ClickDialogButton(box, L"OK");
        ASSERT_TRUE(WaitForNoDialog());
        Settle();
    }
    static size_t CountOfType(const ProjectSummary& summary, int type)
    {
        size_t count = 0;
        for (const ProjectSummary::Object& object : summary.objects)
            count += object.type == type ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(ColorTrace, ReduceSeparateAndTraceAPlacedPicture)
{
    // A picture of a rectangle's corner and the white page around it.
    const RECT shape = DrawRectangle(0.1, 0.25, 0.35, 0.5);
    const RECT page = PageRect();
    const std::wstring picture = WorkFile(L"corner.bmp");
    ASSERT_TRUE(
        ScreenPicture::Take({shape.left - 30, shape.top - 30, shape.left + 60, shape.top + 30}).SaveBmp(picture));
    const POINT placed = {page.left + (page.right - page.left) * 6 / 10, page.top + (page.bottom - page.top) / 4};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    AnswerFileDialog(picture);
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const POINT inside = {placed.x + 10, placed.y + 10};
    XInput::Click(inside);
    Settle();

    // Reduce Colors works in place: no new object, no message.
    ASSERT_NO_FATAL_FAILURE(RunWithDialog({L"Bitmap", L"Adjust", L"Reduce Colors..."}));
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog());
    const ProjectSummary reduced = Saved(L"trace-0.vkp");
    ASSERT_EQ(2u, reduced.objects.size()) << Narrow(reduced.Describe());
    ASSERT_EQ(1u, CountOfType(reduced, OBJ_BITMAPC)) << Narrow(reduced.Describe());

    // Separate to Colors: a bitmap layer a colour, above the picture.
    XInput::Click(inside);
    Settle();
    ASSERT_NO_FATAL_FAILURE(RunWithDialog({L"Bitmap", L"Separate to Colors"}));
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"A new bitmap group was created on top of the original image."));
    const ProjectSummary separated = Saved(L"trace-1.vkp");
    EXPECT_GE(CountOfType(separated, OBJ_BITMAPC), 3u) << Narrow(separated.Describe());
    EXPECT_EQ(OBJ_BITMAPC, separated.objects[1].type);

    // Undone, the picture is on top again; Color Trace makes paths of it.
    // (A click on the group would move it by nothing: a step of its own.)
    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"trace-2.vkp");
    ASSERT_EQ(2u, undone.objects.size()) << Narrow(undone.Describe());
    XInput::Click(inside);
    Settle();
    ASSERT_NO_FATAL_FAILURE(RunWithDialog({L"Bitmap", L"Color Trace..."}));
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"A new vector group was created on top of the original image."));
    const ProjectSummary traced = Saved(L"trace-3.vkp");
    EXPECT_EQ(1u, CountOfType(traced, OBJ_BITMAPC)) << Narrow(traced.Describe());
    EXPECT_GE(traced.objects.size(), 4u) << Narrow(traced.Describe());
}
