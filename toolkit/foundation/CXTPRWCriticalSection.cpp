#include "toolkit/foundation/CXTPRWCriticalSection.h"

#include "platform/classlib/CMap.h"

namespace {
using CSharedHoldMap = CMap<const CXTPRWCriticalSection*, const CXTPRWCriticalSection*, long, long>;

// This thread's shared holds per lock; exists only while it has any.
thread_local CSharedHoldMap* t_pSharedHolds = nullptr;

LONG ThreadCount(const CXTPRWCriticalSection* pLock)
{
    long nCount = 0;
    if (t_pSharedHolds != nullptr)
        t_pSharedHolds->Lookup(pLock, nCount);
    return nCount;
}

void AddThreadCount(const CXTPRWCriticalSection* pLock, long nDelta)
{
    if (t_pSharedHolds == nullptr) {
        if (nDelta <= 0)
            return;
        t_pSharedHolds = new CSharedHoldMap(10);
        t_pSharedHolds->InitHashTable(17);
    }
    long nCount = 0;
    t_pSharedHolds->Lookup(pLock, nCount);
    nCount += nDelta;
    if (nCount > 0) {
        t_pSharedHolds->SetAt(pLock, nCount);
        return;
    }
    t_pSharedHolds->RemoveKey(pLock);
    if (t_pSharedHolds->IsEmpty()) {
        delete t_pSharedHolds;
        t_pSharedHolds = nullptr;
    }
}
} // namespace

LONG CXTPRWCriticalSection::GetThreadSharedCount() const
{
    return ThreadCount(this);
}

void CXTPRWCriticalSection::ReleaseThreadHolds(LONG nCount)
{
    for (LONG i = 0; i < nCount; ++i) {
        if (::InterlockedDecrement(&m_nSharedHolders) == 0)
            ::InterlockedExchange(&m_bNoSharedHolders, 1);
    }
}

void CXTPRWCriticalSection::RestoreThreadHolds(LONG nCount)
{
    for (LONG i = 0; i < nCount; ++i) {
        if (::InterlockedIncrement(&m_nSharedHolders) == 1)
            ::InterlockedExchange(&m_bNoSharedHolders, 0);
    }
}

void CXTPRWCriticalSection::LockExclusive()
{
    BOOL bOwner = IsOwnedByCurrentThread();
    // Holders and the flag change only under the spin lock, so they agree.
    if (!bOwner && ThreadCount(this) > 0) {
        m_spinLock.Lock();
        ReleaseThreadHolds(ThreadCount(this));
        m_spinLock.Unlock();
    }

    // The owner already holds the spin lock, so nobody else can add holders.
    if (!bOwner) {
        for (;;) {
            DWORD dwDelay = 1;
            while (m_bNoSharedHolders == 0)
                CXTPRecursiveSpinLock::WaitStep(dwDelay);
            m_spinLock.Lock();
            if (m_nSharedHolders <= 0)
                break;
            m_spinLock.Unlock();
        }
    } else {
        m_spinLock.Lock();
    }

    if (m_nExclusiveDepth++ == 0)
        m_dwExclusiveOwner = ::GetCurrentThreadId();
}

void CXTPRWCriticalSection::UnlockExclusive()
{
    if (!IsOwnedByCurrentThread())
        return;
    if (m_nExclusiveDepth == 1)
        RestoreThreadHolds(ThreadCount(this));
    if (--m_nExclusiveDepth == 0)
        m_dwExclusiveOwner = 0;
    m_spinLock.Unlock();
}

void CXTPRWCriticalSection::LockShared()
{
    m_spinLock.Lock();
    AddThreadCount(this, 1);
    // While this thread holds the lock exclusively its shared holds are given
    // up; they count again when the exclusive hold ends.
    if (!IsOwnedByCurrentThread())
        RestoreThreadHolds(1);
    m_spinLock.Unlock();
}

void CXTPRWCriticalSection::UnlockShared()
{
    if (ThreadCount(this) <= 0)
        return;
    m_spinLock.Lock();
    AddThreadCount(this, -1);
    if (!IsOwnedByCurrentThread())
        ReleaseThreadHolds(1);
    m_spinLock.Unlock();
}
