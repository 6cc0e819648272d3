/*
 * Keeps the ordered list of tabs, the selection, the hot and pressed state and the scroll offset,
 * and turns mouse and key input into changes of them. Clicks pass from PerformClick through
 * OnBeforeItemClick to a tracking loop or straight to OnItemClick, which selects; keys reach the
 * same hooks through TrySelectItem. Changes to the list end in OnItemsChanged, which renumbers the
 * items and then lays out the strip through the virtual Reposition. Sizes, drawing and options
 * come from the paint manager the derived class supplies. The tracking loops dispatch foreign
 * messages, so items may vanish while they run.
 */
#include "toolkit/docking/CXTPTabManager.h"

#include <algorithm>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabManagerNavigateButtonArrow.h"
#include "toolkit/docking/CXTPTabManagerNavigateButtonClose.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

const COLORREF kItemColors[8] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};
// One above the largest RGB value, so a palette reference cannot be mistaken for a real colour:
// 0x1000000 to 0x1000007 name the eight entries above.
const COLORREF kItemColorIndex = 0x1000000;

// Captured mouse messages can lie left of or above the window. The cast to short keeps the sign: a
// low word of 0xFFFB becomes -5, not 65531.
CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Windows drops the request once it has sent WM_MOUSELEAVE, so it is made again whenever a tab or
// button becomes hot.
void RequestMouseLeave(HWND hWnd)
{
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hWnd, 0};
    ::TrackMouseEvent(&tme);
}

} // namespace

// Puts all items into row 0 and marks the other rows empty by a last index below the first. Three
// rows and five items give 0 to 4, then 0 to -1 twice. At least one row is kept, because row 0 is
// written unconditionally.
void CXTPTabManager::CRows::Reset(int nRowCount)
{
    m_arrRows.SetSize(std::max(nRowCount, 1));
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); i++)
        m_arrRows[i] = ROW_ITEMS{0, -1};
    m_arrRows[0] = ROW_ITEMS{0, m_pManager->GetItemCount() - 1};
}

// The arrows start in automatic mode, while the header's close button stays hidden until its mode
// is changed.
CXTPTabManager::CXTPTabManager() : m_rows(this)
{
    using Button = CXTPTabManagerNavigateButton;
    m_arrNavigateButtons.Add(new CNavigateButtonArrowLeft(this, Button::davTabNavigateModeAuto));
    m_arrNavigateButtons.Add(new CNavigateButtonArrowRight(this, Button::davTabNavigateModeAuto));
    m_arrNavigateButtons.Add(new CNavigateButtonClose(this, Button::davTabNavigateModeNever));
    m_rows.Reset(1);
}

// Releases the items directly rather than through DeleteAllItems, whose Reposition call could no
// longer reach the derived class.
CXTPTabManager::~CXTPTabManager()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        m_arrItems[i]->ClearNavigateButtons();
        // Someone else may still hold a reference, so the item must not keep a pointer to this
        // manager.
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
    // Cleared before the buttons are deleted, so it never points at a dead one.
    m_pHotNavigateButton = nullptr;
    m_arrNavigateButtons.DeleteAll();
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

CString CXTPTabManager::GetItemCaption(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_strCaption;
}

HICON CXTPTabManager::GetItemIcon(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_hIcon;
}

COLORREF CXTPTabManager::GetItemColor(const CXTPTabManagerItem* pItem) const
{
    return GetPaletteColor(pItem->m_clrItem);
}

// Resolves a palette reference and passes other values through unchanged, so 0x1000002 gives
// RGB(189, 205, 159).
COLORREF CXTPTabManager::GetPaletteColor(COLORREF clr)
{
    if (clr >= kItemColorIndex && clr <= kItemColorIndex + 7)
        return kItemColors[clr - kItemColorIndex];
    return clr;
}

// Waits for the next move or release while hWnd holds the capture, and reports the end of tracking
// on lost capture, Escape, the right button or WM_CANCELMODE. ptMessage is written for a move or
// release alone, so callers must not read it after davTrackEnd.
CXTPTabManager::TrackEvent CXTPTabManager::NextTrackEvent(HWND hWnd, CPoint& ptMessage)
{
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            return davTrackEnd;
        // The capture may go while waiting for a message; the one already fetched is still
        // delivered.
        if (::GetCapture() != hWnd) {
            ::DispatchMessageW(&msg);
            return davTrackEnd;
        }
        if (msg.message == WM_CANCELMODE || msg.message == WM_RBUTTONDOWN)
            return davTrackEnd;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                return davTrackEnd;
            // Other keys are swallowed, so they cannot change the selection in the middle of a
            // drag.
            continue;
        }
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            ::DispatchMessageW(&msg);
            continue;
        }
        ptMessage = PointFromLParam(msg.lParam);
        return msg.message == WM_LBUTTONUP ? davTrackRelease : davTrackMove;
    }
    return davTrackEnd;
}

CString CXTPTabManager::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_strToolTip;
}

// Each pointer may be null when the caller does not want that size. Just the widths carry a value;
// the heights are 0.
void CXTPTabManager::GetItemMetrics(CSize* pszFixed, CSize* pszMin, CSize* pszMax) const
{
    const CXTPTabPaintManager* pPaintManager = GetPaintManager();
    if (pszFixed != nullptr)
        *pszFixed = CSize(pPaintManager->m_nFixedTabWidth, 0);
    if (pszMin != nullptr)
        *pszMin = CSize(pPaintManager->m_nMinTabWidth, 0);
    if (pszMax != nullptr)
        *pszMax = CSize(pPaintManager->m_nMaxTabWidth, 0);
}

void CXTPTabManager::SetItemMetrics(CSize szFixed, CSize szMin, CSize szMax)
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    pPaintManager->m_nFixedTabWidth = szFixed.cx;
    pPaintManager->m_nMinTabWidth = szMin.cx;
    pPaintManager->m_nMaxTabWidth = szMax.cx;
    Reposition();
}

void CXTPTabManager::SetPaintManager(CXTPTabPaintManager*) {}

// Restores the rule that an item's m_nIndex equals its place in the array. GetCurSel and ReOrder
// rely on it, so it has to run after an insertion, removal or swap.
void CXTPTabManager::RenumberItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->m_nIndex = static_cast<int>(i);
}

void CXTPTabManager::OnItemsChanged()
{
    // Numbers first, so the layout sees the new indexes.
    RenumberItems();
    Reposition();
}

void CXTPTabManager::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    if (m_pSelected == pItem)
        return;
    m_pSelected = pItem;
    // Lay out first, so EnsureVisible works with the rectangles of the new selection.
    Reposition();
    EnsureVisible(pItem);
}

// OnBeforeItemClick is asked before the null test, and PerformKeyDown passes null when no further
// tab can be selected. An override must therefore accept null.
void CXTPTabManager::TrySelectItem(CXTPTabManagerItem* pItem)
{
    if (OnBeforeItemClick(pItem) && pItem != nullptr)
        OnItemClick(pItem);
}

int CXTPTabManager::GetItemsLength() const
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    // Rotated tabs each take up one button height along the strip, so five tabs of height 20 need
    // 100. Other layouts add up the lengths stored in the items.
    if (pPaintManager->GetLayout() == CXTPTabPaintManager::davTabLayoutRotated)
        return pPaintManager->GetAppearanceSet()->GetButtonHeight(this) * GetItemCount();
    int nLength = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        nLength += m_arrItems[i]->m_nLength;
    return nLength;
}

BOOL CXTPTabManager::IsDrawStaticFrame() const
{
    return GetPaintManager()->m_bStaticFrame;
}

int CXTPTabManager::GetPosition() const
{
    return GetPaintManager()->GetPosition();
}

BOOL CXTPTabManager::IsHorizontalPosition() const
{
    const int nPosition = GetPosition();
    return nPosition == davTabPositionTop || nPosition == davTabPositionBottom;
}

BOOL CXTPTabManager::DrawParentBackground(CDC*, CRect)
{
    // FALSE tells the caller that nothing was painted.
    return FALSE;
}

void CXTPTabManager::OnItemClick(CXTPTabManagerItem* pItem)
{
    SetSelectedItem(pItem);
}

BOOL CXTPTabManager::OnBeforeItemClick(CXTPTabManagerItem*)
{
    return TRUE;
}

void CXTPTabManager::OnItemsSwapped(CXTPTabManagerItem*, CXTPTabManagerItem*) {}

void CXTPTabManager::OnItemMoved(CXTPTabManagerItem*, int, int) {}

void CXTPTabManager::OnNavigateButtonCommand(int) {}

void CXTPTabManager::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    OnNavigateButtonCommand(pButton->GetId());
}

// Offsets are zero or negative, so scrolling forward subtracts. With a step of 20, forward from
// -20 gives -40, and backward from -10 gives 10, which SetScrollOffset cuts to 0.
void CXTPTabManager::OnScroll(BOOL bForward)
{
    SetScrollOffset(m_nScrollOffset + (bForward ? -m_nScrollStep : m_nScrollStep));
}

// Decides for automatic mode. The header's close button follows the selected tab, while a tab's
// own close button also needs its tab to be the selected one.
BOOL CXTPTabManager::IsNavigateButtonAutoVisible(CXTPTabManagerNavigateButton* pButton) const
{
    if (pButton->GetId() != CXTPTabManagerNavigateButton::davTabNavigateButtonClose)
        return TRUE;
    CXTPTabManagerItem* pItem = pButton->GetItem();
    if (pItem == nullptr)
        return m_pSelected != nullptr && m_pSelected->IsClosable();
    return pItem->IsSelected() && pItem->IsClosable();
}

BOOL CXTPTabManager::IsNavigateButtonVisible(CXTPTabManagerNavigateButton* pButton) const
{
    switch (pButton->GetFlags()) {
    case CXTPTabManagerNavigateButton::davTabNavigateModeNever:
        return FALSE;
    case CXTPTabManagerNavigateButton::davTabNavigateModeAuto:
        return IsNavigateButtonAutoVisible(pButton);
    default:
        // In the remaining modes a tab's button still depends on the tab being closable, but a
        // header button is shown regardless.
        return pButton->GetItem() != nullptr ? pButton->GetItem()->IsClosable() : TRUE;
    }
}

// Searches the header buttons alone, not those of the tabs; null when the id is absent.
CXTPTabManagerNavigateButton* CXTPTabManager::FindNavigateButton(int nId) const
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); i++) {
        if (m_arrNavigateButtons[i]->GetId() == nId)
            return m_arrNavigateButtons[i];
    }
    return nullptr;
}

CRect CXTPTabManager::GetItemRedrawRect(CXTPTabManagerItem* pItem) const
{
    return GetPaintManager()->GetAppearanceSet()->GetItemDrawRect(pItem);
}

// Creates an item when none is given, and keeps the reference of one that is passed in until the
// item is deleted. An index below 0 or past the end appends.
CXTPTabManagerItem* CXTPTabManager::AddItem(int nItem, CXTPTabManagerItem* pItem)
{
    if (pItem == nullptr)
        pItem = new CXTPTabManagerItem;
    pItem->m_pTabManager = this;
    if (nItem < 0 || nItem > GetItemCount())
        nItem = GetItemCount();
    m_arrItems.InsertAt(nItem, pItem);

    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    // Colours rotate by a counter kept in the paint manager, which deleting tabs does not turn
    // back. A counter of 9 gives 9 % 8 = 1, stored as 0x1000001. A colour already set on a passed
    // item is overwritten.
    pItem->m_clrItem = kItemColorIndex + static_cast<COLORREF>(pPaintManager->m_nItemColor % 8);
    pPaintManager->m_nItemColor++;

    // The close mode is read when the tab is added, so it has to be set before the tabs that
    // should carry the button.
    if (m_nTabCloseMode != CXTPTabManagerNavigateButton::davTabNavigateModeNever)
        pItem->m_arrNavigateButtons.Add(new CNavigateButtonTabClose(pItem, m_nTabCloseMode));

    OnItemsChanged();
    return pItem;
}

CXTPTabManagerItem* CXTPTabManager::InsertItem(int nItem, LPCTSTR lpszCaption, HWND hWnd, int nImage,
                                               CXTPTabManagerItem* pItem)
{
    pItem = AddItem(nItem, pItem);
    pItem->SetCaption(lpszCaption);
    pItem->SetHandle(hWnd);
    pItem->SetImageIndex(nImage);
    // Hide the page before a possible selection below, because selecting is what may show it
    // again.
    if (hWnd != nullptr)
        ::ShowWindow(hWnd, SW_HIDE);
    // The first tab of an empty strip is selected automatically; later ones leave the selection
    // alone.
    if (m_pSelected == nullptr && pItem->m_nIndex == 0)
        SetSelectedItem(pItem);
    return pItem;
}

BOOL CXTPTabManager::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    CXTPTabManagerItem* pItem = m_arrItems[nItem];
    // The item may be freed below, so no state pointer may keep its address.
    if (m_pHighlighted == pItem)
        m_pHighlighted = nullptr;
    if (m_pPressed == pItem)
        m_pPressed = nullptr;
    m_arrItems.RemoveAt(nItem);
    const BOOL bSelected = m_pSelected == pItem;
    pItem->ClearNavigateButtons();
    pItem->m_pTabManager = nullptr;
    pItem->InternalRelease();
    if (bSelected) {
        // Cleared first, so that SetSelectedItem does not work on the item just released. After
        // the removal nItem names the following tab, and SetCurSel clamps it: deleting index 2 of
        // three tabs selects index 1.
        m_pSelected = nullptr;
        SetCurSel(nItem);
    }
    OnItemsChanged();
    return TRUE;
}

void CXTPTabManager::DeleteAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        m_arrItems[i]->ClearNavigateButtons();
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
    // The selection is dropped directly, so overrides of SetSelectedItem do not run and no
    // selection notice is sent.
    m_pSelected = m_pHighlighted = m_pPressed = nullptr;
    OnItemsChanged();
}

CXTPTabManagerItem* CXTPTabManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

int CXTPTabManager::GetCurSel() const
{
    return m_pSelected != nullptr ? m_pSelected->m_nIndex : -1;
}

void CXTPTabManager::SetCurSel(int nIndex)
{
    if (GetItemCount() == 0) {
        SetSelectedItem(nullptr);
        return;
    }
    // Clamps instead of failing: with four tabs, -1 selects the first and 9 selects index 3.
    nIndex = std::max(0, std::min(nIndex, GetItemCount() - 1));
    SetSelectedItem(m_arrItems[nIndex]);
}

// Starts beside nIndex, not on it, so -1 with direction 1 searches from the first tab and the item
// count with -1 from the last. Hidden and disabled tabs are skipped; null means the end was
// reached.
CXTPTabManagerItem* CXTPTabManager::FindNextVisibleItem(int nIndex, int nDirection) const
{
    for (nIndex += nDirection; nIndex >= 0 && nIndex < GetItemCount(); nIndex += nDirection) {
        CXTPTabManagerItem* pItem = m_arrItems[nIndex];
        if (pItem == nullptr || (pItem->m_bVisible && pItem->m_bEnabled))
            return pItem;
    }
    return nullptr;
}

CXTPTabManagerItem* CXTPTabManager::HitTest(CPoint pt) const
{
    if (!m_rcControl.PtInRect(pt))
        return nullptr;
    // Tabs scrolled out of the header keep their rectangles, so a point outside the header must
    // not hit them. An empty header rectangle sets no such limit.
    if (!m_rcHeaderRect.IsRectEmpty() && !m_rcHeaderRect.PtInRect(pt))
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CXTPTabManagerItem* pItem = m_arrItems[i];
        if (pItem->m_rcItem.PtInRect(pt) && pItem->m_bEnabled && pItem->m_bVisible)
            return pItem;
    }
    return nullptr;
}

// Looks at the header buttons first, then at those of the tab under the point. pnIndex is written
// on a hit alone and counts within the array the button came from, so header and tab buttons can
// share a number.
CXTPTabManagerNavigateButton* CXTPTabManager::HitTestNavigateButton(CPoint pt, BOOL bHeaderOnly, int* pnIndex) const
{
    auto hitTest = [&](const CXTPTabManagerNavigateButtons& arrButtons, BOOL& bFound) -> CXTPTabManagerNavigateButton* {
        for (INT_PTR i = 0; i < arrButtons.GetSize(); i++) {
            CXTPTabManagerNavigateButton* pButton = arrButtons[i];
            if (!pButton->GetRect().PtInRect(pt))
                continue;
            // Set even for a disabled button, so a disabled header button still covers any tab
            // button beneath it.
            bFound = TRUE;
            if (!pButton->IsEnabled())
                return nullptr;
            if (pnIndex != nullptr)
                *pnIndex = static_cast<int>(i);
            return pButton;
        }
        return nullptr;
    };
    BOOL bFound = FALSE;
    CXTPTabManagerNavigateButton* pButton = hitTest(m_arrNavigateButtons, bFound);
    if (bFound || bHeaderOnly)
        return pButton;
    CXTPTabManagerItem* pItem = HitTest(pt);
    return pItem != nullptr ? hitTest(pItem->m_arrNavigateButtons, bFound) : nullptr;
}

BOOL CXTPTabManager::PerformClick(HWND hWnd, CPoint pt, BOOL bNoItemClick)
{
    // Buttons come before tabs, since a tab's close button lies inside the tab and would otherwise
    // select it.
    if (CXTPTabManagerNavigateButton* pButton = HitTestNavigateButton(pt, FALSE)) {
        pButton->TrackClick(hWnd, pt);
        return TRUE;
    }
    if (bNoItemClick)
        return FALSE;
    CXTPTabManagerItem* pItem = HitTest(pt);
    if (pItem == nullptr || !OnBeforeItemClick(pItem))
        return FALSE;
    // Reordering takes precedence over both click modes, because it needs its own drag loop and
    // does the click itself at the end.
    if (IsAllowReorder())
        ReOrder(hWnd, pt, pItem);
    else if (GetPaintManager()->m_bSelectOnButtonDown)
        OnItemClick(pItem);
    else
        TrackClick(hWnd, pt, pItem);
    return TRUE;
}

// Press and release as with a push button: the click counts if the button comes up while the
// pointer was last seen inside the tab. The highlight goes when the pointer leaves the tab and
// returns with it.
void CXTPTabManager::TrackClick(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem)
{
    const BOOL bHotTracking = GetPaintManager()->m_bHotTracking;
    if (bHotTracking)
        m_pHighlighted = pItem;
    m_pPressed = pItem;
    Reposition();

    BOOL bInside = TRUE;
    BOOL bRelease = FALSE;
    // Messages dispatched inside the loop may remove the item: keep it alive.
    pItem->InternalAddRef();
    ::SetCapture(hWnd);
    for (;;) {
        CPoint ptMessage;
        const TrackEvent nEvent = NextTrackEvent(hWnd, ptMessage);
        if (nEvent == davTrackEnd)
            break;
        if (nEvent == davTrackRelease) {
            bRelease = TRUE;
            break;
        }
        // Copied after the end checks, so pt keeps the last real position for PerformMouseMove
        // below.
        pt = ptMessage;
        bInside = pItem->GetRect().PtInRect(pt);
        CXTPTabManagerItem* pHot = bInside ? pItem : nullptr;
        if (bHotTracking && m_pHighlighted != pHot) {
            m_pHighlighted = pHot;
            const CRect rcItem = pItem->GetRect();
            RedrawControl(&rcItem, TRUE);
        }
    }
    // Another window may have taken the capture meanwhile, and that one must not be released.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_pPressed = nullptr;
    PerformMouseMove(hWnd, pt);
    RedrawControl(nullptr, FALSE);
    // A tab deleted during the loop has a null manager by now; the extra reference merely keeps
    // the object readable.
    if (bRelease && bInside && pItem->m_pTabManager == this)
        OnItemClick(pItem);
    pItem->InternalRelease();
}

void CXTPTabManager::PerformMouseMove(HWND hWnd, CPoint pt)
{
    // In an inactive window or while the mouse is locked nothing new becomes hot, and an existing
    // highlight is removed.
    if (!CXTPDrawHelpers::IsTopParentActive(hWnd) || IsMouseLocked()) {
        if (m_pHighlighted != nullptr) {
            const CRect rcRedraw = GetItemRedrawRect(m_pHighlighted);
            m_pHighlighted = nullptr;
            RedrawControl(&rcRedraw, TRUE);
        }
        return;
    }

    if (GetPaintManager()->m_bHotTracking) {
        CXTPTabManagerItem* pItem = HitTest(pt);
        if (pItem != m_pHighlighted) {
            if (m_pHighlighted != nullptr) {
                const CRect rcOld = GetItemRedrawRect(m_pHighlighted);
                // Cleared before the redraw, so the tab is already painted as normal. The old tab
                // may fade out (TRUE), while the new one is drawn without animation.
                m_pHighlighted = nullptr;
                RedrawControl(&rcOld, TRUE);
            }
            m_pHighlighted = pItem;
            if (pItem != nullptr) {
                const CRect rcNew = GetItemRedrawRect(pItem);
                RedrawControl(&rcNew, FALSE);
                RequestMouseLeave(hWnd);
            }
        }
    }

    // Buttons are tracked even when hot tracking of tabs is off.
    CXTPTabManagerNavigateButton* pButton = HitTestNavigateButton(pt, FALSE);
    if (pButton != m_pHotNavigateButton) {
        if (m_pHotNavigateButton != nullptr) {
            const CRect rcOld = m_pHotNavigateButton->GetRect();
            m_pHotNavigateButton = nullptr;
            RedrawControl(&rcOld, TRUE);
        }
        m_pHotNavigateButton = pButton;
        if (pButton != nullptr) {
            const CRect rcNew = pButton->GetRect();
            RedrawControl(&rcNew, FALSE);
            RequestMouseLeave(hWnd);
        }
    }
}

// Returns the index of the button or tab under the point, or -1 for no tooltip. A button without
// tooltip text yields -1 rather than falling back to the tab beneath it.
INT_PTR CXTPTabManager::PerformToolHitTest(HWND hWnd, CPoint pt, TOOLINFOW* pToolInfo)
{
    if (IsMouseLocked())
        return -1;
    int nButton = 0;
    if (CXTPTabManagerNavigateButton* pButton = HitTestNavigateButton(pt, FALSE, &nButton)) {
        const CString strTip = pButton->GetTooltip();
        if (strTip.IsEmpty())
            return -1;
        CXTPToolTipContext::FillInToolInfo(pToolInfo, hWnd, pButton->GetRect(), nButton, strTip);
        return nButton;
    }
    CXTPTabManagerItem* pItem = HitTest(pt);
    if (pItem == nullptr)
        return -1;
    switch (GetPaintManager()->m_nToolTipMode) {
    case CXTPTabPaintManager::davTabToolTipNever:
        return -1;
    case CXTPTabPaintManager::davTabToolTipAlways:
        break;
    default:
        // The default mode shows a tip for shortened tabs alone: a length of 80 with 120 needed
        // shows it, 120 with 120 does not.
        if (pItem->GetLength() >= pItem->GetNeededLength())
            return -1;
        break;
    }
    const CString strTip = GetItemTooltip(pItem);
    if (strTip.IsEmpty())
        return -1;
    const CString strCaption = pItem->GetCaption();
    CXTPToolTipContext::FillInToolInfoEx(pToolInfo, hWnd, pItem->GetRect(), pItem->GetIndex(), strTip, strCaption,
                                         strTip, nullptr);
    return pItem->GetIndex();
}

// Drags a tab through the strip, swapping it with neighbours as the pointer enters their places.
// However the loop ends, Escape included, the order reached so far stays and the tab is clicked.
void CXTPTabManager::ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem)
{
    CXTPTabManagerItem* pSelected = m_pSelected;
    // Set directly, so the tab looks selected during the drag without SetSelectedItem notifying
    // anyone yet.
    m_pSelected = pItem;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;
    Reposition();

    // The places are frozen at the start. Testing against live rectangles could make tabs of
    // different widths swap back and forth under a still pointer.
    CArray<CRect, const CRect&> arrRects;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        arrRects.Add(m_arrItems[i]->m_rcItem);
    const int nOldIndex = pItem->m_nIndex;
    // Messages dispatched inside the loop may remove items: keep the dragged one alive.
    pItem->InternalAddRef();

    ::SetCapture(hWnd);
    for (;;) {
        CPoint ptMessage;
        if (NextTrackEvent(hWnd, ptMessage) != davTrackMove)
            break;
        pt = ptMessage;
        if (pItem->m_pTabManager != this)
            break;
        // Both bounds are needed, as tabs may be added or removed by messages dispatched during
        // the drag.
        for (int j = 0; j < static_cast<int>(arrRects.GetSize()) && j < GetItemCount(); j++) {
            if (j == pItem->m_nIndex || !arrRects[j].PtInRect(pt))
                continue;
            // Moves one place at a time, so each OnItemsSwapped reports a pair of neighbours:
            // going from 1 to 3 swaps with 2, then with 3.
            while (pItem->m_nIndex != j) {
                const int nIndex = pItem->m_nIndex;
                const int nOther = j < nIndex ? nIndex - 1 : nIndex + 1;
                CXTPTabManagerItem* pOther = m_arrItems[nOther];
                m_arrItems[nOther] = pItem;
                m_arrItems[nIndex] = pOther;
                OnItemsChanged();
                OnItemsSwapped(pItem, pOther);
            }
            break;
        }
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    PerformMouseMove(hWnd, pt);

    // Compares addresses without reading the item, because the former selection may have been
    // freed during the loop.
    auto isMember = [this](CXTPTabManagerItem* p) {
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
            if (m_arrItems[i] == p)
                return TRUE;
        }
        return FALSE;
    };
    // Puts the old selection back, so that OnItemClick sees a real change and the usual checks and
    // notices run.
    m_pSelected = isMember(pSelected) ? pSelected : nullptr;
    if (isMember(pItem)) {
        OnItemClick(pItem);
        if (pItem->m_nIndex != nOldIndex)
            OnItemMoved(pItem, nOldIndex, pItem->m_nIndex);
    }
    pItem->InternalRelease();
}

// TRUE means the key belongs to the strip, even if the selection could not move; FALSE is for
// other keys or an empty strip.
BOOL CXTPTabManager::PerformKeyDown(HWND hWnd, UINT nChar)
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return FALSE;
    // In a mirrored window the next tab lies to the left, so the two keys change places.
    if (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    const BOOL bHorizontal = IsHorizontalPosition();
    const int nSelected = GetCurSel();
    int nStart = 0;
    int nDirection = 0;
    BOOL bCondition = FALSE;
    switch (nChar) {
    case VK_HOME:
        nStart = -1, nDirection = 1, bCondition = TRUE;
        break;
    case VK_END:
        nStart = nCount, nDirection = -1, bCondition = TRUE;
        break;
    case VK_LEFT:
    case VK_UP:
        nStart = nSelected, nDirection = -1;
        // Left and Right work on horizontal strips, Up and Down on vertical ones. Without a
        // selection the arrows do nothing, while Home and End still work.
        bCondition = (nChar == VK_LEFT) == bHorizontal && nSelected > 0;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nStart = nSelected, nDirection = 1;
        bCondition = (nChar == VK_RIGHT) == bHorizontal && nSelected >= 0 && nSelected < nCount - 1;
        break;
    default:
        return FALSE;
    }
    // With four tabs, index 1 selected and index 2 disabled, Right searches from 1, skips 2 and
    // selects 3.
    if (bCondition)
        TrySelectItem(FindNextVisibleItem(nStart, nDirection));
    return TRUE;
}

void CXTPTabManager::EnsureVisible(CXTPTabManagerItem* pItem)
{
    if (pItem != nullptr)
        GetPaintManager()->EnsureVisible(this, pItem);
}

void CXTPTabManager::SetScrollOffset(int nOffset)
{
    // Tabs never scroll past their start; the far end is not limited here.
    nOffset = std::min(nOffset, 0);
    // Leaving early on an unchanged offset avoids a needless layout.
    if (nOffset == m_nScrollOffset)
        return;
    m_nScrollOffset = nOffset;
    Reposition();
}

void CXTPTabManager::SetActive(BOOL bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    Reposition();
}

void CXTPTabManager::SetColor(int nColorId)
{
    GetPaintManager()->SetColor(nColorId);
    Reposition();
}
