/*
 * Progress objects on one thread form a stack, linked through m_outer with the innermost on top,
 * which is how ShowShare finds its window without being given one. Each report sets the bar's
 * position and then calls Answer. When the window could not be created or was closed, the bar
 * calls do nothing, while RunAside still runs its work.
 */
#include "controls/CWorkProgress.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "controls/CProgressDlg.h"
#include "platform/classlib/CWinApp.h"

namespace {

// Kept per thread, so ShowShare called on RunAside's worker does not see the progress object of
// the thread that waits.
thread_local CWorkProgress* t_innermost = nullptr;

} // namespace

CWorkProgress::CWorkProgress(int steps, LPCTSTR caption)
    : m_window(std::make_unique<CProgressDlg>()), m_steps(std::clamp(steps, 1, 0xFFFF)), m_outer(t_innermost)
{
    t_innermost = this;
    m_window->m_strCaption = caption;
    // The bar's range is a 16-bit one.
    m_window->SetRange(0, m_steps);
    if (!m_window->Create(AfxGetMainWnd())) {
        m_window.reset();
        return;
    }
    m_window->CenterWindow();
    Answer();
}

CWorkProgress::~CWorkProgress()
{
    // Nested objects must end in reverse order of creation and on their own thread, or this would
    // restore the wrong one.
    t_innermost = m_outer;
}

HWND CWorkProgress::Window() const
{
    return m_window != nullptr ? m_window->GetSafeHwnd() : nullptr;
}

void CWorkProgress::Step()
{
    if (m_window == nullptr)
        return;
    m_window->SetPos(++m_done);
    Answer();
}

void CWorkProgress::ShowShare(int done, int count)
{
    CWorkProgress* progress = t_innermost;
    if (progress == nullptr || progress->m_window == nullptr || count <= 0)
        return;
    // Multiplied before dividing to keep precision, in 64 bits to avoid overflow: 3 of 8 with 200
    // steps gives 75.
    progress->m_done = static_cast<int>(static_cast<long long>(progress->m_steps) * std::clamp(done, 0, count) / count);
    progress->m_window->SetPos(progress->m_done);
    progress->Answer();
}

void CWorkProgress::Answer()
{
    MSG msg;
    // A look at the queue handles what other threads and processes sent.
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    const HWND window = Window();
    if (window == nullptr)
        return;
    // A WM_PAINT stays pending until the window is validated, so the bound also ends a run of
    // repeated paints.
    for (int i = 0; i < kPaintsPerAnswer && ::PeekMessageW(&msg, window, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageW(&msg);
}

void CWorkProgress::RunAside(const std::function<void()>& work)
{
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (done == nullptr) {
        work();
        return;
    }
    std::exception_ptr thrown;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread function would end the process, so it is carried
            // over and rethrown after the join.
            thrown = std::current_exception();
        }
        ::SetEvent(done);
    });
    // Wakes for the event, a sent message or the timeout; the last two call Answer and wait again.
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, kAnswerMs, QS_SENDMESSAGE) != WAIT_OBJECT_0)
        Answer();
    worker.join();
    ::CloseHandle(done);
    if (thrown)
        std::rethrow_exception(thrown);
}

void CWorkProgress::Close()
{
    m_window.reset();
}
