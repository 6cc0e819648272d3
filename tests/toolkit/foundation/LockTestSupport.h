#pragma once
#include <windows.h>
#include <atomic>
#include <thread>
#include <vector>

#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

// Watches the toolkit locks' sleeps instead of sleeping: each wait is
// recorded and yields at once, so a test can tell that another thread is
// waiting and how its delay grows, without timing anything.
class LockSleepRecorder
{
public:
    LockSleepRecorder()
    {
        s_pActive = this;
        m_pfnPrevious = CXTPRecursiveSpinLock::SetSleepFunction(&Record);
    }
    ~LockSleepRecorder()
    {
        CXTPRecursiveSpinLock::SetSleepFunction(m_pfnPrevious);
        s_pActive = nullptr;
    }

    int Count() const { return m_nCount.load(); }
    // Waits (yielding) until at least n more sleeps have been recorded.
    bool WaitForMoreSleeps(int n)
    {
        int target = Count() + n;
        const ULONGLONG end = ::GetTickCount64() + 30000;
        while (Count() < target && ::GetTickCount64() < end)
            ::Sleep(0);
        return Count() >= target;
    }
    std::vector<DWORD> Delays()
    {
        std::vector<DWORD> copy;
        ::AcquireSRWLockExclusive(&m_lock);
        copy = m_delays;
        ::ReleaseSRWLockExclusive(&m_lock);
        return copy;
    }

private:
    static void Record(DWORD dwDelay)
    {
        LockSleepRecorder* p = s_pActive;
        ::AcquireSRWLockExclusive(&p->m_lock);
        if (p->m_delays.size() < 64)
            p->m_delays.push_back(dwDelay);
        ::ReleaseSRWLockExclusive(&p->m_lock);
        ++p->m_nCount;
        ::Sleep(0);
    }

    static inline LockSleepRecorder* s_pActive = nullptr;
    CXTPRecursiveSpinLock::SleepFunction m_pfnPrevious = nullptr;
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<DWORD> m_delays;
    std::atomic<int> m_nCount{0};
};
