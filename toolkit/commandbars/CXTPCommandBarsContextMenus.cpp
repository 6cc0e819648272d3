/*
 * Registers bars in the command bar list, with popup bars flagged as context menus before the base
 * class receives them.
 */
#include "toolkit/commandbars/CXTPCommandBarsContextMenus.h"

#include "toolkit/commandbars/CXTPPopupBar.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsContextMenus, CXTPCommandBarList)

CXTPCommandBar* CXTPCommandBarsContextMenus::Add(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
        static_cast<CXTPPopupBar*>(pBar)->SetContextMenu(TRUE);
    return CXTPCommandBarList::Add(pBar);
}
