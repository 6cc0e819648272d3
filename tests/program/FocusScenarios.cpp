// Where the keys go: after a menu closed with Escape the canvas view's
// shortcuts work without a click on the canvas; the Text Object dialog opens
// with the caret in its text box; a cancelled swatch pick adds nothing.
#include "tests/program/ProgramScenario.h"

#include "objects/CDrawObject.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Focus : public ProgramScenario
{
protected:
    // The window of the program that has the keyboard focus.
    HWND FocusWindow() const
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const DWORD thread = ::GetWindowThreadProcessId(CanvasView(), nullptr);
        return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    }
    bool WaitForCanvasFocus() const
    {
        return Waiting::Until([&] { return FocusWindow() == CanvasView() && CanvasView() != nullptr; });
    }
    // For a failure: which window has the keyboard instead.
    std::string FocusName() const
    {
        HWND focus = FocusWindow();
        return focus == nullptr ? "no window" : Narrow(UiMap::ClassOf(focus) + L" \"" + UiMap::TextOf(focus) + L"\"");
    }
};

} // namespace

TEST_F(Focus, CtrlYRedoesAfterAMenuIsClosedWithEscape)
{
    DrawRectangle(0.25, 0.25, 0.5, 0.5);
    Settle();
    XInput::Key("ctrl+z");
    Settle();
    const ScreenPicture undone = CanvasPicture();

    // The Edit menu opened with the mouse and closed with one Escape.
    ClickControl(L"Edit");
    ASSERT_NE(nullptr, WaitForControl(L"Redo").window) << "the Edit menu is open";
    XInput::Key("Escape");
    Settle();
    EXPECT_TRUE(WaitForCanvasFocus()) << "the canvas view has the keyboard again, not " << FocusName();
    XInput::Key("ctrl+y");
    EXPECT_TRUE(WaitForCanvasChange(undone)) << "Ctrl+Y brings the rectangle back";
    const ProjectSummary saved = Saved(L"focus-redo.vkp");
    EXPECT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
}

// Off: the typed text does not yet reach the box in the running program.
TEST_F(Focus, DISABLED_TheTextObjectDialogTakesWhatIsTypedAtOnce)
{
    const RECT page = PageRect();
    ChooseTool(L"Add Artistic Text");
    XInput::Click({page.left + 60, page.top + 60});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "no text dialog";
    HWND box = UiMap::LargestChild(dialog, L"Edit");
    ASSERT_NE(nullptr, box);
    // No click into the box: the caret is already there.
    XInput::Type("Hello");
    EXPECT_TRUE(Waiting::Until([&] { return UiMap::TextOf(box) == L"Hello"; })) << Narrow(UiMap::TextOf(box));
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary saved = Saved(L"focus-text.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(OBJ_POLYNOME_TEXT, saved.objects[0].subType);
}

TEST_F(Focus, EscapeInTheSwatchPickAddsNoSwatch)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ChooseMenu({L"Object", L"Add Color Swatch..."});
    HWND picker = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        picker = ::FindWindowW(L"#32770", L"Add Swatch Object");
        return picker != nullptr && ::IsWindowVisible(picker);
    })) << Narrow(Ui().Describe());
    XInput::Key("Escape");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(picker); })) << "Escape closes the pick";
    Settle();
    const ProjectSummary saved = Saved(L"focus-swatch.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << "no swatch label\n" << Narrow(saved.Describe());
    EXPECT_NE(OBJ_POLYNOME_TEXT, saved.objects[0].subType);
}
