// The screen recorder as a user meets it: Animation > Screen Recorder opens
// the frame and minimises the program, Start records, the stop hot key ends
// the recording, and the finish dialog writes a frame-by-frame file that
// comes back as one animated object on the canvas.
#include <string>

#include "imaging/CBlockStorage.h"
#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"

namespace {

constexpr UINT kStopHotKey = 33381;

class ScreenRecorder : public ProgramScenario
{
protected:
    HWND RecorderWindow() const { return Ui().Window(L"#32770", L"Screen Recorder"); }
    static std::wstring Title(HWND window)
    {
        WCHAR text[128] = {};
        ::GetWindowTextW(window, text, 128);
        return text;
    }
    // The frames counted in a "Recording: N frames at R FPS" title; -1 for another title.
    static int FramesInTitle(HWND window)
    {
        int frames = -1, rate = 0;
        if (swscanf(Title(window).c_str(), L"Recording: %d frames at %d FPS", &frames, &rate) != 2)
            return -1;
        return frames;
    }
};

} // namespace

TEST_F(ScreenRecorder, ARecordingBecomesAFrameByFrameObject)
{
    ChooseMenu({L"Animation", L"Screen Recorder"});
    HWND recorder = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (recorder = RecorderWindow()) != nullptr; }));
    EXPECT_TRUE(Waiting::Until([&] { return ::IsIconic(program.MainWindow()) != FALSE; }));

    // Start on the recorder's tool bar; a second or so of frames.
    ClickControl(L"Start");
    ASSERT_TRUE(Waiting::Until([&] { return FramesInTitle(recorder) >= 10; })) << Narrow(Title(recorder));
    // The stop hot key reaches the recorder through the main window.
    ::PostMessageW(program.MainWindow(), WM_HOTKEY, kStopHotKey, 0);

    HWND finish = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        finish = WaitForDialog(500);
        return finish != nullptr && Title(finish) == L"Create FBF Animation File";
    }));
    EXPECT_FALSE(::IsWindow(recorder));
    EXPECT_FALSE(::IsIconic(program.MainWindow()));
    const int frames = static_cast<int>(::GetDlgItemInt(finish, IDC_RECORD_FINISH_FRAME_COUNT, nullptr, FALSE));
    EXPECT_GE(frames, 10);
    EXPECT_EQ(30, static_cast<int>(::GetDlgItemInt(finish, IDC_RECORD_FINISH_PROJECT_RATE, nullptr, FALSE)));
    EXPECT_EQ(15, static_cast<int>(::GetDlgItemInt(finish, IDC_RECORD_FINISH_CAPTURE_RATE, nullptr, FALSE)));

    const std::wstring file = WorkFile(L"recording.fbf");
    ClickDialogButton(finish, L"Save");
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(file));
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(finish); }));
    Settle();

    // Every recorded frame is a record, doubled by a reference for the
    // project's 30 frames a second; the header carries the capture rate.
    CBlockStorage store;
    ASSERT_TRUE(store.Open(CString(file.c_str())));
    int rate = 0, count = 0;
    store.GetInfo(rate, count);
    EXPECT_EQ(15, rate);
    EXPECT_EQ(2 * frames, count);
    ASSERT_NE(nullptr, store.GetEntry(1));
    EXPECT_STREQ("Frame 1", store.GetEntry(1)->name);
    store.Close();

    const ProjectSummary saved = Saved(L"recorded.vkp");
    ASSERT_TRUE(saved.read) << Narrow(saved.error);
    EXPECT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
}
