#pragma once
#include <windows.h>

// A small exclusive lock that its owning thread may take again. Waiting
// sleeps 1 ms, then doubles the delay up to 1024 ms; it never blocks on a
// kernel object.
class CXTPRecursiveSpinLock
{
public:
    CXTPRecursiveSpinLock() = default;
    CXTPRecursiveSpinLock(const CXTPRecursiveSpinLock&) = delete;
    CXTPRecursiveSpinLock& operator=(const CXTPRecursiveSpinLock&) = delete;

    void Lock();
    // Only the owner unlocks; a call from another thread does nothing.
    void Unlock();

    BOOL IsOwnedByCurrentThread() const { return m_dwOwner == ::GetCurrentThreadId(); }
    LONG GetNesting() const { return m_nNesting; }

    // How the toolkit's locks wait: Sleep(delay), then the next delay.
    static void WaitStep(DWORD& dwDelay);
    // Replaces the sleep of every toolkit lock (a test watches the delays);
    // null restores Sleep. Returns the previous function.
    using SleepFunction = void (*)(DWORD dwMilliseconds);
    static SleepFunction SetSleepFunction(SleepFunction pfnSleep);

private:
    volatile LONG m_lLock = 0; // 0 free, 1 taken
    volatile LONG m_nNesting = 0;
    volatile DWORD m_dwOwner = 0; // thread id, 0 when free
};
