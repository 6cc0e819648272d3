#include "toolkit/commandbars/CXTPCommandBarAnimation.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPBufferDC.h"

void CXTPCommandBarAnimation::RedrawBar(const RECT* rc, BOOL /*bAnimate*/)
{
    m_bInvalidated = TRUE;
    if (m_pCommandBar->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pCommandBar->GetSafeHwnd(), rc, FALSE);
}

void CXTPCommandBarAnimation::OnPaint(CPaintDC& dc)
{
    CRect rcClip(dc.m_ps.rcPaint);
    if (rcClip.IsRectEmpty())
        m_pCommandBar->GetClientRect(&rcClip);
    {
        CXTPBufferDC buffer(dc.GetSafeHdc(), rcClip);
        m_pCommandBar->DrawCommandBar(&buffer, rcClip);
    }
    m_bInvalidated = FALSE;
}
