/*
 * Runs the ribbon's tab strip, joining a command-bar control to a tab manager. Mouse, keyboard and
 * accessibility requests to change tab end in SetSelectedItem, where the ribbon may refuse before
 * the groups are switched and is notified afterwards. On a minimised ribbon the selected tab's
 * content opens as a popup instead: ShowPopup puts the ribbon into popup tracking, and OnSetPopup
 * builds the toolbar. The focus flag is shared by both halves: it decides whether keys are handled
 * and whether a tab change closes open popups. Most methods reach the ribbon through the parent
 * and cope with having none.
 */
#include "toolkit/ribbon/CXTPRibbonControlTab.h"

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

// Registered as a plain control: type tests see no popup in it.
IMPLEMENT_SERIAL(CXTPRibbonControlTab, CXTPControl, 42 | VERSIONABLE_SCHEMA)

namespace {

HRESULT ReturnString(const CString& str, BSTR* pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    *pszText = ::SysAllocString(str.GetString());
    return S_OK;
}

} // namespace

CXTPRibbonControlTab::CXTPRibbonControlTab()
{
    // Being temporary, the strip is refused by CXTPRibbonControls::IsControlSerializable, so
    // copying a ribbon's controls does not clone it as an ordinary control.
    m_dwFlags = CXTPRibbonBar::davOptionNoQuickAccess;
    m_bTemporary = TRUE;
    m_bAllowReorder = FALSE;
}

CXTPRibbonBar* CXTPRibbonControlTab::GetRibbonBar() const
{
    return m_pParent != nullptr && m_pParent->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(m_pParent) : nullptr;
}

CXTPRibbonTab* CXTPRibbonControlTab::GetTab(int nIndex) const
{
    // The cast is unchecked: it relies on the strip's items being CXTPRibbonTab objects, which
    // Copy and DoPropExchange add.
    return static_cast<CXTPRibbonTab*>(GetItem(nIndex));
}

void CXTPRibbonControlTab::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    // The flag is set before a tab is chosen, because SetSelectedItem closes open popups when the
    // strip is not focused.
    m_bFocused = bFocused;
    // A focused strip needs a current tab for the arrow keys to start from, so the first visible
    // one is taken if none is selected.
    if (bFocused && GetSelectedItem() == nullptr) {
        if (CXTPTabManagerItem* pFirst = FindNextVisibleItem(-1, 1))
            SetSelectedItem(pFirst);
    }
    RedrawControl(nullptr, TRUE);
}

BOOL CXTPRibbonControlTab::HasFocusState() const
{
    return m_bFocused && m_pParent != nullptr && m_pParent->GetTrackingMode() != CXTPCommandBar::davTrackingNone;
}

BOOL CXTPRibbonControlTab::SetSelected(int nSelected)
{
    if (nSelected == m_bSelected)
        return FALSE;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    // On a ribbon that is not minimised, a selection that brings focus (2 or 3) first closes
    // whatever popup is open.
    if ((nSelected == 2 || nSelected == 3) && pRibbonBar != nullptr && !pRibbonBar->IsMinimized())
        pRibbonBar->SetPopuped(-1);
    m_bSelected = nSelected;
    if (m_pParent != nullptr)
        m_pParent->OnControlSelected(nSelected != 0, this);
    // Only states 2 and 3 take the focus; 1 merely marks the strip. This runs before NotifyFocus,
    // which stays silent without a selected tab, and SetFocused may just have chosen one.
    if (nSelected == 2 || nSelected == 3)
        SetFocused(TRUE);
    if (nSelected != 0) {
        NotifyFocus();
    } else {
        SetFocused(FALSE);
        // A mouse move to (-1, -1), a point outside the window's client area, lets the tab manager
        // drop the highlight of a tab the mouse was over.
        if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
            PerformMouseMove(m_pParent->GetSafeHwnd(), CPoint(-1, -1));
    }
    return TRUE;
}

void CXTPRibbonControlTab::NotifyFocus() const
{
    // The event's child id is the tab index plus 1, the same numbering ChildIndex accepts, so tab
    // 0 is announced as child 1.
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr && GetSelectedItem() != nullptr)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), m_nId, GetSelectedItem()->GetIndex() + 1);
}

BOOL CXTPRibbonControlTab::OnHookKeyDown(UINT nChar, LPARAM)
{
    if (!m_bFocused || m_pParent == nullptr)
        return FALSE;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    // In a right-to-left window the two keys trade places, so below VK_LEFT means the previous tab
    // and VK_RIGHT the next, whatever the screen direction.
    if ((m_pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    // The four arrow key codes are consecutive: left, up, right, down. Up therefore hides the key
    // tips too, but is then left unhandled by the switch.
    if (nChar >= VK_LEFT && nChar <= VK_DOWN) {
        if (CXTPCommandBars* pCommandBars = m_pParent->GetCommandBars())
            pCommandBars->HideKeyboardTips();
    }
    CXTPTabManagerItem* pSelected = GetSelectedItem();
    const int nSelected = pSelected != nullptr ? pSelected->GetIndex() : -1;
    switch (nChar) {
    case VK_LEFT:
        // Looking for a neighbour first leaves the key unhandled at either end of the strip. With
        // no selection the index is -1, so VK_RIGHT searches from tab 0.
        return FindNextVisibleItem(nSelected, -1) != nullptr && PerformKeyDown(m_pParent->GetSafeHwnd(), nChar);
    case VK_RIGHT:
        return FindNextVisibleItem(nSelected, 1) != nullptr && PerformKeyDown(m_pParent->GetSafeHwnd(), nChar);
    case VK_DOWN: {
        // Down leaves the tabs for the next control of the ribbon. The key is consumed even when
        // there is none.
        const int nNext = m_pParent->GetControls()->GetNextIndex(m_nIndex, 1);
        if (nNext >= 0)
            m_pParent->SetSelected(nNext, 2);
        return TRUE;
    }
    case VK_RETURN:
        // Enter is consumed in any case, though ShowPopup does nothing unless the ribbon is
        // minimised. Space is consumed only when it is.
        ShowPopup(TRUE);
        return TRUE;
    case VK_SPACE:
        if (pRibbonBar != nullptr && pRibbonBar->IsMinimized()) {
            ShowPopup(TRUE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CXTPRibbonControlTab::ShowPopup(BOOL bKeyboard)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (GetSelectedItem() == nullptr || pRibbonBar == nullptr || !pRibbonBar->IsMinimized())
        return;
    // If the strip's own popup is already open, it is closed and tracking ended before the lines
    // below open it again.
    if (pRibbonBar->GetPopupedIndex() == m_nIndex) {
        pRibbonBar->SetPopuped(-1);
        pRibbonBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    }
    pRibbonBar->SetTrackingMode(CXTPCommandBar::davTrackingPopup, FALSE, FALSE);
    pRibbonBar->SetPopuped(m_nIndex, bKeyboard);
}

BOOL CXTPRibbonControlTab::OnSetPopup(BOOL bPopup)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    m_bPopup = bPopup;
    // A popup needs a selected tab and a minimised ribbon. On refusal the flag set above is taken
    // back, so IsPopupOpen does not report a popup that never opened.
    if (bPopup && (GetSelectedItem() == nullptr || pRibbonBar == nullptr || !pRibbonBar->IsMinimized())) {
        m_bPopup = FALSE;
        return FALSE;
    }
    if (bPopup) {
        // The toolbar is created anew for the tab selected at this moment, and gets its command
        // bars before it is shown.
        CXTPPopupToolBar* pBar = pRibbonBar->CreateTabPopupToolBar(static_cast<CXTPRibbonTab*>(GetSelectedItem()));
        pBar->SetCommandBars(pRibbonBar->GetCommandBars());
        pBar->SetCustomizable(FALSE);
        SetCommandBar(pBar);
        // The second argument is true when the strip was selected with focus. If the popup does
        // not open, the flag is cleared again.
        if (!pBar->Popup(this, m_bSelected == 2 || m_bSelected == 3))
            m_bPopup = FALSE;
    } else if (m_pCommandBar != nullptr) {
        m_pCommandBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    }
    RedrawControl(nullptr, TRUE);
    return TRUE;
}

void CXTPRibbonControlTab::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    // A source of another kind gets the plain control copy, and copying onto itself does nothing.
    // The self test matters, since DeleteAllItems below would otherwise destroy the tabs about to
    // be read.
    auto* pSource = dynamic_cast<CXTPRibbonControlTab*>(pControl);
    if (pSource == nullptr || pSource == this) {
        if (pSource == nullptr)
            CXTPControlPopup::Copy(pControl, bRecursive);
        return;
    }
    DeleteAllItems();
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    for (int i = 0; i < pSource->GetItemCount(); i++) {
        CXTPRibbonTab* pSourceTab = pSource->GetTab(i);
        // Creating through the source's runtime class keeps a derived tab's type. The new tab
        // learns its ribbon and parent before it joins the strip, and its content is copied last.
        auto* pTab = static_cast<CXTPRibbonTab*>(pSourceTab->GetRuntimeClass()->CreateObject());
        pTab->SetRibbonBar(pRibbonBar, m_pParent);
        AddItem(i, pTab);
        pTab->Copy(pSourceTab);
    }
}

CXTPControl* CXTPRibbonControlTab::Clone(BOOL)
{
    auto* pClone = new CXTPRibbonControlTab();
    pClone->Copy(this);
    return pClone;
}

void CXTPRibbonControlTab::AdjustExcludeRect(CRect& rc, BOOL)
{
    // One pixel less at the bottom: a rectangle ending at 24 is passed on ending at 23.
    rc.bottom--;
}

void CXTPRibbonControlTab::Reposition()
{
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->OnRecalcLayout();
}

CString CXTPRibbonControlTab::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    const CString strTip = pItem->GetToolTip();
    return strTip.IsEmpty() ? pItem->GetCaption() : strTip;
}

void CXTPRibbonControlTab::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    // Without a ribbon window the selection simply changes: nobody is asked, notified or redrawn.
    if (pRibbonBar == nullptr || pRibbonBar->GetSafeHwnd() == nullptr) {
        CXTPTabManager::SetSelectedItem(pItem);
        return;
    }
    CXTPCommandBars* pCommandBars = pRibbonBar->GetCommandBars();
    // This comes before the test for an unchanged tab, so a click on the current tab still closes
    // popups. A focused strip leaves them open.
    if (!m_bFocused && pItem != nullptr && !pRibbonBar->IsMinimized() && pCommandBars != nullptr)
        pCommandBars->ClosePopups();
    if (pItem == GetSelectedItem())
        return;
    if (pCommandBars != nullptr && pCommandBars->GetKeyboardTipsLevel(pRibbonBar) > 1)
        pCommandBars->HideKeyboardTips();
    auto* pTab = static_cast<CXTPRibbonTab*>(pItem);
    // A nonzero answer cancels the change while the old tab and its groups are still untouched.
    // pTab is null when the selection is being cleared.
    if (pRibbonBar->OnTabChanging(pTab) != 0)
        return;

    // Redrawing is held while group visibility, selection and command states change, so no
    // half-switched ribbon is painted. The unlock must come before the Redraw, and OnTabChanged
    // then sees the finished state.
    pRibbonBar->LockRedraw();
    pRibbonBar->UpdateGroupControlsVisibility(pTab);
    CXTPTabManager::SetSelectedItem(pItem);
    pRibbonBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    pRibbonBar->UnlockRedraw();
    pRibbonBar->Redraw(nullptr, TRUE);

    pRibbonBar->OnTabChanged(pTab);
    NotifySite(100);
    if (pItem != nullptr)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, pRibbonBar->GetSafeHwnd(), m_nId, pItem->GetIndex() + 1);
}

CXTPTabPaintManager* CXTPRibbonControlTab::GetPaintManager() const
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    return pRibbonBar != nullptr ? pRibbonBar->GetTabPaintManager() : nullptr;
}

void CXTPRibbonControlTab::RedrawControl(LPCRECT, BOOL bAnimate)
{
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->Redraw(nullptr, bAnimate);
}

BOOL CXTPRibbonControlTab::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    // A null item asks the general question whether this strip shows icons at all.
    if (pItem == nullptr)
        return pPaintManager != nullptr && pPaintManager->m_bShowIcons;
    if (pItem->GetImageIndex() == -1 || pPaintManager == nullptr || !pPaintManager->m_bShowIcons)
        return FALSE;
    CXTPImageManagerIcon* pIcon = GetImageManager()->GetImage(pItem->GetImageIndex(), szIcon.cx);
    if (pIcon == nullptr)
        return FALSE;
    // With bDraw false the caller only learns whether the tab has an icon, as when measuring;
    // nothing is painted.
    if (!bDraw)
        return TRUE;
    pItem->DrawImage(pDC, CRect(pt, szIcon), pIcon);
    return TRUE;
}

void CXTPRibbonControlTab::OnItemClick(CXTPTabManagerItem* pItem)
{
    CXTPCommandBars* pCommandBars = m_pParent != nullptr ? m_pParent->GetCommandBars() : nullptr;
    // A non-null pCommandBars implies a parent, so m_pParent needs no test of its own here. In
    // customize mode the clicked tab becomes the drag selection and is still activated below.
    if (pCommandBars != nullptr && m_pParent->IsCustomizable() && pCommandBars->IsCustomizeMode())
        pCommandBars->SetDragSelection(pItem);
    SetSelectedItem(pItem);
}

BOOL CXTPRibbonControlTab::IsMouseLocked() const
{
    CXTPCommandBars* pCommandBars = m_pParent != nullptr ? m_pParent->GetCommandBars() : nullptr;
    return pCommandBars != nullptr && pCommandBars->GetMouseManager()->GetTrackedCount() > 0;
}

long CXTPRibbonControlTab::ChildIndex(const VARIANT& varChild) const
{
    // An empty variant counts as 0, the strip itself; other types than VT_I4 are invalid. With
    // three tabs 0 to 3 pass and 4 gives -1, so callers can use GetItem(nChild - 1) without a
    // further range check.
    long nChild = 0;
    if (varChild.vt == VT_I4)
        nChild = varChild.lVal;
    else if (varChild.vt != VT_EMPTY)
        return -1;
    return nChild >= 0 && nChild <= GetItemCount() ? nChild : -1;
}

HRESULT CXTPRibbonControlTab::GetAccessibleChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || ChildIndex(varChild) < 0)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // S_FALSE with a null pointer tells the client that the child is a simple element, to be
    // queried through this object by its number.
    return S_FALSE;
}

HRESULT CXTPRibbonControlTab::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0)
        return E_INVALIDARG;
    if (nChild == 0)
        return CXTPControlPopup::GetAccessibleName(varChild, pszName);
    CString strName = GetItem(nChild - 1)->GetCaption();
    // The mnemonic mark is dropped for screen readers: "&Home" is read as "Home".
    strName.Remove(L'&');
    return ReturnString(strName, pszName);
}

HRESULT CXTPRibbonControlTab::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0 || pvarRole == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nChild == 0 ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB;
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0 || pvarState == nullptr)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    if (nChild == 0) {
        pvarState->lVal = STATE_SYSTEM_FOCUSABLE;
        if (m_pParent == nullptr || !m_pParent->IsWindowVisible() || !IsVisible())
            pvarState->lVal |= STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    CXTPTabManagerItem* pItem = GetItem(nChild - 1);
    pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (pItem->IsSelected())
        pvarState->lVal |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    if (!pItem->IsVisible())
        pvarState->lVal |= STATE_SYSTEM_INVISIBLE;
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0)
        return E_INVALIDARG;
    if (nChild == 0)
        return CXTPControlPopup::GetAccessibleDefaultAction(varChild, pszDefaultAction);
    return ReturnString(L"Switch", pszDefaultAction);
}

HRESULT CXTPRibbonControlTab::AccessibleSelect(long flagsSelect, VARIANT varChild)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0)
        return E_INVALIDARG;
    if (nChild == 0)
        return CXTPControlPopup::AccessibleSelect(flagsSelect, varChild);
    // For a tab the selection flags are not consulted: any request makes it current, as the
    // default action does.
    SetCurSel(nChild - 1);
    return S_OK;
}

HRESULT CXTPRibbonControlTab::AccessibleDoDefaultAction(VARIANT varChild)
{
    const long nChild = ChildIndex(varChild);
    if (nChild < 0)
        return E_INVALIDARG;
    if (nChild == 0)
        return CXTPControlPopup::AccessibleDoDefaultAction(varChild);
    SetCurSel(nChild - 1);
    return S_OK;
}

HRESULT CXTPRibbonControlTab::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                 VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    const long nChild = ChildIndex(varChild);
    if (nChild < 0)
        return E_INVALIDARG;
    // A strip that is hidden or has no window succeeds with the zeroed rectangle from above.
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr || !IsVisible())
        return S_OK;
    // Item rectangles are in the parent's client coordinates, while accessibility clients expect
    // screen coordinates.
    CRect rc = nChild == 0 ? GetRect() : GetItem(nChild - 1)->GetRect();
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPRibbonControlTab::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // The variant stays empty outside the window. Inside the window but off the strip it holds
    // child 0 with S_FALSE; over the tab with index 2 it holds 3 with S_OK.
    pvarChild->vt = VT_EMPTY;
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    CPoint point(xLeft, yTop);
    if (!rcWindow.PtInRect(point))
        return S_FALSE;
    m_pParent->ScreenToClient(&point);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 0;
    if (!GetRect().PtInRect(point))
        return S_FALSE;
    // The tab manager's hit test finds visible, enabled tabs only.
    CXTPTabManagerItem* pItem = HitTest(point);
    pvarChild->lVal = pItem != nullptr ? pItem->GetIndex() + 1 : 0;
    return S_OK;
}

void CXTPRibbonControlTab::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlPopup::DoPropExchange(pPX);
    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Tab"));
    if (pPX->IsStoring()) {
        // Storing announces the number of tabs first. Each section then takes the tab object and
        // after it the tab's own properties, and loading must read in that order.
        POSITION pos = enumerator->Begin(static_cast<DWORD>(GetItemCount()), TRUE);
        for (int i = 0; i < GetItemCount() && pos != nullptr; i++) {
            CXTPPropExchangeSection section(enumerator->Next(pos));
            CObject* pObject = GetTab(i);
            section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPRibbonTab));
            GetTab(i)->DoPropExchange(section);
        }
        return;
    }
    POSITION pos = enumerator->Begin(0, TRUE);
    // Loading replaces the present tabs instead of adding to them.
    DeleteAllItems();
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        CObject* pObject = nullptr;
        // An entry that yields no tab object ends loading with an exception; tabs read before it
        // are already in the strip.
        if (!section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPRibbonTab)) || pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        auto* pTab = static_cast<CXTPRibbonTab*>(pObject);
        // The tab is tied to its ribbon and added to the strip before its properties are read, the
        // same order as in Copy, so its content loads with the ribbon known.
        pTab->SetRibbonBar(GetRibbonBar(), m_pParent);
        AddItem(GetItemCount(), pTab);
        pTab->DoPropExchange(section);
    }
}
