/*
 * Starts and stops a worker through two handles: m_hThread says whether it is running, m_hOwned is
 * kept for closing. Stopping waits first and closes second.
 */
#include "animexport/CThread.h"

namespace {

const DWORD kDefaultStopTimeout = 3000;
const DWORD kWaitEnded = 0;
const DWORD kWaitTimedOut = 1;

void DispatchWaitingMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        try {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } catch (...) {
            // A failing handler must not end the wait: the worker still has to be stopped.
        }
    }
}

} // namespace

CThread::CThread()
    : m_hThread(nullptr), m_nThreadId(0), m_bStop(false), m_hOwned(nullptr), m_nStopTimeout(kDefaultStopTimeout)
{}

// The derived object is already destroyed here, so a worker that uses its members must be stopped
// earlier, by the derived class.
CThread::~CThread()
{
    StopAndWait();
    CloseEndedHandle();
}

BOOL CThread::Start()
{
    if (m_hThread.load() != nullptr)
        Stop();
    CloseEndedHandle();
    m_bStop.store(false);

    // Created suspended so that the slot holds the handle before the worker
    // can end and empty it.
    DWORD id = 0;
    HANDLE hThread = ::CreateThread(nullptr, 0, &CThread::ThreadProc, this, CREATE_SUSPENDED, &id);
    if (hThread == nullptr)
        return FALSE;
    m_nThreadId = id;
    m_hOwned = hThread;
    m_hThread.store(hThread);
    ::SetThreadPriority(hThread, THREAD_PRIORITY_ABOVE_NORMAL);
    ::ResumeThread(hThread);
    return TRUE;
}

BOOL CThread::Stop()
{
    BOOL ended = StopAndWait();
    CloseEndedHandle();
    return ended;
}

BOOL CThread::StopAndWait()
{
    m_bStop.store(true);
    if ((WaitWithMessagePump(&m_hThread, m_nStopTimeout) & 0xFF) == kWaitEnded)
        return TRUE;
    HANDLE hThread = m_hThread.load();
    // Emptying the slot lets CloseEndedHandle close the handle; if termination fails, both stay as
    // they are. The result is FALSE even after a forced end.
    if (hThread != nullptr && ::TerminateThread(hThread, 1))
        m_hThread.store(nullptr);
    return FALSE;
}

void CThread::CloseEndedHandle()
{
    if (m_hOwned == nullptr || m_hThread.load() != nullptr)
        return;
    ::CloseHandle(m_hOwned);
    m_hOwned = nullptr;
}

DWORD WINAPI CThread::ThreadProc(LPVOID pParam)
{
    CThread* pThread = static_cast<CThread*>(pParam);
    pThread->Run();
    // The worker's last access to the object: once the slot is empty, the owner may destroy it.
    pThread->m_hThread.store(nullptr);
    return 0;
}

DWORD WaitWithMessagePump(const std::atomic<HANDLE>* pSlot, DWORD nTimeout)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= nTimeout)
            break;
        HANDLE hThread = pSlot->load();
        if (hThread == nullptr)
            return kWaitEnded;
        const DWORD result = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, nTimeout - elapsed, QS_ALLINPUT);
        if (result == WAIT_TIMEOUT)
            break;
        DispatchWaitingMessages();
    }
    return kWaitTimedOut;
}
