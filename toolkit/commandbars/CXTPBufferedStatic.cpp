/*
 * Sends both painting messages to the one Draw that a derived class supplies.
 */
#include "toolkit/commandbars/CXTPBufferedStatic.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"

IMPLEMENT_DYNAMIC(CXTPBufferedStatic, CStatic)

BEGIN_MESSAGE_MAP(CXTPBufferedStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

BOOL CXTPBufferedStatic::OnEraseBkgnd(CDC* /*pDC*/)
{
    // TRUE reports the erasing as done, so no background flashes up before the paint.
    return TRUE;
}

void CXTPBufferedStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc, so it is destroyed while the paint DC still exists.
    CXTPBufferDC buffer(dc.m_hDC, rc);
    Draw(buffer.m_hDC);
}

LRESULT CXTPBufferedStatic::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    Draw(reinterpret_cast<HDC>(wParam));
    return 0;
}
