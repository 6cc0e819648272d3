/*
 * Lets the user pick a block of cells by moving over a grid and releasing the button. Mouse moves
 * turn the cursor position into a count of lit columns and rows, SetSelectedCells stores and
 * reports it, and the release copies it to the chosen size before executing. Leaving the grid with
 * the button held enlarges the shown grid and has the parent lay itself out again, with
 * m_bInUpdate telling that layout to keep the larger size.
 */
#include "toolkit/commandbars/CXTPControlSelector.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlSelector, CXTPControl, 42 | VERSIONABLE_SCHEMA)

namespace {

// Cells of one axis whose near edge lies before the position.
int CellsBefore(int nPosition, int nOrigin, int nItem, int nCount)
{
    // With origin 10 and cells of 28, position 40 gives 2 (edges 10 and 38 lie before it), while
    // 38 gives 1 because an edge must lie strictly before the position.
    int n = 0;
    while (n < nCount && nOrigin + n * nItem < nPosition)
        n++;
    return n;
}

} // namespace

CXTPControlSelector::CXTPControlSelector()
{
    m_nType = xtpControlError;
    m_szItem = CSize(DAVGetDpiHelper()->ScaleX(28), DAVGetDpiHelper()->ScaleY(28));
}

CSize CXTPControlSelector::GetSize(CDC* /*pDC*/)
{
    return CSize(m_szShown.cx * m_szItem.cx, m_szShown.cy * m_szItem.cy);
}

void CXTPControlSelector::SetSelectedCells(CSize szSelected, BOOL bForce)
{
    if (szSelected == m_szSelected && !bForce)
        return;
    m_szSelected = szSelected;
    RedrawParent(FALSE);
    NotifySite(kNotifySelChanged);
}

void CXTPControlSelector::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    // An ordinary layout starts afresh with the configured grid and nothing lit; one begun by
    // SetSelected must keep the size it has just grown to.
    if (!m_bInUpdate) {
        m_szSelected = CSize(0, 0);
        m_szShown = m_szItemsCount;
    }
    SetSelectedCells(m_szSelected, TRUE);
}

void CXTPControlSelector::OnMouseMove(CPoint point)
{
    if (m_szItem.cx <= 0 || m_szItem.cy <= 0)
        return;
    const CSize szSelected(CellsBefore(point.x, m_rcControl.left, m_szItem.cx, m_szShown.cx),
                           CellsBefore(point.y, m_rcControl.top, m_szItem.cy, m_szShown.cy));
    SetSelectedCells(szSelected, FALSE);
}

BOOL CXTPControlSelector::SetSelected(int nSelected)
{
    // Only losing the selection with the left button still down counts as dragging out; the cell
    // size is checked because it divides below.
    if (nSelected == 0 && GetSelected() != 0 && (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 && m_pParent != nullptr &&
        m_pParent->GetSafeHwnd() != nullptr && m_szItem.cx > 0 && m_szItem.cy > 0) {
        // Dragging out of the grid grows it towards the cursor.
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pParent->ScreenToClient(&pt);
        CSize szShown(m_szShown);
        // With cells of 28 from left edge 0 and 5 columns shown, a cursor at 150 gives 150 / 28 +
        // 1 = 6 columns, limited by the maximum.
        if (pt.x >= m_rcControl.left + m_szShown.cx * m_szItem.cx)
            szShown.cx = std::min<LONG>(m_szItemsMax.cx, (pt.x - m_rcControl.left) / m_szItem.cx + 1);
        if (pt.y >= m_rcControl.top + m_szShown.cy * m_szItem.cy)
            szShown.cy = std::min<LONG>(m_szItemsMax.cy, (pt.y - m_rcControl.top) / m_szItem.cy + 1);
        // The cursor left on a side that cannot grow, so the lit cells go out.
        if (szShown == m_szShown) {
            SetSelectedCells(CSize(0, 0), FALSE);
        } else {
            m_szShown = szShown;
            m_bInUpdate = TRUE;
            m_pParent->OnRecalcLayout();
            m_bInUpdate = FALSE;
            // Runs after the layout so that the cells are counted against the control's new
            // rectangle and the larger grid.
            OnMouseMove(pt);
        }
    }
    return CXTPControl::SetSelected(nSelected);
}

void CXTPControlSelector::OnLButtonUp(CPoint /*point*/)
{
    if (m_szSelected.cx <= 0 || m_szSelected.cy <= 0)
        return;
    // Stored before executing, so a handler can already read GetChosenCells.
    m_szChosen = m_szSelected;
    OnExecute();
}

void CXTPControlSelector::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    const int nInsetX = DAVGetDpiHelper()->ScaleX(1);
    const int nInsetY = DAVGetDpiHelper()->ScaleY(1);
    for (int y = 0; y < m_szShown.cy; y++) {
        for (int x = 0; x < m_szShown.cx; x++) {
            CRect rc(m_rcControl.left + x * m_szItem.cx, m_rcControl.top + y * m_szItem.cy, 0, 0);
            rc.right = rc.left + m_szItem.cx;
            rc.bottom = rc.top + m_szItem.cy;
            rc.DeflateRect(nInsetX, nInsetY);
            // Both tests must hold, which makes the lit cells a rectangle from the top left
            // corner.
            const BOOL bSelected = x < m_szSelected.cx && y < m_szSelected.cy;
            pDC->FillSolidRect(&rc, pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            const COLORREF clrItem = pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : 46);
            pDC->Draw3dRect(&rc, pPaintManager->GetColor(43), pPaintManager->GetColor(43));
            OnDrawItem(pDC, rc, clrItem);
        }
    }
}

void CXTPControlSelector::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    // The lit, chosen and shown cells are not taken over; the copy gets its shown grid from its
    // own first layout.
    if (pControl == nullptr || pControl == this || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlSelector)))
        return;
    const CXTPControlSelector* pSource = static_cast<const CXTPControlSelector*>(pControl);
    m_szItemsCount = pSource->m_szItemsCount;
    m_szItemsMax = pSource->m_szItemsMax;
    m_szItem = pSource->m_szItem;
}

void CXTPControlSelector::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControl::DoPropExchange(pPX);
    PX_Size(pPX, L"ItemsCount", m_szItemsCount, CSize(0, 0));
    PX_Size(pPX, L"ItemsMax", m_szItemsMax, CSize(0, 0));
    PX_PointDpi(pPX, L"ItemSize", m_szItem, CSize(0, 0));
}
