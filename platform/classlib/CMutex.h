#pragma once
#include "platform/classlib/CSyncObject.h"

// A lock that may be shared with other processes by name.
class CMutex : public CSyncObject
{
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    ~CMutex() override = default;

    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
};
