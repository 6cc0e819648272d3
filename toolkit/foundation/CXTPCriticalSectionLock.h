#pragma once
#include <windows.h>

// Holds a Windows critical section for the length of a block.
class CXTPCriticalSectionLock
{
public:
    explicit CXTPCriticalSectionLock(CRITICAL_SECTION* pCriticalSection) : m_pCriticalSection(pCriticalSection)
    {
        ::EnterCriticalSection(m_pCriticalSection);
    }
    virtual ~CXTPCriticalSectionLock() { ::LeaveCriticalSection(m_pCriticalSection); }

    CXTPCriticalSectionLock(const CXTPCriticalSectionLock&) = delete;
    CXTPCriticalSectionLock& operator=(const CXTPCriticalSectionLock&) = delete;

private:
    CRITICAL_SECTION* m_pCriticalSection;
};
