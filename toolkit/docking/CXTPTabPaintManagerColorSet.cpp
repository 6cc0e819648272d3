/*
 * Keeps the palette of a tab strip and does the plain fills that use it. ReloadMetrics writes the
 * standard value of every colour, and the paint methods then read those colours on each draw, so
 * it has to run before anything is painted. Tab faces and the page both take their colour from
 * GetTabFaceColor, which is why the selected tab and its page blend into one surface. The owning
 * paint manager is consulted for the appearance, item colour and gradient options, and its pointer
 * may be null.
 */
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

#include <utility>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

COLORREF SysColor(int nIndex)
{
    return DAVGetColorManager()->GetColor(nIndex);
}

// Stands for "no colour set": the line and fill helpers of the appearance classes draw nothing
// when they are given this value.
const COLORREF kNone = COLORREF(-1);

} // namespace

void CXTPTabPaintManagerColorSet::ReloadMetrics()
{
    // Has to come first, because every SysColor call below reads what the colour manager holds at
    // that moment.
    DAVRefreshSystemColors(FALSE);
    const COLORREF clrFace = SysColor(COLOR_BTNFACE);
    const COLORREF clrShadow = SysColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = SysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrText = SysColor(COLOR_BTNTEXT);

    m_clrHeaderFace.SetStandardValue(clrFace, clrFace);
    // Takes over the header gradient, so it must stay after the line that writes it.
    m_clrAutoHideFace.SetStandardValue(m_clrHeaderFace);
    m_clrFrameBorder.SetStandardValue(clrShadow);
    m_clrPageFace.SetStandardValue(clrFace);
    m_clrPaneFace.SetStandardValue(clrFace);
    m_clrPageEdgeLight.SetStandardValue(clrLight);
    m_clrTabClientBack.SetStandardValue(SysColor(COLOR_APPWORKSPACE));
    m_clrTabClientBorder.SetStandardValue(clrShadow);
    m_clrButton.SetStandardValue(clrFace);
    m_clrButtonPressed.SetStandardValue(clrFace);
    m_clrButtonHighlighted.SetStandardValue(clrFace);
    m_clrButtonHighlightedClose.SetStandardValue(kNone);
    // Only appearance 7 gives the selected tab the window colour; a set without an owner uses the
    // button face like the rest.
    const BOOL bExcel = m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 7;
    m_clrButtonSelected.SetStandardValue(bExcel ? SysColor(COLOR_WINDOW) : clrFace);
    m_clrButtonSelectedPressed.SetStandardValue(kNone);
    m_clrButtonSelectedHighlighted.SetStandardValue(clrFace);
    m_clrSeparatorLight.SetStandardValue(clrLight);
    m_clrButtonBorderHot.SetStandardValue(kNone);
    m_clrText.SetStandardValue(clrText);
    m_clrTextPressed.SetStandardValue(kNone);
    m_clrTextHighlighted.SetStandardValue(RGB(0, 0, 128));
    m_clrTextHighlightedClose.SetStandardValue(kNone);
    m_clrTextSelected.SetStandardValue(clrText);
    m_clrTextSelectedPressed.SetStandardValue(kNone);
    m_clrTextSelectedHighlighted.SetStandardValue(clrText);
    m_clrTextDisabled.SetStandardValue(SysColor(COLOR_GRAYTEXT));
    for (CXTPPaintManagerColor* pColor :
         {&m_clrActiveFilesGlyph, &m_clrActiveFilesGlyphHighlighted, &m_clrActiveFilesGlyphPressed,
          &m_clrActiveFilesBack, &m_clrActiveFilesBackHighlighted, &m_clrActiveFilesBackPressed})
        pColor->SetStandardValue(kNone);
    m_clrStateTabFace.SetStandardValue(SysColor(COLOR_WINDOW));
    m_clrStateTabEdge.SetStandardValue(SysColor(COLOR_HIGHLIGHT));
    m_clrRaisedEdgeLight.SetStandardValue(clrLight);
    m_clrRaisedEdgeShadow.SetStandardValue(clrShadow);
    m_clrRaisedEdgeDark.SetStandardValue(SysColor(COLOR_3DDKSHADOW));
    m_clrSlantTabOutline.SetStandardValue(clrShadow);
    m_clrSlantTabOutlineSelected.SetStandardValue(clrShadow);
    m_clrSlantTabInnerShadow.SetStandardValue(clrFace);
    m_clrSlantTabInnerLight.SetStandardValue(clrFace);

    // Indexed as the six outline parts described at the declaration. The selected tab has only its
    // outer lines, in text, shadow and text colour; its inner lines stay unset and are not drawn.
    const COLORREF clrSheetSelected[6] = {clrText, clrShadow, clrText, kNone, kNone, kNone};
    for (int i = 0; i < 6; i++)
        m_clrSheetTabLinesSelected[i].SetStandardValue(clrSheetSelected[i]);
    // The other tabs: the selected lines with their own inner highlight and shadow.
    for (int i = 0; i < 6; i++)
        m_clrSheetTabLines[i].SetStandardValue(m_clrSheetTabLinesSelected[i].GetStandardColor());
    // Of the inner lines, the highlight (3) and the shadow (4) are set here, while the inner base
    // line (5) keeps the unset value copied above.
    m_clrSheetTabLines[3].SetStandardValue(SysColor(COLOR_WINDOW));
    m_clrSheetTabLines[4].SetStandardValue(clrShadow);
    // Custom colours are taken over too, so one an application puts on a selected line also
    // applies to the other tabs, in place of the custom value they held.
    for (int i = 0; i < 6; i++)
        m_clrSheetTabLines[i].SetCustomValue(m_clrSheetTabLinesSelected[i].GetCustomColor());
    m_clrHotTabBorder.SetStandardValue(kNone);
}

// Picks the face by the first rule that matches: no item gives the selected colour, item colours
// win over every state, then come selected, pressed and highlighted. A tab that is both selected
// and pressed therefore keeps its selected face. In an inactive strip the selected tab switches to
// m_clrButtonSelectedHighlighted.
COLORREF CXTPTabPaintManagerColorSet::GetTabFaceColor(CXTPTabManagerItem* pItem) const
{
    if (pItem == nullptr)
        return m_clrButtonSelected;
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bItemColors)
        return pItem->GetColor();
    if (pItem->IsSelected()) {
        CXTPTabManager* pTabManager = pItem->GetTabManager();
        return pTabManager != nullptr && !pTabManager->IsActive() ? m_clrButtonSelectedHighlighted
                                                                  : m_clrButtonSelected;
    }
    if (pItem->IsPressed())
        return m_clrButtonPressed;
    if (pItem->IsHighlighted())
        return m_clrButtonHighlighted;
    return m_clrButton;
}

// Disabled wins over everything else. In an inactive strip a highlighted tab keeps the normal text
// colour, as only selection is looked at there. The item must not be null, and the DC's former
// text colour is not put back.
void CXTPTabPaintManagerColorSet::ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    COLORREF clr = m_clrText;
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    if (!pItem->IsEnabled())
        clr = m_clrTextDisabled;
    else if (pTabManager != nullptr && !pTabManager->IsActive())
        clr = pItem->IsSelected() ? m_clrTextSelectedHighlighted : m_clrText;
    else if (pItem->IsSelected())
        clr = m_clrTextSelected;
    else if (pItem->IsHighlighted())
        clr = m_clrTextHighlighted;
    pDC->SetTextColor(clr);
}

void CXTPTabPaintManagerColorSet::FillTwoColour(CDC* pDC, CRect rc, COLORREF clr1, COLORREF clr2, int nDirection) const
{
    // Tested before any swap, so only the first colour as passed in can ask for the checkerboard.
    if (clr1 == COLORREF(-2)) {
        // Each row of a monochrome bitmap is padded to 16 bits, hence WORD entries for eight
        // pixels. 0x55 and 0xAA are complements, so neighbouring rows are shifted by one pixel.
        static const WORD kBits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, kBits);
        CBrush brush;
        brush.CreatePatternBrush(&bmp);
        // A monochrome pattern brush has no colours of its own: its 0 bits take the DC's text
        // colour and its 1 bits the background colour. Both are put back after the fill.
        const COLORREF clrOldText = pDC->SetTextColor(SysColor(COLOR_BTNFACE));
        const COLORREF clrOldBack = pDC->SetBkColor(SysColor(COLOR_BTNHIGHLIGHT));
        pDC->FillRect(&rc, &brush);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkColor(clrOldBack);
        return;
    }
    // Positions 2 and 3 are bottom and right. Swapping there keeps the first colour at the strip's
    // outer edge and the second beside the page; with the reverse option on, a bottom strip is
    // swapped twice and ends as passed in.
    if (nDirection > 1)
        std::swap(clr1, clr2);
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bReverseGradient)
        std::swap(clr1, clr2);
    const BOOL bHorz =
        nDirection == CXTPTabManager::davTabPositionLeft || nDirection == CXTPTabManager::davTabPositionRight;
    DAVGetDrawHelpers()->GradientFill(pDC, &rc, clr1, clr2, bHorz);
}

void CXTPTabPaintManagerColorSet::PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    const COLORREF clrFace = SysColor(COLOR_BTNFACE);
    const COLORREF clr1 = m_clrHeaderFace.clrFirst;
    const COLORREF clr2 = m_clrHeaderFace.clrSecond;
    // The order of the tests matters: the parent is asked to paint only if both ends equal the
    // face colour, so a coloured header never triggers that call.
    if (clr1 == clrFace && clr2 == clrFace && pTabManager->DrawParentBackground(pDC, rc))
        return;
    FillTwoColour(pDC, rc, clr1, clr2, pTabManager->GetPosition());
}

COLORREF CXTPTabPaintManagerColorSet::PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    const COLORREF clr = pSelected != nullptr ? GetTabFaceColor(pSelected) : static_cast<COLORREF>(m_clrButtonSelected);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

void CXTPTabPaintManagerColorSet::PaintStateTab(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const int nPosition = pTabManager != nullptr ? pTabManager->GetPosition() : 0;
    if (pItem->IsSelected()) {
        if (m_pPaintManager != nullptr && m_pPaintManager->m_bItemColors)
            pDC->FillSolidRect(&rc, pItem->GetColor());
        else
            FillTwoColour(pDC, rc, m_clrStateTabFace.clrFirst, m_clrStateTabFace.clrSecond, nPosition);
        pDC->Draw3dRect(&rc, m_clrStateTabEdge.clrFirst, m_clrStateTabEdge.clrSecond);
        return;
    }
    // An etched separator: the frame colour over the light one.
    if (nPosition == CXTPTabManager::davTabPositionLeft || nPosition == CXTPTabManager::davTabPositionRight) {
        // The two lines fill the last two pixel rows of the tab and stop two pixels short of
        // either end. No face is filled, so the header band shows through an unselected tab.
        pDC->FillSolidRect(rc.left + 2, rc.bottom - 2, rc.Width() - 4, 1, m_clrFrameBorder);
        pDC->FillSolidRect(rc.left + 2, rc.bottom - 1, rc.Width() - 4, 1, m_clrSeparatorLight);
    } else {
        // For a tab from 0,0 to 60,20 the lines stand at x 58 and 59 and run from y 2 to 17.
        pDC->FillSolidRect(rc.right - 2, rc.top + 2, 1, rc.Height() - 4, m_clrFrameBorder);
        pDC->FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 4, m_clrSeparatorLight);
    }
}

COLORREF CXTPTabPaintManagerColorSet::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    const COLORREF clr = GetTabFaceColor(pItem);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

// Does nothing here, but DrawTabControl calls it while the header clip is selected, so an override
// can only paint inside that clip.
void CXTPTabPaintManagerColorSet::ClipPageCorner(CDC*, CRect, CXTPTabManager*) {}

void CXTPTabPaintManagerColorSet::PaintNavigateButton(CDC*, CXTPTabManagerNavigateButton*, CRect) {}
