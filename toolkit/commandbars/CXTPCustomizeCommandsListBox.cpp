/*
 * Draws a list of command controls through the paint manager and starts a drag when one is
 * pressed. Each item's data is a control pointer, which DrawItem and OnLButtonDown cast back, so
 * the controls must outlive their items. Painting goes through a buffer: the background is filled
 * first, then the list box draws its items over it.
 */
#include "toolkit/commandbars/CXTPCustomizeCommandsListBox.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

BEGIN_MESSAGE_MAP(CXTPCustomizeCommandsListBox, CListBox)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXTPPaintManager* CXTPCustomizeCommandsListBox::GetPaintManager() const
{
    // Without command bars the global paint manager is used, so measuring and drawing still work.
    return m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : DAVGetPaintManager();
}

int CXTPCustomizeCommandsListBox::MeasureItemHeight() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // With no device context and no control, the call serves only to get a size.
    const CSize szTheme =
        pPaintManager->DrawCommandListItem(nullptr, nullptr, CRect(0, 0, 0, 0), FALSE, FALSE, m_pCommandBars);
    if (szTheme.cy > 0)
        return szTheme.cy;
    // A theme that does not measure without a control: a menu row in its font.
    HDC hDC = ::GetDC(nullptr);
    CFont* pFont = pPaintManager->GetRegularFont();
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
    TEXTMETRIC tm = {};
    ::GetTextMetricsW(hDC, &tm);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(nullptr, hDC);
    // The larger value wins, so that tall text is not cut: a row height of 22 with a font height
    // of 26 gives 26.
    return std::max(pPaintManager->GetRowHeight(), static_cast<int>(tm.tmHeight));
}

void CXTPCustomizeCommandsListBox::FillBackground(HDC hDC, const CRect& rc) const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    ::SetBkColor(hDC, pPaintManager->GetColor(COLOR_WINDOW));
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    // Then the theme's own list background, where it draws one.
    pPaintManager->DrawCommandListItem(CDC::FromHandle(hDC), nullptr, rc, FALSE, TRUE, m_pCommandBars);
}

void CXTPCustomizeCommandsListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    auto* pControl = reinterpret_cast<CXTPControl*>(lpDrawItemStruct->itemData);
    // Windows sends item ID -1 for an empty list box, which the cast turns negative; there is no
    // control to draw then.
    if (pControl == nullptr || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CFont* pFont = pPaintManager->GetRegularFont();
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle()) : nullptr;
    pPaintManager->DrawCommandListItem(pDC, pControl, CRect(lpDrawItemStruct->rcItem),
                                       (lpDrawItemStruct->itemState & ODS_SELECTED) != 0, TRUE, m_pCommandBars);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CXTPCustomizeCommandsListBox::OnPaint()
{
    CPaintDC paintDC(this);
    // Declared after paintDC so that it is destroyed first, while the paint DC is still valid.
    CXTPBufferDC dc(paintDC.GetSafeHdc(), CXTPClientRect(this));
    FillBackground(dc.GetSafeHdc(), CXTPClientRect(this));
    // The buffer's DC goes along as WPARAM so that the items are drawn into the buffer, over the
    // background.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}

LRESULT CXTPCustomizeCommandsListBox::OnPrintClient(CDC* pDC, UINT)
{
    if (pDC != nullptr)
        FillBackground(pDC->GetSafeHdc(), CXTPClientRect(this));
    return Default();
}

BOOL CXTPCustomizeCommandsListBox::OnEraseBkgnd(CDC*)
{
    // Tells Windows that the background is done; OnPaint fills it in the buffer, which avoids
    // flicker.
    return TRUE;
}

void CXTPCustomizeCommandsListBox::OnSetFocus(CWnd*)
{
    Default();
    // A negative key state means the key is down. Only focus that arrives by Tab or Alt selects
    // the first item; a mouse click picks its own.
    const BOOL bNavigating = (::GetKeyState(VK_TAB) < 0) || (::GetKeyState(VK_MENU) < 0);
    if (bNavigating && GetCurSel() == LB_ERR && GetCount() > 0)
        SetCurSel(0);
}

void CXTPCustomizeCommandsListBox::OnLButtonDown(UINT, CPoint point)
{
    if (m_pCommandBars == nullptr)
        return;
    m_pCommandBars->SetDragControl(nullptr);
    BOOL bOutside = TRUE;
    const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    CXTPControl* pControl = !bOutside ? reinterpret_cast<CXTPControl*>(GetItemData(nIndex)) : nullptr;
    // SetCurSel stands last because it already changes the selection; it fails for an index that
    // is not in the list. In all these cases the list box handles the press itself.
    if (pControl == nullptr || !m_bDragEnabled || SetCurSel(nIndex) == LB_ERR) {
        Default();
        return;
    }
    SetFocus();
    // SetCurSel sends no LBN_SELCHANGE and the default handling is skipped on this path, so the
    // parent is notified by hand.
    GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));

    CXTPCustomizeDragContext* pContext = m_pCommandBars->GetDragContext();
    if (pContext == nullptr)
        return;
    CXTPCommandBar* pPopupBar = pControl->GetCommandBar();
    if (pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)) && pPopupBar != nullptr &&
        pPopupBar->GetControls()->GetCount() == 0) {
        // A fresh copy per drag: two drops make two independent menus.
        CXTPControl* pClone = pControl->Clone(TRUE);
        // The clone's reference belongs to this function and is given up once the drag has
        // returned.
        if (pClone != nullptr) {
            pContext->DoDragDrop(pClone, TRUE);
            pClone->InternalRelease();
        }
        return;
    }
    // Here the category's own control is passed and stays with the category, so nothing is
    // released.
    pContext->DoDragDrop(pControl, TRUE);
}
