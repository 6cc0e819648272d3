/*
 * Holds the ordered controls of a command bar and builds them from types and ids, menu resources,
 * menus or other controls. New controls are given an action or a plain id and then enter the
 * array; removal unlinks and releases them. Each control stores its own index and a link back to
 * the list, so changes of order have to end in RefreshIndexes. The site window may supply or alter
 * bars and menu items by message. A second list, the original controls, keeps a snapshot that
 * IsChanged compares with the current state.
 */
#include "toolkit/commandbars/CXTPControls.h"

#include <algorithm>

#include "platform/classlib/CMenu.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlCheckBox.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlCustom.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlLabel.h"
#include "toolkit/commandbars/CXTPControlOleItems.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControlRadioButton.h"
#include "toolkit/commandbars/CXTPControlRecentFileList.h"
#include "toolkit/commandbars/CXTPControlToolbars.h"
#include "toolkit/commandbars/CXTPControlWindowList.h"
#include "toolkit/commandbars/CXTPControlWorkspaceActions.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"
#include "toolkit/commandbars/DAV_CREATECONTROL_REQUEST.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNCREATE(CXTPControls, CXTPCmdTarget)

namespace {

// The range of command ids that get actions, less the toolkit's own.
BOOL IsActionId(int nId)
{
    return nId >= 1 && nId <= 0x0FFFFFFE && !(nId >= 9100 && nId <= 9299) && !(nId >= 35000 && nId <= 35003);
}

// Relies on the popup types having consecutive enum values.
BOOL IsPopupType(int nType)
{
    return nType >= CXTPControl::xtpControlPopup && nType <= CXTPControl::xtpControlSplitButtonPopup;
}

template <class T>
CXTPControl* CreateOf()
{
    return new T;
}

// The class of each control type (id 0: any id). A null factory is a kind
// whose class comes later; it makes no control.
struct DAV_CONTROL_CLASS
{
    int nType;
    int nId;
    CXTPControl* (*pfnCreate)();
};
// The first matching row wins, so rows with an id must stand before the id 0 row of the same type.
// A button with id 35000 becomes a window list; one with id 100 falls through to
// CXTPControlButton. A type without a row gives null.
constexpr DAV_CONTROL_CLASS kControlClasses[] = {
    {CXTPControl::xtpControlButton, 35000, &CreateOf<CXTPControlWindowList>},
    {CXTPControl::xtpControlButton, 35002, &CreateOf<CXTPControlWorkspaceActions>},
    {CXTPControl::xtpControlButton, 35003, &CreateOf<CXTPControlRecentFileList>},
    // The class library's first recent-file id: a list only when it comes from a menu.
    {CXTPControl::xtpControlButton, 57616, &CreateOf<CXTPControlRecentFileList>},
    {CXTPControl::xtpControlButton, 59392, &CreateOf<CXTPControlToolbars>},
    {CXTPControl::xtpControlButton, 0, &CreateOf<CXTPControlButton>},
    {CXTPControl::xtpControlPopup, 0, &CreateOf<CXTPControlPopup>},
    {CXTPControl::xtpControlButtonPopup, 0, &CreateOf<CXTPControlPopup>},
    {CXTPControl::xtpControlSplitButtonPopup, 0, &CreateOf<CXTPControlPopup>},
    {CXTPControl::xtpControlComboBox, 0, &CreateOf<CXTPControlComboBox>},
    {CXTPControl::xtpControlEdit, 0, &CreateOf<CXTPControlEdit>},
    {CXTPControl::xtpControlCustom, 0, &CreateOf<CXTPControlCustom>},
    {CXTPControl::xtpControlLabel, 0, &CreateOf<CXTPControlLabel>},
    {CXTPControl::xtpControlCheckBox, 0, &CreateOf<CXTPControlCheckBox>},
    {CXTPControl::xtpControlGallery, 0, &CreateOf<CXTPControlGallery>},
    {CXTPControl::xtpControlRadioButton, 0, &CreateOf<CXTPControlRadioButton>},
};

// A control of a type and id from the table, without its popup bar.
CXTPControl* CreateControlOfType(int nType, int nId)
{
    for (const DAV_CONTROL_CLASS& entry : kControlClasses) {
        if (entry.nType == nType && (entry.nId == 0 || entry.nId == nId))
            return entry.pfnCreate != nullptr ? entry.pfnCreate() : nullptr;
    }
    return nullptr;
}

} // namespace

CXTPControls::CXTPControls() = default;

CXTPControls::~CXTPControls()
{
    RemoveAll();
    ClearOriginalControls();
}

void CXTPControls::SetParent(CXTPCommandBar* pParent)
{
    // The controls hold the parent too, so an already filled list hands the new one on.
    m_pParent = pParent;
    if (GetCount() > 0)
        RefreshIndexes();
}

CXTPCommandBars* CXTPControls::GetCommandBars() const
{
    // m_pCommandBars serves lists without a bar, such as those made by Duplicate and
    // CreateOriginalControls.
    return m_pParent != nullptr ? m_pParent->GetCommandBars() : m_pCommandBars;
}

CWnd* CXTPControls::GetSite() const
{
    if (m_pParent != nullptr)
        return m_pParent->GetSite();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr ? pCommandBars->GetSite() : nullptr;
}

// Brings the index, list and parent stored in each control in line with the array, then tells the
// bar. Remove checks the stored index against the array and does nothing when they disagree.
void CXTPControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        pControl->m_nIndex = i;
        pControl->m_pControls = this;
        pControl->SetParent(m_pParent);
    }
    if (m_pParent != nullptr)
        m_pParent->OnControlsChanged();
}

CXTPControl* CXTPControls::InsertAt(CXTPControl* pControl, int nBefore)
{
    if (pControl == nullptr)
        return nullptr;
    // With three controls, 1 inserts before the second; -1, 3 or more appends.
    if (nBefore < 0 || nBefore >= GetCount())
        m_arrControls.Add(pControl);
    else
        m_arrControls.InsertAt(nBefore, pControl);
    OnControlAdded(pControl);
    return pControl;
}

CXTPControl* CXTPControls::AddControl(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore,
                                      BOOL bTemporary)
{
    if (pControl == nullptr)
        return nullptr;
    pControl->SetParameter(lpszParameter);
    pControl->SetTemporary(bTemporary);
    // A control that already has an action keeps it, and nId is then not used. Otherwise an
    // existing action for nId is preferred, a new one is made only if actions are enabled and the
    // id qualifies, and failing both the control takes the bare id.
    if (pControl->GetAction() == nullptr) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        CXTPControlAction* pAction = pCommandBars != nullptr ? pCommandBars->FindAction(nId) : nullptr;
        if (pAction == nullptr && pCommandBars != nullptr && pCommandBars->IsActionsEnabled() && IsActionId(nId))
            pAction = pCommandBars->CreateAction(nId);
        if (pAction != nullptr)
            pControl->SetAction(pAction);
        else
            pControl->SetID(nId);
    }
    return InsertAt(pControl, nBefore);
}

// Makes a popup control and its bar. The site is asked for the bar first, and CreatePopupBar is
// the fallback when there is no window, no answer or a bar of the wrong kind. If that gives
// nothing either, the control is returned without a bar.
CXTPControl* CXTPControls::CreatePopupControl(int nType, int nId, CMenu* pSubMenu, const CString& strCaption)
{
    CXTPControlPopup* pPopup = new CXTPControlPopup;
    pPopup->SetType(nType);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPPopupBar* pPopupBar = nullptr;
    CWnd* pSite = GetSite();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        DAV_CREATEBAR_REQUEST request;
        request.bPopup = TRUE;
        request.lpcstrCaption = strCaption;
        request.nID = static_cast<UINT>(nId);
        if (pSite->SendMessage(DAV_WM_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0 &&
            request.pCommandBar != nullptr) {
            // Only a popup bar serves; anything else is dropped.
            if (request.pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
                pPopupBar = static_cast<CXTPPopupBar*>(request.pCommandBar);
            else
                request.pCommandBar->InternalRelease();
        }
    }
    if (pPopupBar == nullptr)
        pPopupBar = CXTPPopupBar::CreatePopupBar(pCommandBars);
    if (pPopupBar != nullptr) {
        pPopupBar->SetTitle(strCaption);
        // Fills the bar before it is attached to the control.
        if (pSubMenu != nullptr)
            pPopupBar->LoadMenu(pSubMenu, TRUE);
        pPopup->SetCommandBar(pPopupBar);
    }
    return pPopup;
}

CXTPControl* CXTPControls::Add(int nType, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary)
{
    CXTPControl* pControl = nullptr;
    if (IsPopupType(nType)) {
        CString strCaption;
        CMenu menu;
        CMenu* pSubMenu = nullptr;
        // A popup id may name a menu resource: the text of its first item becomes the caption and
        // that item's submenu the content. If the load fails, both stay empty and the popup is
        // still made.
        if (nId >= 1 && DAVGetResourceManager()->LoadMenu(&menu, static_cast<UINT>(nId))) {
            DAVGetResourceManager()->GetMenuString(&menu, 0, strCaption, MF_BYPOSITION);
            pSubMenu = menu.GetSubMenu(0);
        }
        pControl = CreatePopupControl(nType, nId, pSubMenu, strCaption);
        if (!strCaption.IsEmpty())
            pControl->SetCaption(strCaption);
    } else {
        // The recent-file list is no list in a temporary place.
        const int nClassId = nType == CXTPControl::xtpControlButton && nId == 35003 && bTemporary ? 0 : nId;
        // 57616 is a list only when it comes from a menu.
        pControl = CreateControlOfType(nType, nClassId == 57616 ? 0 : nClassId);
    }
    if (pControl == nullptr)
        return nullptr;
    // Needed because one class serves several types: the three popup types all make a
    // CXTPControlPopup.
    pControl->SetType(nType);
    return AddControl(pControl, nId, lpszParameter, nBefore, bTemporary);
}

CXTPControl* CXTPControls::AddClone(CXTPControl* pControl, int nBefore, BOOL bRecursive)
{
    if (pControl == nullptr)
        return nullptr;
    // Created from the runtime class, so the clone has the source's exact class; a class that
    // cannot be created dynamically gives null.
    CXTPControl* pClone = static_cast<CXTPControl*>(pControl->GetRuntimeClass()->CreateObject());
    if (pClone == nullptr)
        return nullptr;
    // The clone joins the list before its content is copied, so Copy works on a control that
    // already has its place.
    InsertAt(pClone, nBefore);
    pClone->Copy(pControl, bRecursive);
    return pClone;
}

// Appends a control for one menu item. The site may answer with a finished control, or change the
// id, caption, type or style from which one is built here. Null means the item is left out. nIndex
// is the position in the menu, not in this list, which may already hold other controls.
CXTPControl* CXTPControls::AddMenuItem(CMenu* pMenu, int nIndex)
{
    if (pMenu == nullptr)
        return nullptr;
    CMenu* pSubMenu = pMenu->GetSubMenu(nIndex);
    // Windows gives no usable id for an item with a submenu, so it counts as 0 until the text
    // supplies one.
    int nId = static_cast<int>(pMenu->GetMenuItemID(nIndex));
    if (pSubMenu != nullptr)
        nId = 0;
    // Asked by position; without a default item the result is -1, which matches no index.
    const BOOL bDefault =
        static_cast<int>(::GetMenuDefaultItem(pMenu->GetSafeHmenu(), TRUE, GMDI_USEDISABLED)) == nIndex;
    // The default first MDI child id of CXTPControlWindowList. Such an item is skipped here, since
    // the window list makes its own.
    if (nId == 0xFF00)
        return nullptr;

    CString strText;
    DAVGetResourceManager()->GetMenuString(pMenu, static_cast<UINT>(nIndex), strText, MF_BYPOSITION);
    const int nTab = strText.Find(L'\t');
    // A submenu's text can carry its id after a tab: "View" followed by a tab and 120 gives id 120
    // and the text "View". If no number follows, the text stays whole and the id 0.
    if (pSubMenu != nullptr && nTab > 0) {
        const int nNumber = ::_wtoi(strText.Mid(nTab + 1));
        if (nNumber != 0) {
            nId = nNumber;
            strText = strText.Left(nTab);
        }
    }

    DAV_CREATECONTROL_REQUEST request;
    request.nID = nId;
    request.bToolBar = FALSE;
    request.nIndex = nIndex;
    request.pMenu = pMenu;
    request.pCommandBar = m_pParent;
    request.strCaption = strText;
    request.controlType = pSubMenu != nullptr ? CXTPControl::xtpControlPopup : CXTPControl::xtpControlButton;
    CWnd* pSite = GetSite();
    const BOOL bHasSite = pSite != nullptr && pSite->GetSafeHwnd() != nullptr;
    CXTPControl* pControl = nullptr;
    // The id and the caption are taken back only when the site handled the message. A handled
    // request without a control still goes through the creation below, with the changed values.
    if (bHasSite && pSite->SendMessage(DAV_WM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) != 0) {
        nId = request.nID;
        strText = request.strCaption;
        pControl = request.pControl;
    }
    const BOOL bFromSite = pControl != nullptr;
    // A control from the site keeps its own type, style and tag; the settings in this block are
    // for controls made here.
    if (!bFromSite) {
        const int nType = request.controlType;
        if (IsPopupType(nType)) {
            // Only the bar's title is shortened. strText keeps its tab part and mnemonics for the
            // caption.
            CString strTitle(strText);
            const int nTitleTab = strTitle.Find(L'\t');
            if (nTitleTab >= 0)
                strTitle = strTitle.Left(nTitleTab);
            CXTPDrawHelpers::StripMnemonics(strTitle);
            CMenu menu;
            CMenu* pSource = pSubMenu;
            // Reached when the site turned a plain item into a popup: there is no submenu, so the
            // menu resource with the item's id provides the content.
            if (pSource == nullptr && nId != 0 && DAVGetResourceManager()->LoadMenu(&menu, static_cast<UINT>(nId)))
                pSource = menu.GetSubMenu(0);
            pControl = CreatePopupControl(nType, nId, pSource, strTitle);
        } else if (nType == CXTPControl::xtpControlCustom) {
            // Custom controls from a menu have to be supplied by the site; without one the item is
            // dropped.
            pControl = nullptr;
        } else if (nType == CXTPControl::xtpControlButton && nId == 57872) {
            // The OLE verbs entry is a list only under its marker text.
            pControl = strText == L"<<OLE VERBS GO HERE>>" ? new CXTPControlOleItems : CreateControlOfType(nType, 0);
        } else {
            // Unlike in Add, 57616 does become a recent-file list here, while 35003 becomes a
            // plain button.
            pControl = CreateControlOfType(nType, nId == 35003 ? 0 : nId);
        }
        if (pControl == nullptr)
            return nullptr;
        pControl->SetType(nType);
        if (request.buttonStyle != pControl->GetStyle())
            pControl->SetStyle(request.buttonStyle);
        // The menu item's application data becomes the control's tag.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (::GetMenuItemInfoW(pMenu->GetSafeHmenu(), static_cast<UINT>(nIndex), TRUE, &info))
            pControl->SetTag(info.dwItemData);
    }

    if (pControl->GetAction() == nullptr) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        CXTPControlAction* pAction = pCommandBars != nullptr ? pCommandBars->FindAction(nId) : nullptr;
        // A wider test than IsActionId: ids from 9100 to 9299 and from 35000 to 35003 get actions
        // here as well.
        if (pAction == nullptr && pCommandBars != nullptr && pCommandBars->IsActionsEnabled() && nId >= 1 &&
            nId <= 0x0FFFFFFE)
            pAction = pCommandBars->CreateAction(nId);
        if (pAction != nullptr) {
            pControl->SetAction(pAction);
            // The menu text only fills a gap; a caption the action already has wins over it.
            if (pAction->GetCaption().IsEmpty())
                pAction->SetCaption(strText.GetString());
        } else {
            pControl->SetID(nId);
            pControl->SetCaption(strText.GetString());
        }
    }
    if (bDefault)
        pControl->SetItemDefault(TRUE);
    m_arrControls.Add(pControl);
    OnControlAdded(pControl);
    // Sent once the control is in the list, and also when the site did not answer the first
    // message.
    if (bHasSite) {
        request.pControl = pControl;
        pSite->SendMessage(DAV_WM_AFTERCREATECONTROL, 0, reinterpret_cast<LPARAM>(&request));
    }
    return pControl;
}

// Appends the items of a menu to the controls already present. Separators make no control but set
// a group start on the next one. FALSE is returned only for a missing or invalid menu; single
// items that fail are skipped.
BOOL CXTPControls::LoadMenu(CMenu* pMenu)
{
    if (pMenu == nullptr || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    BOOL bBeginGroup = FALSE;
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; i++) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(pMenu->GetSafeHmenu(), static_cast<UINT>(i), TRUE, &info))
            continue;
        // An item with id 0 and no submenu counts as a separator too.
        if ((info.fType & MFT_SEPARATOR) || (info.wID == 0 && info.hSubMenu == nullptr)) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = AddMenuItem(pMenu, i);
        if (pControl == nullptr)
            continue;
        if (info.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK)) {
            pControl->SetFlags(pControl->GetFlags() | CXTPControl::davControlNewRow);
            if (info.fType & MFT_MENUBARBREAK)
                pControl->SetBeginGroup(TRUE);
        }
        // The flag is cleared only once a control has taken it. If the item after a separator is
        // skipped, the group starts at the following one; a separator at the end has no effect.
        if (bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
        // Controls with an action do not take their checked and enabled state from the menu.
        if (pControl->GetAction() == nullptr) {
            pControl->SetChecked((info.fState & MFS_CHECKED) ? 1 : 0);
            if (info.fState & (MFS_GRAYED | MFS_DISABLED))
                pControl->SetEnabled(FALSE);
        }
    }
    return TRUE;
}

void CXTPControls::OnControlRemoved(CXTPControl* pControl)
{
    // The link is cut before OnRemoved, so the control no longer sees itself in a list there.
    // RefreshIndexes then closes the gap in the numbering, and needs the array entry to be gone
    // already.
    pControl->m_pControls = nullptr;
    pControl->OnRemoved();
    pControl->SetParent(nullptr);
    RefreshIndexes();
}

// Unlinks a control and gives up the list's reference, so a caller needs its own reference to use
// it afterwards. A control of another list, one with a stale index or a locked one stays where it
// is.
void CXTPControls::Remove(CXTPControl* pControl)
{
    if (pControl == nullptr || pControl->m_pControls != this)
        return;
    // The selection is cleared while the stored index still fits; after the removal it would point
    // at the next control.
    if (pControl->GetSelected() != 0 && m_pParent != nullptr && m_pParent->GetSelectedIndex() == pControl->GetIndex())
        m_pParent->SetSelected(-1, 0);
    const int nIndex = pControl->GetIndex();
    if (nIndex < 0 || nIndex >= GetCount() || m_arrControls[nIndex] != pControl || IsControlLocked(pControl))
        return;
    m_arrControls.RemoveAt(nIndex);
    OnControlRemoved(pControl);
    pControl->SetParent(nullptr);
    pControl->InternalRelease();
}

void CXTPControls::RemoveAt(int nIndex)
{
    if (CXTPControl* pControl = GetAt(nIndex))
        Remove(pControl);
}

void CXTPControls::RemoveAll()
{
    // Runs backwards so that removals do not shift the controls still to come. The inner test
    // covers a removal that takes further controls with it. Locked controls remain.
    for (int i = GetCount() - 1; i >= 0; i--) {
        if (i < GetCount())
            Remove(m_arrControls[i]);
    }
}

// Type 0 and id -1 match anything. The search goes depth first: a control's own bar is searched
// before its next neighbour. bVisible applies to the match alone, so the bar of a hidden control
// is still searched.
CXTPControl* CXTPControls::FindControl(int nType, int nId, BOOL bVisible, BOOL bRecursive) const
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if ((nType == 0 || pControl->GetType() == nType) && (nId == -1 || pControl->GetID() == nId) &&
            (!bVisible || pControl->IsVisible()))
            return pControl;
        if (bRecursive) {
            if (CXTPCommandBar* pBar = pControl->GetCommandBar()) {
                if (CXTPControl* pFound = pBar->GetControls()->FindControl(nType, nId, bVisible, TRUE))
                    return pFound;
            }
        }
    }
    return nullptr;
}

CXTPControl* CXTPControls::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->IsVisible() && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

int CXTPControls::GetVisibleCount(BOOL bStrict) const
{
    int nCount = 0;
    for (int i = 0; i < GetCount(); i++) {
        // Unless strict, controls hidden just for lack of room count as well. GetVisibleAt uses
        // the same rule, so its indexes fit this count.
        if (m_arrControls[i]->IsVisible(bStrict ? 0 : CXTPControl::davHiddenNoRoom))
            nCount++;
    }
    return nCount;
}

// Finds the next control for keyboard movement, with nDirection 1 or -1. An nIndex of -1 means no
// start: the search begins at the first or last control and does not wrap. Otherwise it wraps
// once: with three controls, 2 going forward tries 0, then 1, and returns 2 itself if neither will
// do. -1 means nothing was found.
int CXTPControls::GetNextIndex(int nIndex, int nDirection, BOOL bSkipNoKeyboard, BOOL bSkipTemporary,
                               BOOL bKeepPersonalHidden) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    int nNext = nIndex == -1 && nDirection == -1 ? nCount - 1 : nIndex + nDirection;
    BOOL bWrapped = FALSE;
    for (;;) {
        if (nNext == nIndex)
            return nNext;
        if (nNext >= nCount) {
            // A second pass over the end means no control fits. This ends the loop even when
            // nIndex lies outside the list and could not be met again.
            if ((nIndex == -1 && nDirection == 1) || bWrapped)
                return -1;
            nNext = 0;
            bWrapped = TRUE;
            continue;
        }
        if (nNext < 0) {
            if ((nIndex == -1 && nDirection == -1) || bWrapped)
                return -1;
            nNext = nCount - 1;
            bWrapped = TRUE;
            continue;
        }
        const CXTPControl* pControl = m_arrControls[nNext];
        // Controls scrolled out of view can still be reached; those hidden by xtpHideExpand only
        // when bKeepPersonalHidden is off.
        const DWORD dwTolerated = CXTPControl::xtpHideScroll | (bKeepPersonalHidden ? 0 : CXTPControl::xtpHideExpand);
        const BOOL bSkip = !pControl->IsVisible(dwTolerated) ||
                           (bSkipNoKeyboard && (pControl->GetFlags() & CXTPControl::davControlNoKeyboard)) ||
                           (bSkipTemporary && pControl->IsTemporary());
        if (!bSkip)
            return nNext;
        nNext += nDirection;
    }
}

void CXTPControls::Copy(CXTPControls* pControls, BOOL bRecursive)
{
    // Copying a list onto itself would empty it in RemoveAll before anything was read.
    if (pControls == nullptr || pControls == this)
        return;
    RemoveAll();
    for (int i = 0; i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        if (!pControl->IsTemporary())
            AddClone(pControl, -1, bRecursive);
    }
    CXTPOriginalControls* pOriginal = pControls->m_pOriginalControls;
    // The snapshot is duplicated rather than shared, because each list releases its own.
    SetOriginalControls(pOriginal != nullptr ? static_cast<CXTPOriginalControls*>(pOriginal->Duplicate(bRecursive))
                                             : nullptr);
}

CXTPControls* CXTPControls::Duplicate(BOOL bRecursive) const
{
    // Keeps the exact class of the list, on which the casts to CXTPOriginalControls rely.
    CXTPControls* pControls = static_cast<CXTPControls*>(GetRuntimeClass()->CreateObject());
    // The new list has no bar, so it is given the command bars directly, before the clones go in
    // and look for them. The caller owns the result.
    pControls->m_pCommandBars = GetCommandBars();
    for (int i = 0; i < GetCount(); i++) {
        if (!m_arrControls[i]->IsTemporary())
            pControls->AddClone(m_arrControls[i], -1, bRecursive);
    }
    if (m_pOriginalControls != nullptr)
        pControls->SetOriginalControls(static_cast<CXTPOriginalControls*>(m_pOriginalControls->Duplicate(bRecursive)));
    return pControls;
}

// Replaces the snapshot with deep clones of the present controls, temporary ones left out.
// IsChanged measures later changes against it.
void CXTPControls::CreateOriginalControls()
{
    ClearOriginalControls();
    CXTPOriginalControls* pOriginal = new CXTPOriginalControls;
    pOriginal->m_pCommandBars = GetCommandBars();
    for (int i = 0; i < GetCount(); i++) {
        if (!m_arrControls[i]->IsTemporary())
            pOriginal->AddClone(m_arrControls[i], -1, TRUE);
    }
    m_pOriginalControls = pOriginal;
}

// Takes over the given list, which ClearOriginalControls later releases; null just drops the
// snapshot.
void CXTPControls::SetOriginalControls(CXTPOriginalControls* pControls)
{
    ClearOriginalControls();
    m_pOriginalControls = pControls;
}

void CXTPControls::ClearOriginalControls()
{
    if (m_pOriginalControls != nullptr) {
        m_pOriginalControls->InternalRelease();
        m_pOriginalControls = nullptr;
    }
}

CXTPControl* CXTPControls::GetVisibleAt(int nIndex, BOOL bStrict) const
{
    const DWORD dwTolerated = bStrict ? 0 : CXTPControl::davHiddenNoRoom;
    for (int i = 0; i < GetCount(); i++) {
        // nIndex counts down on visible controls only, as the left test stops the right one. In a
        // row of visible, hidden, visible, index 1 gives the third control.
        if (m_arrControls[i]->IsVisible(dwTolerated) && nIndex-- == 0)
            return m_arrControls[i];
    }
    return nullptr;
}

void CXTPControls::Sort()
{
    // Mnemonic marks are ignored, so "&Open" sorts as "Open". Case is ignored too, and controls
    // with equal captions may end up in either order.
    auto key = [](const CXTPControl* pControl) {
        CString strCaption = pControl->GetCaption();
        strCaption.Remove(L'&');
        return strCaption;
    };
    CXTPControl** pFirst = m_arrControls.GetData();
    std::sort(pFirst, pFirst + GetCount(), [&key](const CXTPControl* pLeft, const CXTPControl* pRight) {
        return ::_wcsicmp(key(pLeft).GetString(), key(pRight).GetString()) < 0;
    });
    // The array was reordered directly, so the stored indexes are out of date until this call.
    RefreshIndexes();
}

// Changes the type of a control and returns the one to use from then on. Between popup types the
// same object stays. Otherwise a new control replaces the old one, and pointers to the old one
// must be dropped. On null the list is unchanged.
CXTPControl* CXTPControls::SetControlType(CXTPControl* pControl, int nType)
{
    if (pControl == nullptr || pControl->m_pControls != this)
        return nullptr;
    if (IsPopupType(pControl->GetType()) && IsPopupType(nType)) {
        pControl->SetType(nType);
        return pControl;
    }
    // Id 0 selects the general class of the type and loads no menu. The new control goes in right
    // behind the old one and moves into its place when that is removed.
    CXTPControl* pNew = Add(nType, 0, nullptr, pControl->GetIndex() + 1, FALSE);
    if (pNew == nullptr)
        return nullptr;
    pNew->Copy(pControl, FALSE);
    // Set again after Copy, so that the requested type stands whatever Copy brought over.
    pNew->SetType(nType);
    Remove(pControl);
    return pNew;
}

BOOL CXTPControls::IsControlSerializable(CXTPControl* pControl) const
{
    return pControl != nullptr && !pControl->IsTemporary();
}

// Compares the lists pairwise and in order, passing over temporary controls on both sides: A,
// temporary, B equals A, B, but not B, A.
BOOL CXTPControls::Compare(const CXTPControls* pOther) const
{
    if (pOther == nullptr)
        return FALSE;
    int i = 0;
    int j = 0;
    for (;;) {
        while (i < GetCount() && m_arrControls[i]->IsTemporary())
            i++;
        while (j < pOther->GetCount() && pOther->m_arrControls[j]->IsTemporary())
            j++;
        // Equal only if both lists are used up at the same time; a control left over on one side
        // is a difference.
        if (i >= GetCount() || j >= pOther->GetCount())
            return i >= GetCount() && j >= pOther->GetCount();
        if (!m_arrControls[i]->Compare(pOther->m_arrControls[j]))
            return FALSE;
        i++;
        j++;
    }
}

BOOL CXTPControls::IsChanged() const
{
    // A list without a snapshot counts as changed.
    return m_pOriginalControls == nullptr || !Compare(m_pOriginalControls);
}
