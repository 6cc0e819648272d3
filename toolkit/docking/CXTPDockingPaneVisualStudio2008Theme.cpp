/*
 * Runs the 2005 refresh and then, if the application is themed, switches both tab managers to
 * native drawing.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"

#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

void CXTPDockingPaneVisualStudio2008Theme::RefreshMetrics()
{
    CXTPDockingPaneVisualStudio2005Theme::RefreshMetrics();
    if (!m_themeRebar->IsAppThemed())
        return;
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(m_pTabPaintManager),
                                       static_cast<CXTPTabPaintManager*>(m_pPanelPaintManager)}) {
        // Done on refresh rather than in a constructor, because whether the application is themed
        // can change while it runs.
        pTabs->SetAppearance(0);
        pTabs->SetColor(CXTPTabPaintManager::davTabColorWinNative);
        pTabs->m_bHotTracking = TRUE;
    }
}
