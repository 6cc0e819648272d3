/*
 * Adds theme-dependent headers and tab edges to the 2003 colours. The base class runs first and
 * clears the gradient flag, which is then set again for the blue, olive and silver themes; under
 * other themes the inherited values stay.
 */
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"

#include "toolkit/foundation/CXTPColorManager.h"

void CXTPDockingPaneTabColorSetVisualStudio2005::ReloadMetrics()
{
    CXTPDockingPaneTabColorSetVisualStudio2003::ReloadMetrics();
    switch (DAVGetColorManager()->GetCurrentSystemTheme()) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeOlive:
        m_bGradientTabs = 1;
        m_clrHeaderFace.SetStandardValue(RGB(229, 229, 215), RGB(244, 241, 231));
        m_clrSlantTabInnerLight.SetStandardValue(RGB(255, 255, 255));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_bGradientTabs = 1;
        m_clrButton.SetStandardValue(RGB(242, 242, 247));
        m_clrHeaderFace.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
        m_clrSlantTabOutline.SetStandardValue(RGB(145, 155, 156));
        m_clrSlantTabOutlineSelected.SetStandardValue(RGB(145, 155, 156));
        m_clrSlantTabInnerShadow.SetStandardValue(RGB(190, 190, 216));
        m_clrSlantTabInnerLight.SetStandardValue(RGB(255, 255, 255));
        break;
    default:
        break;
    }
    // The base class copied its own header into the auto-hide face, so the copy is repeated now
    // that the header may have changed.
    m_clrAutoHideFace.SetStandardValue(m_clrHeaderFace);
}
