/*
 * Changes just the tabs of the Beta2 theme, in the constructor; colours on refresh and caption
 * painting are inherited from it.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"

#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPDockingPaneVisualStudio2005Theme::CXTPDockingPaneVisualStudio2005Theme()
{
    // Runs after the Beta2 constructor, whose appearance 9 it replaces. Each SetAppearance(2) must
    // precede the cast below it, since the cast expects the flat appearance set to be in place.
    m_pPanelPaintManager->SetAppearance(2);
    static_cast<CAppearanceSetPropertyPageFlat*>(m_pPanelPaintManager->GetAppearanceSet())->m_bRoundedCorners = FALSE;
    m_pPanelPaintManager->SetColorSet(new CXTPDockingPaneTabColorSetVisualStudio2005(FALSE));

    m_pTabPaintManager->SetAppearance(2);
    static_cast<CAppearanceSetPropertyPageFlat*>(m_pTabPaintManager->GetAppearanceSet())->m_bFrameEveryItem = TRUE;
    m_pTabPaintManager->SetColorSet(new CXTPDockingPaneTabColorSetVisualStudio2005(TRUE));
    m_pTabPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameSingleLine;
    m_pTabPaintManager->m_rcClientMargin.top = DAVGetDpiHelper()->ScaleX(1);
}
