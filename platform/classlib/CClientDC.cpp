/*
 * Gets the window's DC on construction, throwing if Attach fails, and detaches it before giving it
 * back.
 */
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowNotSupportedException();
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
