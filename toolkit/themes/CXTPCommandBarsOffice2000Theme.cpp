#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

#include "toolkit/themes/CXTPThemePlainDrawing.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2000Theme, CXTPPaintManager)

void CXTPCommandBarsOffice2000Theme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPThemePlainDrawing::DrawSplitButtonBack(this, pDC, pControl, rc);
}

CSize CXTPCommandBarsOffice2000Theme::DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                 CXTPCommandBars*)
{
    return CXTPThemePlainDrawing::DrawCommandListItem(this, pDC, pControl, rc, bSelected, bDraw);
}

void CXTPCommandBarsOffice2000Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    CXTPThemePlainDrawing::FillBarBackground(this, pDC, pBar);
}

COLORREF CXTPCommandBarsOffice2000Theme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                      BOOL bPopuped, int nBarType, int nBarPosition)
{
    return CXTPThemePlainDrawing::GetRectangleTextColor(this, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                        nBarType, nBarPosition);
}

void CXTPCommandBarsOffice2000Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                          BOOL bPopuped, int nBarType, int nBarPosition)
{
    CXTPThemePlainDrawing::DrawRectangle(this, pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                         nBarPosition);
}

CSize CXTPCommandBarsOffice2000Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    return CXTPThemePlainDrawing::DrawBarGripper(this, pDC, pBar, bDraw);
}

void CXTPCommandBarsOffice2000Theme::GetPopupExcludeRect(CRect&, CXTPControl*, BOOL)
{
}

CSize CXTPCommandBarsOffice2000Theme::DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw)
{
    return CXTPThemePlainDrawing::DrawPopupCaptionBand(this, pDC, rc, bActive, bDraw);
}

void CXTPCommandBarsOffice2000Theme::DrawResizeGripper(CDC* pDC, CRect rc, int)
{
    CXTPThemePlainDrawing::DrawResizeGripper(this, pDC, rc);
}

void CXTPCommandBarsOffice2000Theme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL, BOOL, BOOL bEnabled,
                             BOOL, BOOL, BOOL)
{
    CXTPThemePlainDrawing::DrawControlImage(pDC, pt, sz, pImage, bEnabled);
}

CSize CXTPCommandBarsOffice2000Theme::DrawCaptionGripper(CDC*, CXTPCommandBar*, BOOL)
{
    return CSize(0, 0);
}

int CXTPCommandBarsOffice2000Theme::GetThemeFamily()
{
    return 0;
}
