#pragma once
#include <windows.h>

#include <functional>

// Every wait of the scenarios: a condition polled with a bound, with the
// test's own messages pumped meanwhile.
class Waiting
{
public:
    static bool Until(const std::function<bool()>& condition, DWORD timeoutMs)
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
