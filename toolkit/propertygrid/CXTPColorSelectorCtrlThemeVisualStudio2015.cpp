/*
 * Reuses the Office 2013 layout and drawing, replacing the colours and adding a frame. Both
 * overrides call the base first: its colours would otherwise overwrite these, and its drawing
 * would cover the frame.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeVisualStudio2015.h"

#include "platform/classlib/CDC.h"

CXTPColorSelectorCtrlThemeVisualStudio2015::CXTPColorSelectorCtrlThemeVisualStudio2015()
{
    m_nThemeId = xtpControlThemeVisualStudio2015;
}

void CXTPColorSelectorCtrlThemeVisualStudio2015::RefreshMetrics()
{
    CXTPColorSelectorCtrlThemeOffice2013::RefreshMetrics();
    // The values follow the field order of StyleColorDefaults, borders first, and count only where
    // the style has no colour.
    LoadStyleColors({RGB(198, 199, 198), RGB(49, 154, 255), RGB(0, 121, 206), RGB(206, 223, 247), RGB(239, 239, 247),
                     RGB(0, 121, 206), RGB(206, 223, 247), RGB(239, 239, 247), RGB(156, 158, 189), RGB(24, 28, 24),
                     RGB(255, 255, 255), RGB(66, 69, 66), RGB(231, 227, 231)});
}

void CXTPColorSelectorCtrlThemeVisualStudio2015::DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex,
                                                          BOOL bHighlighted, BOOL bPressed)
{
    CXTPColorSelectorCtrlThemeOffice2013::DrawCell(pDC, pCtrl, nIndex, bHighlighted, bPressed);
    const CXTPColorSelectorCtrl::COLOR_CELL* pCell = pCtrl->FindCell(nIndex);
    // Colour swatches, unknown indexes and merely checked cells get no extra frame.
    if (pCell == nullptr || (pCell->dwKind & CXTPColorSelectorCtrl::xtpCellColor) || !(bHighlighted || bPressed))
        return;
    // Pressed wins when a cell is both hot and pressed.
    const COLORREF clrFrame = bPressed ? m_clrBorderPressed : m_clrBorderHighlight;
    pDC->Draw3dRect(GetButtonBackRect(pCell), clrFrame, clrFrame);
}
