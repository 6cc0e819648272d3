#pragma once
#include <windows.h>

// What a notification sink calls for one event code; the sink owns it.
class CXTPNotifySinkDelegate
{
public:
    CXTPNotifySinkDelegate() = default;
    virtual ~CXTPNotifySinkDelegate() = default;

    CXTPNotifySinkDelegate(const CXTPNotifySinkDelegate&) = delete;
    CXTPNotifySinkDelegate& operator=(const CXTPNotifySinkDelegate&) = delete;

    virtual void Invoke(DWORD dwCode, WPARAM wParam, LPARAM lParam) = 0;
};
