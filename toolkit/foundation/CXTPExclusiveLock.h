#pragma once
#include "toolkit/foundation/CXTPRWCriticalSection.h"

// Holds a reader-writer lock exclusively for the length of a block.
class CXTPExclusiveLock
{
public:
    explicit CXTPExclusiveLock(CXTPRWCriticalSection& lock) : m_lock(lock) { m_lock.LockExclusive(); }
    ~CXTPExclusiveLock() { m_lock.UnlockExclusive(); }

    CXTPExclusiveLock(const CXTPExclusiveLock&) = delete;
    CXTPExclusiveLock& operator=(const CXTPExclusiveLock&) = delete;

private:
    CXTPRWCriticalSection& m_lock;
};
