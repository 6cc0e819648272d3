#pragma once
#include <windows.h>

#include <functional>

// Every wait of the scenarios: a condition polled with a bound, with the
// test's own messages pumped meanwhile.
class Waiting
{
public:
    // The bound of a wait for something the program is to do. Only a failing
    // scenario waits this long; a machine busy with other tests and builds
    // must make a passing one slower, not fail it. A wait that shows that
    // something does not happen passes its own short bound.
    static constexpr DWORD kProgramMs = 60000;

    static bool Until(const std::function<bool()>& condition, DWORD timeoutMs = kProgramMs)
    {
        const ULONGLONG end = ::GetTickCount64() + timeoutMs;
        for (;;) {
            if (condition())
                return true;
            if (::GetTickCount64() >= end)
                return false;
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            ::Sleep(25);
        }
    }
};
