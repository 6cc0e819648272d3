/*
 * Scroll arrows that decide at each layout whether they show and whether they can be pressed. Each
 * subclass works out its enabled state from the scroll offset and hands it with its tooltip ids to
 * PlaceArrow, which hides the button or passes on to the base placement. The offset is zero at
 * rest and negative once the strip is scrolled.
 */
#include "toolkit/docking/CXTPTabManagerNavigateButtonArrow.h"

#include "platform/classlib/CDC.h"
#include "resources/Resource.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceManager.h"

void CXTPTabManager::CNavigateButtonArrow::ReserveSpace(int& nLength)
{
    if (m_nFlags == davTabNavigateModeAlways)
        CXTPTabManagerNavigateButton::ReserveSpace(nLength);
}

void CXTPTabManager::CNavigateButtonArrow::PlaceArrow(CRect& rcRest, UINT nTipHorizontal, UINT nTipVertical,
                                                      BOOL bEnabled)
{
    const BOOL bHorizontal = m_pManager->IsHorizontalPosition();
    m_strToolTip = DAVGetResourceManager()->LoadString(bHorizontal ? nTipHorizontal : nTipVertical);
    // Tooltip and state are set before the early returns, so a hidden arrow is up to date as well.
    m_bEnabled = bEnabled;

    const int nLayout = m_pManager->GetPaintManager()->GetLayout();
    if (nLayout == CXTPTabPaintManager::davTabLayoutMultiRow) {
        m_rcButton.SetRectEmpty();
        return;
    }
    if (m_nFlags == davTabNavigateModeAuto) {
        const CRect rcMargin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
        const int nRest = bHorizontal ? rcRest.Width() : rcRest.Height();
        const int nOffset = m_pManager->GetScrollOffset();
        // With 200 of room, margins of 2 and 2 and no scrolling, items of 200 overflow (197 > 196)
        // while items of 199 do not (196 > 196 fails).
        const BOOL bOverflow =
            nOffset + m_pManager->GetItemsLength() - rcMargin.left - 1 > nRest - rcMargin.left - rcMargin.right;
        // A scrolled strip keeps both arrows even if the remaining items now fit; otherwise there
        // would be no arrow to scroll back with.
        if (nLayout == CXTPTabPaintManager::davTabLayoutShrinkToFit || !(bOverflow || nOffset < 0)) {
            m_rcButton.SetRectEmpty();
            return;
        }
    }
    CXTPTabManagerNavigateButton::PlaceButton(rcRest);
}

void CXTPTabManager::CNavigateButtonArrow::PaintArrowGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled,
                                                           WCHAR chHorizontal, WCHAR chVertical)
{
    WCHAR chGlyph = chVertical;
    if (m_pManager->IsHorizontalPosition()) {
        chGlyph = chHorizontal;
        // A mirrored DC turns the arrows round: keep them pointing the way they scroll.
        if (pDC->GetLayout() & LAYOUT_RTL)
            chGlyph = chHorizontal == 48 ? 49 : 48;
    }
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rc, bEnabled ? clr : DAVGetColorManager()->GetColor(COLOR_GRAYTEXT));
}

CXTPTabManager::CNavigateButtonArrowLeft::CNavigateButtonArrowLeft(CXTPTabManager* pManager, int nFlags)
    : CNavigateButtonArrow(pManager, davTabNavigateButtonLeft, nFlags)
{}

void CXTPTabManager::CNavigateButtonArrowLeft::PlaceButton(CRect& rcRest)
{
    PlaceArrow(rcRest, XTP_IDS_TABNAVIGATEBUTTON_LEFT, XTP_IDS_TABNAVIGATEBUTTON_UP, m_pManager->GetScrollOffset() < 0);
}

void CXTPTabManager::CNavigateButtonArrowLeft::PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    PaintArrowGlyph(pDC, rc, clr, bEnabled, 48, 50);
}

void CXTPTabManager::CNavigateButtonArrowLeft::Activate(BOOL bTick)
{
    // The final call on release comes with FALSE and is ignored, so letting go adds no extra step.
    if (bTick)
        m_pManager->OnScroll(FALSE);
}

CXTPTabManager::CNavigateButtonArrowRight::CNavigateButtonArrowRight(CXTPTabManager* pManager, int nFlags)
    : CNavigateButtonArrow(pManager, davTabNavigateButtonRight, nFlags)
{}

void CXTPTabManager::CNavigateButtonArrowRight::PlaceButton(CRect& rcRest)
{
    const CRect rcMargin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    const int nRest = m_pManager->IsHorizontalPosition() ? rcRest.Width() : rcRest.Height();
    // Measured before this arrow takes its own room from rcRest. With 200 of room and margins of 2
    // and 2 the limit is 168: items of 180 enable the arrow at offset 0, but not at offset -20
    // (160).
    const BOOL bEnabled =
        m_pManager->GetItemsLength() + m_pManager->GetScrollOffset() > nRest - rcMargin.left - rcMargin.right - 28;
    PlaceArrow(rcRest, XTP_IDS_TABNAVIGATEBUTTON_RIGHT, XTP_IDS_TABNAVIGATEBUTTON_DOWN, bEnabled);
}

void CXTPTabManager::CNavigateButtonArrowRight::PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    PaintArrowGlyph(pDC, rc, clr, bEnabled, 49, 51);
}

void CXTPTabManager::CNavigateButtonArrowRight::Activate(BOOL bTick)
{
    if (bTick)
        m_pManager->OnScroll(TRUE);
}
