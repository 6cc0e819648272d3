/*
 * Picks the tab colours for the current system theme and paints tab faces flat or as a two-colour
 * fade, with ReloadMetrics deciding m_bGradientTabs and PaintTabFace reading it for each tab.
 */
#include "toolkit/docking/CColorSetVisualStudio2005.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

void CColorSetVisualStudio2005::ReloadMetrics()
{
    CXTPTabColorSetDefault::ReloadMetrics();
    ApplyVisualStudioFaces();
    // Cleared on each reload so that a fade chosen for an earlier theme does not survive a switch
    // to a theme without one.
    m_bGradientTabs = FALSE;
    CXTPColorManager* pColors = DAVGetColorManager();
    if (UsesPlainColors()) {
        switch (pColors->GetCurrentSystemTheme()) {
        case CXTPColorManager::xtpSystemThemeBlue:
        case CXTPColorManager::xtpSystemThemeOlive:
            m_clrHeaderFace.SetStandardValue(RGB(228, 226, 213));
            m_bGradientTabs = TRUE;
            break;
        case CXTPColorManager::xtpSystemThemeSilver:
            m_clrButton.SetStandardValue(RGB(245, 245, 248));
            m_clrHeaderFace.SetStandardValue(RGB(238, 238, 238));
            m_bGradientTabs = TRUE;
            break;
        default:
            break;
        }
        m_clrFrameBorder.SetStandardValue(pColors->GetColor(57));
        m_clrSlantTabOutlineSelected.SetStandardValue(pColors->GetColor(57));
    } else {
        // Runs after the assignments above, so any colour both set ends with this value; the tabs
        // stay flat here.
        CXTPTabColorSetOffice2003::ReloadMetrics();
    }
    CopyInactiveSelection();
}

COLORREF CColorSetVisualStudio2005::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    const COLORREF clr = pItem->IsHighlighted() ? COLORREF(m_clrButtonHighlighted) : GetTabFaceColor(pItem);
    if (m_bGradientTabs) {
        CXTPTabManager* pTabManager = pItem->GetTabManager();
        // A tab without a manager has no position to ask for, so 0 is passed instead.
        FillTwoColour(pDC, rc, CXTPColorManager::MixColors(clr, RGB(255, 255, 255), 30), clr,
                      pTabManager != nullptr ? pTabManager->GetPosition() : 0);
    } else {
        pDC->FillSolidRect(&rc, clr);
    }
    return clr;
}
