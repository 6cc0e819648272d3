/*
 * Runs a button inside a property row that has no window of its own and borrows the view's focus,
 * capture and repainting. PaintAt records the rectangle that TrackClick later tests the mouse
 * against, so painting must come before tracking. Mouse and keyboard both end in the item's
 * OnInplaceButtonDown. The view holds which button is hot or focused, and the button only compares
 * itself with that.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

CXTPPropertyGridInplaceButton::CXTPPropertyGridInplaceButton(UINT nId)
    : m_nId(nId), m_nWidth(::GetSystemMetrics(SM_CXHTHUMB))
{}

// An icon index of -1 means no icon; without an item there is no image manager to ask either.
CXTPImageManagerIcon* CXTPPropertyGridInplaceButton::GetButtonIcon()
{
    if (m_pItem == nullptr || m_nIconIndex == -1)
        return nullptr;
    CXTPImageManager* pImageManager = m_pItem->GetImageManager();
    return pImageManager != nullptr ? pImageManager->GetImage(static_cast<UINT>(m_nIconIndex), 0) : nullptr;
}

void CXTPPropertyGridInplaceButton::PaintAt(CDC* pDC, const CRect& rc)
{
    m_rcButton = rc;
    CXTPPropertyGridPaintManager* pPaintManager = m_pItem != nullptr ? m_pItem->GetPaintManager() : nullptr;
    if (pPaintManager != nullptr)
        pPaintManager->PaintInplaceButton(pDC, this);
}

// Runs its own message loop until the button is released, capture is lost or the application
// quits. Does nothing when disabled or without a view window.
void CXTPPropertyGridInplaceButton::TrackClick()
{
    CXTPPropertyGridView* pView = m_pItem != nullptr ? m_pItem->GetGridView() : nullptr;
    if (!m_bEnabled || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    m_bPressed = TRUE;
    pView->SetFocus();
    pView->Invalidate(FALSE);
    pView->SetCapture();
    const HWND hView = pView->GetSafeHwnd();
    BOOL bClick = FALSE;
    for (;;) {
        // Catches capture lost while the previous message was dispatched. This exit counts as a
        // click.
        if (::GetCapture() != hView) {
            bClick = TRUE;
            break;
        }
        MSG msg;
        // WM_QUIT is posted again so that the outer message loop also ends; no click is reported.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Capture can also go while GetMessageW waits. The message already fetched is dispatched
        // so that it isn't lost.
        if (::GetCapture() != hView) {
            ::DispatchMessageW(&msg);
            bClick = TRUE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // Under capture the mouse can be left of or above the view, so the coordinates are
            // signed: a low word of 0xFFFB means -5, not 65531.
            const CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            CXTPPropertyGridInplaceButton* pHot = m_rcButton.PtInRect(pt) ? this : nullptr;
            if (pView->GetHotButton() != pHot) {
                pView->SetHotButton(pHot);
                pView->Invalidate(FALSE);
            }
        } else if (msg.message == WM_LBUTTONUP) {
            // Relies on the hot state kept by the mouse moves, so releasing after dragging off the
            // button cancels the click.
            bClick = IsHotButton();
            break;
        } else {
            ::DispatchMessageW(&msg);
        }
    }
    m_bPressed = FALSE;
    if (::GetCapture() == hView)
        ::ReleaseCapture();
    pView->Invalidate(FALSE);
    // The item is told last, with the pressed state cleared and the capture given up. m_pItem is
    // tested again because the loop has dispatched other messages.
    if (bClick && m_pItem != nullptr)
        m_pItem->OnInplaceButtonDown(this);
}

// TRUE means the key was used. A disabled button leaves it to the caller.
BOOL CXTPPropertyGridInplaceButton::HandleKey(UINT nChar)
{
    if (m_pItem == nullptr || !m_bEnabled)
        return FALSE;
    if (nChar != VK_RETURN && nChar != VK_SPACE && nChar != VK_DOWN && nChar != VK_F4)
        return FALSE;
    m_pItem->OnInplaceButtonDown(this);
    return TRUE;
}

// Returns the stored width unless the caption must be measured: when that width is zero or less,
// or when a changed item's value font applies to a plain caption button. The result isn't stored,
// so it follows later font or caption changes. A caption 40 pixels wide gives 46 where ScaleX(6)
// is 6.
int CXTPPropertyGridInplaceButton::MeasureWidth()
{
    BOOL bMeasure = m_nWidth <= 0 && !m_strCaption.IsEmpty();
    CXTPPropertyGrid* pGrid = m_pItem != nullptr ? m_pItem->GetGrid() : nullptr;
    if (!bMeasure && pGrid != nullptr && pGrid->m_bHighlightChangedItems && pGrid->m_bUseValueFontForButtons &&
        m_pItem->DiffersFromDefault() && !m_strCaption.IsEmpty() && m_nId != kComboButton && GetButtonIcon() == nullptr)
        bMeasure = TRUE;
    if (!bMeasure)
        return m_nWidth;
    CXTPPropertyGridPaintManager* pPaintManager = m_pItem != nullptr ? m_pItem->GetPaintManager() : nullptr;
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = nullptr;
    if (pPaintManager != nullptr)
        hOld = ::SelectObject(hDC, pPaintManager->ResolveFont(m_pItem, TRUE));
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, m_strCaption, m_strCaption.GetLength(), &sz);
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return sz.cx + DAVGetDpiHelper()->ScaleX(6);
}

// A disabled button is never hot, even if the view still points to it.
BOOL CXTPPropertyGridInplaceButton::IsHotButton() const
{
    CXTPPropertyGridView* pView = m_pItem != nullptr ? m_pItem->GetGridView() : nullptr;
    return pView != nullptr && pView->GetHotButton() == this && m_bEnabled;
}

BOOL CXTPPropertyGridInplaceButton::IsFocusedButton() const
{
    CXTPPropertyGridView* pView = m_pItem != nullptr ? m_pItem->GetGridView() : nullptr;
    return pView != nullptr && pView->GetFocusedButton() == this;
}
