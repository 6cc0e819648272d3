/*
 * Expands a menu placeholder into the tab-group commands that the MDI client reports as enabled.
 * Each layout removes the previous items, finds the client through the bar's site, and inserts the
 * new items behind the hidden placeholder. Without a tab client the placeholder stays visible.
 */
#include "toolkit/commandbars/CXTPControlWorkspaceActions.h"

#include "platform/classlib/CMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVControlListItems.h"
#include "toolkit/commandbars/IXTPTabClientWorkspaceCommands.h"

IMPLEMENT_SERIAL(CXTPControlWorkspaceActions, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

IXTPTabClientWorkspaceCommands* CXTPControlWorkspaceActions::GetTabClient() const
{
    CMDIFrameWnd* pFrame = m_pParent != nullptr ? dynamic_cast<CMDIFrameWnd*>(m_pParent->GetSite()) : nullptr;
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return nullptr;
    // A client window with no permanent window object, or of another class, ends up as null here.
    return dynamic_cast<IXTPTabClientWorkspaceCommands*>(CWnd::FromHandlePermanent(pFrame->m_hWndMDIClient));
}

void CXTPControlWorkspaceActions::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (m_pControls == nullptr)
        return;
    // The four ids are consecutive, so one range test finds the old items; a further command would
    // need an id inside the range.
    DAVRemoveListItems(this, [](const CXTPControl* pControl) {
        return pControl->GetID() >= davIdMovePrevious && pControl->GetID() <= davIdNewVertical;
    });
    if (DAVShowPlaceholderInCustomize(this))
        return;
    IXTPTabClientWorkspaceCommands* pTabClient = GetTabClient();
    if (pTabClient == nullptr) {
        SetHideFlags(0);
        return;
    }
    SetHideFlags(GetHideFlags() | xtpHideGeneric);
    int nIndex = m_nIndex + 1;
    CXTPControl* pFirst = nullptr;
    // The menu order, which differs from the order of the ids.
    for (int nId : {davIdNewHorizontal, davIdNewVertical, davIdMovePrevious, davIdMoveNext}) {
        if (!pTabClient->IsWorkspaceCommandEnabled(static_cast<UINT>(nId)))
            continue;
        CXTPControl* pItem = m_pControls->Add(xtpControlButton, nId, nullptr, nIndex++, TRUE);
        if (pItem == nullptr)
            break;
        pItem->SetFlags(davControlNoUpdate);
        if (pFirst == nullptr)
            pFirst = pItem;
    }
    // The group start goes to the first command really added, whichever that is. With none
    // enabled, nothing is listed.
    if (pFirst != nullptr)
        pFirst->SetBeginGroup(GetBeginGroup());
}

BOOL CXTPControlWorkspaceActions::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}
