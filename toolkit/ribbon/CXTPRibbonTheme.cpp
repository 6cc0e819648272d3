#include "toolkit/ribbon/CXTPRibbonTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

IMPLEMENT_DYNAMIC(CXTPRibbonTheme, CXTPResourceTheme)

CXTPRibbonTheme::CXTPRibbonTheme()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_nStatusBarMinHeight = pDpi->ScaleY(22);
    m_rcStatusBarBorder.SetRect(0, 0, 0, pDpi->ScaleY(1));
    m_clrEditDisabledBorder = GetColor(53);
}

CXTPResourceImage* CXTPRibbonTheme::LoadStyleImage(LPCTSTR lpszName)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->IsValid() ? pImages->LoadImage(lpszName) : nullptr;
}

void CXTPRibbonTheme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPResourceTheme::DrawSplitButtonBack(pDC, pControl, rc);
}

CSize CXTPRibbonTheme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    return CXTPResourceTheme::DrawControlComboBox(pDC, pComboBox, bDraw);
}

COLORREF CXTPRibbonTheme::GetControlEditBackColor(CXTPControl* pControl)
{
    return CXTPResourceTheme::GetControlEditBackColor(pControl);
}

CSize CXTPRibbonTheme::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    return CXTPResourceTheme::DrawControlEdit(pDC, pEdit, bDraw);
}

void CXTPRibbonTheme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    CXTPResourceTheme::FillBarBackground(pDC, pBar);
}

void CXTPRibbonTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    CXTPPaintManager::DrawControlEntry(pDC, pControl);
}

COLORREF CXTPRibbonTheme::GetControlTextColor(CXTPControl* pControl)
{
    return CXTPResourceTheme::GetControlTextColor(pControl);
}

COLORREF CXTPRibbonTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                BOOL bPopuped, int nBarType, int nBarPosition)
{
    return CXTPResourceTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                                    nBarPosition);
}

void CXTPRibbonTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                    BOOL bPopuped, int nBarType, int nBarPosition)
{
    CXTPResourceTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                     nBarPosition);
}

CSize CXTPRibbonTheme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    return CXTPResourceTheme::DrawBarGripper(pDC, pBar, bDraw);
}

void CXTPRibbonTheme::GetPopupExcludeRect(CRect& /*rc*/, CXTPControl* /*pControl*/, BOOL /*bBeside*/) {}

void CXTPRibbonTheme::RefreshMetrics()
{
    CXTPResourceTheme::RefreshMetrics();
}

CSize CXTPRibbonTheme::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar,
                                          BOOL bDraw, LPVOID lpParam)
{
    return CXTPResourceTheme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
}

CSize CXTPRibbonTheme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                        int nCheckState, BOOL bEnabled)
{
    return CXTPResourceTheme::DrawCheckBoxMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
}

CSize CXTPRibbonTheme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                           int nCheckState, BOOL bEnabled)
{
    return CXTPResourceTheme::DrawRadioButtonMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
}

void CXTPRibbonTheme::DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                        BOOL bEnabled, BOOL bVertical)
{
    CXTPResourceTheme::DrawDropDownArrow(pDC, pControl, pt, bSelected, bPopuped, bEnabled, bVertical);
}

CSize CXTPRibbonTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    return CXTPResourceTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
}
