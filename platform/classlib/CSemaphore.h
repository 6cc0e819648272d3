/*
 * Wraps a Win32 semaphore as a lock object whose release can give back several places at once.
 */
#pragma once
#include "platform/classlib/CSyncObject.h"

// A counter of free places; each lock takes one.
class CSemaphore : public CSyncObject
{
    DECLARE_DYNAMIC(CSemaphore)
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = nullptr,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = nullptr);
    ~CSemaphore() override = default;

    BOOL Unlock() override { return Unlock(1, nullptr); }
    // Fails and leaves the count unchanged if lCount would take it past the maximum.
    BOOL Unlock(LONG lCount, LPLONG lprevCount = nullptr) override
    {
        return ::ReleaseSemaphore(m_hObject, lCount, lprevCount);
    }
};
