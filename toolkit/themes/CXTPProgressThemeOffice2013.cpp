/*
 * Draws a flat progress bar as a back fill, a border and a solid bar whose width follows the
 * position within the range. RefreshMetrics supplies the three colours and has to run before
 * painting; in DrawProgressBar a colour of -1 leaves out its layer.
 */
#include "toolkit/themes/CXTPProgressThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPProgressBase.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPProgressThemeOffice2013::RefreshMetrics()
{
    CXTPProgressPaintManager::RefreshMetrics();
    m_clrBorder.SetStandardValue(DAVIniColor(L"CommandBars.ProgressBar", L"Border", RGB(188, 188, 188)));
    m_clrBar.SetStandardValue(DAVIniColor(L"CommandBars.ProgressBar", L"Bar", RGB(6, 176, 37)));
    m_clrBack.SetStandardValue(DAVIniColor(L"CommandBars.ProgressBar", L"Back", RGB(230, 230, 230)));
}

void CXTPProgressThemeOffice2013::DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress)
{
    if (pDC == nullptr || pProgress == nullptr)
        return;
    const CRect rc = pProgress->GetProgressRect();
    CRect rcInner = rc;
    // Two pixels leave room for the border line and one pixel of back colour around the bar.
    rcInner.DeflateRect(2, 2);
    int nLower = 0;
    int nUpper = 0;
    pProgress->GetRange(nLower, nUpper);
    // An empty range fills nothing rather than dividing by zero; a position
    // outside the range never fills past the bar.
    int nWidth = nUpper != nLower ? ::MulDiv(rcInner.Width(), pProgress->GetPos() - nLower, nUpper - nLower) : 0;
    // A box 100 wide has 96 pixels inside, so position 50 in a range of 0 to 200 fills 24.
    nWidth = nWidth < 0 ? 0 : nWidth > rcInner.Width() ? rcInner.Width() : nWidth;

    if (m_clrBack != COLORREF(-1))
        pDC->FillSolidRect(&rc, m_clrBack);
    // Follows the back fill, which covers the border's pixels too.
    if (m_clrBorder != COLORREF(-1))
        pDC->Draw3dRect(&rc, m_clrBorder, m_clrBorder);
    // A box narrower than 6 pixels keeps its back and border but gets no bar.
    if (rcInner.Width() >= 2 && nWidth > 0 && m_clrBar != COLORREF(-1))
        pDC->FillSolidRect(rcInner.left, rcInner.top, nWidth, rcInner.Height(), m_clrBar);
}
