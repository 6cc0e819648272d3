/*
 * Restyles the tabs of the Beta1 theme and replaces its caption painting with a framed gradient.
 * RefreshMetrics runs the Beta1 refresh, resets both caption gradients to system colours and then
 * applies fixed colours for the known schemes. DrawCaptionBackground reads those gradients and
 * m_clrCaptionBorderColor each time a caption is painted.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

CXTPDockingPaneVisualStudio2005Beta2Theme::CXTPDockingPaneVisualStudio2005Beta2Theme()
{
    // The Beta1 constructor has already set up both tab managers; this replaces their appearance
    // and colour set, but its other settings, such as hot tracking being off, are not touched
    // here.
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(m_pTabPaintManager),
                                       static_cast<CXTPTabPaintManager*>(m_pPanelPaintManager)}) {
        pTabs->SetAppearance(9);
        pTabs->SetColorSet(new CXTPDockingPaneTabColorSetVisualStudio2005(TRUE));
    }
}

void CXTPDockingPaneVisualStudio2005Beta2Theme::RefreshMetrics()
{
    CXTPDockingPaneVisualStudio2005Beta1Theme::RefreshMetrics();
    // Drops the caption gradients that the Beta1 refresh picked for the scheme, so an unknown
    // scheme ends with system colours. The splitter gradient from that refresh is kept.
    m_clrInactiveCaptionGradient.SetStandardValue(GetColor(COLOR_INACTIVECAPTION));
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrCaptionBorderColor = GetColor(COLOR_BTNSHADOW);

    const int nTheme = GetColorSchemeTheme();
    switch (nTheme) {
    case CXTPColorManager::xtpSystemThemeBlue:
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(204, 199, 186));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(59, 128, 237), RGB(49, 106, 197));
        break;
    case CXTPColorManager::xtpSystemThemeOlive:
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(204, 199, 186));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(182, 195, 146), RGB(145, 160, 117));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(240, 240, 245));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(211, 212, 221), RGB(166, 165, 191));
        m_clrCaptionBorderColor = RGB(145, 155, 156);
        break;
    default:
        // Leaves before the black text below, so an unknown scheme keeps the system's inactive
        // caption text colour, which belongs with the system background set above.
        return;
    }
    m_clrInactiveCaptionTextColor.SetStandardValue(RGB(0, 0, 0));
}

COLORREF CXTPDockingPaneVisualStudio2005Beta2Theme::DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* pNode,
                                                                          CRect rc, BOOL bActive, BOOL bVertical)
{
    // The direction flag is the reverse of the one the 2003 theme passes, so the colours run
    // across the band instead of along it. m_bGradientCaption is not consulted here.
    DAVGetDrawHelpers()->FillColorGradient(pDC, rc, bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient,
                                           bVertical);
    if (pNode->GetType() != NodeTypeSidePanel) {
        // Open on the far side (bottom, or right of a vertical caption).
        const COLORREF clr = m_clrCaptionBorderColor;
        // For a horizontal band from (0,0) to (100,20) the lines are row 0, column 0 and column
        // 99, with row 19 left open between the sides. A vertical band swaps the right line for
        // one along its bottom row.
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
        if (bVertical)
            pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
        else
            pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
    }
    return bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
}
