#pragma once
#include "toolkit/foundation/CXTPRWCriticalSection.h"

// Base of the toolkit objects that guard themselves with a reader-writer lock.
class CXTPSynchronized
{
public:
    CXTPRWCriticalSection& GetLock() const { return m_lock; }

protected:
    CXTPSynchronized() = default;
    ~CXTPSynchronized() = default;

    mutable CXTPRWCriticalSection m_lock;
};
