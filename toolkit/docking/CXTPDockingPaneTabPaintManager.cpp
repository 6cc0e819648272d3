/*
 * Creates the colour set or the theme object that belongs to a numeric id. Ids known here are
 * recorded in the manager and the new object is handed to the base class's setter, whose result is
 * returned. Other ids go to the base class's factory unchanged.
 */
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"

#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2013.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2015.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2012.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2013.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2015.h"

CXTPTabPaintManagerColorSet* CXTPDockingPaneTabPaintManager::SetColor(int nColorId)
{
    CXTPTabPaintManagerColorSet* pColorSet = nullptr;
    switch (nColorId) {
    case 16:
        pColorSet = new CXTPDockingPaneTabColorSetVisualStudio2005(TRUE);
        break;
    case 512:
    case 1024:
        pColorSet = new CXTPDockingPaneTabColorSet2012;
        break;
    case 2048:
        pColorSet = new CXTPDockingPaneTabColorSet2013;
        break;
    case 4096:
        pColorSet = new CXTPDockingPaneTabColorSet2015;
        break;
    default:
        // Returns before m_nColor is assigned here, so the base class alone deals with an id it
        // may or may not know.
        return CXTPTabPaintManager::SetColor(nColorId);
    }
    // Reached only with a newly created set, so the recorded id and the installed object belong
    // together.
    m_nColor = nColorId;
    return SetColorSet(pColorSet);
}

CXTPTabPaintManagerTheme* CXTPDockingPaneTabPaintManager::SetAppearance(int nAppearanceId)
{
    CXTPTabPaintManagerTheme* pAppearanceSet = nullptr;
    switch (nAppearanceId) {
    case 13:
        pAppearanceSet = new CXTPDockingPaneTabTheme2012;
        break;
    case 14:
        pAppearanceSet = new CXTPDockingPaneTabTheme2013;
        break;
    case 15:
        pAppearanceSet = new CXTPDockingPaneTabTheme2015;
        break;
    default:
        return CXTPTabPaintManager::SetAppearance(nAppearanceId);
    }
    m_nAppearance = nAppearanceId;
    return SetAppearanceSet(pAppearanceSet);
}
