// CXTPRibbonBar: its saved form, copies and customisation.
//
// Record, after the bar's class: "ShowQuickAccessBelow" (FALSE); schema
// > 18 "Minimized" (FALSE); schema > 23 "Customizable" (FALSE). A
// customisable ribbon goes on with the toolbar record (CXTPToolBarState.cpp),
// the section "SystemButton" (the BOOL "SystemButton", TRUE, and when TRUE
// the button's class and settings) and the section "Tabs" (the tab
// control). Every ribbon ends with the section "QuickAccessControls".
// A failing load raises the archive exception; the caller drops the bar.
#include "toolkit/ribbon/CXTPRibbonBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/CArchiveException.h"
#include "toolkit/commandbars/CXTPCommandBarList.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

namespace {

// What a stored system button must be.
CRuntimeClass* SystemButtonClass()
{
    return RUNTIME_CLASS(CXTPRibbonControlSystemButton);
}

} // namespace

// One routine serves reading and writing, so the order of the exchanges below is the order of the
// record. Moving a call, or making it conditional on one side only, breaks every stored layout.
void CXTPRibbonBar::ExchangeBarState(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const BOOL bLoading = pPX->IsLoading();
    const UINT nSchema = pPX->GetSchema();
    // The command bars come from the exchange context before anything is read, because both
    // control collections and the parent object set below have to refer to them while their
    // contents load. Without a context the bar keeps the command bars it already has.
    if (bLoading) {
        const auto* pParam = static_cast<const DAV_BARS_STATE_PARAM*>(pPX->GetContext());
        if (pParam != nullptr && pParam->pCommandBars != nullptr) {
            m_pCommandBars = pParam->pCommandBars;
            m_pControls->SetCommandBars(m_pCommandBars);
            m_pQuickAccessControls->SetCommandBars(m_pCommandBars);
        }
        pPX->SetParentObject(GetCommandBars());
    }
    PX_Bool(pPX, L"ShowQuickAccessBelow", m_bQuickAccessBelow, FALSE);
    // Fields newer than the record are set to FALSE on loading instead of keeping the bar's
    // current value. A record of schema 20, for example, supplies "Minimized" but not
    // "Customizable", so the load skips the toolbar, button and tab parts and goes straight to the
    // quick-access controls.
    if (nSchema > 18)
        PX_Bool(pPX, L"Minimized", m_bMinimized, FALSE);
    else if (bLoading)
        m_bMinimized = FALSE;
    if (nSchema > 23)
        PX_Bool(pPX, L"Customizable", m_bCustomizable, FALSE);
    else if (bLoading)
        m_bCustomizable = FALSE;

    if (m_bCustomizable) {
        CXTPToolBar::ExchangeBarState(pPX);
        // The toolbar record repeats "Customizable" with the default TRUE; a
        // store that leaves defaults out would drop the value just written.
        if (!bLoading && pPX->CanOmitDefaults())
            PX_Bool(pPX, L"Customizable", m_bCustomizable, FALSE);

        CXTPPropExchangeSection section(pPX->CreateSection(L"SystemButton"));
        // On storing, this tells the reader whether a button follows. On loading, the initial
        // value is replaced by the stored one.
        BOOL bSystemButton = m_pControlSystemButton != nullptr;
        PX_Bool(section, L"SystemButton", bSystemButton, TRUE);
        if (bLoading) {
            if (m_pControlSystemButton != nullptr)
                m_pControls->Remove(m_pControlSystemButton);
            if (bSystemButton) {
                CObject* pObject = nullptr;
                // A record that announces a button but yields no object cannot be continued, so
                // the load ends with an archive exception.
                if (!section->ExchangeObject(pObject, SystemButtonClass()) || pObject == nullptr)
                    AfxThrowArchiveException(CArchiveException::badClass);
                auto* pButton = static_cast<CXTPControl*>(pObject);
                try {
                    // Until InsertAt the new button is held only by this pointer. A failure while
                    // reading its settings must therefore release it here before the exception
                    // travels on.
                    pButton->DoPropExchange(section);
                } catch (...) {
                    pButton->InternalRelease();
                    throw;
                }
                // The system button goes in at index 0, ahead of the controls already in the
                // collection, and the member then refers to that same object.
                m_pControls->InsertAt(pButton, 0);
                m_pControlSystemButton = pButton;
            }
        } else if (bSystemButton) {
            // The exchange takes a CObject pointer by reference, so a local stands in for the
            // typed member. The member is not null here, since bSystemButton was derived from it.
            CObject* pObject = m_pControlSystemButton;
            section->ExchangeObject(pObject, SystemButtonClass());
            m_pControlSystemButton->DoPropExchange(section);
        }

        CXTPPropExchangeSection tabs(pPX->CreateSection(L"Tabs"));
        m_pControlTab->DoPropExchange(tabs);
    }

    CXTPPropExchangeSection quickAccess(pPX->CreateSection(L"QuickAccessControls"));
    m_pQuickAccessControls->DoPropExchange(quickAccess);
}

// Takes over the state of another bar. A bar that is not a ribbon gets the plain menu bar copy. A
// ribbon source hands over its two display flags and quick-access controls, and its controls, tabs
// and system button only if it is customisable; otherwise those of this bar stay as they are.
void CXTPRibbonBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == nullptr || pCommandBar == this)
        return;
    if (!pCommandBar->IsRibbonBar()) {
        CXTPMenuBar::Copy(pCommandBar, bRecursive);
        return;
    }
    auto* pOther = static_cast<CXTPRibbonBar*>(pCommandBar);
    m_bQuickAccessBelow = pOther->m_bQuickAccessBelow;
    m_bMinimized = pOther->m_bMinimized;
    if (pOther->IsCustomizable()) {
        CXTPMenuBar::Copy(pOther, bRecursive);
        m_pControlTab->Copy(pOther->m_pControlTab, FALSE);
        if (m_pControlSystemButton != nullptr)
            m_pControls->Remove(m_pControlSystemButton);
        if (pOther->m_pControlSystemButton != nullptr) {
            // The button is cloned with its contents whatever bRecursive says, and takes index 0
            // just as it does on loading.
            if (CXTPControl* pButton = pOther->m_pControlSystemButton->Clone(TRUE)) {
                m_pControls->InsertAt(pButton, 0);
                m_pControlSystemButton = pButton;
            }
        }
    }
    // A minimised ribbon shows no tab as selected.
    if (m_bMinimized)
        m_pControlTab->CXTPTabManager::SetSelectedItem(nullptr);
    // This follows the deselection above so that the visibility update works from the final
    // selected tab. The qualified call there runs the tab manager's own SetSelectedItem and
    // bypasses any override in the tab control.
    if (pOther->IsCustomizable())
        UpdateGroupControlsVisibility(GetSelectedTab());

    // The list is emptied first, so copying twice does not double the quick-access controls. They
    // are cloned in the source's order.
    m_pQuickAccessControls->RemoveAll();
    CXTPRibbonQuickAccessControls* pQuickAccess = pOther->m_pQuickAccessControls;
    for (int i = 0; i < pQuickAccess->GetCount(); i++)
        m_pQuickAccessControls->AddClone(pQuickAccess->GetAt(i), -1, FALSE);
}

// Applies a loaded bar through Copy, without recursion; neither the silent flag nor the answer has
// an influence. Null and the bar itself are ignored.
void CXTPRibbonBar::MergeSavedBar(CXTPToolBar* pLoaded, BOOL /*bSilent*/, int /*nAnswer*/)
{
    if (pLoaded != nullptr && pLoaded != this)
        Copy(pLoaded, FALSE);
}

// Gathers the bars to be written. A customisable ribbon is handled like a menu bar; any other adds
// itself and then lets its quick-access controls add their popups, with nNextId passed through by
// reference so that numbering runs on from one control to the next.
void CXTPRibbonBar::CollectForSave(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam)
{
    if (IsCustomizable()) {
        CXTPMenuBar::CollectForSave(nNextId, pList, pParam);
        return;
    }
    if (pList == nullptr || pList->Contains(this))
        return;
    // The list gets a reference of its own. The Contains test above keeps a bar reached twice from
    // being added and counted twice.
    InternalAddRef();
    pList->Add(this);
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (!pControl->IsTemporary())
            pControl->CollectPopupBars(nNextId, pList, pParam);
    }
}

// The loading counterpart of CollectForSave: it visits the same controls and lets each find its
// popup in the list of loaded bars. It needs the complete list, so it belongs after the bars have
// been read.
void CXTPRibbonBar::ResolvePopupIds(CXTPCommandBarList* pList)
{
    if (IsCustomizable()) {
        CXTPMenuBar::ResolvePopupIds(pList);
        return;
    }
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++)
        m_pQuickAccessControls->GetAt(i)->RestorePopupBar(pList);
}

// The menu bar's search runs first and its result is then adjusted: the marker is emptied over the
// system button and quick-access controls, and the free area of a group in the selected tab gets a
// marker of its own.
void CXTPRibbonBar::FindDropPosition(CXTPControl* pDataObject, CPoint point, CRect& rcMarker, int& nDropIndex,
                                     BOOL& bDropAfter)
{
    CXTPMenuBar::FindDropPosition(pDataObject, point, rcMarker, nDropIndex, bDropAfter);
    if (nDropIndex != -1) {
        CXTPControl* pControl = GetControl(nDropIndex);
        if (pControl == m_pControlSystemButton || (pControl != nullptr && pControl->IsQuickAccess()))
            rcMarker.SetRectEmpty();
    }
    CXTPRibbonTab* pTab = GetSelectedTab();
    if (!IsCustomizable() || !rcMarker.IsRectEmpty() || pTab == nullptr)
        return;
    CXTPRibbonGroup* pGroup = HitTestGroup(point);
    // Only a point inside a group of the selected tab that hits no control counts as the group's
    // free area.
    if (pGroup == nullptr || pGroup->GetTab() != pTab || HitTestControl(point) != nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rcGroup = pGroup->GetRect();
    // At 96 DPI a group whose corner is at (100, 50) gets a marker from (102, 52) to (108, 72), 6
    // wide and 20 high.
    rcMarker.SetRect(rcGroup.left + pDpi->ScaleX(2), rcGroup.top + pDpi->ScaleY(2), rcGroup.left + pDpi->ScaleX(8),
                     rcGroup.top + pDpi->ScaleY(22));
    // The index is that of the group's option button, from which OnCustomizeDrop finds the group
    // again through GetRibbonGroup.
    nDropIndex = static_cast<CXTPControl*>(pGroup->GetControlGroupOption())->GetIndex();
    bDropAfter = FALSE;
    m_bMarkerVertical = FALSE;
}

// Finishes a customising drag. The position is worked out anew from the drop point; a control
// dropped on itself only changes its group separator, while any other drop inserts a copy of the
// dragged control.
void CXTPRibbonBar::OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrop, CPoint ptDrag)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || pDataObject == nullptr)
        return;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    FindDropPosition(pDataObject, ptDrop, rcMarker, nIndex, bAfter);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (nIndex >= 0 && nIndex < GetControlCount() && GetControl(nIndex) == pDataObject) {
        // A small shift of up to 4 scaled pixels either way changes nothing. Beyond that, the
        // after side starts a group at the control and the before side ends it; the control at
        // index 0 gets no separator.
        if (std::abs(ptDrop.x - ptDrag.x) > pDpi->ScaleX(4) || std::abs(ptDrop.y - ptDrag.y) > pDpi->ScaleY(4))
            pDataObject->SetBeginGroup(bAfter && nIndex != 0);
        dropEffect = CXTPCustomizeDragContext::davDropCancel;
    } else {
        CXTPControl* pTarget = nIndex >= 0 ? GetControl(nIndex) : nullptr;
        CXTPRibbonGroup* pGroup = pTarget != nullptr ? pTarget->GetRibbonGroup() : nullptr;
        // The target, its group and this flag are settled before nIndex moves on. With target
        // index 4, group place 2 and a drop after it, nIndex becomes 5 while the insertion in the
        // group happens at 2 + 1 = 3.
        const BOOL bAfterTabs = pTarget != nullptr && pTarget == m_pControlTab && bAfter;
        // The group's place of the target; its option button stands for the
        // empty part of the group, whose marker shows the group's start.
        const int nGroupIndex = pGroup != nullptr ? std::max(pGroup->IndexOf(pTarget), 0) : -1;
        if (bAfter && nIndex >= 0)
            nIndex++;
        // Popup and selection are cleared while the indices still fit, since the insertion shifts
        // them.
        SetPopuped(-1, FALSE);
        SetSelected(-1, davSelectMouse);
        CXTPControl* pBefore = nIndex >= 0 ? GetControl(nIndex) : nullptr;
        BOOL bTakeGroup = FALSE;
        // A copy dropped before the first control of a group takes over its separator. With A | B,
        // dropping N before B gives A | N B and not A | N | B.
        if (!bAfter && pBefore != nullptr && pBefore->GetBeginGroup()) {
            pBefore->SetBeginGroup(FALSE);
            bTakeGroup = TRUE;
        }
        // Inside a group the group does the inserting, at its own index; elsewhere the bar's
        // collection does, at the bar index. Both may return null, in which case nothing more is
        // set.
        CXTPControl* pNew = pGroup != nullptr
                                ? pGroup->InsertControl(pDataObject, nGroupIndex + (bAfter ? 1 : 0), FALSE)
                                : m_pControls->AddClone(pDataObject, nIndex, FALSE);
        if (pNew != nullptr) {
            pNew->SetBeginGroup(bTakeGroup);
            // The new copy becomes the dragged control from here on. One dropped behind the tab
            // control is also aligned to the right.
            pCommandBars->SetDragControl(pNew);
            if (bAfterTabs)
                pNew->SetFlags(pNew->GetFlags() | davOptionRightAligned);
        }
    }
    // Layout and marker are refreshed for both kinds of drop, since a changed separator moves
    // controls too.
    OnRecalcLayout();
    m_rcMarker.SetRectEmpty();
    Redraw(nullptr, FALSE);
}

void CXTPRibbonBar::Reset(BOOL /*bAsk*/)
{
    // SendMessage returns only when the site has handled the reset, so the refresh and layout
    // below already see its changes.
    if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_COMMANDBARRESET, 0, reinterpret_cast<LPARAM>(this));
    RefreshMDIChild();
    OnIdleUpdateCmdUI(TRUE, TRUE);
    OnRecalcLayout();
}
