#pragma once
#include <windows.h>

#include <atomic>

// A small worker-thread base: a window class inherits it beside its window
// base and puts its background loop in Run. Start runs the worker at
// above-normal priority; Stop sets a flag, waits while still dispatching
// window messages (a worker may post or send to the waiting window) and ends
// a worker that does not return in time by force.
//
// The stop flag and the handle slot are the only state shared with the
// worker, so both are atomic. The slot is what WaitWithMessagePump watches:
// ThreadProc empties it when Run returns. The operating-system handle itself
// is kept apart and closed only by the owning thread, never while a wait may
// still be using it.
class CThread
{
public:
    CThread();
    virtual ~CThread();

    // True when a thread was created; a running worker is stopped first.
    virtual BOOL Start();
    // True when the worker ended by itself within the stop time-out.
    virtual BOOL Stop();
    // The worker's loop; returns soon after IsStopRequested turns true.
    virtual void Run() = 0;

    static DWORD WINAPI ThreadProc(LPVOID pParam);

    BOOL IsRunning() const { return m_hThread.load() != nullptr; }
    BOOL IsStopRequested() const { return m_bStop.load(); }
    DWORD GetThreadId() const { return m_nThreadId; }

    // 3000 ms unless a test shortens it.
    void SetStopTimeout(DWORD nMilliseconds) { m_nStopTimeout = nMilliseconds; }
    DWORD GetStopTimeout() const { return m_nStopTimeout; }

protected:
    std::atomic<HANDLE> m_hThread;
    DWORD m_nThreadId;
    std::atomic<bool> m_bStop;

private:
    BOOL StopAndWait();
    void CloseEndedHandle();

    HANDLE m_hOwned; // the handle Start created; closed once the worker is gone
    DWORD m_nStopTimeout;

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
};

// Waits until the slot is empty or the time-out passes, dispatching the
// calling thread's messages meanwhile. The slot is read afresh on every pass.
// Low byte of the result: 1 time-out, 0 the slot became empty.
DWORD WaitWithMessagePump(const std::atomic<HANDLE>* pSlot, DWORD nTimeout);
