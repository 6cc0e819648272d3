#pragma once
#include <windows.h>

// The desktop's device context for one task, released on every path.
class CDesktopDC
{
public:
    CDesktopDC() : m_window(::GetDesktopWindow()), m_dc(m_window != nullptr ? ::GetDC(m_window) : nullptr) {}
    ~CDesktopDC()
    {
        if (m_dc != nullptr)
            ::ReleaseDC(m_window, m_dc);
    }
    CDesktopDC(const CDesktopDC&) = delete;
    CDesktopDC& operator=(const CDesktopDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};
