/*
 * Paints a progress control from the rectangle, range and position it reads through
 * CXTPProgressBase on each call.
 */
#include "toolkit/commandbars/CXTPProgressPaintManager.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPProgressBase.h"

CXTPProgressPaintManager::CXTPProgressPaintManager(CXTPPaintManager* pPaintManager)
    : m_pPaintManager(pPaintManager), m_cyProgress(DAVGetDpiHelper()->ScaleY(16))
{}

void CXTPProgressPaintManager::DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress)
{
    if (pDC == nullptr || pProgress == nullptr)
        return;
    const CRect rc = pProgress->GetProgressRect();
    CRect rcInner = rc;
    rcInner.DeflateRect(DAVGetDpiHelper()->ScaleX(2), DAVGetDpiHelper()->ScaleY(2));
    int nLower = 0;
    int nUpper = 0;
    // With an inner width of 196, a range of 0 to 100 and position 25, the fill is 196 * 25 / 100
    // = 49 pixels. MulDiv keeps the product in 64 bits.
    pProgress->GetRange(nLower, nUpper);
    // An empty range fills nothing rather than dividing by zero.
    const int nWidth = nUpper != nLower ? ::MulDiv(rcInner.Width(), pProgress->GetPos() - nLower, nUpper - nLower) : 0;

    CXTPColorManager* pColors = DAVGetColorManager();
    pDC->FillSolidRect(&rc, pColors->GetColor(15));
    pDC->Draw3dRect(&rc, pColors->GetColor(16), pColors->GetColor(16));
    // An interior narrower than two scaled pixels, or a position at the lower limit, gets
    // background and border only.
    if (rcInner.Width() >= DAVGetDpiHelper()->ScaleX(2) && nWidth > 0)
        pDC->FillSolidRect(rcInner.left, rcInner.top, nWidth, rcInner.Height(), pColors->GetColor(13));
}
