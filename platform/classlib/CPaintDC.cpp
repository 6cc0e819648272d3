/*
 * Ties BeginPaint and EndPaint to the lifetime of a device context object.
 */
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowNotSupportedException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already released the context.
    Detach();
}
