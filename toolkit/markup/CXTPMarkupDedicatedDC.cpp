/*
 * Borrows a device's GDI context on demand: the first GetDC fetches it, later calls return the
 * same handle, and the destructor gives back what was fetched.
 */
#include "toolkit/markup/CXTPMarkupDedicatedDC.h"

#include "toolkit/markup/CXTPMarkupDeviceContext.h"

CXTPMarkupDedicatedDC::CXTPMarkupDedicatedDC(CXTPMarkupDeviceContext* pDevice, const RECT& rc)
    : m_pDevice(pDevice), m_rc(rc), m_ptOffset{-rc.left, -rc.top}
{}

CXTPMarkupDedicatedDC::~CXTPMarkupDedicatedDC()
{
    if (m_hDC != nullptr && m_pDevice != nullptr)
        m_pDevice->ReleaseDC(m_hDC);
}

HDC CXTPMarkupDedicatedDC::GetDC()
{
    if (m_hDC == nullptr && m_pDevice != nullptr)
        m_hDC = m_pDevice->GetDC();
    return m_hDC;
}
