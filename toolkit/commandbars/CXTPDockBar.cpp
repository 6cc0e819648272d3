/*
 * Keeps the toolbars docked along one frame edge as a flat array of rows, where a row is the run
 * of entries between two nulls. DockToolBar drives the changes: it picks a slot, takes over the
 * toolbar's window, drops the stale entry, records this dock bar as the owner, isolates stretched
 * toolbars and asks the command bars for a new frame layout. RemoveToolBar undoes this and asks
 * for a layout too. Painting and the context menu are handed to the command bars, and those calls
 * are skipped while m_pCommandBars is null.
 */
#include "toolkit/commandbars/CXTPDockBar.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_DYNCREATE(CXTPDockBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockBar, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

const wchar_t kDockBarClass[] = L"DAVDockBar";

} // namespace

CXTPDockBar::CXTPDockBar()
{
    // This null opens the first row and must stay at index 0: RemoveToolBar takes index 0 as
    // "nothing to remove", and IsolateStretchedBars reads entry i - 1 starting from index 1.
    m_arrBars.Add(nullptr);
    CXTPDrawHelpers::RegisterWndClass(::GetModuleHandleW(nullptr), kDockBarClass, 0);
}

CXTPDockBar::~CXTPDockBar() = default;

BOOL CXTPDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Stored before the window is created because GetPosition reads it to pick the title. Bits
    // inside kStyleMask stay here, the others become window style bits.
    m_dwStyle = dwStyle & kStyleMask;
    static const wchar_t* const kTitles[] = {L"davBarTop", L"davBarBottom", L"davBarLeft", L"davBarRight"};
    const DWORD dwWindowStyle = (dwStyle & ~kStyleMask) | WS_CLIPSIBLINGS;
    return CWnd::CreateEx(0, kDockBarClass, kTitles[GetPosition()], dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CXTPDockBar::GetPosition() const
{
    // Both bits of a mask must be set for a match, and a style that matches none of the three
    // counts as right. The results also index kTitles, so the two orders must agree.
    if ((m_dwStyle & 0x2800) == 0x2800)
        return CXTPCommandBars::davBarTop;
    if ((m_dwStyle & 0x8200) == 0x8200)
        return CXTPCommandBars::davBarBottom;
    if ((m_dwStyle & 0x1400) == 0x1400)
        return CXTPCommandBars::davBarLeft;
    return CXTPCommandBars::davBarRight;
}

CXTPToolBar* CXTPDockBar::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_arrBars[nIndex];
}

int CXTPDockBar::FindToolBar(CXTPToolBar* pBar, int nSkip) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (i != nSkip && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

int CXTPDockBar::RowFarEdge(int nStart) const
{
    int nFar = 0;
    for (int i = nStart; i < GetCount() && m_arrBars[i] != nullptr; i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        if (!pBar->IsVisible() || pBar->GetSafeHwnd() == nullptr)
            continue;
        CRect rc;
        pBar->GetWindowRect(&rc);
        ScreenToClient(&rc);
        nFar = std::max(nFar, static_cast<int>(IsHorizontal() ? rc.bottom : rc.right));
    }
    return nFar;
}

int CXTPDockBar::InsertToolBar(CXTPToolBar* pBar, CRect /*rc*/, CPoint pt)
{
    // A ribbon held here keeps the first row to itself.
    CXTPMenuBar* pMenuBar = m_pCommandBars != nullptr ? m_pCommandBars->GetMenuBar() : nullptr;
    const BOOL bFirstRowReserved =
        pMenuBar != nullptr && pMenuBar->IsRibbonBar() && pMenuBar->GetDockBar() == this && pBar != pMenuBar;
    const int p = IsHorizontal() ? pt.y : pt.x;
    // The leading null closes an empty row with far edge 0, so a point above
    // the first row opens a new first row; a point on the boundary between
    // two rows opens a new row there.
    int nPrevFar = 0;
    int nRowStart = 0;
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrBars[i] != nullptr)
            continue;
        // With rows A (far edge 25) and B (far edge 50), p = 10 puts the toolbar at index 1 in
        // front of A, p = 25 opens a new row between them at index 3, and p = 60 passes both and
        // becomes a new last row.
        const int nFar = i == 0 ? 0 : RowFarEdge(nRowStart + 1);
        const BOOL bFirstRow = nRowStart == 0;
        if (p < nFar || (i == 0 && p < 0)) {
            // A point in the reserved first row is not accepted there; the loop goes on, so the
            // toolbar lands in the second row or, if there is none, in a new last row.
            if (!bFirstRowReserved || !bFirstRow) {
                // The null goes in first and the toolbar then takes the same index, which leaves
                // the null behind it as the end of its new row.
                if (i == 0 || p == nPrevFar)
                    m_arrBars.InsertAt(nRowStart + 1, static_cast<CXTPToolBar*>(nullptr));
                m_arrBars.InsertAt(nRowStart + 1, pBar);
                return nRowStart + 1;
            }
        }
        nPrevFar = nFar;
        nRowStart = i;
    }
    // A new last row.
    const int nIndex = GetCount();
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    return nIndex;
}

void CXTPDockBar::DockToolBar(CXTPToolBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr)
        return;
    // A toolbar already held here needs no work when no rectangle is given or when its window
    // already has that rectangle.
    if (pBar->GetDockBar() == this && FindToolBar(pBar) >= 0) {
        if (lpRect == nullptr)
            return;
        CRect rcWindow;
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->GetWindowRect(&rcWindow);
        if (rcWindow == CRect(lpRect))
            return;
    }
    int nNew = -1;
    CXTPDockContext* pContext = pBar->GetDockContext();
    if (lpRect != nullptr) {
        CRect rc(lpRect);
        ScreenToClient(&rc);
        // The new entry is added while the old one is still in the array, so the point is tested
        // against the rows as they stand on screen.
        nNew = InsertToolBar(pBar, rc, rc.CenterPoint());
        if (pContext != nullptr)
            pContext->m_rectMRUDockPos = rc;
    } else {
        nNew = GetCount();
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        if (pContext != nullptr)
            pContext->m_rectMRUDockPos.SetRectEmpty();
    }
    if (pBar->GetSafeHwnd() != nullptr && ::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);

    CXTPDockBar* pOld = pBar->GetDockBar();
    if (pOld != nullptr && pOld != this)
        pOld->RemoveToolBar(pBar);
    // A move inside this dock bar leaves two entries for the toolbar. Passing nNew makes the
    // search skip the new one, so only the old one goes.
    if (FindToolBar(pBar, nNew) >= 0)
        RemoveToolBar(pBar, nNew);

    // Must follow both removals, because RemoveToolBar clears the toolbar's dock bar.
    pBar->SetDockBar(this);
    IsolateStretchedBars();
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(FALSE);
}

BOOL CXTPDockBar::RemoveToolBar(CXTPToolBar* pBar, int nKeep)
{
    const int nIndex = FindToolBar(pBar, nKeep);
    if (nIndex <= 0)
        return FALSE;
    m_arrBars.RemoveAt(nIndex);
    // An emptied row takes its separator with it.
    if (nIndex < GetCount() && m_arrBars[nIndex - 1] == nullptr && m_arrBars[nIndex] == nullptr)
        m_arrBars.RemoveAt(nIndex);
    pBar->SetDockBar(nullptr);
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(FALSE);
    return TRUE;
}

void CXTPDockBar::IsolateStretchedBars()
{
    for (int i = 1; i < GetCount(); i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        if (pBar == nullptr || !(pBar->GetFlags() & CXTPCommandBar::davFlagStretched))
            continue;
        // For null, A, S, B, null with S stretched, a null goes in before S, i steps on to S's new
        // index, and a second null goes in after it: null, A, null, S, null, B, null.
        if (m_arrBars[i - 1] != nullptr) {
            m_arrBars.InsertAt(i, static_cast<CXTPToolBar*>(nullptr));
            i++;
        }
        if (i + 1 < GetCount() && m_arrBars[i + 1] != nullptr)
            m_arrBars.InsertAt(i + 1, static_cast<CXTPToolBar*>(nullptr));
    }
}

void CXTPDockBar::GetRowBars(int nIndex, CArray<CXTPToolBar*, CXTPToolBar*>& arrRow) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    int nStart = nIndex;
    // Walks back to the start of the row. An index that points at a closing null yields the row it
    // closes, and index 0 yields nothing.
    while (nStart > 0 && m_arrBars[nStart - 1] != nullptr)
        nStart--;
    std::vector<std::pair<int, CXTPToolBar*>> row;
    for (int i = nStart; i < GetCount() && m_arrBars[i] != nullptr; i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        if (!pBar->IsVisible())
            continue;
        CRect rc;
        if (pBar->GetSafeHwnd() != nullptr) {
            pBar->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        row.emplace_back(IsHorizontal() ? rc.left : rc.top, pBar);
    }
    // The array order need not match the order on screen, hence the sort by position; toolbars at
    // the same position keep their array order.
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : row)
        arrRow.Add(entry.second);
}

void CXTPDockBar::OnPaint()
{
    CPaintDC dc(this);
    if (m_pCommandBars != nullptr)
        m_pCommandBars->GetPaintManager()->FillDockBar(&dc, this);
}

LRESULT CXTPDockBar::OnPrintClient(CDC* pDC, UINT /*nFlags*/)
{
    if (m_pCommandBars != nullptr && pDC != nullptr)
        m_pCommandBars->GetPaintManager()->FillDockBar(pDC, this);
    return 1;
}

void CXTPDockBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_pCommandBars == nullptr)
        return;
    ClientToScreen(&point);
    m_pCommandBars->ContextMenu(nullptr, point);
}
