// The row layout of a dock bar.
#include "toolkit/commandbars/CXTPDockBar.h"

#include <algorithm>

#include "platform/classlib/AfxSizeParentParams.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"

namespace {

constexpr DWORD kStretch = CXTPToolBar::kModeStretch;
constexpr DWORD kHorz = CXTPToolBar::kModeHorz;
constexpr DWORD kHorzDock = CXTPToolBar::kModeHorzDock;
constexpr DWORD kVertDock = CXTPToolBar::kModeVertDock;
constexpr DWORD kCommit = CXTPToolBar::kModeCommit;
constexpr DWORD kHideWrap = CXTPToolBar::kModeHideWrap;

// Along-row extent and cross extent of a toolbar size.
int Along(CSize sz, BOOL bHorz)
{
    return bHorz ? sz.cx : sz.cy;
}
// Row layout works in along and across terms so that one algorithm serves both directions: for a
// 200 by 26 size, a horizontal bar has 200 along and 26 across, a vertical one the reverse.
int Across(CSize sz, BOOL bHorz)
{
    return bHorz ? sz.cy : sz.cx;
}

// Moves the toolbar along the row without changing its length. The bMoved mark matters to the push
// loops in LayoutRowPass: a moved toolbar may push its neighbour whatever their row order.
void ShiftTo(DOCK_INFO& info, int nLeft)
{
    info.rcBar.OffsetRect(nLeft - info.rcBar.left, 0);
    info.bMoved = TRUE;
}

} // namespace

DWORD CXTPDockBar::GetLayoutMode(BOOL bHorz, CXTPToolBar* pBar) const
{
    DWORD dwMode = bHorz ? (kHorzDock | kHorz) : kVertDock;
    if (pBar->GetFlags() & CXTPCommandBar::davFlagStretched)
        dwMode |= kStretch;
    // With the hide-wrap mode LayoutRowPass may squeeze the toolbar to its minimal length; without
    // it the full length counts as the minimum, so a crowded row spills into extra rows instead.
    if (pBar->GetFlags() & CXTPCommandBar::davFlagHideWrap) {
        // Full customizing lets rows wrap instead of shrinking their toolbars.
        const BOOL bCustomize =
            m_pCommandBars != nullptr && m_pCommandBars->IsCustomizeMode() && !m_pCommandBars->IsQuickCustomizeMode();
        if (!bCustomize)
            dwMode |= kHideWrap;
    }
    return dwMode;
}

// Takes this bar's strip off the rectangle in pLayout, so the siblings asked afterwards share what
// is left. For a top bar 26 thick in a rectangle from 0 to 600, rect.top becomes 26 and
// sizeTotal.cy grows by 26.
LRESULT CXTPDockBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const CRect rc(pLayout->rect);
    const BOOL bStretch = pLayout->bStretch;
    DWORD dwMode;
    if ((m_dwStyle & 0x4) && (m_dwStyle & 0x1))
        dwMode = bStretch ? 7 : 6;
    else if (!IsHorizontal())
        dwMode = bStretch ? (kVertDock | kStretch) : kVertDock;
    else
        dwMode = bStretch ? (kHorzDock | kHorz | kStretch) : (kHorzDock | kHorz);
    CSize sz = CalcDockBarLayout(IsHorizontal() ? rc.Width() : rc.Height(), dwMode, pLayout);
    // A stretched layout answers 32767 along the bar, and this cuts it to the space that is really
    // left.
    sz.cx = std::min(static_cast<int>(sz.cx), rc.Width());
    sz.cy = std::min(static_cast<int>(sz.cy), rc.Height());
    CRect rcBar;
    if (!IsHorizontal()) {
        pLayout->sizeTotal.cx += sz.cx;
        pLayout->sizeTotal.cy = std::max(static_cast<int>(pLayout->sizeTotal.cy), static_cast<int>(sz.cy));
        if (m_dwStyle & davAlignLeft) {
            rcBar = CRect(rc.left, rc.top, rc.left + sz.cx, rc.top + sz.cy);
            pLayout->rect.left += sz.cx;
        } else {
            rcBar = CRect(rc.right - sz.cx, rc.top, rc.right, rc.top + sz.cy);
            pLayout->rect.right -= sz.cx;
        }
    } else {
        pLayout->sizeTotal.cy += sz.cy;
        pLayout->sizeTotal.cx = std::max(static_cast<int>(pLayout->sizeTotal.cx), static_cast<int>(sz.cx));
        if (m_dwStyle & davAlignTop) {
            rcBar = CRect(rc.left, rc.top, rc.left + sz.cx, rc.top + sz.cy);
            pLayout->rect.top += sz.cy;
        } else {
            rcBar = CRect(rc.left, rc.bottom - sz.cy, rc.left + sz.cx, rc.bottom);
            pLayout->rect.bottom -= sz.cy;
        }
    }
    // Without a deferred-position handle the caller only wants the sizes, so the window stays
    // where it is; CalcDockBarLayout tests the same handle before it moves toolbars.
    if (pLayout->hDWP != nullptr)
        AfxRepositionWindow(pLayout, m_hWnd, &rcBar);
    Invalidate(FALSE);
    return 0;
}

LRESULT CXTPDockBar::OnNcHitTest(CPoint point)
{
    CXTPMenuBar* pMenuBar = m_pCommandBars != nullptr ? m_pCommandBars->GetMenuBar() : nullptr;
    // HTTRANSPARENT makes the system offer the hit to the windows beneath in the same thread, so
    // mouse input on the bare dock bar passes through while it hosts the ribbon.
    if (GetPosition() == CXTPCommandBars::davBarTop && pMenuBar != nullptr && pMenuBar->IsRibbonBar() &&
        pMenuBar->GetDockBar() == this)
        return HTTRANSPARENT;
    return CWnd::OnNcHitTest(point);
}

// Collects the shown toolbars of each row until the closing null, then lets LayoutRow place them
// at the thickness reached so far. Rows without shown toolbars add nothing.
CSize CXTPDockBar::CalcDockBarLayout(int nLength, DWORD dwMode, AFX_SIZEPARENTPARAMS* pLayout)
{
    const BOOL bHorz = (dwMode & kHorz) != 0 || (dwMode & kHorzDock) != 0;
    CSize sz((dwMode & kStretch) && (dwMode & kHorz) ? 32767 : 0, (dwMode & kStretch) && !(dwMode & kHorz) ? 32767 : 0);
    HDWP hdwp = nullptr;
    // The toolbars need a batch of their own, because all windows in one deferred batch must share
    // a parent and these are children of the dock bar, not its siblings.
    if (pLayout != nullptr && pLayout->hDWP != nullptr)
        hdwp = ::BeginDeferWindowPos(GetCount());

    int nTotal = 0;
    std::vector<CXTPToolBar*> arrRow;
    for (int i = 1; i < GetCount(); i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        if (pBar != nullptr) {
            if (pBar->IsVisible() && pBar->GetSafeHwnd() != nullptr)
                arrRow.push_back(pBar);
            continue;
        }
        if (!arrRow.empty()) {
            // hdwp goes by reference since deferring a window can return a different handle, and
            // the final EndDeferWindowPos needs the latest one.
            const int nThickness = LayoutRow(arrRow, nTotal, nLength, bHorz, hdwp);
            if (nThickness > 0) {
                nTotal += nThickness;
                if (bHorz)
                    sz.cy = std::max(static_cast<int>(sz.cy), nTotal);
                else
                    sz.cx = std::max(static_cast<int>(sz.cx), nTotal);
            }
        }
        arrRow.clear();
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return sz;
}

// Lays out one array row, which may show as several. If A, B and C do not fit and C is given up, A
// and B are placed at nOffset and C then gets a pass of its own below them.
int CXTPDockBar::LayoutRow(std::vector<CXTPToolBar*> arrBars, int nOffset, int nLength, BOOL bHorz, HDWP& hdwp)
{
    int nTotal = 0;
    std::vector<CXTPToolBar*> arrOverflow;
    // Each pass either lays the row out or moves one toolbar to the overflow,
    // so the loop ends after at most as many passes as toolbars.
    while (!arrBars.empty()) {
        int nOrder = -1;
        const int nResult = LayoutRowPass(arrBars, nOffset, nLength, bHorz, hdwp, nOrder);
        if (nResult == -1 && nOrder >= 0 && nOrder < static_cast<int>(arrBars.size())) {
            CXTPToolBar* pBar = arrBars[nOrder];
            arrBars.erase(arrBars.begin() + nOrder);
            // Toolbars leave from the far end, so inserting each at the front keeps them in their
            // former order.
            arrOverflow.insert(arrOverflow.begin(), pBar);
            continue;
        }
        const int nThickness = std::max(nResult, 0);
        nTotal += nThickness;
        nOffset += nThickness;
        // The overflow becomes the next row to lay out, starting at the offset just advanced.
        arrBars.swap(arrOverflow);
        arrOverflow.clear();
    }
    return nTotal;
}

// Places the toolbars at their remembered positions, resolves overlaps, squeezes if the row is too
// long, then measures the thickness and, given a handle, moves the windows. The -1 exit comes
// before any window is moved, so a failed pass leaves nothing to undo.
int CXTPDockBar::LayoutRowPass(const std::vector<CXTPToolBar*>& arrBars, int nOffset, int nLength, BOOL bHorz,
                               HDWP& hdwp, int& nOrder)
{
    CDockInfoArray arrInfo;
    for (int i = 0; i < static_cast<int>(arrBars.size()); i++) {
        CXTPToolBar* pBar = arrBars[i];
        const CSize sz = pBar->CalcDockingLayout(nLength, GetLayoutMode(bHorz, pBar), 0);
        const CXTPDockContext* pContext = pBar->GetDockContext();
        // The remembered docked position is only read here. Pushes and squeezes change the local
        // copies, so a toolbar goes back to its wanted place once there is room again.
        const int nPos = pContext == nullptr ? 0
                         : bHorz             ? pContext->m_rectMRUDockPos.left
                                             : pContext->m_rectMRUDockPos.top;
        DOCK_INFO info;
        info.pBar = pBar;
        info.rcBar = CRect(nPos, nOffset, nPos + Along(sz, bHorz), nOffset + Across(sz, bHorz));
        info.rcStart = info.rcBar;
        info.nOrder = i;
        arrInfo.push_back(info);
    }
    std::sort(arrInfo.begin(), arrInfo.end(),
              [](const DOCK_INFO& a, const DOCK_INFO& b) { return a.rcBar.left < b.rcBar.left; });
    const int nCount = static_cast<int>(arrInfo.size());

    // Push forward where the earlier toolbar of the row (or a moved one) overlaps.
    for (int k = 0; k < nCount; k++) {
        DOCK_INFO& info = arrInfo[k];
        if (k == 0) {
            if (info.rcBar.left < 0)
                ShiftTo(info, 0);
            continue;
        }
        const DOCK_INFO& prev = arrInfo[k - 1];
        // On an overlap the toolbar later in row order gives way: with A at 0 to 100 and B at 60
        // to 120, B moves to 100 to 160. InsertToolBar puts a new entry at the front of its row,
        // so a toolbar just dropped there tends to keep its place.
        if (info.rcBar.left < prev.rcBar.right && (prev.nOrder < info.nOrder || prev.bMoved))
            ShiftTo(info, prev.rcBar.right);
    }
    // Push back from the far end.
    int nLimit = nLength;
    for (int k = nCount - 1; k >= 0; k--) {
        DOCK_INFO& info = arrInfo[k];
        // Mirrors the rule above in the other direction: the last toolbar may always move back
        // from the far end, the others only for a neighbour that is earlier in row order or has
        // itself moved.
        const BOOL bMayMove = k == nCount - 1 || arrInfo[k + 1].nOrder < info.nOrder || arrInfo[k + 1].bMoved;
        if (info.rcBar.right > nLimit && bMayMove)
            ShiftTo(info, nLimit - info.rcBar.Width());
        nLimit = info.rcBar.left;
    }
    // No overlaps and nothing before 0.
    int nRight = 0;
    for (DOCK_INFO& info : arrInfo) {
        // Pushing back can leave a toolbar before 0 or overlapping again, so this last sweep puts
        // them in order and may run past nLength, which the squeeze below handles.
        if (info.rcBar.left < nRight)
            ShiftTo(info, nRight);
        nRight = info.rcBar.right;
    }

    // Overflow: squeeze from the far end down to the minimal lengths.
    if (nCount > 0 && arrInfo[nCount - 1].rcBar.right > nLength) {
        int nTotalMin = 0;
        for (DOCK_INFO& info : arrInfo) {
            const DWORD dwMode = GetLayoutMode(bHorz, info.pBar);
            info.nMinWidth =
                (dwMode & kHideWrap) ? Along(info.pBar->CalcDockingLayout(1, dwMode, 0), bHorz) : info.rcBar.Width();
            // The sum of the minimal lengths before this toolbar, and so the lowest left edge it
            // can have without cutting into them.
            info.nTotalMinWidth = nTotalMin;
            nTotalMin += info.nMinWidth;
        }
        int g = nLength;
        for (int k = nCount - 1; k >= 0; k--) {
            DOCK_INFO& info = arrInfo[k];
            // Example with nLength 200: A at 0 to 150 with minimum 50, B at 150 to 270 with
            // minimum 40. B becomes 150 to 200, g drops to 150, and A keeps 0 to 150.
            int nLeft = std::min(static_cast<int>(info.rcBar.left), static_cast<int>(info.rcStart.left));
            nLeft = std::max(nLeft, static_cast<int>(info.rcBar.left + (g - info.rcBar.right)));
            nLeft = std::max(nLeft, info.nTotalMinWidth);
            if (g - nLeft < info.nMinWidth)
                nLeft = g - info.nMinWidth;
            // With nLength 80 in that example, B would have to start at 40, inside the 50 that A
            // needs, so the last toolbar is reported for removal. A toolbar alone is never given
            // up, since another row would offer it no more room.
            if (nLeft < info.nTotalMinWidth && nCount > 1) {
                nOrder = arrInfo[nCount - 1].nOrder;
                return -1;
            }
            info.rcBar.left = std::max(nLeft, 0);
            info.rcBar.right = g;
            g = info.rcBar.left;
        }
    }

    int nThickness = 0;
    for (const DOCK_INFO& info : arrInfo) {
        // Measured again because a squeezed toolbar may have a different thickness at its final
        // length.
        const CSize sz = info.pBar->CalcDockingLayout(info.rcBar.Width(), GetLayoutMode(bHorz, info.pBar), 0);
        nThickness = std::max(nThickness, Across(sz, bHorz));
    }

    if (hdwp != nullptr) {
        for (int k = 0; k < nCount; k++) {
            DOCK_INFO& info = arrInfo[k];
            CXTPToolBar* pBar = info.pBar;
            DWORD dwMode = GetLayoutMode(bHorz, pBar) | kCommit;
            int nStart = info.rcBar.left;
            int nSpan = info.rcBar.Width();
            // Such a toolbar also takes the free space around it: with the previous one ending at
            // 100 and the next starting at 300, it gets start 100 and span 200, whatever its own
            // rectangle says.
            if (pBar->GetFlags() & CXTPCommandBar::davFlagStretchedShared) {
                nStart =
                    k == 0 ? 0
                           : std::min(static_cast<int>(arrInfo[k - 1].rcBar.right), static_cast<int>(info.rcBar.left));
                const int nEnd = k + 1 < nCount ? arrInfo[k + 1].rcBar.left : nLength;
                nSpan = nEnd - nStart;
                dwMode |= kStretch;
            }
            const CSize sz = pBar->CalcDockingLayout(nSpan, dwMode, nThickness);
            // Turns row coordinates back into client ones: in a vertical bar the across offset is
            // x and the place along the row is y.
            const CRect rcNew =
                bHorz ? CRect(CPoint(nStart, info.rcBar.top), sz) : CRect(CPoint(info.rcBar.top, nStart), sz);
            // ToggleDocking uses this side to find the dock bar to return to.
            if (CXTPDockContext* pContext = pBar->GetDockContext())
                pContext->m_uMRUDockPos = GetPosition();
            CRect rcWindow;
            pBar->GetWindowRect(&rcWindow);
            ScreenToClient(&rcWindow);
            // Toolbars already in place are neither deferred nor redrawn.
            if (rcWindow != rcNew) {
                hdwp = ::DeferWindowPos(hdwp, pBar->m_hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(),
                                        rcNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                pBar->Redraw(nullptr, FALSE);
            }
        }
    }
    return nThickness;
}
