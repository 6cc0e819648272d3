#include "toolkit/docking/CXTPTabManager.h"

#include <algorithm>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

const COLORREF kItemColors[8] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};
const COLORREF kItemColorIndex = 0x1000000;

} // namespace

CXTPTabManager::CXTPTabManager() = default;

CXTPTabManager::~CXTPTabManager()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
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
    const COLORREF clr = pItem->m_clrItem;
    if (clr >= kItemColorIndex && clr <= kItemColorIndex + 7)
        return kItemColors[clr - kItemColorIndex];
    return clr;
}

void CXTPTabManager::RenumberItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->m_nIndex = static_cast<int>(i);
}

void CXTPTabManager::OnItemsChanged()
{
    RenumberItems();
    Reposition();
}

void CXTPTabManager::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    if (m_pSelected == pItem)
        return;
    m_pSelected = pItem;
    Reposition();
    EnsureVisible(pItem);
}

void CXTPTabManager::TrySelectItem(CXTPTabManagerItem* pItem)
{
    if (OnBeforeItemClick(pItem) && pItem != nullptr)
        OnItemClick(pItem);
}

int CXTPTabManager::GetItemsLength() const
{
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

void CXTPTabManager::OnItemsSwapped(CXTPTabManagerItem*, CXTPTabManagerItem*)
{
}

void CXTPTabManager::OnItemMoved(CXTPTabManagerItem*, int, int)
{
}

CXTPTabManagerItem* CXTPTabManager::AddItem(int nItem, CXTPTabManagerItem* pItem)
{
    if (pItem == nullptr)
        pItem = new CXTPTabManagerItem;
    pItem->m_pTabManager = this;
    if (nItem < 0 || nItem > GetItemCount())
        nItem = GetItemCount();
    m_arrItems.InsertAt(nItem, pItem);

    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    pItem->m_clrItem = kItemColorIndex + static_cast<COLORREF>(pPaintManager->m_nItemColor % 8);
    pPaintManager->m_nItemColor++;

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
    if (hWnd != nullptr)
        ::ShowWindow(hWnd, SW_HIDE);
    if (m_pSelected == nullptr && pItem->m_nIndex == 0)
        SetSelectedItem(pItem);
    return pItem;
}

BOOL CXTPTabManager::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    CXTPTabManagerItem* pItem = m_arrItems[nItem];
    if (m_pHighlighted == pItem)
        m_pHighlighted = nullptr;
    if (m_pPressed == pItem)
        m_pPressed = nullptr;
    m_arrItems.RemoveAt(nItem);
    const BOOL bSelected = m_pSelected == pItem;
    pItem->m_pTabManager = nullptr;
    pItem->InternalRelease();
    if (bSelected) {
        m_pSelected = nullptr;
        SetCurSel(nItem);
    }
    OnItemsChanged();
    return TRUE;
}

void CXTPTabManager::DeleteAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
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
    nIndex = std::max(0, std::min(nIndex, GetItemCount() - 1));
    SetSelectedItem(m_arrItems[nIndex]);
}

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
    if (!m_rcHeaderRect.IsRectEmpty() && !m_rcHeaderRect.PtInRect(pt))
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CXTPTabManagerItem* pItem = m_arrItems[i];
        if (pItem->m_rcItem.PtInRect(pt) && pItem->m_bEnabled && pItem->m_bVisible)
            return pItem;
    }
    return nullptr;
}

BOOL CXTPTabManager::PerformClick(HWND hWnd, CPoint pt, BOOL bNoItemClick)
{
    if (bNoItemClick)
        return FALSE;
    CXTPTabManagerItem* pItem = HitTest(pt);
    if (pItem == nullptr || !OnBeforeItemClick(pItem))
        return FALSE;
    if (IsAllowReorder())
        ReOrder(hWnd, pt, pItem);
    else
        OnItemClick(pItem);
    return TRUE;
}

void CXTPTabManager::ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem)
{
    CXTPTabManagerItem* pSelected = m_pSelected;
    m_pSelected = pItem;
    Reposition();

    CArray<CRect, const CRect&> arrRects;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        arrRects.Add(m_arrItems[i]->m_rcItem);
    const int nOldIndex = pItem->m_nIndex;

    ::SetCapture(hWnd);
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (::GetCapture() != hWnd) {
            ::DispatchMessageW(&msg);
            break;
        }
        if (msg.message == WM_CANCELMODE || msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN)
            break;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessageW(&msg);
            continue;
        }
        pt = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        for (int j = 0; j < static_cast<int>(arrRects.GetSize()); j++) {
            if (j == pItem->m_nIndex || !arrRects[j].PtInRect(pt))
                continue;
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

    m_pSelected = pSelected;
    OnItemClick(pItem);
    if (pItem->m_nIndex != nOldIndex)
        OnItemMoved(pItem, nOldIndex, pItem->m_nIndex);
}

BOOL CXTPTabManager::PerformKeyDown(HWND hWnd, UINT nChar)
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return FALSE;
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
    nOffset = std::min(nOffset, 0);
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
