/*
 * Drives an effect engine through CVFBoxProcess, from loading an effect file to reading back the
 * finished pixels. The fixture writes two effect files into a temporary folder and gives the
 * bridge its message numbers. A test then loads a file, starts a run with a hidden window as its
 * target and pumps that window's queue until the done command arrives; the output size and buffer
 * are read after that. The row delay and the static mark are switches set on the engine, not on
 * the bridge, so the fixture puts them back to 0 after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/CVFBoxProcess.h"

#include <commctrl.h>

#include "platform/effectengine/KivranaEngine.h"
#include "tests/effects/EffectFiles.h"

namespace {

const UINT kDone = 2055, kSecond = 2056, kProgress = 2054;

// A hidden window whose queue the test reads: the engine posts to it.
class Listener
{
public:
    Listener() : m_wnd(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr))
    {}
    ~Listener()
    {
        ::DestroyWindow(m_wnd.m_hWnd);
        // The member is destroyed after this body, so it must no longer hold the handle of the
        // window just destroyed.
        m_wnd.m_hWnd = nullptr;
    }
    CWnd* Wnd() { return &m_wnd; }

    // Takes the engine's messages to the window until the done command or the bound.
    bool WaitForDone(std::vector<WPARAM>* progress = nullptr, DWORD bound = 30000)
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 0x20, that is 32 ms.
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < bound) {
            MSG msg;
            // Messages are taken out and not dispatched, so whatever is neither done nor progress
            // is dropped here. Anything queued behind the done command stays for a later call.
            while (PeekMessageW(&msg, m_wnd.m_hWnd, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == kDone)
                    return true;
                if (msg.message == kProgress && progress != nullptr)
                    progress->push_back(msg.wParam);
            }
            Sleep(1);
        }
        return false;
    }

private:
    CWnd m_wnd;
};

std::vector<BYTE> Pixels(int width, int height, BYTE value)
{
    // The cast comes first, so the product is formed in size_t. The four bytes of a pixel, alpha
    // included, get the same value.
    return std::vector<BYTE>(static_cast<size_t>(width) * height * 4, value);
}

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteBytes(folder.File(L"invert.vfbox"), EffectBytes(InvertBody())));
        ASSERT_TRUE(WriteBytes(folder.File(L"bright.vfbox"), EffectBytes(BrightnessBody())));
        bridge.SetMessages(kDone, kSecond, kProgress);
    }
    void TearDown() override
    {
        kivrana_TestSetRowDelay(0);
        kivrana_TestSetIS6Static(0);
    }
    CString Path(const wchar_t* name) { return CString(folder.File(name).c_str()); }

    // Members are destroyed in reverse order, so the folder and its effect files go after the
    // bridge that loaded from them.
    TempFolder folder{L"PantelloBridgeTest"};
    CVFBoxProcess bridge;
    Listener listener;
};

TEST_F(BridgeTest, FileNameIsTheTextAfterTheLastBackslash)
{
    EXPECT_EQ(bridge.GetFileName(), L"");
    ASSERT_TRUE(WriteBytes(folder.File(L"old_film.vfbox"), EffectBytes(InvertBody())));
    ASSERT_NE(bridge.LoadVfBox(Path(L"old_film.vfbox")), 0);
    EXPECT_EQ(bridge.GetPath(), Path(L"old_film.vfbox"));
    EXPECT_EQ(bridge.GetFileName(), L"old_film.vfbox");
}

TEST_F(BridgeTest, FileNameOfAPathWithoutBackslashIsTheWholePath)
{
    // A relative name as the engine accepts it.
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    SetCurrentDirectoryW(folder.Path().c_str());
    const int loaded = bridge.LoadVfBox(L"invert.vfbox");
    // The current directory belongs to the whole process. It is restored before the ASSERT, which
    // would leave the test on failure, and before the folder is removed, since Windows does not
    // remove a current directory.
    SetCurrentDirectoryW(current);
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(bridge.GetPath(), L"invert.vfbox");
    EXPECT_EQ(bridge.GetFileName(), L"invert.vfbox");
}

TEST_F(BridgeTest, VersionStringCarriesTheStaticMark)
{
    EXPECT_EQ(bridge.GetVersionString(), L"Version 1.00");
    kivrana_TestSetIS6Static(1);
    EXPECT_EQ(bridge.GetVersionString(), L"Version 1.00S");
}

TEST_F(BridgeTest, FailedLoadKeepsTheEarlierPath)
{
    // Seven integers make 28 bytes, while the last one announces 2,147,483,632 more, so a reader
    // that believes it would run past the end of the file.
    std::vector<BYTE> thumbnailBeyondFile =
        LittleEndianBytes().Int(333888).Int(1).Int(1).Int(8).Int(8).Int(3).Int(0x7FFFFFF0).data;
    std::vector<BYTE> cut = EffectBytes(InvertBody());
    // Six bytes hold the whole four-byte magic and half of the integer that follows it.
    cut.resize(6);
    // Each entry breaks the file at another place: no bytes, a cut head, an oversized record, a
    // magic one too low, an unknown step, an empty body, and a parameter whose minimum 5 lies
    // above its maximum 1.
    struct Case
    {
        const wchar_t* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {L"empty.vfbox", {}},
        {L"cut.vfbox", cut},
        {L"beyond.vfbox", thumbnailBeyondFile},
        {L"magic.vfbox", EffectBytes(InvertBody(), 333887)},
        {L"body.vfbox", EffectBytes("kivrana-effect 1\nstep melt\n")},
        {L"nobody.vfbox", EffectBytes("")},
        {L"range.vfbox", EffectBytes("kivrana-effect 1\nstep blur\nparam Radius 5 1 3\n")},
    };
    // A good load comes first, so that there is an earlier path which the failures below could
    // overwrite.
    ASSERT_NE(bridge.LoadVfBox(Path(L"invert.vfbox")), 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(folder.File(c.name), c.bytes));
        EXPECT_EQ(bridge.LoadVfBox(Path(c.name)), 0) << c.name;
        EXPECT_EQ(bridge.GetPath(), Path(L"invert.vfbox")) << c.name;
    }
    EXPECT_EQ(bridge.LoadVfBox(Path(L"missing.vfbox")), 0);
    EXPECT_EQ(bridge.GetPath(), Path(L"invert.vfbox"));
}

TEST_F(BridgeTest, QuickRunPostsDoneWithTheResult)
{
    ASSERT_NE(bridge.LoadVfBox(Path(L"invert.vfbox")), 0);
    std::vector<BYTE> pixels = Pixels(3, 2, 10);
    // The result has the size of the picture passed in, 3 x 2, and not the 30 x 20 given after the
    // window.
    bridge.ProcessQuickImage(pixels.data(), 3, 2, listener.Wnd(), 30, 20, 0.1);
    ASSERT_TRUE(listener.WaitForDone());
    int width = -1, height = -1;
    bridge.GetOutputSize(width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    std::vector<BYTE> out(pixels.size());
    EXPECT_NE(bridge.GetOutputBuffer(out.data(), 3, 2), 0);
    // Colour inverted, alpha kept.
    EXPECT_EQ(out[0], 245);
    EXPECT_EQ(out[2], 245);
    EXPECT_EQ(out[3], 10);
    EXPECT_NE(bridge.IsFinalImage(), 0);
    EXPECT_EQ(pixels[0], 10) << "the caller's pixels stay as they were";
}

TEST_F(BridgeTest, FullRunPostsProgressThenDone)
{
    ASSERT_NE(bridge.LoadVfBox(Path(L"bright.vfbox")), 0);
    std::vector<BYTE> pixels = Pixels(4, 50, 100);
    bridge.ProcessFullImage(pixels.data(), 4, 50, listener.Wnd());
    std::vector<WPARAM> progress;
    ASSERT_TRUE(listener.WaitForDone(&progress));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100u);
    EXPECT_EQ(bridge.IsRunning(), 0);
    int width = 0, height = 0;
    bridge.GetOutputSize(width, height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 50);
    std::vector<BYTE> out(pixels.size());
    ASSERT_NE(bridge.GetOutputBuffer(out.data(), 4, 50), 0);
    EXPECT_EQ(out[0], 164); // 100 + 50 x 1.28
    // The last byte is the alpha of the last pixel; brightness leaves it at 100.
    EXPECT_EQ(out.back(), 100);
}

TEST_F(BridgeTest, AbortStopsASlowedRunWithoutDone)
{
    ASSERT_NE(bridge.LoadVfBox(Path(L"invert.vfbox")), 0);
    // The delay on each of the 500 rows keeps the run going long enough to be seen running and to
    // be aborted midway.
    kivrana_TestSetRowDelay(20);
    std::vector<BYTE> pixels = Pixels(2, 500, 0);
    bridge.ProcessFullImage(pixels.data(), 2, 500, listener.Wnd());
    EXPECT_NE(bridge.IsRunning(), 0);
    bridge.Abort(1);
    const DWORD start = GetTickCount();
    while (bridge.IsRunning() != 0 && GetTickCount() - start < 30000)
        Sleep(5);
    EXPECT_EQ(bridge.IsRunning(), 0);
    // The queue is read once the run has ended, so a done command posted on the way out would be
    // found within these 100 ms.
    EXPECT_FALSE(listener.WaitForDone(nullptr, 100));
    int width = 0, height = 0;
    bridge.GetOutputSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(BridgeTest, ParameterControlReportsAReleasedSliderToItsParent)
{
    ASSERT_NE(bridge.LoadVfBox(Path(L"bright.vfbox")), 0);
    bridge.CreateMultiControl(listener.Wnd(), CRect(0, 0, 120, 200), RGB(200, 200, 200));
    bridge.UpdateMultiControl(1, nullptr);
    HWND control = FindWindowExW(listener.Wnd()->m_hWnd, nullptr, L"KivranaParameterControl", nullptr);
    ASSERT_NE(control, nullptr);
    HWND slider = FindWindowExW(control, nullptr, L"msctls_trackbar32", nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 50);
    // TBM_SETPOS moves the thumb without notifying the parent, so the scroll message of a released
    // thumb is sent by hand next.
    SendMessageW(slider, TBM_SETPOS, TRUE, -20);
    SendMessageW(control, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    MSG msg;
    // PeekMessageW returns posted messages and not sent ones, so this also shows that the control
    // posts its report. The 8 below is TB_ENDTRACK, handed on from the slider.
    ASSERT_TRUE(PeekMessageW(&msg, listener.Wnd()->m_hWnd, WM_HSCROLL, WM_HSCROLL, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 8);
    EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), control);

    // The changed value is what the next run uses.
    std::vector<BYTE> pixels = Pixels(1, 1, 100);
    bridge.ProcessQuickImage(pixels.data(), 1, 1, listener.Wnd(), 1, 1, 1.0);
    ASSERT_TRUE(listener.WaitForDone());
    std::vector<BYTE> out(4);
    ASSERT_NE(bridge.GetOutputBuffer(out.data(), 1, 1), 0);
    // 100 - 25.6 is 74.4, stored as 74. Had the run used the file's own value of 50, the result
    // would be 164.
    EXPECT_EQ(out[0], 74); // 100 - 20 x 1.28
    bridge.MultiControlLock(1);
    EXPECT_FALSE(IsWindowEnabled(slider));
}

} // namespace
