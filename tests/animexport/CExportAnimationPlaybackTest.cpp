/*
 * Checks how the export dialog's preview plays frames: dragging the slider, timed playback,
 * stepping at the export rate and the pacing of the preview during an export. The timed tests give
 * the dialog a StepClock, register it as the playback dialog and call Run on the test's own
 * thread, so time moves only through the clock and its list of loads records which frame was ready
 * when. One test presses Play instead, which starts a worker, and dispatches window messages until
 * that worker ends. After a run the message queue is emptied before the slider and the frame
 * number are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/animexport/ExportFramesTest.h"

namespace {

// A clock that only moves when the playback waits or loads a frame.
class StepClock : public CExportAnimationDlg::PlaybackClock
{
public:
    // With 50 a load takes longer than the 33 ms a frame has at 30 fps; with 0 loading is free and
    // only waits move the time.
    explicit StepClock(ULONGLONG nLoadTime) : m_nLoadTime(nLoadTime) {}
    ULONGLONG Now() override { return now; }
    // Adds the requested wait and returns at once, so a second of playback needs no real second.
    // The handle is ignored.
    void Wait(const std::atomic<HANDLE>*, DWORD nMilliseconds) override { now += nMilliseconds; }
    void FrameLoaded(int nIndex) override
    {
        now += m_nLoadTime;
        // The load time is added first, so the recorded moment is when the frame is ready, not
        // when its loading began.
        loads.push_back({nIndex, now});
    }

    struct Load
    {
        int index;
        ULONGLONG at;
    };
    ULONGLONG now = 1000000;
    std::vector<Load> loads;

private:
    ULONGLONG m_nLoadTime;
};

class PlaybackTest : public ExportFramesTest
{
protected:
    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    int SliderPosition()
    {
        return static_cast<int>(dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_GETPOS, 0, 0));
    }
};

TEST_F(PlaybackTest, FrameSliderShowsTheFrameItPointsAt)
{
    Open();
    MakeFrames(3);
    // Three frames have the indices 0 to 2. The range goes one further because a trackbar clamps
    // TBM_SETPOS to its range, and position 3 has to be reachable.
    dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 3));
    const struct
    {
        int position;
        const wchar_t* shown;
        int width;
    } cases[] = {{1, L"2", 9}, {0, L"1", 8}, {2, L"3", 10}, {3, L"4", 10}};
    // The order of the cases matters: position 3 has no frame, so the width of 10 it expects is
    // the one left behind by position 2.
    for (const auto& c : cases) {
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a drag
        // would cause is sent by hand afterwards.
        dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_SETPOS, TRUE, c.position);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, c.position),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(CExportAnimationDlg::kIdFrameSlider)->m_hWnd));
        EXPECT_EQ(CString(c.shown), Text(CExportAnimationDlg::kIdShownFrame)) << c.position;
        EXPECT_EQ(c.width, dialog.m_nFrameWidth) << c.position; // past the end: only the number
    }

    // The slider shows the frame as it is, whatever the resize settings.
    dialog.CheckDlgButton(CExportAnimationDlg::kIdResize, BST_CHECKED);
    dialog.SetDlgItemText(CExportAnimationDlg::kIdNewWidth, L"40");
    dialog.TakeValues();
    dialog.ShowFrame(0, false);
    EXPECT_EQ(8, dialog.m_nFrameWidth);
}

// An export shows the frames it writes; afterwards the preview shows the
// frame the slider points at again.
TEST_F(PlaybackTest, AfterAnExportThePreviewShowsTheFrameTheSliderNames)
{
    Open();
    MakeFrames(3);
    dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 2));
    dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_SETPOS, TRUE, 1);
    static_cast<CComboBox*>(dialog.GetDlgItem(CExportAnimationDlg::kIdFormat))->SetCurSel(0);
    AnswerSaveWith(folder.File(L"out.gif"));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(1, saveDialogs);
    EXPECT_EQ(1, SliderPosition());
    EXPECT_EQ(L"2", Text(CExportAnimationDlg::kIdShownFrame));
    EXPECT_EQ(9, dialog.m_nFrameWidth);
}

TEST_F(PlaybackTest, SlowFramesAreDroppedAndTheLastFrameStillShows)
{
    Open();
    MakeFrames(30);
    dialog.m_nProjectFps = 30;
    // Loading all 30 frames would take 30 x 50 = 1500 ms, but at 30 fps they have 1000 ms. About
    // 20 loads fit, which the bounds of 17 and 22 enclose.
    StepClock clock(50);
    dialog.SetPlaybackClock(&clock);
    CExportAnimationDlg::SetPlaybackDialog(&dialog);
    const ULONGLONG start = clock.now;
    dialog.Run();

    ASSERT_FALSE(clock.loads.empty());
    EXPECT_GE(clock.loads.size(), 17u);
    EXPECT_LE(clock.loads.size(), 22u);
    for (size_t k = 1; k < clock.loads.size(); ++k)
        EXPECT_LT(clock.loads[k - 1].index, clock.loads[k].index);
    EXPECT_EQ(29, clock.loads.back().index);
    // The animation keeps its one second, give or take the last load.
    EXPECT_GE(clock.loads.back().at - start, 1000u);
    EXPECT_LE(clock.loads.back().at - start, 1100u);
    EXPECT_EQ(29, dialog.m_nShownFrame);

    Pump();
    EXPECT_EQ(29, SliderPosition());
    EXPECT_EQ(L"30", Text(CExportAnimationDlg::kIdShownFrame));
}

TEST_F(PlaybackTest, ExportPreviewStepsAtTheExportRateAndEndsOnTheFinalFrame)
{
    const struct
    {
        int exportFps;
        std::vector<int> shown;
    } cases[] = {
        {10, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 29}},
        {60,
         [] {
             std::vector<int> all;
             for (int i = 0; i < 30; ++i)
                 all.push_back(i);
             return all;
         }()},
    };
    Open();
    MakeFrames(30);
    for (const auto& c : cases) {
        dialog.m_nProjectFps = 30;
        // At 10 fps the step is 30 / 10 = 3 frames, giving 0, 3, ... 27; 30 would be past the end,
        // so 29 closes the run. At 60 fps the step is half a frame and no frame is left out.
        dialog.m_nExportFps = c.exportFps;
        dialog.m_bChangeFps = 1;
        dialog.m_fSpeed = 1.0f;
        dialog.m_bExportPreview = 1;
        StepClock clock(0);
        dialog.SetPlaybackClock(&clock);
        CExportAnimationDlg::SetPlaybackDialog(&dialog);
        dialog.Run();
        std::vector<int> shown;
        // Folds loads of the same frame in a row into one entry, so the list holds the order of
        // the frames and not how often each was loaded.
        for (const auto& load : clock.loads)
            if (shown.empty() || shown.back() != load.index)
                shown.push_back(load.index);
        EXPECT_EQ(c.shown, shown) << c.exportFps;
        if (c.exportFps == 10) {
            // The final frame comes one frame time (33 ms) after the last step.
            const auto& final = clock.loads.back();
            ULONGLONG lastStep = 0;
            // Runs through to the end so that the latest load of frame 27 counts, should it have
            // been loaded more than once.
            for (const auto& load : clock.loads)
                if (load.index == 27)
                    lastStep = load.at;
            EXPECT_GE(final.at - lastStep, 33u);
            EXPECT_LE(final.at - lastStep, 36u + 33u);
        }
    }
}

TEST_F(PlaybackTest, PlayRunsTheWorkerOnceThroughAndUpdatesTheSliderHere)
{
    Open();
    MakeFrames(3);
    dialog.m_nProjectFps = 30;
    dialog.SendDlgItemMessage(CExportAnimationDlg::kIdFrameSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 2));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAnimationDlg::kIdPlay, BN_CLICKED), 0);
    EXPECT_EQ(&dialog, CExportAnimationDlg::GetPlaybackDialog());
    const DWORD start = ::GetTickCount();
    // The 30 second limit keeps a worker that never ends from hanging the test. The unsigned
    // subtraction stays right when the tick count wraps to 0.
    while (dialog.IsRunning() && ::GetTickCount() - start < 30000) {
        // Messages from the worker to the dialog are handled only while this thread, which owns
        // the window, takes them from its queue.
        Pump();
        ::Sleep(2);
    }
    EXPECT_FALSE(dialog.IsRunning());
    Pump();
    EXPECT_EQ(2, SliderPosition());
    EXPECT_EQ(L"3", Text(CExportAnimationDlg::kIdShownFrame));
    EXPECT_EQ(0, dialog.m_bExportPreview);

    // Closing during playback ends the worker.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAnimationDlg::kIdPreviewExport, BN_CLICKED), 0);
    EXPECT_EQ(1, dialog.m_bExportPreview);
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.IsRunning());
}

// While a render or an export runs, the preview shows a frame at most every
// kPreviewMs of the clock, the first one of a run always.
TEST_F(PlaybackTest, ARunningExportShowsAFrameInThePreviewAtMostEveryPreviewInterval)
{
    StepClock clock(0);
    dialog.SetPlaybackClock(&clock);
    const ULONGLONG start = clock.now;
    const ULONGLONG step = CExportAnimationDlg::kPreviewMs;
    std::vector<bool> due;
    dialog.ResetPreviewPace();
    // A refused call does not restart the interval: 1 and step - 1 are refused, yet step is due,
    // counted from 0. The call at step + 1 is refused because the frame at step started a new
    // interval, which ends at 2 * step.
    for (const ULONGLONG at : {0ull, 1ull, step - 1, step, step + 1, 2 * step}) {
        clock.now = start + at;
        due.push_back(dialog.PreviewDue());
    }
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, true}), due);
    dialog.ResetPreviewPace();
    // The clock still stands at 2 * step, where a frame was just granted, so only the reset can
    // make this one due.
    EXPECT_TRUE(dialog.PreviewDue());
}

} // namespace
