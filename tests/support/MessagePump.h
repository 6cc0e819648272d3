#pragma once
// Running the test thread's message queue.
#include <windows.h>

#include <functional>

#include "platform/classlib/classlib_windows.h"

// Dispatches every message waiting in the queue; with bPreTranslate each
// goes through the class library's pre-translation first, as in the
// application's loop.
inline void PumpPending(bool bPreTranslate = false)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (bPreTranslate && AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Runs the queue as PumpPending does until the predicate holds or the time
// is up; false on time-out. The default bound is for what is to happen: only
// a failing test waits that long, and a busy machine must not fail a passing
// one. A wait that shows that something does not happen passes a short one.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000, bool bPreTranslate = false)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        PumpPending(bPreTranslate);
        ::Sleep(1);
    }
    return true;
}
