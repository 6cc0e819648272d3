// The blueprint sketch and the canvas and colour commands as a user meets
// them: a pasted bitmap becomes the sketch, the position dialog moves it and
// Cancel puts it back, the sketch becomes an object (whose transparency the
// slider sets) and sizes the canvas; Shift Color opens its dialog.
#include <string>

#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"

namespace {

class BlueprintColor : public ProgramScenario
{
protected:
    HWND OpenDialog(std::initializer_list<std::wstring> menu, const std::wstring& title)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        if (dialog == nullptr)
            return nullptr;
        WCHAR text[64] = {};
        ::GetWindowTextW(dialog, text, 64);
        EXPECT_EQ(title, std::wstring(text));
        return dialog;
    }
    void Close(HWND dialog, const std::wstring& button)
    {
        ClickDialogButton(dialog, button);
        ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(dialog); }));
        Settle();
    }
    static void ClickItem(HWND dialog, int id, double across = 0.5)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        XInput::Click({r.left + static_cast<LONG>((r.right - r.left) * across), (r.top + r.bottom) / 2});
    }
    // Keys reach the canvas after a click on it (no window manager gives it the focus).
    void FocusCanvas()
    {
        const RECT view = CanvasRect();
        XInput::Click({view.left + 12, view.bottom - 12});
        Settle();
    }
    static int Number(HWND dialog, int id) { return static_cast<int>(::GetDlgItemInt(dialog, id, nullptr, TRUE)); }
};

} // namespace

TEST_F(BlueprintColor, ASketchFromABitmapMovesBecomesAnObjectAndSizesTheCanvas)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    XInput::Key("ctrl+c");
    XInput::Key("Delete");
    Settle();
    ChooseMenu({L"Edit", L"Paste As Bitmap"});
    Settle();
    ASSERT_TRUE(MenuItem({L"Object", L"Blueprint Sketch", L"Use Bitmap Object"}).Enabled());
    EXPECT_FALSE(MenuItem({L"Object", L"Blueprint Sketch", L"Center"}).Enabled()) << "no sketch yet";
    ChooseMenu({L"Object", L"Blueprint Sketch", L"Use Bitmap Object"});
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";
    ASSERT_TRUE(MenuItem({L"Object", L"Blueprint Sketch", L"Position..."}).Enabled()) << "the sketch is there";

    // Three steps right, then Cancel: the dialog opens again where it started.
    HWND position = OpenDialog({L"Object", L"Blueprint Sketch", L"Position..."}, L"Blueprint Position");
    ASSERT_NE(nullptr, position);
    const int left = Number(position, IDC_BLUEPRINT_LEFT);
    for (int i = 0; i < 3; ++i)
        ClickItem(position, IDC_BLUEPRINT_MOVE_RIGHT);
    EXPECT_TRUE(Waiting::Until([&] { return Number(position, IDC_BLUEPRINT_LEFT) == left + 3; }))
        << Number(position, IDC_BLUEPRINT_LEFT);
    Close(position, L"Cancel");
    position = OpenDialog({L"Object", L"Blueprint Sketch", L"Position..."}, L"Blueprint Position");
    ASSERT_NE(nullptr, position);
    EXPECT_EQ(left, Number(position, IDC_BLUEPRINT_LEFT)) << "Cancel put the sketch back";
    Close(position, L"OK");

    // The sketch as an object of its own, and the canvas made its size.
    ChooseMenu({L"Object", L"Blueprint Sketch", L"Convert To Object"});
    Settle();
    // Adjust Transparency on the new object: its slider, then OK.
    HWND transparency = OpenDialog({L"Object", L"Adjust Transparency"}, L"Adjust Transparency");
    ASSERT_NE(nullptr, transparency);
    ClickItem(transparency, IDC_TRANSPARENCY_SLIDER, 0.8);
    Close(transparency, L"OK");

    ChooseMenu({L"Object", L"Blueprint Sketch", L"Resize Canvas"});
    Settle();
    const ProjectSummary sized = Saved(L"blueprint-canvas.vkp");
    ASSERT_EQ(2u, sized.objects.size()) << Narrow(sized.Describe());
    const RECT outer = sized.objects[1].outer;
    EXPECT_EQ(outer.right - outer.left, sized.canvasWidth) << Narrow(sized.Describe());
    EXPECT_EQ(outer.bottom - outer.top, sized.canvasHeight) << Narrow(sized.Describe());

    // Shift Color of Group with both colours black changes nothing.
    FocusCanvas();
    XInput::Key("ctrl+a");
    Settle();
    HWND shift = OpenDialog({L"Object", L"Shift Color of Group"}, L"Shift Color");
    ASSERT_NE(nullptr, shift);
    Close(shift, L"OK");
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";

    EXPECT_TRUE(program.Answers());
}
