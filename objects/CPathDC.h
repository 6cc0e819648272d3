#pragma once
#include <windows.h>

// A memory device context for recording a path bracket and reading it back;
// nothing is drawn on it.
class CPathDC
{
public:
    CPathDC() : m_dc(::CreateCompatibleDC(nullptr)) {}
    ~CPathDC()
    {
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    CPathDC(const CPathDC&) = delete;
    CPathDC& operator=(const CPathDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};
