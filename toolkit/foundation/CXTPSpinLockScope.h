#pragma once
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

// Holds a recursive spin lock for the length of a block.
class CXTPSpinLockScope
{
public:
    explicit CXTPSpinLockScope(CXTPRecursiveSpinLock* pLock) : m_pLock(pLock) { m_pLock->Lock(); }
    ~CXTPSpinLockScope() { m_pLock->Unlock(); }

    CXTPSpinLockScope(const CXTPSpinLockScope&) = delete;
    CXTPSpinLockScope& operator=(const CXTPSpinLockScope&) = delete;

private:
    CXTPRecursiveSpinLock* m_pLock;
};
