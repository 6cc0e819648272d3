/*
 * Gives the selector a flat look with smaller cells, shaded title bands and colours read from a
 * style section, with fixed values as fallback. Bands are shifted by small gaps against the base
 * layout, so CalcSize, the Add... overrides and GetRowRise must change together. The theme list is
 * treated as rows of ten: the first row stands alone and the next five join into vertical strips.
 * Cells and titles are painted here, while the base class still decides which titles to draw and
 * which state each cell is in.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/DAVGetControlFonts.h"

namespace {

int Sx(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int Sy(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

void Frame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    pDC->Draw3dRect(rc, clr, clr);
}

} // namespace

CXTPColorSelectorCtrlThemeOffice2013::CXTPColorSelectorCtrlThemeOffice2013()
{
    m_nThemeId = xtpControlThemeOffice2013;
    m_szCell = CSize(Sx(16), Sy(16));
    m_nGap = Sy(2);
    m_nTitleHeight = Sy(30);
    m_bFlatPopup = TRUE;
}

COLORREF CXTPColorSelectorCtrlThemeOffice2013::StyleColor(LPCTSTR lpszKey, COLORREF clrDefault)
{
    return DAVIniColor(L"Controls.ColorPicker", lpszKey, clrDefault);
}

void CXTPColorSelectorCtrlThemeOffice2013::LoadStyleColors(const StyleColorDefaults& defaults)
{
    m_clrBorder = StyleColor(L"Border", defaults.clrBorder);
    m_clrBorderHighlight = StyleColor(L"BorderHighlight", defaults.clrBorderHighlight);
    m_clrBorderPressed = StyleColor(L"BorderPressed", defaults.clrBorderPressed);
    m_clrBorderInside = StyleColor(L"BorderInside", defaults.clrBorderInside);
    m_clrBack = StyleColor(L"Back", defaults.clrBack);
    m_clrBackPressed = StyleColor(L"BackPressed", defaults.clrBackPressed);
    m_clrBackHighlight = StyleColor(L"BackHighlight", defaults.clrBackHighlight);
    m_clrBackChecked = StyleColor(L"BackChecked", defaults.clrBackChecked);
    m_clrPopupBorder = StyleColor(L"PopupBorder", defaults.clrPopupBorder);
    m_clrText = StyleColor(L"Text", defaults.clrText);
    m_clrTextPressed = StyleColor(L"TextPressed", defaults.clrTextPressed);
    m_clrTitleText = StyleColor(L"TitleText", defaults.clrTitleText);
    m_clrTitleBack = StyleColor(L"TitleBack", defaults.clrTitleBack);
}

// The base call comes first because the colours it sets are overwritten from the style section.
// The defaults are matched by position alone, so their order has to follow the members of
// StyleColorDefaults.
void CXTPColorSelectorCtrlThemeOffice2013::RefreshMetrics()
{
    CXTPColorSelectorCtrlTheme::RefreshMetrics();
    LoadStyleColors({RGB(214, 207, 206), RGB(242, 148, 54), RGB(239, 72, 16), RGB(255, 226, 148), RGB(255, 255, 255),
                     RGB(163, 189, 227), RGB(213, 225, 242), RGB(194, 213, 242), RGB(198, 198, 198), RGB(93, 93, 93),
                     RGB(68, 68, 68), RGB(119, 119, 119), RGB(238, 238, 238)});
}

CSize CXTPColorSelectorCtrlThemeOffice2013::CalcSize(CXTPColorSelectorCtrl* pCtrl)
{
    CSize size = CXTPColorSelectorCtrlTheme::CalcSize(pCtrl);
    // With 60 theme colours in ten columns, the rows starting at 20, 30, 40 and 50 each rise by 3,
    // which makes the 12 taken off here.
    if (!pCtrl->m_arrThemeColors.empty())
        size.cy -= Sy(12);
    if (pCtrl->GetSelectorStyle() & CXTPColorSelectorCtrl::xtpSelectorMoreColors)
        size.cy += m_nGap;
    return size;
}

// The button sits one gap higher than in the base look, and the gap added afterwards puts the next
// section back where it would have been. Without the button, the first section itself moves up by
// the gap.
void CXTPColorSelectorCtrlThemeOffice2013::AddAutomaticCell(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    y -= m_nGap;
    if (pCtrl->GetSelectorStyle() & CXTPColorSelectorCtrl::xtpSelectorNoAutomatic)
        return;
    CXTPColorSelectorCtrlTheme::AddAutomaticCell(pCtrl, y);
    y += m_nGap;
}

void CXTPColorSelectorCtrlThemeOffice2013::AddMoreColorsCell(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    if (!(pCtrl->GetSelectorStyle() & CXTPColorSelectorCtrl::xtpSelectorMoreColors))
        return;
    // Makes room for the separator line, which DrawCell paints one gap above the button; the base
    // method adds another gap of its own. CalcSize counts both.
    y += m_nGap;
    CXTPColorSelectorCtrlTheme::AddMoreColorsCell(pCtrl, y);
}

// Before scaling a cell is 16 high, but DrawCell paints only 16 - 2 - 1 = 13 of it, so a step of
// 16 - 3 makes the painted parts touch. The row at 10 keeps the full step and stays apart from the
// first.
int CXTPColorSelectorCtrlThemeOffice2013::GetRowRise(BOOL bThemeList, int nStartIndex) const
{
    return bThemeList && nStartIndex >= 20 ? Sy(3) : 0;
}

// Turns entries 10 to 59 into strips of five cells: the top cell loses its bottom line, the middle
// three lose both and the last loses its top line. The fixed ranges assume ten columns.
void CXTPColorSelectorCtrlThemeOffice2013::SetCellBorders(CXTPColorSelectorCtrl::COLOR_CELL* pCell, BOOL bThemeList,
                                                          int nIndex)
{
    if (!bThemeList)
        return;
    if (nIndex >= 10 && nIndex < 20) {
        pCell->bBorders[3] = FALSE;
    } else if (nIndex >= 20 && nIndex < 50) {
        pCell->bBorders[1] = FALSE;
        pCell->bBorders[3] = FALSE;
    } else if (nIndex >= 50 && nIndex < 60) {
        pCell->bBorders[1] = FALSE;
    }
}

int CXTPColorSelectorCtrlThemeOffice2013::GetTitleIndent() const
{
    return m_nGap;
}

void CXTPColorSelectorCtrlThemeOffice2013::DrawTitle(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, const CRect& rc,
                                                     const CString& strTitle)
{
    CRect rcClient;
    pCtrl->GetClientRect(&rcClient);
    // The band runs over the side margins to one pixel from the client edges and leaves a gap
    // above and below, 30 - 2 * 2 = 26 high before scaling. The text keeps to the indented title
    // rectangle.
    const CRect rcBand(rcClient.left + 1, rc.top + m_nGap, rcClient.right - 1, rc.bottom - m_nGap);
    pDC->FillSolidRect(rcBand, m_clrTitleBack);
    CXTPFontDC font(pDC, DAVGetControlFonts()->Bold(), m_clrTitleText);
    CRect rcText(rc.left, rcBand.top, rc.right, rcBand.bottom);
    pDC->DrawText(strTitle, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CXTPColorSelectorCtrlThemeOffice2013::Draw(CDC* pDC, CXTPColorSelectorCtrl* pCtrl)
{
    pDC->SetBkMode(TRANSPARENT);
    DrawTitles(pDC, pCtrl);
    CXTPFontDC font(pDC, DAVGetControlFonts()->Regular(), m_clrText);
    DrawCells(pDC, pCtrl);
}

// Horizontal lines leave out the end pixels, which belong to the vertical ones, so the sides run
// on unbroken where the cells of a strip meet.
void CXTPColorSelectorCtrlThemeOffice2013::DrawCellBorders(CDC* pDC, const CRect& rc, const BOOL bBorders[4],
                                                           COLORREF clr)
{
    if (bBorders[0])
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
    if (bBorders[2])
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
    if (bBorders[1])
        pDC->FillSolidRect(rc.left + 1, rc.top, rc.Width() - 2, 1, clr);
    if (bBorders[3])
        pDC->FillSolidRect(rc.left + 1, rc.bottom - 1, rc.Width() - 2, 1, clr);
}

void CXTPColorSelectorCtrlThemeOffice2013::DrawCellColor(CDC* pDC, CXTPColorSelectorCtrl* pCtrl,
                                                         const CXTPColorSelectorCtrl::COLOR_CELL* pCell,
                                                         const CRect& rc, BOOL bChecked, BOOL bHighlighted,
                                                         BOOL bPressed)
{
    // A No Fill cell carries the default colour, so its kind has to be checked to show it empty.
    const BOOL bNoFill = IsNoFillCell(pCell);
    const COLORREF clrFill = bNoFill || pCell->clr == COLORREF(-1) ? m_clrBack : pCell->clr;
    pDC->FillSolidRect(rc, clrFill);
    // Any state replaces the plain borders with a closed double frame, even on cells with some
    // borders off. Pressed wins over highlighted, and a cell that is only checked uses the pressed
    // colour.
    if (bChecked || bHighlighted || bPressed) {
        const COLORREF clrOuter =
            bPressed ? m_clrBorderPressed : (bHighlighted ? m_clrBorderHighlight : m_clrBorderPressed);
        Frame(pDC, rc, clrOuter);
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        Frame(pDC, rcInner, m_clrBorderInside);
        return;
    }
    const COLORREF clrLine =
        pCtrl->IsPopup() && !bNoFill ? CXTPDrawHelpers::AdjustBrightness(clrFill, -15) : m_clrBorder;
    DrawCellBorders(pDC, rc, pCell->bBorders, clrLine);
}

// Grows the button on three sides only. A button 22 high becomes 24, in which the swatch of 14,
// placed 5 below the top, has 5 left under it.
CRect CXTPColorSelectorCtrlThemeOffice2013::GetButtonBackRect(const CXTPColorSelectorCtrl::COLOR_CELL* pCell) const
{
    CRect rc = pCell->rect;
    rc.left -= Sx(2);
    rc.right += Sx(2);
    rc.bottom += Sy(2);
    return rc;
}

void CXTPColorSelectorCtrlThemeOffice2013::DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex,
                                                    BOOL bHighlighted, BOOL bPressed)
{
    const CXTPColorSelectorCtrl::COLOR_CELL* pCell = pCtrl->FindCell(nIndex);
    if (pCell == nullptr)
        return;
    const BOOL bChecked = pCell->bChecked;
    if (pCell->dwKind & CXTPColorSelectorCtrl::xtpCellColor) {
        CRect rc = pCell->rect;
        rc.left += Sx(2);
        rc.top += Sy(2);
        rc.right -= Sx(1);
        rc.bottom -= Sy(1);
        DrawCellColor(pDC, pCtrl, pCell, rc, bChecked, bHighlighted, bPressed);
        return;
    }
    if (bChecked || bHighlighted || bPressed) {
        const COLORREF clrBack = bPressed ? m_clrBackPressed : (bHighlighted ? m_clrBackHighlight : m_clrBackChecked);
        pDC->FillSolidRect(GetButtonBackRect(pCell), clrBack);
    }
    CRect rcCaption(pCell->rect.left + Sx(25), pCell->rect.top, pCell->rect.right - Sx(10), pCell->rect.bottom + Sy(2));
    rcCaption.DeflateRect(Sx(5), Sy(5));
    pDC->SetTextColor(bPressed && m_clrTextPressed != COLORREF(-1) ? m_clrTextPressed : m_clrText);
    DrawCaption(pDC, rcCaption, pCell->szCaption, DT_LEFT);

    CRect rcSwatch(pCell->rect.left + Sx(3), pCell->rect.top + Sy(5), pCell->rect.left + Sx(3) + Sx(14),
                   pCell->rect.top + Sy(5) + Sy(14));
    if (pCell->dwKind == CXTPColorSelectorCtrl::xtpCellMoreColors) {
        pDC->FillSolidRect(pCell->rect.left - Sx(3), pCell->rect.top - m_nGap, pCell->rect.Width() + Sx(6), 1,
                           m_clrTitleBack);
        if (!bChecked) {
            CRect rcGlyph = rcSwatch;
            rcGlyph.right += 1;
            rcGlyph.bottom += 1;
            pDC->FillSolidRect(rcGlyph, m_clrBack);
            rcGlyph.DeflateRect(1, 1);
            // Squares of 6 at a step of 7 leave a one-pixel cross between them and span 13, which
            // is the swatch of 14 plus 1, less the rim on both sides.
            const int nSquare = Sx(6), nStep = Sx(7);
            pDC->FillSolidRect(rcGlyph.left, rcGlyph.top, nSquare, nSquare, RGB(239, 195, 132));
            pDC->FillSolidRect(rcGlyph.left + nStep, rcGlyph.top, nSquare, nSquare, RGB(74, 130, 189));
            pDC->FillSolidRect(rcGlyph.left + nStep, rcGlyph.top + nStep, nSquare, nSquare, RGB(222, 97, 66));
            pDC->FillSolidRect(rcGlyph.left, rcGlyph.top + nStep, nSquare, nSquare, RGB(115, 166, 148));
        } else {
            // The state flags are off because the button background and the rings below already
            // show the state.
            DrawCellColor(pDC, pCtrl, pCell, rcSwatch, FALSE, FALSE, FALSE);
        }
    } else {
        DrawCellColor(pDC, pCtrl, pCell, rcSwatch, FALSE, FALSE, FALSE);
    }
    // Two rings go around the swatch: the inner one in the back colour keeps it apart from the
    // outer one in the pressed colour.
    if (bChecked) {
        CRect rcFrame = rcSwatch;
        rcFrame.InflateRect(1, 1);
        Frame(pDC, rcFrame, m_clrBack);
        rcFrame.InflateRect(1, 1);
        Frame(pDC, rcFrame, m_clrBackPressed);
    }
}
