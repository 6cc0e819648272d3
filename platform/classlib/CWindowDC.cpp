/*
 * Acquires a window DC at construction, throwing when none is given, and releases it to the same
 * window on destruction.
 */
#include "platform/classlib/CWindowDC.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowNotSupportedException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
