#include "toolkit/commandbars/CXTPMenuBar.h"

#include "platform/classlib/CMenu.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_SERIAL(CXTPMenuBar, CXTPToolBar, 42 | VERSIONABLE_SCHEMA)

CXTPMenuBar::CXTPMenuBar()
{
    m_barType = xtpBarTypeMenuBar;
    m_dwFlags = davFlagAlignTop | davFlagAlignBottom | davFlagAlignLeft | davFlagAlignRight | davFlagFloating |
                davFlagStretched;
}

BOOL CXTPMenuBar::LoadMenuBar(UINT nIDMenu)
{
    if (nIDMenu == 0)
        return FALSE;
    CMenu menu;
    if (!DAVGetResourceManager()->LoadMenu(&menu, nIDMenu))
        return FALSE;
    return LoadMenu(&menu, TRUE);
}
