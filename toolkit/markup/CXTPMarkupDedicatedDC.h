#pragma once
#include <windows.h>

class CXTPMarkupDeviceContext;

// A GDI device context for one rectangle of a device, for code that must
// draw with GDI (focus rectangles, themed parts): GetDC, draw, Commit, then
// destroy it.
class CXTPMarkupDedicatedDC
{
public:
    CXTPMarkupDedicatedDC(CXTPMarkupDeviceContext* pDevice, const RECT& rc);
    virtual ~CXTPMarkupDedicatedDC();

    CXTPMarkupDedicatedDC(const CXTPMarkupDedicatedDC&) = delete;
    CXTPMarkupDedicatedDC& operator=(const CXTPMarkupDedicatedDC&) = delete;

    virtual HDC GetDC();
    // GDI draws straight into the device: nothing to hand back.
    virtual void Commit() {}

protected:
    CXTPMarkupDeviceContext* m_pDevice;
    HDC m_hDC = nullptr;
    RECT m_rc;
    POINT m_ptOffset;
};
