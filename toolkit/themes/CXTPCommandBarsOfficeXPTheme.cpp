#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

#include "toolkit/themes/CXTPThemePlainDrawing.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOfficeXPTheme, CXTPPaintManager)

void CXTPCommandBarsOfficeXPTheme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPThemePlainDrawing::DrawSplitButtonBack(this, pDC, pControl, rc);
}

CSize CXTPCommandBarsOfficeXPTheme::DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                 CXTPCommandBars*)
{
    return CXTPThemePlainDrawing::DrawCommandListItem(this, pDC, pControl, rc, bSelected, bDraw);
}

void CXTPCommandBarsOfficeXPTheme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    CXTPThemePlainDrawing::FillBarBackground(this, pDC, pBar);
}

COLORREF CXTPCommandBarsOfficeXPTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                      BOOL bPopuped, int nBarType, int nBarPosition)
{
    return CXTPThemePlainDrawing::GetRectangleTextColor(this, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                        nBarType, nBarPosition);
}

void CXTPCommandBarsOfficeXPTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                          BOOL bPopuped, int nBarType, int nBarPosition)
{
    CXTPThemePlainDrawing::DrawRectangle(this, pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                         nBarPosition);
}

CSize CXTPCommandBarsOfficeXPTheme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    return CXTPThemePlainDrawing::DrawBarGripper(this, pDC, pBar, bDraw);
}

void CXTPCommandBarsOfficeXPTheme::GetPopupExcludeRect(CRect&, CXTPControl*, BOOL)
{
}

CSize CXTPCommandBarsOfficeXPTheme::DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw)
{
    return CXTPThemePlainDrawing::DrawPopupCaptionBand(this, pDC, rc, bActive, bDraw);
}

void CXTPCommandBarsOfficeXPTheme::DrawResizeGripper(CDC* pDC, CRect rc, int)
{
    CXTPThemePlainDrawing::DrawResizeGripper(this, pDC, rc);
}

void CXTPCommandBarsOfficeXPTheme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL, BOOL, BOOL bEnabled,
                             BOOL, BOOL, BOOL)
{
    CXTPThemePlainDrawing::DrawControlImage(pDC, pt, sz, pImage, bEnabled);
}

CSize CXTPCommandBarsOfficeXPTheme::DrawCaptionGripper(CDC*, CXTPCommandBar*, BOOL)
{
    return CSize(0, 0);
}

int CXTPCommandBarsOfficeXPTheme::GetThemeFamily()
{
    return 1;
}
