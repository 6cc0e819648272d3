/*
 * Keeps a windowless pad's picture in step with its point: SetSize comes before SetXY, which
 * renders, and Draw copies the result.
 */
#include "controls/CBlackXYSliderInline.h"

#include "platform/classlib/CDC.h"

void CBlackXYSliderInline::SetSize(int nWidth, int nHeight)
{
    m_nDrawWidth = nWidth;
    m_nDrawHeight = nHeight;
}

void CBlackXYSliderInline::SetXY(int x, int y)
{
    StoreXY(x, y);
    Render(m_nDrawWidth, m_nDrawHeight);
}

void CBlackXYSliderInline::Draw(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight)
{
    CRect rect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    pDC->FillSolidRect(&rect, RGB(132, 137, 150));
    pDC->Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
    DrawPicture(pDC, nLeft + 6, nTop + 6);
    rect.DeflateRect(3, 3);
    // DrawCrossHair places its lines by this rectangle, so it is set first.
    m_rcPad = rect;
    DrawCrossHair(pDC);
}
