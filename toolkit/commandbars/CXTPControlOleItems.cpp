/*
 * Rebuilds the verb sub-menu on every layout: the previous one is removed, the placeholder hides
 * itself, and a new popup is inserted after it if FillVerbMenu supplies a menu.
 */
#include "toolkit/commandbars/CXTPControlOleItems.h"

#include "platform/classlib/CMenu.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/DAVControlListItems.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_SERIAL(CXTPControlOleItems, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

BOOL CXTPControlOleItems::FillVerbMenu(CMenu* /*pMenu*/)
{
    return FALSE;
}

void CXTPControlOleItems::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (m_pControls == nullptr)
        return;
    // Runs before any early return, so repeated layouts never pile up sub-menus and an outdated
    // one disappears when there is no item.
    DAVRemoveListItems(this, [](const CXTPControl* pControl) { return pControl->GetParameter() == L"OLEMENUPOPUP"; });
    if (DAVShowPlaceholderInCustomize(this))
        return;
    SetHideFlags(GetHideFlags() | xtpHideGeneric);

    // The filled menu must hold exactly one entry, and that entry must be a sub-menu; otherwise
    // nothing is inserted.
    CMenu menu;
    if (!menu.CreatePopupMenu() || !FillVerbMenu(&menu) || menu.GetMenuItemCount() != 1)
        return;
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (pSubMenu == nullptr)
        return;
    CString strCaption;
    // Read by position, since the entry is a sub-menu rather than a command with an id.
    DAVGetResourceManager()->GetMenuString(&menu, 0, strCaption, MF_BYPOSITION);
    CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
    pBar->LoadMenu(pSubMenu, TRUE);
    CXTPControlPopup* pPopup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
    // With the placeholder at index 4 the popup is added at position 5. The parameter text is the
    // mark by which the next layout finds and removes it.
    m_pControls->Add(pPopup, 0, L"OLEMENUPOPUP", m_nIndex + 1, TRUE);
    pPopup->SetCommandBar(pBar);
    pPopup->SetCaption(strCaption);
    pPopup->SetFlags(davControlNoUpdate);
}

BOOL CXTPControlOleItems::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}
