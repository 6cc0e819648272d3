// The canvas commands of the Animation menu: the big timecode, auto capture,
// the frame size dialog, an animated texture and Animate Completion.
#include "tests/program/ProgramScenario.h"

#include <string>
#include <vector>

#include "tests/program/ProjectSummary.h"

namespace {

// Both helpers poll or settle instead of trusting one look at the screen, since the program
// handles clicks and opens its windows in its own time.
class CanvasPlayback : public ProgramScenario
{
protected:
    // The canvas without a selection's handles.
    void Deselect()
    {
        const RECT page = PageRect();
        // Five pixels inside the page's bottom right corner, so a test that calls this must keep
        // its objects clear of that spot.
        XInput::Click({page.right - 5, page.bottom - 5});
        Settle();
    }

    // The next dialog whose caption is `caption`, none after the timeout.
    HWND WaitForDialogNamed(const std::wstring& caption, DWORD timeoutMs = Waiting::kProgramMs) const
    {
        HWND found = nullptr;
        Waiting::Until(
            [&] {
                // Looked up afresh on each poll, because a dialog just answered can still be up
                // before the next one opens.
                found = Ui().Dialog();
                // Cleared on each poll, so a caption read earlier can't match; a caption longer
                // than 127 characters would be cut and never match.
                WCHAR text[128] = {};
                if (found != nullptr)
                    ::GetWindowTextW(found, text, 128);
                return found != nullptr && caption == text;
            },
            timeoutMs);
        return found;
    }
};

} // namespace

TEST_F(CanvasPlayback, ShowBigTimecodePrintsTheTimecodeOnTheCanvasUntilItIsChosenAgain)
{
    Deselect();
    // The checks compare with this state rather than with a fixed one, so the test works whether
    // the timecode starts shown or hidden.
    const bool wasShown = MenuItem({L"Animation", L"Show Big Timecode"}).Checked();
    const ScreenPicture before = CanvasPicture();

    ChooseMenu({L"Animation", L"Show Big Timecode"});
    EXPECT_TRUE(WaitForCanvasChange(before, 50)) << "the canvas did not change";
    EXPECT_NE(wasShown, MenuItem({L"Animation", L"Show Big Timecode"}).Checked());

    ChooseMenu({L"Animation", L"Show Big Timecode"});
    // Polled because the repaint may come late, and a few differing pixels, up to 19, still count
    // as the old picture.
    EXPECT_TRUE(Waiting::Until([&] { return CanvasPicture().CountDifferent(before) < 20; }))
        << "the canvas did not come back";
    EXPECT_EQ(wasShown, MenuItem({L"Animation", L"Show Big Timecode"}).Checked());
}

TEST_F(CanvasPlayback, AutoCaptureKeyframesTogglesItsCheckMark)
{
    const UiElement first = MenuItem({L"Animation", L"Auto Capture Keyframes"});
    ASSERT_NE(nullptr, first.window);
    EXPECT_TRUE(first.Enabled());
    ChooseMenu({L"Animation", L"Auto Capture Keyframes"});
    Settle();
    EXPECT_NE(first.Checked(), MenuItem({L"Animation", L"Auto Capture Keyframes"}).Checked());
    // The second choice also leaves the setting as the test found it.
    ChooseMenu({L"Animation", L"Auto Capture Keyframes"});
    Settle();
    EXPECT_EQ(first.Checked(), MenuItem({L"Animation", L"Auto Capture Keyframes"}).Checked());
}

TEST_F(CanvasPlayback, ChangeFrameSizeOpensTheFrameSizeDialog)
{
    ChooseMenu({L"Animation", L"Change Frame Size"});
    HWND dialog = WaitForDialogNamed(L"Animation Frame Size/Rate");
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    ClickDialogButton(dialog, L"Cancel");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

TEST_F(CanvasPlayback, CreateAnimatedTextureKeysTheObjectAndTexturesIt)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    // Six pixels in on each side, so the rectangle's edge stays out of the comparison: a side from
    // 100 to 200 is compared from 106 to 194.
    const RECT inside = {shape.left + 6, shape.top + 6, shape.right - 6, shape.bottom - 6};
    const ScreenPicture before = ScreenPicture::Take(inside);

    // No click comes first: the command relies on the rectangle still being selected after it was
    // drawn.
    ChooseMenu({L"Animation", L"Tools", L"Create Animated Texture"});
    HWND question = WaitForDialog();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(L"This object has no animation, add keyframes?", DialogText(question));
    ClickDialogButton(question, L"Yes");
    HWND dialog = WaitForDialogNamed(L"Animated Texture");
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    ClickDialogButton(dialog, L"OK");
    EXPECT_TRUE(WaitForNoDialog());
    // Selection handles over the rectangle would otherwise count as changed pixels.
    Deselect();
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(inside).CountDifferent(before) > 100; }))
        << "the rectangle shows no texture";

    const std::wstring path = WorkFile(L"animated-texture.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    // The track and its two keys come from answering Yes, as the rectangle had no animation
    // before.
    EXPECT_NE(0, saved.objects[0].trackId) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{0, 30}), saved.objects[0].motionFrames) << Narrow(saved.Describe());
}

TEST_F(CanvasPlayback, AnimateCompletionWaitsForATextPath)
{
    DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const UiElement item = MenuItem({L"Animation", L"Tools", L"Animate Completion (Polynome/Text)"});
    // Checked first, so that a menu item that was not found can't pass for a disabled one.
    ASSERT_NE(nullptr, item.window) << Narrow(Ui().Describe());
    EXPECT_FALSE(item.Enabled());
}
