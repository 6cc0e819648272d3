#pragma once
// Driving a modal loop from inside, so a test never waits for a person.
#include <windows.h>

#include <functional>

// Runs pfnInside once from inside the modal loop that pfnRun starts; the
// step must end that loop.
inline void RunWithModalStep(const std::function<void()>& pfnRun, std::function<void()> pfnInside)
{
    static std::function<void()>* s_pfn = nullptr;
    s_pfn = &pfnInside;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(nullptr, nId);
        if (s_pfn != nullptr) {
            auto pfn = *s_pfn;
            s_pfn = nullptr;
            pfn();
        }
    });
    pfnRun();
    ::KillTimer(nullptr, nTimer);
    s_pfn = nullptr;
}
