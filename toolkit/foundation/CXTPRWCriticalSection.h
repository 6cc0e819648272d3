#pragma once
#include <windows.h>
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

// A reentrant reader-writer lock. An exclusive hold keeps the inner spin lock
// taken for its whole length, so shared holds of other threads wait. A thread
// that asks for the lock exclusively first gives up its own shared holds
// (counted per thread in a thread-local map) and takes them back when its
// last exclusive hold ends. The toolkit itself takes it only exclusively.
class CXTPRWCriticalSection
{
public:
    CXTPRWCriticalSection() = default;
    CXTPRWCriticalSection(const CXTPRWCriticalSection&) = delete;
    CXTPRWCriticalSection& operator=(const CXTPRWCriticalSection&) = delete;

    void LockExclusive();
    // Does nothing when the calling thread is not the owner.
    void UnlockExclusive();
    void LockShared();
    void UnlockShared();

    BOOL IsOwnedByCurrentThread() const { return m_dwExclusiveOwner == ::GetCurrentThreadId(); }
    LONG GetSharedHolders() const { return m_nSharedHolders; }
    // The calling thread's shared holds on this lock.
    LONG GetThreadSharedCount() const;

private:
    void ReleaseThreadHolds(LONG nCount);
    void RestoreThreadHolds(LONG nCount);

    volatile LONG m_nSharedHolders = 0;
    LONG m_nExclusiveDepth = 0; // changed only by the owner
    volatile DWORD m_dwExclusiveOwner = 0;
    CXTPRecursiveSpinLock m_spinLock;
    volatile LONG m_bNoSharedHolders = 1;
};
