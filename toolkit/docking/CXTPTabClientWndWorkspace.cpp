/*
 * Connects a generic tab manager to MDI child windows. Queries for icon, colour, tooltip and
 * settings are forwarded to the tab client, with the base class as fallback for several of them
 * when no client is attached. User actions run the other way: clicks end in ActivateItem, the
 * close button in WM_CLOSE, and a drag in ReOrder's own message loop, which may hand the item to
 * another group. The client's m_bLockReposition suppresses layout and redraw for the whole client,
 * and m_bRepositionPending records that a layout was asked for meanwhile.
 */
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"

#include <algorithm>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"

CXTPTabClientWnd::CWorkspace::CWorkspace() : m_dSize(DAVGetDpiHelper()->ScaleY(100)) {}

CXTPTabClientWnd::CWorkspace::~CWorkspace()
{
    m_pNewWindowItem = nullptr;
}

void CXTPTabClientWnd::CWorkspace::Reposition()
{
    if (m_pTabClientWnd == nullptr)
        return;
    // Under the lock the request is only noted. Code that must lay out while holding the lock
    // calls RepositionWorkspace directly, as ReOrder does.
    if (m_pTabClientWnd->m_bLockReposition) {
        m_pTabClientWnd->m_bRepositionPending = TRUE;
        return;
    }
    m_pTabClientWnd->RepositionWorkspace(this);
}

HICON CXTPTabClientWnd::CWorkspace::GetItemIcon(const CXTPTabManagerItem* pItem) const
{
    // A tab without a window handle, such as the new-window tab, has no child to ask for an icon.
    if (m_pTabClientWnd == nullptr || pItem->GetHandle() == nullptr)
        return CXTPTabManager::GetItemIcon(pItem);
    return m_pTabClientWnd->GetChildIcon(pItem);
}

COLORREF CXTPTabClientWnd::CWorkspace::GetItemColor(const CXTPTabManagerItem* pItem) const
{
    // COLORREF(-1) means the client has no colour for this child, or that there is no client; the
    // base class then decides.
    const COLORREF clr = m_pTabClientWnd != nullptr ? m_pTabClientWnd->GetChildTabColor(pItem) : COLORREF(-1);
    if (clr == COLORREF(-1))
        return CXTPTabManager::GetItemColor(pItem);
    return GetPaletteColor(clr);
}

CString CXTPTabClientWnd::CWorkspace::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    if (m_pTabClientWnd == nullptr)
        return CXTPTabManager::GetItemTooltip(pItem);
    return m_pTabClientWnd->GetChildTooltip(pItem);
}

void CXTPTabClientWnd::CWorkspace::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    // The null test matters: without a new-window tab m_pNewWindowItem is null too, and clearing
    // the selection would otherwise match it.
    if (pItem != nullptr && pItem == m_pNewWindowItem) {
        // The new-window tab is last, so its left neighbour is at count - 2: with three tabs,
        // asking for index 2 selects index 1. If it is the only tab, the selection stays as it
        // was.
        pItem = GetItemCount() >= 2 ? GetItem(GetItemCount() - 2) : nullptr;
        if (pItem == nullptr)
            return;
    }
    CXTPTabManager::SetSelectedItem(pItem);
}

CXTPTabPaintManager* CXTPTabClientWnd::CWorkspace::GetPaintManager() const
{
    // Requires an attached client, unlike the neighbouring queries, which have a fallback.
    return m_pTabClientWnd->GetPaintManager();
}

void CXTPTabClientWnd::CWorkspace::RedrawControl(LPCRECT lpRect, BOOL)
{
    if (m_pTabClientWnd == nullptr || m_pTabClientWnd->m_bLockReposition || m_pTabClientWnd->m_hWnd == nullptr)
        return;
    // The MDI client's window may hold several groups, so a null rectangle means this group's
    // control area and not the whole window.
    m_pTabClientWnd->InvalidateRect(lpRect != nullptr ? lpRect : &m_rcControl, FALSE);
}

BOOL CXTPTabClientWnd::CWorkspace::IsAllowReorder() const
{
    return m_pTabClientWnd != nullptr ? m_pTabClientWnd->m_bAllowReorder : m_bAllowReorder;
}

void CXTPTabClientWnd::CWorkspace::SetAllowReorder(BOOL bAllowReorder)
{
    // The setting is shared: changing it through one group changes it for all groups of the
    // client. The own copy is what IsAllowReorder answers when there is no client.
    if (m_pTabClientWnd != nullptr)
        m_pTabClientWnd->m_bAllowReorder = bAllowReorder;
    m_bAllowReorder = bAllowReorder;
}

BOOL CXTPTabClientWnd::CWorkspace::IsDrawStaticFrame() const
{
    return m_pTabClientWnd != nullptr && !m_pTabClientWnd->IsGroupingEnabled() && CXTPTabManager::IsDrawStaticFrame();
}

// With bDraw FALSE this only answers whether the tab has an icon, and nothing is painted. The
// new-window tab has one even when m_bShowIcons is off, which is why it is handled first. When
// drawing, TRUE is returned even if no image was found, so the answer agrees with the earlier
// query.
BOOL CXTPTabClientWnd::CWorkspace::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw,
                                            CSize& szIcon) const
{
    CXTPCommandBars* pCommandBars = m_pTabClientWnd != nullptr ? m_pTabClientWnd->GetCommandBars() : nullptr;
    CXTPImageManager* pImages = pCommandBars != nullptr ? pCommandBars->GetImageManager() : DAVGetImageManager();
    if (pItem == m_pNewWindowItem) {
        if (!bDraw)
            return TRUE;
        if (CXTPImageManagerIcon* pIcon = pImages->GetImage(m_pTabClientWnd->m_nNewWindowCommand, 16))
            pItem->DrawImage(pDC, CRect(pt, szIcon), pIcon);
        return TRUE;
    }
    if (!GetPaintManager()->m_bShowIcons)
        return FALSE;
    if (!bDraw)
        return TRUE;
    // An image index of -1 means none was set, and the child window's own icon is drawn instead.
    if (pItem->GetImageIndex() == -1) {
        if (HICON hIcon = GetItemIcon(pItem))
            ::DrawIconEx(pDC->m_hDC, pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    } else if (CXTPImageManagerIcon* pIcon = pImages->GetImage(static_cast<UINT>(pItem->GetImageIndex()), 16)) {
        pItem->DrawImage(pDC, CRect(pt, szIcon), pIcon);
    }
    return TRUE;
}

BOOL CXTPTabClientWnd::CWorkspace::DrawParentBackground(CDC* pDC, CRect rc)
{
    CXTPCommandBars* pCommandBars = m_pTabClientWnd != nullptr ? m_pTabClientWnd->GetCommandBars() : nullptr;
    if (pCommandBars == nullptr || !m_pTabClientWnd->m_bThemedTabs)
        return FALSE;
    CXTPPaintManager* pPaintManager = pCommandBars->GetPaintManager();
    // Only this theme paints the background here; FALSE reports that nothing was drawn.
    if (pPaintManager->m_nThemeId != 7)
        return FALSE;
    // One gradient across the frame's width, as behind the docked bars.
    CWnd* pFrame = m_pTabClientWnd->GetFrame();
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    CWnd* pStrip = GetStripWindow();
    pStrip->ScreenToClient(&rcFrame);
    // The gradient spans at least half the screen's work width, so a narrow frame does not squeeze
    // it. With a full-screen width of 1920 and a frame from -8 to 600, the right edge becomes 952.
    rcFrame.right = std::max(rcFrame.right, rcFrame.left + ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    // The height comes from the strip, while the width stays the frame's, so neighbouring strips
    // show matching parts of one gradient.
    rcFrame.top = rc.top;
    rcFrame.bottom = rc.bottom;
    CXTPPaintManager::GradientFill(pDC, &rcFrame, pPaintManager->GetColor(COLOR_WINDOW),
                                   pPaintManager->GetColor(COLOR_3DFACE), TRUE, &rc);
    return TRUE;
}

CXTPMarkupContext* CXTPTabClientWnd::CWorkspace::GetMarkupContext() const
{
    return m_pTabClientWnd != nullptr ? m_pTabClientWnd->GetMarkupContext() : nullptr;
}

void CXTPTabClientWnd::CWorkspace::OnItemClick(CXTPTabManagerItem* pItem)
{
    ActivateItem(pItem);
}

void CXTPTabClientWnd::CWorkspace::ActivateItem(CXTPTabManagerItem* pItem)
{
    if (pItem == nullptr || m_pTabClientWnd == nullptr)
        return;
    if (pItem == m_pNewWindowItem) {
        // The command goes to the MDI client's parent, and no tab is selected here; a new child
        // gets its tab through AddWindowItem.
        if (CWnd* pParent = m_pTabClientWnd->GetParent())
            pParent->SendMessage(WM_COMMAND, m_pTabClientWnd->m_nNewWindowCommand);
        return;
    }
    const HWND hWndChild = pItem->GetHandle();
    if (hWndChild == nullptr)
        return;
    m_pTabClientWnd->MDIActivate(CWnd::FromHandle(hWndChild));
    const HWND hWndFocus = ::GetFocus();
    // Focus already on the child or on a control inside it stays put, so clicking the tab does not
    // move the user out of an edit field.
    if (hWndFocus != hWndChild && !::IsChild(hWndChild, hWndFocus))
        ::SetFocus(hWndChild);
}

CWnd* CXTPTabClientWnd::CWorkspace::GetStripWindow() const
{
    return m_pTabClientWnd;
}

BOOL CXTPTabClientWnd::CWorkspace::IsMouseLocked() const
{
    return DAVGetMouseManager()->IsMouseLocked(nullptr);
}

void CXTPTabClientWnd::CWorkspace::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    if (pButton->GetId() != CXTPTabManagerNavigateButton::davTabNavigateButtonClose) {
        CXTPTabManager::OnNavigateButtonClick(pButton);
        return;
    }
    // A close button that belongs to no particular tab closes the selected one. The new-window tab
    // has no child handle, so the test below stops there.
    CXTPTabManagerItem* pItem = pButton->GetItem() != nullptr ? pButton->GetItem() : m_pSelected;
    const HWND hWndChild = pItem != nullptr ? pItem->GetHandle() : nullptr;
    if (hWndChild == nullptr || m_pTabClientWnd == nullptr)
        return;
    // The command states follow once the child is gone.
    m_pTabClientWnd->PostMessage(WM_IDLEUPDATECMDUI);
    ::SendMessageW(hWndChild, WM_CLOSE, 0, 0);
}

// Adds nothing for a window without the MDI child style. An existing tab for the same window is
// not looked for here; FindItem answers that.
CXTPTabManagerItem* CXTPTabClientWnd::CWorkspace::AddWindowItem(HWND hWnd)
{
    if (hWnd == nullptr || !(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) || m_pTabClientWnd == nullptr)
        return nullptr;
    // The new-window tab is created along with the first document, so that documents can be
    // inserted before it.
    if (GetItemCount() == 0 && m_pTabClientWnd->m_bShowNewWindowTab)
        AddNewWindowItem();
    // Inserting at the new-window tab's index pushes that tab right: with documents at 0 to 2 and
    // the new-window tab at 3, a document added at the end takes 3 and the new-window tab moves to
    // 4.
    const int nEnd = m_pNewWindowItem != nullptr ? m_pNewWindowItem->GetIndex() : GetItemCount();
    int nIndex = nEnd;
    if (m_pTabClientWnd->m_nNewTabPosition == davNewTabFirst)
        nIndex = 0;
    else if (m_pTabClientWnd->m_nNewTabPosition == davNewTabAfterSelected && m_pSelected != m_pNewWindowItem)
        nIndex = m_pSelected != nullptr ? m_pSelected->GetIndex() + 1 : 0;
    CXTPTabManagerItem* pItem = AddItem(nIndex);
    pItem->SetHandle(hWnd);
    pItem->SetCaption(m_pTabClientWnd->GetChildCaption(CWnd::FromHandle(hWnd)));
    return pItem;
}

void CXTPTabClientWnd::CWorkspace::AddNewWindowItem()
{
    if (m_pNewWindowItem != nullptr)
        return;
    m_pNewWindowItem = AddItem(-1);
    m_pNewWindowItem->SetClosable(FALSE);
}

CXTPTabManagerItem* CXTPTabClientWnd::CWorkspace::FindItem(HWND hWnd) const
{
    for (int i = 0; i < GetItemCount(); i++) {
        if (m_arrItems[i]->GetHandle() == hWnd)
            return m_arrItems[i];
    }
    return nullptr;
}

COLORREF CXTPTabClientWnd::CWorkspace::DetachItem(CXTPTabManagerItem* pItem)
{
    // The extra reference comes before the deletion, since removing the item from the strip may
    // drop the last one. Each detached item must go to AttachItem or be released by the caller.
    pItem->InternalAddRef();
    DeleteItem(pItem->GetIndex());
    // Out of its strip, the item answers its own colour.
    return pItem->GetColor();
}

void CXTPTabClientWnd::CWorkspace::AttachItem(CXTPTabManagerItem* pItem, COLORREF clrItem)
{
    AddItem(m_pNewWindowItem != nullptr ? m_pNewWindowItem->GetIndex() : -1, pItem);
    pItem->SetColor(clrItem);
}

// Runs its own message loop until the button is released or tracking ends. Within the header the
// tab changes places at once, and those swaps stand however the loop ends; a move to another group
// or the drop menu needs a release outside the header.
void CXTPTabClientWnd::CWorkspace::ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem)
{
    CXTPTabClientWnd* pClient = m_pTabClientWnd;
    if (pClient == nullptr)
        return;
    if (pItem == m_pNewWindowItem) {
        pClient->RepositionWorkspace(this);
        m_pHighlighted = nullptr;
        return;
    }
    // A lone tab has nowhere to go, so the press is a plain click. The count includes the
    // new-window tab: one document beside it still enters the loop.
    if (pClient->GetWorkspaceCount() == 1 && GetItemCount() == 1) {
        ActivateItem(pItem);
        return;
    }

    // Selected at once, laid out without the redraws a selection change asks for.
    m_pSelected = pItem;
    // RepositionWorkspace is called directly because Reposition would only set the pending flag
    // under the lock. That flag is cleared afterwards because the unlocked Reposition below does
    // the work.
    pClient->m_bLockReposition = TRUE;
    pClient->RepositionWorkspace(this);
    pClient->m_bLockReposition = FALSE;
    pClient->m_bRepositionPending = FALSE;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;
    ::SetCapture(hWnd);
    Reposition();

    // Hits are tested against the slots as they were at the start. Take A at 0-40 and B at 40-140:
    // at x = 50 they swap, and live rectangles would put B at 0-100, under the pointer again,
    // swapping back on the next move. In the saved slots x = 50 is still slot 1, now A's own, so
    // nothing happens.
    CArray<CRect, const CRect&> arrRects;
    for (int i = 0; i < GetItemCount(); i++)
        arrRects.Add(m_arrItems[i]->GetRect());
    // Messages dispatched inside the loop may remove items: keep the dragged one alive.
    pItem->InternalAddRef();

    BOOL bAccept = FALSE;
    BOOL bDragging = FALSE;
    for (;;) {
        const TrackEvent nEvent = NextTrackEvent(hWnd, pt);
        if (nEvent == davTrackEnd)
            break;
        if (nEvent == davTrackRelease) {
            bAccept = TRUE;
            break;
        }
        // A message dispatched while waiting may have taken the tab out of this strip. Its index
        // would then mean nothing here, so the drag ends unaccepted.
        if (pItem->GetTabManager() != this)
            break;
        // An empty header rectangle counts as inside, so without a laid-out header a tab cannot be
        // dragged out.
        if (m_rcHeaderRect.IsRectEmpty() || m_rcHeaderRect.PtInRect(pt)) {
            if (bDragging) {
                pClient->EndDrag();
                // Coming back into the header cancels the pending drop; a release here only keeps
                // the new order.
                pClient->m_nDropMode = davDropOutside;
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                bDragging = FALSE;
            }
            // Both limits are needed: the saved slots are fixed, while the item count can change
            // during the loop.
            for (int j = 0; j < static_cast<int>(arrRects.GetSize()) && j < GetItemCount(); j++) {
                if (j == pItem->GetIndex() || m_arrItems[j] == m_pNewWindowItem || !arrRects[j].PtInRect(pt))
                    continue;
                // The two tabs trade places; nothing is shifted. A fast move from slot 0 to slot 2
                // turns A B C into C B A.
                const int nIndex = pItem->GetIndex();
                m_arrItems[nIndex] = m_arrItems[j];
                m_arrItems[j] = pItem;
                OnItemsChanged();
                break;
            }
        } else if (pClient->IsGroupingEnabled()) {
            if (!bDragging) {
                pClient->BeginDrag();
                bDragging = TRUE;
            }
            pClient->DragOver(pt, pItem);
        }
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    PerformMouseMove(hWnd, pt);
    ActivateItem(pItem);
    if (bDragging) {
        pClient->EndDrag();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        // Read after EndDrag, so EndDrag must leave the drop mode and the target group as DragOver
        // set them.
        const int nMode = pClient->m_nDropMode;
        if (bAccept && nMode == davDropMenu)
            pClient->ShowDropMenu(pt);
        else if (bAccept && nMode >= davDropJoin)
            pClient->MoveItem(pItem, pClient->m_pTargetWorkspace, nMode);
    }
    // The owner is asked for afresh, since after a move it may be another group, or none. From
    // here on only pItem is used, and its reference is given back last.
    if (CXTPTabManager* pOwner = pItem->GetTabManager())
        pOwner->EnsureVisible(pItem);
    pItem->InternalRelease();
}
