#include <gtest/gtest.h>

#include <atomic>

#include "animexport/CThread.h"
#include "tests/support/MessagePump.h"

namespace {

const DWORD kShortTimeout = 100;

// Waits for a condition without pumping, with a bound.
bool WaitUntil(const std::atomic<bool>& flag, DWORD timeoutMs = 30000)
{
    const DWORD start = ::GetTickCount();
    while (!flag.load()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(1);
    }
    return true;
}

// A worker whose loop the test shapes: it may end by itself, poll the stop
// flag, or ignore it until the test releases it.
class TestWorker : public CThread
{
public:
    enum Mode { kEndAtOnce, kPollStopFlag, kIgnoreStopFlag };

    explicit TestWorker(Mode mode) : m_mode(mode) { SetStopTimeout(kShortTimeout); }
    ~TestWorker() override
    {
        release.store(true);
        Stop();
    }

    void Run() override
    {
        stopFlagAtStart.store(IsStopRequested());
        runs.fetch_add(1);
        started.store(true);
        if (m_mode == kPollStopFlag) {
            while (!IsStopRequested())
                WaitWithMessagePump(&m_hThread, 1);
        } else if (m_mode == kIgnoreStopFlag) {
            while (!release.load())
                ::Sleep(1);
        }
        finished.store(true);
    }

    HANDLE Slot() const { return m_hThread.load(); }

    std::atomic<int> runs{0};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> stopFlagAtStart{true};
    std::atomic<bool> release{false};

private:
    Mode m_mode;
};

TEST(CThreadTest, StopWithoutAWorkerReturnsAtOnce)
{
    TestWorker worker(TestWorker::kPollStopFlag);
    // "At once" is far below a timeout of a minute, even on a busy machine.
    worker.SetStopTimeout(60000);
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(worker.Stop());
    EXPECT_LT(::GetTickCount() - start, 30000u);
    EXPECT_EQ(0, worker.runs.load());
}

TEST(CThreadTest, AWorkerThatEndsByItselfEmptiesItsSlot)
{
    TestWorker worker(TestWorker::kEndAtOnce);
    ASSERT_TRUE(worker.Start());
    EXPECT_NE(0u, worker.GetThreadId());
    EXPECT_TRUE(WaitUntil(worker.finished));
    EXPECT_TRUE(PumpUntil([&] { return worker.Slot() == nullptr; }));
    worker.SetStopTimeout(60000);
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(worker.Stop());
    EXPECT_LT(::GetTickCount() - start, 30000u);
    EXPECT_EQ(1, worker.runs.load());
}

TEST(CThreadTest, StopEndsAPollingWorkerAndStartBeginsAfreshWithTheFlagClear)
{
    TestWorker worker(TestWorker::kPollStopFlag);
    worker.SetStopTimeout(30000);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil(worker.started));
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.stopFlagAtStart.load());

    // Starting again stops the running worker first.
    worker.started.store(false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil(worker.started));
    EXPECT_EQ(2, worker.runs.load());
    EXPECT_FALSE(worker.stopFlagAtStart.load());
    EXPECT_FALSE(worker.IsStopRequested());

    EXPECT_TRUE(worker.Stop());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.finished.load());
}

TEST(CThreadTest, AWorkerIgnoringTheFlagIsEndedByForceAfterTheTimeout)
{
    TestWorker worker(TestWorker::kIgnoreStopFlag);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil(worker.started));
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(worker.Stop());
    const DWORD took = ::GetTickCount() - start;
    EXPECT_GE(took + 20, kShortTimeout); // tick granularity
    EXPECT_LT(took, 30000u);
    EXPECT_EQ(nullptr, worker.Slot());
    EXPECT_FALSE(worker.finished.load());
}

TEST(CThreadTest, ZeroTimeoutReportsATimeoutWhateverTheSlotHolds)
{
    std::atomic<HANDLE> empty{nullptr};
    std::atomic<HANDLE> held{::GetCurrentProcess()};
    EXPECT_EQ(1u, WaitWithMessagePump(&empty, 0) & 0xFF);
    EXPECT_EQ(1u, WaitWithMessagePump(&held, 0) & 0xFF);
    EXPECT_EQ(0u, WaitWithMessagePump(&empty, 50) & 0xFF);
}

// A window on the test thread that counts what the worker posts and sends.
class CountingWindow
{
public:
    static const UINT kFrameMessage = WM_APP + 1;

    CountingWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CountingWindow::WindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloCThreadTestWindow";
        ::RegisterClassW(&wc);
        hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    ~CountingWindow() { ::DestroyWindow(hWnd); }

    static std::atomic<int> posted;
    static std::atomic<int> sent;
    HWND hWnd;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kFrameMessage) {
            (wParam == 1 ? sent : posted).fetch_add(1);
            return 7;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
};
std::atomic<int> CountingWindow::posted{0};
std::atomic<int> CountingWindow::sent{0};

// Posts a frame number, sends one, and ends only once the posted one has
// been handled: it can end only when the waiting thread dispatches messages.
class MessagingWorker : public CThread
{
public:
    explicit MessagingWorker(HWND hWnd) : m_hWnd(hWnd) { SetStopTimeout(30000); }
    ~MessagingWorker() override { Stop(); }

    void Run() override
    {
        ::PostMessageW(m_hWnd, CountingWindow::kFrameMessage, 0, 0);
        sendResult.store(::SendMessageW(m_hWnd, CountingWindow::kFrameMessage, 1, 0));
        while (CountingWindow::posted.load() == 0)
            ::Sleep(1);
    }

    std::atomic<LRESULT> sendResult{0};

private:
    HWND m_hWnd;
};

TEST(CThreadTest, MessagesPostedAndSentDuringTheWaitAreHandled)
{
    CountingWindow window;
    ASSERT_NE(nullptr, window.hWnd);
    CountingWindow::posted.store(0);
    CountingWindow::sent.store(0);
    MessagingWorker worker(window.hWnd);
    ASSERT_TRUE(worker.Start());
    // Nothing is dispatched before the stop: the worker is blocked in its send.
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(1, CountingWindow::posted.load());
    EXPECT_EQ(1, CountingWindow::sent.load());
    EXPECT_EQ(7, worker.sendResult.load());
}

} // namespace
