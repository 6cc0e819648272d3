/*
 * Tests the screen recorder from its window geometry and painting through to the saved JPEG
 * frames. Most tests open a real window and place its hole over a known part of the screen. The
 * timing tests replace the clock and call Run on the test's own thread, so state changes happen at
 * exact milliseconds, while the hot key test lets a worker record in real time. The recording
 * state belongs to the class and not to one recorder, so the fixture sets it back to stopped after
 * each test. PrepareRun comes before a direct Run or BeginCapture, and BeginCapture before a
 * direct CaptureFrame that is to read the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "animexport/CRecordDlg.h"
#include "core/CSettings.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CDC.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// A recorder whose clock, monitors and hot keys a test sets.
class TestRecorder : public CRecordDlg
{
public:
    using CRecordDlg::PostReport;
    using CRecordDlg::SetState;

    bool fakeClock = false;
    ULONGLONG clock = 0;
    // Called with the new time after each simulated millisecond. Tests use it to pause, resume or
    // stop from inside Run.
    std::function<void(ULONGLONG)> onTick;
    // Gets the frame count before the capture and returns how many milliseconds that capture is to
    // take.
    std::function<int(int)> frameCost;
    bool realCapture = true;
    std::vector<ULONGLONG> captureTimes;
    bool fakeMonitor = false;
    CRect monitor;
    // Flat list of pairs: the id, then the key, for each registration.
    std::vector<int> registered;

    ULONGLONG NowMilliseconds() override { return fakeClock ? clock : CRecordDlg::NowMilliseconds(); }
    void WaitOneMillisecond() override
    {
        if (!fakeClock) {
            CRecordDlg::WaitOneMillisecond();
            return;
        }
        // With the fake clock, time moves only here and by frameCost, so a run of one second gives
        // the same capture times on any machine. The step comes before onTick, which therefore
        // sees the time that has just begun.
        ++clock;
        if (onTick)
            onTick(clock);
    }
    int CaptureFrame(int n, int left, int top) override
    {
        // Noted before the cost is added, so the list holds the start of each capture and not its
        // end.
        captureTimes.push_back(clock);
        if (frameCost)
            clock += static_cast<ULONGLONG>(frameCost(n));
        // Without real capture the count still goes up by one, as for a frame taken, but the
        // screen is not read and no file is written.
        return realCapture ? CRecordDlg::CaptureFrame(n, left, top) : n + 1;
    }
    CRect NearestMonitorRect(const CRect& rect) override
    {
        return fakeMonitor ? monitor : CRecordDlg::NearestMonitorRect(rect);
    }
    // Reports success without asking Windows for the key, so the result does not depend on another
    // program already holding it.
    BOOL RegisterRecorderHotKey(int id, int key) override
    {
        registered.push_back(id);
        registered.push_back(key);
        return TRUE;
    }
    void UnregisterRecorderHotKey(int) override {}
};

LRESULT CALLBACK ColourProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT client;
        ::GetClientRect(hWnd, &client);
        HBRUSH brush = ::CreateSolidBrush(RGB(20, 160, 240));
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        ::DeleteObject(brush);
        // A nonzero result tells Windows that the background is done; passing the message on could
        // paint over the colour.
        return 1;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A borderless window of one known colour.
HWND MakeColourWindow(const CRect& rect)
{
    // The class is registered once per process, since a second registration under the same name
    // fails. Later calls find the atom set and go straight to creating the window.
    static ATOM atom = 0;
    if (atom == 0) {
        WNDCLASSW cls = {};
        cls.lpfnWndProc = ColourProc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = L"PantelloRecorderTestColour";
        atom = ::RegisterClassW(&cls);
    }
    HWND hWnd = ::CreateWindowExW(0, L"PantelloRecorderTestColour", L"", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                  rect.Width(), rect.Height(), nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::UpdateWindow(hWnd);
    return hWnd;
}

void Pump()
{
    MSG msg;
    // Stops after 50 messages, so a window that keeps producing new ones cannot hold up the test.
    for (int i = 0; i < 50 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class RecordDlgTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The recorder's tool bar draws with the program's command-bar theme.
        DAVRegisterThemeClasses();
    }
    void TearDown() override
    {
        // The handle is null when a test never opened the recorder. An open window goes first,
        // while the state and the base fixture are still in place.
        if (recorder.m_hWnd != nullptr)
            recorder.DestroyWindow();
        TestRecorder::SetState(CRecordDlg::kStopped);
        DocumentTest::TearDown();
    }

    void Open(int projectRate = 30)
    {
        recorder.SetFrameFolder(folder.path);
        ASSERT_TRUE(recorder.OpenRecorder(nullptr, projectRate));
    }

    // The hole placed over a rectangle of the screen.
    void PlaceHoleAt(const CRect& hole)
    {
        const CRect& m = recorder.m_margins;
        // The window is the hole grown by the margins and by the one pixel ring on each side. For
        // a hole 40 wide that makes 40 + left + right + 2, and the origin moves out by the left
        // margin plus 1.
        recorder.MoveWindow(hole.left - m.left - 1, hole.top - m.top - 1, hole.Width() + m.left + m.right + 2,
                            hole.Height() + m.top + m.bottom + 2);
        Pump();
    }

    static COLORREF CentrePixel(const CString& path)
    {
        CISImageEx image;
        // A file that cannot be read gives CLR_INVALID, whose channels are all 255. That is far
        // from the test colour (20, 160, 240), so Near rejects it.
        if (image.LoadFile(path, CISImageEx::typeJPEG, 0) != 0 || !image.HasPixels())
            return CLR_INVALID;
        const BYTE* p = image.GetBits() + static_cast<size_t>(image.m_height / 2) * image.BytesPerRow() +
                        static_cast<size_t>(image.m_width / 2) * 3;
        return RGB(p[0], p[1], p[2]);
    }

    static bool Near(COLORREF a, COLORREF b)
    {
        // JPEG is lossy, so each channel may be off by up to 11: a red of 31 still matches 20, but
        // 32 does not.
        return std::abs(GetRValue(a) - GetRValue(b)) < 12 && std::abs(GetGValue(a) - GetGValue(b)) < 12 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 12;
    }

    CString Title()
    {
        CString title;
        recorder.GetWindowText(title);
        return title;
    }

    // Declared before the recorder and so destroyed after it: the folder object outlives the
    // recorder that writes into it.
    ScratchFolder folder;
    TestRecorder recorder;
};

} // namespace

TEST_F(RecordDlgTest, TheWindowRegionIsTheFrameLessTheHoleAndTheHoleIsCaptured)
{
    Open();
    recorder.MoveWindow(50, 40, 300, 200);
    Pump();
    const CRect& m = recorder.m_margins;
    EXPECT_GT(m.top, m.bottom); // the caption above
    // The window covers 50 to 350 across and 40 to 240 down. The hole starts one pixel inside the
    // margins because that pixel is the ring.
    EXPECT_EQ(CRect(50 + m.left + 1, 40 + m.top + 1, 350 - m.right - 1, 240 - m.bottom - 1), recorder.m_captureRect);
    EXPECT_EQ(recorder.m_captureRect.left, recorder.m_captureLeft.load());
    // GetWindowRgn copies into a region that must already exist. Its coordinates count from the
    // window's own corner, so in this 300 by 200 window column 299 - m.right is the ring and 298 -
    // m.right is the last column of the hole.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(recorder.m_hWnd, region));
    EXPECT_TRUE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, m.left, m.top)); // the ring
    EXPECT_FALSE(::PtInRegion(region, m.left + 1, m.top + 1));
    EXPECT_FALSE(::PtInRegion(region, 150, 100));
    EXPECT_TRUE(::PtInRegion(region, 299 - m.right, 199 - m.bottom));
    EXPECT_FALSE(::PtInRegion(region, 298 - m.right, 198 - m.bottom));
    ::DeleteObject(region);
    // The tool bar hangs 5 pixels below the frame, flush with its right edge.
    CRect bar;
    recorder.m_toolBar.GetWindowRect(&bar);
    // The window ends at 240, and 240 + 5 is 245.
    EXPECT_EQ(245, bar.top);
    EXPECT_EQ(350, bar.right);
    EXPECT_EQ(5, recorder.m_toolBar.m_toolBar.GetControlCount());
}

TEST_F(RecordDlgTest, TheRingShowsTheState)
{
    Open();
    CRect client;
    recorder.GetClientRect(&client);
    CClientDC screen(&recorder);
    CDC dc;
    // The ring is painted into a bitmap in memory, so the pixels read back do not depend on what
    // covers the window on screen.
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    struct RingCase
    {
        int state;
        int blink;
        // at28 is read at (20, 8) and at228 at (22, 8). The stopped ring mixes white and black, so
        // these points also catch a pattern that has shifted.
        COLORREF at00, at01, at28, at228;
    };
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const RingCase cases[] = {
        {CRecordDlg::kRecording, 0, red, red, red, red},
        {CRecordDlg::kPaused, 0, red, red, red, red},
        {CRecordDlg::kPaused, 1, white, white, white, white},
        {CRecordDlg::kStopped, 0, white, black, white, black},
    };
    for (const RingCase& c : cases) {
        TestRecorder::SetState(c.state);
        recorder.m_blink.store(c.blink);
        recorder.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        EXPECT_EQ(c.at00, dc.GetPixel(0, 0)) << c.state << c.blink;
        EXPECT_EQ(c.at01, dc.GetPixel(0, 1)) << c.state << c.blink;
        EXPECT_EQ(c.at28, dc.GetPixel(20, 8)) << c.state << c.blink;
        EXPECT_EQ(c.at228, dc.GetPixel(22, 8)) << c.state << c.blink;
    }
    // The bitmap is destroyed before the DC because it was declared later, and GDI does not delete
    // a bitmap that is still selected.
    dc.SelectObject(old);
}

TEST_F(RecordDlgTest, TitlesReportTheFramesAndThePause)
{
    Open(30);
    TestRecorder::SetState(CRecordDlg::kRecording);
    recorder.m_frameCount.store(12);
    // The high word picks the title: 1 reports recording and 2 the pause. The rate shown, 15, is
    // half the project's 30.
    recorder.SendMessage(WM_HSCROLL, MAKEWPARAM(5, 1), reinterpret_cast<LPARAM>(recorder.m_hWnd));
    EXPECT_STREQ(L"Recording: 12 frames at 15 FPS", Title().GetString());
    recorder.SendMessage(WM_HSCROLL, MAKEWPARAM(5, 2), reinterpret_cast<LPARAM>(recorder.m_hWnd));
    EXPECT_STREQ(L"<PAUSED>: 12 frames", Title().GetString());
    recorder.m_blink.store(1);
    recorder.SendMessage(WM_HSCROLL, MAKEWPARAM(5, 2), reinterpret_cast<LPARAM>(recorder.m_hWnd));
    // With blink at 1 the pause title drops its frame count, so the title alternates along with
    // the ring.
    EXPECT_STREQ(L"<PAUSED>", Title().GetString());
}

TEST_F(RecordDlgTest, MovingIsRefusedWhileRecordingAndSizingWhileRecordingOrPaused)
{
    Open();
    recorder.MoveWindow(60, 60, 300, 200);
    const CRect current(60, 60, 360, 260);
    struct MoveCase
    {
        int state;
        bool moves;
        bool sizes;
    };
    const MoveCase cases[] = {
        {CRecordDlg::kStopped, true, true},
        {CRecordDlg::kRecording, false, false},
        {CRecordDlg::kPaused, true, false},
    };
    for (const MoveCase& c : cases) {
        TestRecorder::SetState(c.state);
        CRect proposed(100, 100, 400, 300);
        // Windows lets the handler change the proposed rectangle, so a refusal shows as the
        // current rectangle written over it. Sending the message by itself does not move the
        // window, which keeps "current" right for all three states.
        recorder.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&proposed));
        EXPECT_EQ(c.moves ? CRect(100, 100, 400, 300) : current, proposed) << c.state;
        proposed = CRect(60, 60, 500, 400);
        recorder.SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposed));
        EXPECT_EQ(c.sizes ? CRect(60, 60, 500, 400) : current, proposed) << c.state;
    }
}

TEST_F(RecordDlgTest, ASavedPlaceIsPulledOntoItsMonitorAndATinyOneIsIgnored)
{
    CRect templateRect;
    {
        // Opened before this test stores any place, to learn where the window goes by itself.
        TestRecorder plain;
        plain.SetFrameFolder(folder.path);
        ASSERT_TRUE(plain.OpenRecorder(nullptr, 30));
        plain.GetWindowRect(&templateRect);
        plain.DestroyWindow();
    }
    struct PlaceCase
    {
        int left, top, width, height;
        CRect monitor;
        CRect expected; // empty: the template's place
    };
    const CRect first(0, 0, 1024, 768), second(1024, 0, 2048, 768);
    // A window past an edge is shifted and keeps its size: left 5000 becomes 1024 - 400 = 624, and
    // top 700 on the second monitor becomes 768 - 300 = 468. The last three sizes are too small or
    // negative, so the whole saved place is dropped.
    const PlaceCase cases[] = {
        {200, 100, 400, 300, first, CRect(200, 100, 600, 400)},
        {-500, -500, 400, 300, first, CRect(0, 0, 400, 300)},
        {5000, 100, 400, 300, first, CRect(624, 100, 1024, 400)},
        {1500, 700, 400, 300, second, CRect(1500, 468, 1900, 768)},
        {100, 100, 1, 1, first, CRect()},
        {100, 100, -40, 300, first, CRect()},
        {100, 100, 400, 4, first, CRect()},
    };
    for (const PlaceCase& c : cases) {
        CSettings::WriteInt(L"Settings", L"AnimRecLeft", c.left);
        CSettings::WriteInt(L"Settings", L"AnimRecTop", c.top);
        CSettings::WriteInt(L"Settings", L"AnimRecW", c.width);
        CSettings::WriteInt(L"Settings", L"AnimRecH", c.height);
        TestRecorder placed;
        placed.SetFrameFolder(folder.path);
        // A fixed monitor makes the expected places independent of the screens of the machine
        // running the test.
        placed.fakeMonitor = true;
        placed.monitor = c.monitor;
        ASSERT_TRUE(placed.OpenRecorder(nullptr, 30));
        CRect window;
        placed.GetWindowRect(&window);
        EXPECT_EQ(c.expected.IsRectEmpty() ? templateRect : c.expected, window) << c.left << "," << c.width;
        placed.DestroyWindow();
    }
}

TEST_F(RecordDlgTest, SettingsAreReadAtOpeningWithDamagedDivisorsKeptInRange)
{
    struct DivisorCase
    {
        int stored;
        int divisor;
        int rate;
    };
    // Divisors are held between 1 and 4, so 0 and -2 become 1 and 5 becomes 4. The rate is a
    // whole-number division: 30 / 4 gives 7.
    const DivisorCase cases[] = {{0, 1, 30}, {5, 4, 7}, {-2, 1, 30}, {3, 3, 10}};
    for (const DivisorCase& c : cases) {
        CSettings::WriteInt(L"Settings", L"AnimRecCapDivis", c.stored);
        TestRecorder opened;
        opened.SetFrameFolder(folder.path);
        ASSERT_TRUE(opened.OpenRecorder(nullptr, 30));
        EXPECT_EQ(c.divisor, opened.m_divisor);
        EXPECT_EQ(c.rate, opened.GetCaptureRate());
        EXPECT_EQ((std::vector<int>{ID_RECORDER_START, 118, ID_RECORDER_STOP, 119}), opened.registered);
        EXPECT_EQ(1, opened.m_includeCursor.load());
        opened.DestroyWindow();
    }
    // A project rate below the divisor still records once a second.
    EXPECT_EQ(1, CRecordDlg::CaptureRateFor(3, 4));
    // A project rate of zero meets the same lower limit: 0 / 2 is raised to 1.
    EXPECT_EQ(1, CRecordDlg::CaptureRateFor(0, 2));
}

TEST_F(RecordDlgTest, ACycleStartsWhenTheLastWaitEndedAndMissedPeriodsAreNotMadeUp)
{
    recorder.fakeClock = true;
    recorder.realCapture = false;
    recorder.m_captureRate = 10;
    // A rate of 10 means a period of 100 ms. The second capture starts at 100 and takes 250 ms, so
    // it ends at 350, after the times 200 and 300 have passed.
    recorder.frameCost = [](int n) { return n == 1 ? 250 : 0; };
    recorder.onTick = [](ULONGLONG t) {
        // An exact comparison works because the clock reaches 1000 in single steps. A time that
        // frameCost jumps over is never passed to onTick.
        if (t == 1000)
            TestRecorder::SetState(CRecordDlg::kStopped);
    };
    recorder.PrepareRun();
    TestRecorder::SetState(CRecordDlg::kRecording);
    recorder.Run();
    // The late third frame starts at once at 350, and the rhythm goes on from there instead of
    // returning to even hundreds. The stop at 1000 comes before the frame due at 1050.
    EXPECT_EQ((std::vector<ULONGLONG>{0, 100, 350, 450, 550, 650, 750, 850, 950}), recorder.captureTimes);
    EXPECT_EQ(9, recorder.m_frameCount.load());
}

TEST_F(RecordDlgTest, FramesAreNumberedFromOneNoneArePausedAndCountingGoesOn)
{
    const CRect area(120, 120, 280, 220);
    HWND colour = MakeColourWindow(CRect(100, 100, 300, 240));
    Open();
    PlaceHoleAt(area);
    ASSERT_EQ(area, recorder.m_captureRect);
    ::InvalidateRect(colour, nullptr, TRUE);
    ::UpdateWindow(colour);
    Pump();
    recorder.fakeClock = true;
    // Leaves the mouse pointer out, since it could cover the centre pixel compared at the end.
    recorder.m_includeCursor.store(0);
    recorder.m_captureRate = 10;
    recorder.onTick = [](ULONGLONG t) {
        if (t == 250)
            TestRecorder::SetState(CRecordDlg::kPaused);
        if (t == 500)
            TestRecorder::SetState(CRecordDlg::kRecording);
        if (t == 700)
            TestRecorder::SetState(CRecordDlg::kStopped);
    };
    recorder.PrepareRun();
    TestRecorder::SetState(CRecordDlg::kRecording);
    recorder.Run();
    ::DestroyWindow(colour);
    // Frames are taken at 0, 100 and 200 before the pause at 250. Resuming at 500 takes one at
    // once, the next follows at 600, and the stop at 700 comes before another.
    EXPECT_EQ((std::vector<ULONGLONG>{0, 100, 200, 500, 600}), recorder.captureTimes);
    ASSERT_EQ(5, recorder.GetRecordedFrames().GetSize());
    for (int i = 0; i < 5; ++i) {
        CString expected;
        expected.Format(L"%s\\rec%06d.jpg", folder.path.GetString(), i + 1);
        EXPECT_STREQ(expected.GetString(), recorder.GetRecordedFrames()[i].GetString());
        CISImageEx frame;
        ASSERT_EQ(0u, frame.LoadFile(expected, CISImageEx::typeJPEG, 0));
        // The saved picture has exactly the size of the hole, without the ring around it.
        EXPECT_EQ(area.Size(), frame.GetSize());
    }
    EXPECT_TRUE(Near(RGB(20, 160, 240), CentrePixel(recorder.GetRecordedFrames()[0])));
}

TEST_F(RecordDlgTest, AFailedSaveCountsTheFrameButListsNoFile)
{
    Open();
    PlaceHoleAt(CRect(10, 10, 50, 40));
    // The test does not create this folder, so the frame is captured but its file cannot be
    // written.
    recorder.SetFrameFolder(folder.File(L"missing\\deeper"));
    recorder.PrepareRun();
    ASSERT_TRUE(recorder.BeginCapture(40, 30));
    EXPECT_EQ(1, recorder.CaptureFrame(0, 10, 10));
    EXPECT_EQ(0, recorder.GetRecordedFrames().GetSize());
    recorder.EndCapture();
    // Without a capture bitmap the screen is not read: no count, no file.
    EXPECT_EQ(4, recorder.CaptureFrame(4, 10, 10));
}

TEST_F(RecordDlgTest, TheCursorIsDrawnOnlyWhenIncluded)
{
    const CRect area(300, 300, 364, 364);
    // Larger than the captured area on every side, so only this one colour shows through the hole.
    HWND colour = MakeColourWindow(CRect(290, 290, 380, 380));
    Open();
    PlaceHoleAt(area);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ::SetCursorPos(320, 320);
    Pump();
    recorder.PrepareRun();
    ASSERT_TRUE(recorder.BeginCapture(area.Width(), area.Height()));
    // Both captures read the same place between one BeginCapture and EndCapture, so the cursor
    // flag is the only setting that changes. The pointer at (320, 320) lies at (20, 20) in the
    // frame, clear of the corner pixel checked last.
    recorder.m_includeCursor.store(0);
    recorder.CaptureFrame(0, area.left, area.top);
    recorder.m_includeCursor.store(1);
    recorder.CaptureFrame(1, area.left, area.top);
    recorder.EndCapture();
    ::DestroyWindow(colour);
    ASSERT_EQ(2, recorder.GetRecordedFrames().GetSize());
    CISImageEx without, with;
    ASSERT_EQ(0u, without.LoadFile(recorder.GetRecordedFrames()[0], CISImageEx::typeJPEG, 0));
    ASSERT_EQ(0u, with.LoadFile(recorder.GetRecordedFrames()[1], CISImageEx::typeJPEG, 0));
    EXPECT_FALSE(with.IsSimilar(without, 20));
    // Away from the cursor both frames show the window.
    EXPECT_TRUE(Near(RGB(20, 160, 240), RGB(without.GetBits()[0], without.GetBits()[1], without.GetBits()[2])));
}

TEST_F(RecordDlgTest, HotKeysActOnlyWhileTheWindowExists)
{
    // Before the window exists the command is reported as not handled, and the state stays as it
    // was.
    EXPECT_FALSE(recorder.OnHotKeyCommand(ID_RECORDER_START));
    EXPECT_EQ(CRecordDlg::kStopped, CRecordDlg::GetState());
    Open();
    PlaceHoleAt(CRect(10, 10, 60, 50));
    EXPECT_FALSE(recorder.OnHotKeyCommand(ID_RECORDER_SETTINGS));
    EXPECT_TRUE(recorder.OnHotKeyCommand(ID_RECORDER_START));
    EXPECT_EQ(CRecordDlg::kRecording, CRecordDlg::GetState());
    EXPECT_TRUE(recorder.IsRunning());
    // The worker takes its first frame as it starts.
    for (const ULONGLONG end = ::GetTickCount64() + 30000;
         recorder.m_frameCount.load() < 1 && ::GetTickCount64() < end;) {
        // Messages are handled during the wait so that the window stays responsive while the
        // worker runs. The limit of 30 seconds ends the loop if no frame arrives.
        Pump();
        ::Sleep(10);
    }
    // The same command starts, pauses and resumes, depending on the current state.
    EXPECT_TRUE(recorder.OnHotKeyCommand(ID_RECORDER_START));
    EXPECT_EQ(CRecordDlg::kPaused, CRecordDlg::GetState());
    EXPECT_TRUE(recorder.OnHotKeyCommand(ID_RECORDER_START));
    EXPECT_EQ(CRecordDlg::kRecording, CRecordDlg::GetState());
    EXPECT_TRUE(recorder.OnHotKeyCommand(ID_RECORDER_STOP));
    EXPECT_EQ(CRecordDlg::kStopped, CRecordDlg::GetState());
    // The run has ended by the time the stop command returns, so the list of frames can be read
    // without the worker still adding to it.
    EXPECT_FALSE(recorder.IsRunning());
    EXPECT_STREQ(L"Stopped", Title().GetString());
    ASSERT_GE(recorder.GetRecordedFrames().GetSize(), 1);
    // The last 14 characters are the backslash, "rec", six digits and ".jpg", which leaves out the
    // folder.
    EXPECT_STREQ(L"\\rec000001.jpg", recorder.GetRecordedFrames()[0].Right(14).GetString());
    // Closing stored the place and the cursor option.
    EXPECT_EQ(1, CSettings::GetInt(L"Settings", L"AnimRecCapCursor", -1));
    // The stored value is the window's left edge and not the hole's, so the margin and the ring
    // pixel are taken off again, as in PlaceHoleAt.
    EXPECT_EQ(recorder.m_captureRect.left - recorder.m_margins.left - 1,
              CSettings::GetInt(L"Settings", L"AnimRecLeft", -1));
}
