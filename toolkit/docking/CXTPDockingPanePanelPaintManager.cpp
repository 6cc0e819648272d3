/*
 * Maps colour and appearance ids to newly created colour sets and themes for the panel tabs, and
 * hands ids it does not know to the base class.
 */
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"

#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"

CXTPTabPaintManagerColorSet* CXTPDockingPanePanelPaintManager::SetColor(int nColorId)
{
    CXTPTabPaintManagerColorSet* pColorSet = nullptr;
    switch (nColorId) {
    case 2:
        pColorSet = new CXTPDockingPaneTabColorSetOfficePanel;
        break;
    case 16:
        pColorSet = new CXTPDockingPaneTabColorSetVisualStudio2005(FALSE);
        break;
    case 512:
    case 1024:
    case 2048:
    case 4096:
        pColorSet = new CXTPDockingPanePanelColorSet2012;
        break;
    // The base call returns directly, so m_nColor is set here just for the ids handled above.
    default:
        return CXTPTabPaintManager::SetColor(nColorId);
    }
    m_nColor = nColorId;
    return SetColorSet(pColorSet);
}

CXTPTabPaintManagerTheme* CXTPDockingPanePanelPaintManager::SetAppearance(int nAppearanceId)
{
    // Ids 13, 14 and 15 share one theme class; 12 or 16 goes to the base class.
    if (nAppearanceId < 13 || nAppearanceId > 15)
        return CXTPTabPaintManager::SetAppearance(nAppearanceId);
    m_nAppearance = nAppearanceId;
    return SetAppearanceSet(new CXTPDockingPanePanelTheme2012);
}
