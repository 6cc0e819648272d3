/*
 * Adapts the general control collection to a ribbon, whose list mixes ordinary controls with parts
 * that the bar or its groups manage. It decides which controls may be copied and which are locked
 * in place. When a control leaves, it also clears the references that its group, the system button
 * slot and the quick access list hold. Outside a ribbon the bar-specific checks drop out.
 */
#include "toolkit/ribbon/CXTPRibbonControls.h"

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"

IMPLEMENT_DYNCREATE(CXTPRibbonControls, CXTPControls)

CXTPRibbonBar* CXTPRibbonControls::GetRibbonBar() const
{
    CXTPCommandBar* pParent = GetParent();
    return pParent != nullptr && pParent->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(pParent) : nullptr;
}

void CXTPRibbonControls::Copy(CXTPControls* pControls, BOOL bRecursive)
{
    if (pControls == nullptr || pControls == this)
        return;
    RemoveAll();
    for (int i = 0; i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        // Group controls, quick access controls, temporary ones and the ribbon's own parts are
        // passed over, so the copy holds only free-standing controls.
        if (IsControlSerializable(pControl))
            AddClone(pControl, -1, bRecursive);
    }
}

BOOL CXTPRibbonControls::IsControlSerializable(CXTPControl* pControl) const
{
    if (pControl == nullptr || pControl->IsTemporary() || pControl->GetRibbonGroup() != nullptr ||
        pControl->IsQuickAccess())
        return FALSE;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar != nullptr && (pRibbonBar->IsRibbonPart(pControl)))
        return FALSE;
    return CXTPControls::IsControlSerializable(pControl);
}

BOOL CXTPRibbonControls::IsControlLocked(CXTPControl* pControl) const
{
    // A group's option button and popup control belong to the group itself, so they are locked
    // even when the collection has no ribbon bar.
    if (CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup()) {
        if (pControl == static_cast<CXTPControl*>(pGroup->GetControlGroupOption()) ||
            pControl == static_cast<CXTPControl*>(pGroup->GetControlGroupPopup()))
            return TRUE;
    }
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar == nullptr)
        return FALSE;
    // The scroll buttons live as long as the bar: a copy's RemoveAll must leave them.
    if (pControl == static_cast<CXTPControl*>(pRibbonBar->GetScrollLeftButton()) ||
        pControl == static_cast<CXTPControl*>(pRibbonBar->GetScrollRightButton()))
        return TRUE;
    // The system button is the one ribbon part left unlocked: it can be removed, and
    // OnControlRemoved then clears the bar's pointer to it.
    return pControl != pRibbonBar->GetSystemButton() && pRibbonBar->IsRibbonPart(pControl);
}

void CXTPRibbonControls::OnControlRemoved(CXTPControl* pControl)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    CXTPControls::OnControlRemoved(pControl);
    // The group is told even without a ribbon bar, so it does not keep a pointer to a control that
    // has left the collection.
    if (CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup())
        pGroup->RemoveControl(pControl);
    if (pRibbonBar == nullptr)
        return;
    if (pControl == pRibbonBar->GetSystemButton())
        pRibbonBar->SetSystemButton(nullptr);
    if (pControl->IsQuickAccess())
        pRibbonBar->GetQuickAccessControls()->Remove(pControl);
}
