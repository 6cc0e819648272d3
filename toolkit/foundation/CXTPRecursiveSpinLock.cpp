/*
 * Gives one thread at a time a lock by raising a counter from 0 to 1, with a nesting count for
 * repeated calls by the owner and growing sleeps for the others.
 */
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

namespace {
void SystemSleep(DWORD dwMilliseconds)
{
    ::Sleep(dwMilliseconds);
}

CXTPRecursiveSpinLock::SleepFunction g_pfnSleep = SystemSleep;
} // namespace

CXTPRecursiveSpinLock::SleepFunction CXTPRecursiveSpinLock::SetSleepFunction(SleepFunction pfnSleep)
{
    SleepFunction pfnOld = g_pfnSleep;
    g_pfnSleep = pfnSleep != nullptr ? pfnSleep : SystemSleep;
    return pfnOld;
}

void CXTPRecursiveSpinLock::WaitStep(DWORD& dwDelay)
{
    g_pfnSleep(dwDelay);
    if (dwDelay < 1024)
        dwDelay *= 2;
}

void CXTPRecursiveSpinLock::Lock()
{
    DWORD dwThread = ::GetCurrentThreadId();
    if (m_dwOwner == dwThread) {
        ::InterlockedIncrement(&m_nNesting);
        return;
    }
    DWORD dwDelay = 1;
    for (;;) {
        while (m_lLock != 0)
            WaitStep(dwDelay);
        // Only the thread that sees 1 has the lock; a loser takes its increment back and waits on
        // with the delay it had reached.
        if (::InterlockedIncrement(&m_lLock) == 1)
            break;
        ::InterlockedDecrement(&m_lLock);
    }
    ::InterlockedIncrement(&m_nNesting);
    m_dwOwner = dwThread;
}

void CXTPRecursiveSpinLock::Unlock()
{
    if (m_dwOwner != ::GetCurrentThreadId())
        return;
    if (::InterlockedDecrement(&m_nNesting) == 0) {
        // The owner is cleared before the lock is freed; afterwards it could wipe out the id of
        // the next owner.
        m_dwOwner = 0;
        ::InterlockedDecrement(&m_lLock);
    }
}
