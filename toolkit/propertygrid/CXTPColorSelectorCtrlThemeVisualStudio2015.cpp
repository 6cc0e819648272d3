#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeVisualStudio2015.h"

#include "platform/classlib/CDC.h"

CXTPColorSelectorCtrlThemeVisualStudio2015::CXTPColorSelectorCtrlThemeVisualStudio2015()
{
    m_nThemeId = xtpControlThemeVisualStudio2015;
}

void CXTPColorSelectorCtrlThemeVisualStudio2015::RefreshMetrics()
{
    CXTPColorSelectorCtrlThemeOffice2013::RefreshMetrics();
    m_clrBorder = StyleColor(L"Border", RGB(198, 199, 198));
    m_clrBorderHighlight = StyleColor(L"BorderHighlight", RGB(49, 154, 255));
    m_clrBorderPressed = StyleColor(L"BorderPressed", RGB(0, 121, 206));
    m_clrBorderInside = StyleColor(L"BorderInside", RGB(206, 223, 247));
    m_clrBack = StyleColor(L"Back", RGB(239, 239, 247));
    m_clrBackPressed = StyleColor(L"BackPressed", RGB(0, 121, 206));
    m_clrBackHighlight = StyleColor(L"BackHighlight", RGB(206, 223, 247));
    m_clrBackChecked = StyleColor(L"BackChecked", RGB(239, 239, 247));
    m_clrPopupBorder = StyleColor(L"PopupBorder", RGB(156, 158, 189));
    m_clrText = StyleColor(L"Text", RGB(24, 28, 24));
    m_clrTextPressed = StyleColor(L"TextPressed", RGB(255, 255, 255));
    m_clrTitleText = StyleColor(L"TitleText", RGB(66, 69, 66));
    m_clrTitleBack = StyleColor(L"TitleBack", RGB(231, 227, 231));
}

void CXTPColorSelectorCtrlThemeVisualStudio2015::DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex,
                                                          BOOL bHighlighted, BOOL bPressed)
{
    CXTPColorSelectorCtrlThemeOffice2013::DrawCell(pDC, pCtrl, nIndex, bHighlighted, bPressed);
    const CXTPColorSelectorCtrl::COLOR_CELL* pCell = pCtrl->FindCell(nIndex);
    if (pCell == nullptr || (pCell->dwKind & CXTPColorSelectorCtrl::xtpCellColor) || !(bHighlighted || bPressed))
        return;
    const COLORREF clrFrame = bPressed ? m_clrBorderPressed : m_clrBorderHighlight;
    pDC->Draw3dRect(GetButtonBackRect(pCell), clrFrame, clrFrame);
}
