// Where the keys go: after a menu closed with Escape the canvas view's
// shortcuts work without a click on the canvas; the Text Object dialog opens
// with the caret in its text box; the arrow keys nudge the selection after a
// dialog, after the Timeline was used and after a pane was shown, but move
// the caret in the Timeline's rename editor; a cancelled swatch pick adds nothing.
#include "tests/program/TimelineScenario.h"

#include <functional>

#include "objects/CDrawObject.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Focus : public TimelineScenario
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
        HWND front = ::GetForegroundWindow();
        return (focus == nullptr ? "no window"
                                 : Narrow(UiMap::ClassOf(focus) + L" \"" + UiMap::TextOf(focus) + L"\"")) +
               " in front " + Narrow(UiMap::ClassOf(front) + L" \"" + UiMap::TextOf(front) + L"\"");
    }

    // The screen rectangle of the Timeline pane, or of its strip; empty
    // when there is none.
    RECT TimelineRect(bool strip) const
    {
        RECT r = {};
        HWND pane = Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline");
        if (strip && pane != nullptr)
            pane = UiMap::LargestChild(pane, L"Afx");
        if (pane != nullptr)
            ::GetWindowRect(pane, &r);
        return r;
    }
    // Closes a top-level window with the close box of its caption.
    static void ClickCloseBox(HWND window)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        const int frame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
        const int caption = ::GetSystemMetrics(SM_CYCAPTION);
        const int button = ::GetSystemMetrics(SM_CXSIZE);
        XInput::Click({r.right - frame - button / 2 - 2, r.top + frame + caption / 2});
    }
    // The rename editor the strip opens over a track's name: the first track's
    // name double-clicked, once the rectangle has a keyframe at frame 0.
    HWND OpenRenameEditor()
    {
        FindStrip();
        if (m_strip == nullptr)
            return nullptr;
        AddKeyframeAt(0);
        RECT r;
        ::GetWindowRect(m_strip, &r);
        XInput::DoubleClick({r.left + 40, MotionRowAt(0).y});
        HWND editor = nullptr;
        Waiting::Until([&] {
            editor = ::FindWindowExW(m_strip, nullptr, L"Edit", nullptr);
            return editor != nullptr && ::IsWindowVisible(editor);
        });
        return editor;
    }
    // The selection nudged by the arrows after Object > Advanced Properties
    // was opened and closed the way `close` closes it.
    void ExpectArrowsNudgeAfterTheDialog(const char* how, const std::function<void(HWND dialog)>& close)
    {
        const ProjectSummary drawn = DrawSelectedRectangle();
        ChooseMenu({L"Object", L"Advanced Properties..."});
        HWND dialog = WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        close(dialog);
        ASSERT_TRUE(WaitForNoDialog());
        Settle();
        ExpectArrowsNudge(drawn, how);
    }
    // The selection nudged by the arrows after a click with that button at
    // the point `where` picks in the Timeline's strip.
    void ExpectArrowsNudgeAfterAStripClick(const char* what, POINT (*where)(const RECT& strip), int button = 1)
    {
        const ProjectSummary drawn = DrawSelectedRectangle();
        const RECT r = TimelineRect(true);
        ASSERT_LT(r.left, r.right) << Narrow(Ui().Describe());
        XInput::Click(where(r), button);
        if (button == 3) {
            // The ruler's menu, and its Add Keyframe.
            const UiElement add = WaitForControl(L"Add Keyframe");
            ASSERT_NE(nullptr, add.window) << Narrow(Ui().Describe());
            XInput::Click(add.Centre());
        }
        Settle();
        ExpectArrowsNudge(drawn, what);
    }
    // Frame 0 on the strip's ruler.
    static POINT RulerStart(const RECT& strip) { return {strip.left + 110, strip.top + 8}; }
    // A rectangle drawn and the project saved with it; then a click selects
    // the rectangle again (saving leaves nothing selected).
    ProjectSummary DrawSelectedRectangle()
    {
        const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
        const ProjectSummary drawn = Saved(L"focus-nudge-0.vkp");
        XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
        Settle();
        return drawn;
    }
    // The keyboard is with the canvas view, and Right Right Down nudges the
    // selected rectangle from where `before` has it.
    void ExpectArrowsNudge(const ProjectSummary& before, const char* after)
    {
        ASSERT_EQ(1u, before.objects.size()) << Narrow(before.Describe());
        EXPECT_TRUE(WaitForCanvasFocus())
            << "after " << after << " the canvas view has the keyboard, not " << FocusName();
        const std::string keyboard = FocusName();
        XInput::Key("Right Right Down");
        Settle();
        const ProjectSummary nudged = Saved(L"focus-nudge-1.vkp");
        ASSERT_EQ(1u, nudged.objects.size()) << Narrow(nudged.Describe());
        EXPECT_EQ(2, nudged.objects[0].outer.left - before.objects[0].outer.left)
            << "after " << after << "; keys to " << keyboard;
        EXPECT_EQ(1, nudged.objects[0].outer.top - before.objects[0].outer.top)
            << "after " << after << "; keys to " << keyboard;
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

TEST_F(Focus, TheTextObjectDialogTakesWhatIsTypedAtOnce)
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
    EXPECT_TRUE(Waiting::Until([&] { return UiMap::ControlText(box) == L"Hello"; }))
        << Narrow(UiMap::ControlText(box)) << "; the keyboard is with " << FocusName();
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

TEST_F(Focus, ArrowsNudgeTheSelectionAfterADialog)
{
    // The file dialog of the save came first; now one of the program's own, cancelled.
    ExpectArrowsNudgeAfterTheDialog("the dialog", [this](HWND dialog) { ClickDialogButton(dialog, L"Cancel"); });
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterATimelineCommand)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    // A button of the Timeline pane's tool bar.
    ClickControl(L"Next Frame");
    Settle();
    ExpectArrowsNudge(drawn, "the Timeline's button");
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterAClickOnTheTimelineStrip)
{
    // Below the ruler, beside the tracks: no track is chosen.
    ExpectArrowsNudgeAfterAStripClick("a click on the Timeline", [](const RECT& r) {
        return POINT{(r.left + r.right) / 2, r.bottom - 20};
    });
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterAClickOnTheTimelineCaption)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    const RECT r = TimelineRect(false);
    ASSERT_LT(r.left, r.right) << Narrow(Ui().Describe());
    // The pane's caption, right of its title.
    XInput::Click({r.left + 120, r.top + 8});
    Settle();
    ExpectArrowsNudge(drawn, "a click on the Timeline's caption");
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterADialogClosedWithEscape)
{
    ExpectArrowsNudgeAfterTheDialog("a dialog closed with Escape", [](HWND) { XInput::Key("Escape"); });
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterADialogClosedByItsCloseBox)
{
    ExpectArrowsNudgeAfterTheDialog("a dialog closed by its close box", ClickCloseBox);
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterATimelineMenuCommand)
{
    ExpectArrowsNudgeAfterAStripClick("the Timeline's menu command", RulerStart, 3);
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterTheTimelineMenuIsClosedWithEscape)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    const RECT r = TimelineRect(true);
    ASSERT_LT(r.left, r.right) << Narrow(Ui().Describe());
    XInput::Click(RulerStart(r), 3);
    ASSERT_NE(nullptr, WaitForControl(L"Add Keyframe").window) << Narrow(Ui().Describe());
    XInput::Key("Escape");
    Settle();
    ExpectArrowsNudge(drawn, "the Timeline's menu closed with Escape");
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterAClickOnTheTimelineRuler)
{
    ExpectArrowsNudgeAfterAStripClick("a click on the Timeline's ruler", RulerStart);
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterAClickOnTheTimelineScrollBar)
{
    // The strip's own horizontal scroll bar along its bottom edge.
    ExpectArrowsNudgeAfterAStripClick("a click on the Timeline's scroll bar", [](const RECT& r) {
        return POINT{(r.left + r.right) / 2, r.bottom - 4};
    });
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterATimelineDialog)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    const RECT strip = TimelineRect(true);
    ASSERT_LT(strip.left, strip.right) << Narrow(Ui().Describe());
    // The scene tabs under the strip: their menu's Arrange Scenes.
    XInput::Click({strip.left + 20, strip.bottom + 6}, 3);
    const UiElement arrange = WaitForControl(L"Arrange Scenes");
    ASSERT_NE(nullptr, arrange.window) << Narrow(Ui().Describe());
    XInput::Click(arrange.Centre());
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ClickDialogButton(dialog, L"Close");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    // Arranging scenes leaves nothing selected: the canvas's shortcut selects again.
    XInput::Key("ctrl+a");
    Settle();
    ExpectArrowsNudge(drawn, "the Timeline's dialog");
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterAPaneIsShown)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    // Each pane the View menu shows: none of them keeps the keyboard.
    for (const wchar_t* item : {L"Show Timeline", L"Show Properties", L"Show Styles Library", L"Show Options"}) {
        ChooseMenu({L"View", item});
        Settle();
        EXPECT_TRUE(WaitForCanvasFocus()) << "after View > " << Narrow(item) << " the keyboard is with " << FocusName();
    }
    ExpectArrowsNudge(drawn, "the View menu's panes");
}

TEST_F(Focus, ArrowsNudgeTheSelectionWhileKeyframesAreCaptured)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    ChooseMenu({L"Animation", L"Auto Capture Keyframes"});
    Settle();
    ExpectArrowsNudge(drawn, "Auto Capture Keyframes");
}

TEST_F(Focus, ArrowsNudgeTheSelectionAfterATrackIsRenamed)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    HWND editor = OpenRenameEditor();
    ASSERT_NE(nullptr, editor) << Narrow(Ui().Describe());
    XInput::Type("Car");
    XInput::Key("Return");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(editor); })) << "Enter closes the editor";
    Settle();
    ExpectArrowsNudge(drawn, "a track renamed in the Timeline");
}

TEST_F(Focus, ArrowsMoveTheCaretInTheTimelineRenameEditor)
{
    const ProjectSummary drawn = DrawSelectedRectangle();
    HWND editor = OpenRenameEditor();
    ASSERT_NE(nullptr, editor) << Narrow(Ui().Describe());
    XInput::Type("X");
    XInput::Key("Left");
    XInput::Type("Y");
    const std::wstring typed = L"YX";
    EXPECT_TRUE(Waiting::Until([&] {
        const std::wstring text = UiMap::ControlText(editor);
        return text.size() >= typed.size() && text.compare(text.size() - typed.size(), typed.size(), typed) == 0;
    })) << Narrow(UiMap::ControlText(editor))
        << "; the keyboard is with " << FocusName();
    XInput::Key("Escape");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(editor); })) << "Escape closes the editor";
    Settle();
    const ProjectSummary saved = Saved(L"focus-rename.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(drawn.objects[0].outer.left, saved.objects[0].outer.left) << "the arrow key moved no object";
}
