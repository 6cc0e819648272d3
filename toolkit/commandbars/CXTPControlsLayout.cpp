// CXTPControls: where the controls of a bar go. Toolbar-like bars wrap
// their controls into rows (columns when docked at a side) at group starts,
// hide what does not fit, size floating bars and stretch flagged controls;
// menus arrange their items in columns. Every pass works on a scratch copy
// of the controls' sizes and writes into the controls only on commit.
#include "toolkit/commandbars/CXTPControls.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

// Layout mode bits: the class library's and the toolkit's own.
constexpr DWORD kStretch = 0x01;
// Takes the working length from the bar's GetMRUWidth() in place of the nLength argument.
constexpr DWORD kMruWidth = 0x04;
constexpr DWORD kHorzDock = 0x08;
constexpr DWORD kVertDock = 0x10;
// The length given is a height: a floating bar then looks for the width whose rows come to that
// height.
constexpr DWORD kLengthY = 0x20;
// Without this bit CalcDynamicSize only measures; rectangles, wrap marks and hide flags of the
// controls stay as they were.
constexpr DWORD kCommit = 0x40;
// Controls past the length are hidden instead of moved to a new row.
constexpr DWORD kHideWrap = 0x80;
// Each visible group start after the first visible control opens a row, however much room is left.
constexpr DWORD kGroupRows = 0x100;

// Control flags read here.
constexpr DWORD kFlagRightAlign = 0x01;
constexpr DWORD kFlagStretch = 0x20;
// Forces a row break in toolbars and a column break in menus, except on the first visible control.
constexpr DWORD kFlagNewRow = 0x80;

// The add-or-remove-buttons entry of a toolbar's options menu.
constexpr int kIdAddRemoveButtons = 9122;
// Bars laid out with large icons.
constexpr DWORD kBarLargeIconLayout = 0x200000;
// A trial length meant to exceed any row, so that only forced breaks remain.
constexpr int kWidest = 32767;

// bVisible is the control's own state, bHidden the verdict of the current pass; a control takes up
// room only when both allow it.
BOOL IsLaidOut(const CXTPControls::LAYOUT_ITEM& item)
{
    return item.bVisible && !item.bHidden;
}

} // namespace

// Has to run before any wrapping or measuring, since those steps read both gaps from the members.
// Spacing stays zero, so controls within a group touch; the group gap is the separator size the
// paint manager reports. Without a parent or controls both gaps are zero.
void CXTPControls::ReadGaps()
{
    m_szGroupGap = CSize(0, 0);
    m_szSpacing = CSize(0, 0);
    if (m_pParent == nullptr || GetCount() == 0)
        return;
    m_szGroupGap = m_pParent->GetPaintManager()->DrawCommandBarSeparator(nullptr, m_pParent, GetAt(0), FALSE);
}

// Marks where rows begin (bWrap) and what has no room (bHidden), and returns the row count, which
// is 1 even when nothing is visible. Positions are left to MeasureRows. With widths of 50, a group
// gap of 6 before the second of three controls and a length of 120, the third reaches 156, so the
// break goes back to the group start: one control, then two.
int CXTPControls::WrapRows(LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const
{
    const BOOL bVertical = (dwMode & kVertDock) != 0;
    const int nCount = static_cast<int>(items.GetSize());
    // Old marks are cleared first because the fitting searches call this many times on the same
    // items with different lengths.
    for (int i = 0; i < nCount; i++) {
        items[i].bWrap = FALSE;
        items[i].bHidden = FALSE;
    }
    auto extent = [bVertical](const LAYOUT_ITEM& item) { return bVertical ? item.szControl.cy : item.szControl.cx; };
    auto gap = [&](const LAYOUT_ITEM& item) {
        const CSize sz = item.bBeginGroup ? m_szGroupGap : m_szSpacing;
        return bVertical ? sz.cy : sz.cx;
    };

    int nRows = 1;
    int nRunning = 0;
    int nRowStart = -1;
    BOOL bFirst = TRUE;
    for (int i = 0; i < nCount; i++) {
        LAYOUT_ITEM& item = items[i];
        if (!item.bVisible)
            continue;
        // The first visible control never wraps or hides, even when it alone is longer than
        // nLength, and its new-row flag has no effect.
        if (bFirst) {
            bFirst = FALSE;
            nRowStart = i;
            nRunning = extent(item);
            continue;
        }
        // A forced break is not an overflow, so it leaves kStretch alone.
        if (item.pControl->GetFlags() & kFlagNewRow) {
            item.bWrap = TRUE;
            nRows++;
            nRowStart = i;
            nRunning = extent(item);
            continue;
        }
        nRunning += gap(item) + extent(item);
        const BOOL bOverflow = nRunning > nLength || ((dwMode & kGroupRows) && item.bBeginGroup);
        if (!bOverflow)
            continue;
        // Reported back through dwMode: CalcDynamicSize later widens a bar with this bit to the
        // whole working length. The break at a group start under kGroupRows sets it too.
        dwMode |= kStretch;
        if (dwMode & kHideWrap) {
            // Hides everything from the overflowing control up to the next new-row control, which
            // gets a fresh chance in its own row; without such a control the rest of the bar is
            // hidden.
            int j = i;
            while (j < nCount && !(j > i && (items[j].pControl->GetFlags() & kFlagNewRow)))
                items[j++].bHidden = TRUE;
            if (j >= nCount)
                break;
            i = j - 1; // the new-row control comes next
            continue;
        }
        int nStart = i;
        // Looks back for the latest group start in this row, so that a group moves down whole. The
        // row's own first control is excluded: breaking there again would repeat the same row
        // forever. If no group start is found, the break falls at the overflowing control itself.
        for (int k = i; k > nRowStart; k--) {
            if (items[k].bVisible && items[k].bBeginGroup) {
                nStart = k;
                break;
            }
        }
        items[nStart].bWrap = TRUE;
        nRows++;
        nRowStart = nStart;
        nRunning = extent(items[nStart]);
        // Goes back to the break, so the controls between it and the overflow are counted again as
        // part of the new row.
        i = nStart;
    }
    return nRows;
}

// Turns the marks left by WrapRows into rectangles starting at 0,0 and returns their extent
// without borders. In a vertical bar the columns grow leftwards into negative x, which FinishRows
// shifts back.
CSize CXTPControls::MeasureRows(LAYOUT_ITEMS& items, BOOL bVertical) const
{
    CSize szExtent(0, 0);
    int nAlong = 0;
    int nRowStart = 0;
    int nThickness = 0;
    int nMinLeft = 0;
    BOOL bFirst = TRUE;
    for (INT_PTR i = 0; i < items.GetSize(); i++) {
        LAYOUT_ITEM& item = items[i];
        if (!IsLaidOut(item))
            continue;
        const CSize szGap = item.bBeginGroup ? m_szGroupGap : m_szSpacing;
        // The gap of the control that opens a row lies between the rows, not along them. With a
        // row 22 high and a group gap of 6 the next row starts at 28; without a group start it
        // starts at 22.
        if (!bFirst && item.bWrap) {
            nRowStart += bVertical ? -(nThickness + szGap.cx) : nThickness + szGap.cy;
            nAlong = 0;
            nThickness = 0;
        } else if (!bFirst) {
            nAlong += bVertical ? szGap.cy : szGap.cx;
        }
        bFirst = FALSE;
        const CSize sz = item.szControl;
        if (bVertical) {
            item.rcControl = CRect(nRowStart - sz.cx, nAlong, nRowStart, nAlong + sz.cy);
            nAlong += sz.cy;
            nThickness = std::max(nThickness, static_cast<int>(sz.cx));
            nMinLeft = std::min(nMinLeft, static_cast<int>(item.rcControl.left));
            szExtent.cy = std::max(szExtent.cy, item.rcControl.bottom);
        } else {
            item.rcControl = CRect(nAlong, nRowStart, nAlong + sz.cx, nRowStart + sz.cy);
            nAlong += sz.cx;
            nThickness = std::max(nThickness, static_cast<int>(sz.cy));
            szExtent.cx = std::max(szExtent.cx, item.rcControl.right);
            szExtent.cy = std::max(szExtent.cy, item.rcControl.bottom);
        }
    }
    if (bVertical)
        szExtent.cx = -nMinLeft;
    return szExtent;
}

// Leaves its answer only as wrap marks in the items; the caller measures them afterwards. For a
// given height it bisects the width until the rows match that height; for a given width it finds
// the narrowest width that needs no more rows.
void CXTPControls::FitFloatingWidth(LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const
{
    // Trials do not count as wrapping for the caller.
    DWORD dwTrial = dwMode;
    if (dwMode & kLengthY) {
        // Without kHideWrap a length of 0 breaks before each control that has width, so the search
        // starts between the widest control and the width of the unbroken rows.
        WrapRows(items, 0, dwTrial);
        int nLow = MeasureRows(items, FALSE).cx;
        WrapRows(items, kWidest, dwTrial);
        int nHigh = MeasureRows(items, FALSE).cx;
        CSize szLast(-1, -1);
        BOOL bStopped = FALSE;
        // Each trial either raises nLow above nMid or lowers nHigh to nMid or less, so the range
        // at least halves and the loop ends well before the guard.
        for (int nGuard = 0; nLow < nHigh && nGuard < 64; nGuard++) {
            const int nMid = (nLow + nHigh) / 2;
            WrapRows(items, nMid, dwTrial);
            const CSize sz = MeasureRows(items, FALSE);
            // On an exact match the marks of this trial are the result, so nothing may wrap the
            // items again.
            if (sz.cy == nLength)
                return;
            if (sz.cy > nLength) {
                // Two trials in a row with the same, too tall, size end the search; the layout
                // below then falls back to nHigh.
                if (sz == szLast) {
                    bStopped = TRUE;
                    break;
                }
                nLow = std::max(static_cast<int>(sz.cx), nMid + 1);
            } else {
                nHigh = std::min(static_cast<int>(sz.cx), nMid);
            }
            szLast = sz;
        }
        // nHigh comes from a trial lower than the wanted height, or is still the widest layout.
        // The last trial may have been another width, so the items are wrapped once more.
        if (bStopped || nLow >= nHigh) {
            WrapRows(items, nHigh, dwTrial);
            MeasureRows(items, FALSE);
        }
        return;
    }
    // The row count at the full allowed width is the target. Three controls of 50 without gaps and
    // a length of 120 need two rows; the search then settles on 100, since 99 would need three.
    const int nTarget = WrapRows(items, nLength, dwTrial);
    int nWidth = nLength;
    if (WrapRows(items, 0, dwTrial) != nTarget) {
        int nLow = 0;
        int nHigh = nLength;
        // The bisection relies on the row count not rising as the width grows; nHigh always holds
        // a width that meets the target.
        while (nLow < nHigh) {
            const int nMid = (nLow + nHigh) / 2;
            if (WrapRows(items, nMid, dwTrial) <= nTarget)
                nHigh = nMid;
            else
                nLow = nMid + 1;
        }
        nWidth = nHigh;
    } else {
        nWidth = 0;
    }
    WrapRows(items, nWidth, dwTrial);
    const CSize sz = MeasureRows(items, FALSE);
    // Wrapping again at the measured width uses room that a wide control opens up. Widths 50, 30
    // and 20 with a length of 40 give three rows 50 wide; at 50 the last two share a row.
    WrapRows(items, sz.cx, dwTrial);
}

// Bisects the width towards equal width and height. The items keep the marks of the last trial, or
// of the unbroken layout when there is no range to search.
void CXTPControls::FitSquare(LAYOUT_ITEMS& items, DWORD& dwMode) const
{
    DWORD dwTrial = dwMode;
    WrapRows(items, 0, dwTrial);
    int nLow = MeasureRows(items, FALSE).cx;
    WrapRows(items, kWidest, dwTrial);
    int nHigh = MeasureRows(items, FALSE).cx;
    CSize szLast(-1, -1);
    for (int nGuard = 0; nLow < nHigh && nGuard < 64; nGuard++) {
        const int nMid = (nLow + nHigh) / 2;
        WrapRows(items, nMid, dwTrial);
        const CSize sz = MeasureRows(items, FALSE);
        if (sz.cy > sz.cx) {
            if (sz == szLast)
                break;
            nLow = std::max(static_cast<int>(sz.cx), nMid + 1);
        } else if (sz.cx > sz.cy) {
            nHigh = std::min(static_cast<int>(sz.cx), nMid);
        } else {
            break;
        }
        szLast = sz;
    }
}

// Takes sz without borders and returns it with them. On commit it also moves the rectangles inside
// the borders, gives each control the rectangle of its row and centres it across that row.
void CXTPControls::FinishRows(LAYOUT_ITEMS& items, CSize& sz, DWORD dwMode, const CRect& rcBorder) const
{
    if (dwMode & kCommit) {
        const BOOL bVertical = (dwMode & kVertDock) != 0;
        // Large-icon bars already have their controls stacked inside columns; centring would pull
        // the stacked ones onto each other.
        const BOOL bCentre = m_pParent == nullptr || !(m_pParent->GetFlags() & kBarLargeIconLayout);
        // MeasureRows put vertical columns left of zero. A column at -23 to 0 with a width of 23
        // and a left border of 2 moves to 2 to 25.
        const int nShift = bVertical ? sz.cx : 0;
        int nRows = 0;
        for (INT_PTR i = 0; i < items.GetSize(); i++) {
            if (IsLaidOut(items[i])) {
                items[i].rcControl.OffsetRect(rcBorder.left + nShift, rcBorder.top);
                nRows += (nRows == 0 || items[i].bWrap) ? 1 : 0;
            }
        }
        // Each turn handles one row: from a laid-out control up to the next laid-out one that
        // wraps. Items without room are skipped but do not end a row.
        INT_PTR nStart = 0;
        while (nStart < items.GetSize()) {
            while (nStart < items.GetSize() && !IsLaidOut(items[nStart]))
                nStart++;
            if (nStart >= items.GetSize())
                break;
            INT_PTR nEnd = nStart + 1;
            while (nEnd < items.GetSize() && !(IsLaidOut(items[nEnd]) && items[nEnd].bWrap))
                nEnd++;
            int nNear = bVertical ? items[nStart].rcControl.left : items[nStart].rcControl.top;
            int nThickness = 0;
            for (INT_PTR i = nStart; i < nEnd; i++) {
                if (!IsLaidOut(items[i]))
                    continue;
                const CRect& rc = items[i].rcControl;
                nNear = std::min(nNear, static_cast<int>(bVertical ? rc.left : rc.top));
                nThickness = std::max(nThickness, static_cast<int>(bVertical ? rc.Width() : rc.Height()));
            }
            if (nRows == 1)
                nThickness = bVertical ? sz.cx : sz.cy;
            for (INT_PTR i = nStart; i < nEnd; i++) {
                LAYOUT_ITEM& item = items[i];
                if (!IsLaidOut(item))
                    continue;
                if (bVertical) {
                    item.rcRow = CRect(nNear, rcBorder.top, nNear + nThickness, rcBorder.top + sz.cy);
                    if (bCentre)
                        item.rcControl.OffsetRect(
                            (nThickness - item.rcControl.Width()) / 2 - (item.rcControl.left - nNear), 0);
                } else {
                    // The row rectangle runs the full inner length of the bar, even where the
                    // controls end earlier. With a single row it is as high as the bar, so a
                    // control 22 high in a row of 30 is moved down by 4.
                    item.rcRow = CRect(rcBorder.left, nNear, rcBorder.left + sz.cx, nNear + nThickness);
                    if (bCentre)
                        item.rcControl.OffsetRect(
                            0, (nThickness - item.rcControl.Height()) / 2 - (item.rcControl.top - nNear));
                }
            }
            nStart = nEnd;
        }
    }
    // Done on measuring passes as well, so the size returned does not depend on kCommit.
    sz.cx += rcBorder.left + rcBorder.right;
    sz.cy += rcBorder.top + rcBorder.bottom;
}

// Expects rectangles already shifted by FinishRows and a size that includes the borders, which it
// takes off again to find the far edge.
void CXTPControls::AlignRows(LAYOUT_ITEMS& items, CSize sz, const CRect& rcBorder, DWORD dwMode) const
{
    const BOOL bVertical = (dwMode & kVertDock) != 0;
    const int nFarEdge = bVertical ? sz.cy - rcBorder.bottom : sz.cx - rcBorder.right;

    // The right-aligned tail of the last row.
    int nFar = nFarEdge;
    // A value equal to the item count means that there is no right-aligned tail.
    INT_PTR nTail = items.GetSize();
    for (INT_PTR i = items.GetSize() - 1; i >= 0; i--) {
        LAYOUT_ITEM& item = items[i];
        if (!IsLaidOut(item))
            continue;
        if (!(item.pControl->GetFlags() & kFlagRightAlign))
            break;
        const int nSize = bVertical ? item.rcControl.Height() : item.rcControl.Width();
        // The tail is packed from the far edge inwards without gaps: with the edge at 200 and
        // widths of 20 and 30, counted from the end, the controls start at 180 and 150.
        const int nNew = nFar - nSize;
        if (nNew < (bVertical ? rcBorder.top : rcBorder.right))
            break;
        if (bVertical)
            item.rcControl.OffsetRect(0, nNew - item.rcControl.top);
        else
            item.rcControl.OffsetRect(nNew - item.rcControl.left, 0);
        nFar = nNew;
        nTail = i;
        // The control that opens the last row ends the tail, so rows above are never moved.
        if (item.bWrap)
            break;
    }

    // Stretching, from the last row to the first.
    INT_PTR nEnd = items.GetSize();
    BOOL bLastRow = TRUE;
    while (nEnd > 0) {
        INT_PTR nStart = nEnd - 1;
        while (nStart > 0 && !(IsLaidOut(items[nStart]) && items[nStart].bWrap))
            nStart--;
        // In the last row stretching must stop where the tail begins, and the tail itself takes no
        // share.
        const int nLimit = bLastRow && nTail < items.GetSize() ? nFar : nFarEdge;
        const INT_PTR nRowEnd = bLastRow ? std::min(nEnd, nTail) : nEnd;
        // Stays -1 when the row has nothing laid out apart from the tail, which skips the
        // stretching.
        int nLastEdge = -1;
        int nWaiting = 0;
        for (INT_PTR i = nStart; i < nRowEnd; i++) {
            if (!IsLaidOut(items[i]))
                continue;
            nLastEdge = bVertical ? items[i].rcControl.bottom : items[i].rcControl.right;
            nWaiting += (items[i].pControl->GetFlags() & kFlagStretch) ? 1 : 0;
        }
        int nFree = nLimit - nLastEdge;
        if (nLastEdge >= 0 && nWaiting > 0 && nFree > 0) {
            int nGiven = 0;
            for (INT_PTR i = nStart; i < nRowEnd; i++) {
                LAYOUT_ITEM& item = items[i];
                if (!IsLaidOut(item))
                    continue;
                // Controls after a stretched one move along by all the room given out so far,
                // which keeps the gaps between them.
                if (bVertical)
                    item.rcControl.OffsetRect(0, nGiven);
                else
                    item.rcControl.OffsetRect(nGiven, 0);
                if (item.pControl->GetFlags() & kFlagStretch) {
                    // Dividing what is left by the controls still waiting uses up the remainder:
                    // 10 free pixels among three controls go out as 3, 3 and 4.
                    const int nShare = nFree / nWaiting;
                    nFree -= nShare;
                    nWaiting--;
                    nGiven += nShare;
                    if (bVertical)
                        item.rcControl.bottom += nShare;
                    else
                        item.rcControl.right += nShare;
                }
            }
        }
        nEnd = nStart;
        bLastRow = FALSE;
    }
}

// Needs a parent bar. It chooses a style for each control, places the columns and, while they
// exceed nLength, reduces controls three at a time. Styles stay in the items; CalcDynamicSize
// hands them to the controls on commit.
CSize CXTPControls::LayoutLargeIcons(CDC* /*pDC*/, LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const
{
    // Large controls take a column each; small ones stack three to a column.
    CXTPImageManager* pImageManager = m_pParent->GetImageManager();
    const CSize szLarge = m_pParent->GetLargeIconSize(FALSE);
    const int nColumnHeight = 7 + m_pParent->GetPaintManager()->GetTwoLineTextHeight() + szLarge.cy;
    for (INT_PTR i = 0; i < items.GetSize(); i++) {
        LAYOUT_ITEM& item = items[i];
        if (!item.bVisible)
            continue;
        const int nIconId = item.pControl->GetIconId();
        // A control counts as large only if it has a positive icon id and the image manager
        // returns an image for the large size.
        const BOOL bLarge = nIconId > 0 && pImageManager->GetImage(static_cast<UINT>(nIconId), szLarge.cx) != nullptr;
        item.nStyle = bLarge ? CXTPControl::xtpButtonIconAndCaptionBelow : CXTPControl::xtpButtonIconAndCaption;
    }
    auto measure = [&]() {
        int x = 0;
        int nInColumn = 0;
        int nColumnWidth = 0;
        int y = 0;
        BOOL bFirst = TRUE;
        for (INT_PTR i = 0; i < items.GetSize(); i++) {
            LAYOUT_ITEM& item = items[i];
            if (!IsLaidOut(item))
                continue;
            const BOOL bFull = item.nStyle == CXTPControl::xtpButtonIconAndCaptionBelow;
            // A large control fills its column by setting the count to 3, so the next control
            // always opens a new one. A group start does the same even if the column has room.
            const BOOL bNewColumn = bFirst || bFull || nInColumn == 3 || item.bBeginGroup;
            if (bNewColumn && !bFirst) {
                x += nColumnWidth + (item.bBeginGroup ? m_szGroupGap.cx : m_szSpacing.cx);
                nColumnWidth = 0;
                nInColumn = 0;
                y = 0;
            }
            bFirst = FALSE;
            // Three small controls share the height of a large one: with a column height of 66
            // they start at 0, 22 and 44.
            const int nHeight = bFull ? nColumnHeight : nColumnHeight / 3;
            item.rcControl = CRect(x, y, x + item.szControl.cx, y + nHeight);
            y += nHeight;
            nInColumn = bFull ? 3 : nInColumn + 1;
            nColumnWidth = std::max(nColumnWidth, static_cast<int>(item.szControl.cx));
        }
        return CSize(x + nColumnWidth, nColumnHeight);
    };
    CSize sz = measure();
    // Reduce runs of three from the end until the bar fits.
    while (sz.cx > nLength) {
        BOOL bReduced = FALSE;
        // A run is three neighbouring visible items with no group start after its first. Starting
        // at the end makes the last controls lose their large style first.
        for (INT_PTR i = items.GetSize() - 1; i >= 2 && !bReduced; i--) {
            LAYOUT_ITEM* run[3] = {&items[i - 2], &items[i - 1], &items[i]};
            if (!run[0]->bVisible || !run[1]->bVisible || !run[2]->bVisible || run[1]->bBeginGroup ||
                run[2]->bBeginGroup)
                continue;
            // A run with a large control becomes small with captions; a run of small captioned
            // ones becomes icons only. Either way fewer large or captioned controls remain, so the
            // outer loop ends. The numbers 4 and 3 must agree with the style constants assigned
            // here.
            const BOOL bHasLarge = run[0]->nStyle == 4 || run[1]->nStyle == 4 || run[2]->nStyle == 4;
            const BOOL bAllSmall = run[0]->nStyle == 3 && run[1]->nStyle == 3 && run[2]->nStyle == 3;
            if (bHasLarge || bAllSmall) {
                for (LAYOUT_ITEM* pItem : run)
                    pItem->nStyle = bHasLarge ? CXTPControl::xtpButtonIconAndCaption : CXTPControl::xtpButtonIcon;
                bReduced = TRUE;
            }
        }
        if (!bReduced)
            break;
        dwMode |= kStretch;
        sz = measure();
    }
    // When no run can be reduced further, whatever still crosses the length is hidden, and the
    // second measuring closes the holes.
    if (sz.cx > nLength && (dwMode & kHideWrap)) {
        for (INT_PTR i = 0; i < items.GetSize(); i++) {
            if (IsLaidOut(items[i]) && items[i].rcControl.right > nLength) {
                items[i].nStyle = CXTPControl::xtpButtonIcon;
                items[i].bHidden = TRUE;
            }
        }
        sz = measure();
    }
    return sz;
}

// Measures the bar and, with kCommit, places its controls. Sizes are read into scratch items,
// wrapped by the method that fits the mode, measured, widened to the minimum or full length, then
// finished and aligned. The returned size includes the borders.
CSize CXTPControls::CalcDynamicSize(CDC* pDC, int nLength, DWORD dwMode, const CRect& rcBorderIn, int nMinLength)
{
    ReadGaps();
    for (int i = GetCount() - 1; i >= 0; i--)
        m_arrControls[i]->OnCalcDynamicSize(dwMode);
    CRect rcBorder = rcBorderIn;
    // Counts controls hidden only for lack of room, so a bar whose controls all ran out of room is
    // still laid out. A truly empty bar gets a default size, and nothing is committed.
    if (GetVisibleCount(FALSE) == 0) {
        CSize sz(23 + rcBorder.left + rcBorder.right, 22 + rcBorder.top + rcBorder.bottom);
        if (dwMode & kHorzDock)
            sz.cy = std::max(static_cast<int>(sz.cy), nMinLength);
        else
            sz.cx = std::max(static_cast<int>(sz.cx), nMinLength);
        return sz;
    }

    LAYOUT_ITEMS items;
    items.SetSize(GetCount());
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        LAYOUT_ITEM& item = items[i];
        item.pControl = pControl;
        // Controls that an earlier pass hid for lack of room compete again here; otherwise they
        // could not return when the bar grows.
        item.bVisible = pControl->IsVisible(CXTPControl::davHiddenNoRoom);
        item.bBeginGroup = pControl->GetBeginGroup();
        item.nStyle = pControl->GetStyle();
        item.szControl = item.bVisible ? pControl->GetSize(pDC) : CSize(0, 0);
        // This one entry replaces the caller's borders for the whole pass, including the size
        // returned.
        if (pControl->GetID() == kIdAddRemoveButtons)
            rcBorder = CRect(3, 3, 3, 3);
    }

    const int nWorking = (dwMode & kMruWidth) && m_pParent != nullptr ? m_pParent->GetMRUWidth() : nLength;
    const BOOL bLargeIcons = m_pParent != nullptr && (m_pParent->GetFlags() & kBarLargeIconLayout);
    const BOOL bVertical = (dwMode & kVertDock) != 0;
    CSize sz;
    if (bLargeIcons) {
        sz = LayoutLargeIcons(pDC, items, nWorking - rcBorder.left - rcBorder.right, dwMode);
    } else {
        if (dwMode & kGroupRows) {
            const int nMru = m_pParent != nullptr ? m_pParent->GetMRUWidth() : kWidest;
            WrapRows(items, nMru, dwMode);
            const CSize szTrial = MeasureRows(items, FALSE);
            // A trial of 40 by 130 is more than three times as tall as wide; with no usable stored
            // width the bar is then made roughly square. Otherwise it is wrapped again at the
            // width it really took.
            if (szTrial.cy > 3 * szTrial.cx && (m_pParent == nullptr || nMru == kWidest || nMru <= 0))
                FitSquare(items, dwMode);
            else
                WrapRows(items, szTrial.cx, dwMode);
        } else if (dwMode & kHorzDock) {
            WrapRows(items, nWorking - rcBorder.left - rcBorder.right, dwMode);
        } else if (bVertical) {
            WrapRows(items, nWorking - rcBorder.top - rcBorder.bottom, dwMode);
        } else {
            // dwMode comes back unchanged from this call, so a floating bar that wraps keeps its
            // fitted width instead of being stretched below.
            FitFloatingWidth(items,
                             (dwMode & kLengthY) ? nWorking - rcBorder.top - rcBorder.bottom
                                                 : nWorking - rcBorder.left - rcBorder.right,
                             dwMode);
        }
        // Must follow every branch above: the searches may leave rectangles of an earlier trial,
        // and only the final marks count.
        sz = MeasureRows(items, bVertical);
    }

    // nMinLength includes the borders while sz does not yet. It sets the height of a horizontally
    // docked bar and the width of others.
    if (nMinLength > 0) {
        if (dwMode & kHorzDock)
            sz.cy = std::max(static_cast<int>(sz.cy), static_cast<int>(nMinLength - rcBorder.top - rcBorder.bottom));
        else
            sz.cx = std::max(static_cast<int>(sz.cx), static_cast<int>(nMinLength - rcBorder.left - rcBorder.right));
    }
    // A bar that overflowed takes the whole working length: at 300 with borders of 3 on both
    // sides, sz.cx becomes at least 294 and is returned as 300.
    if (dwMode & kStretch) {
        if (bVertical)
            sz.cy = std::max(static_cast<int>(sz.cy), static_cast<int>(nWorking - rcBorder.top - rcBorder.bottom));
        else
            sz.cx = std::max(static_cast<int>(sz.cx), static_cast<int>(nWorking - rcBorder.left - rcBorder.right));
    }

    FinishRows(items, sz, dwMode, rcBorder);
    if (dwMode & kCommit) {
        if (!bLargeIcons)
            AlignRows(items, sz, rcBorder, dwMode);
        for (INT_PTR i = 0; i < items.GetSize(); i++) {
            LAYOUT_ITEM& item = items[i];
            CXTPControl* pControl = item.pControl;
            // Only the no-room bit is decided here; other reasons for hiding a control are kept.
            DWORD dwHide = pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::davHiddenNoRoom);
            if (item.bHidden)
                dwHide |= CXTPControl::davHiddenNoRoom;
            pControl->SetHideFlags(dwHide);
            pControl->SetRowRect(item.rcRow);
            // A control without room keeps its previous rectangle, so its hide flag has to be
            // checked before that rectangle is used.
            if (!item.bHidden)
                pControl->SetRect(item.rcControl);
            pControl->SetWrap(item.bWrap);
            if (bLargeIcons && item.bVisible && pControl->GetStyle() != item.nStyle)
                pControl->SetStyle(item.nStyle);
        }
    }
    return sz;
}

// nEnd is exclusive. Only the right edge moves, and controls that are invisible or belong to
// another bar keep their rectangles.
void CXTPControls::SetColumnWidth(int nFirst, int nEnd, int nWidth)
{
    for (int i = nFirst; i < nEnd && i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->GetParent() != m_pParent || !pControl->IsVisible())
            continue;
        CRect rc = pControl->GetRect();
        rc.right = rc.left + nWidth;
        pControl->SetRect(rc);
    }
}

// Stacks the items downwards and starts a new column at a new-row flag or when the height runs
// out. Unlike CalcDynamicSize it has no measuring-only mode: each call writes rectangles, wrap
// marks and hide flags straight into the controls.
CSize CXTPControls::CalcPopupSize(CDC* pDC, int nMaxHeight, int nFixedWidth, const CRect& rcBorder)
{
    // The full screen size remains in use if the work area cannot be read.
    CRect rcWork(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    ReadGaps();
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    CXTPFontDC font(pDC, m_pParent != nullptr ? pPaintManager->GetBarFont(m_pParent) : nullptr);
    const int nSeparator = m_szGroupGap.cy;
    const int nColumnGap = m_szGroupGap.cx;
    const BOOL bResizable = m_pParent != nullptr && m_pParent->IsResizable();

    int x = rcBorder.left;
    int y = rcBorder.top;
    int nColumnWidth = 0;
    int nColumnFirst = 0;
    int nTallest = 0;
    BOOL bFirst = TRUE;
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->GetParent() != m_pParent)
            continue;
        // Cleared before the visibility test, so items hidden by scrolling are placed again in
        // every pass.
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideScroll));
        if (!pControl->IsVisible())
            continue;
        CSize sz = pControl->GetSize(pDC);
        pControl->SetWrap(FALSE);
        // A maximum height of 0 or less means no limit. With a maximum of 100, a bottom border of
        // 2 and y at 80, an item 20 high would reach 100, past 98, and opens a column.
        const BOOL bBreak = !bFirst && ((pControl->GetFlags() & kFlagNewRow) ||
                                        (nMaxHeight > 0 && y + sz.cy > nMaxHeight - rcBorder.bottom));
        if (bBreak) {
            // A column's width is known only when it ends, so its items are widened to the widest
            // one at this point; the last column gets this after the loop.
            SetColumnWidth(nColumnFirst, i, nColumnWidth);
            nTallest = std::max(nTallest, y);
            x += nColumnWidth + (pControl->GetBeginGroup() ? nColumnGap : 0);
            y = rcBorder.top;
            nColumnWidth = 0;
            nColumnFirst = i;
            pControl->SetWrap(TRUE);
        } else if (pControl->GetBeginGroup() && !bFirst) {
            y += nSeparator;
        }
        bFirst = FALSE;
        // Unless the bar is resizable, an item is at most a third of the work area's right edge
        // wide: 640 when that edge is at 1920.
        if (!bResizable && sz.cx > rcWork.right / 3)
            sz.cx = rcWork.right / 3;
        pControl->SetRect(CRect(x, y, x + sz.cx, y + sz.cy));
        y += sz.cy;
        nColumnWidth = std::max(nColumnWidth, static_cast<int>(sz.cx));
    }
    nTallest = std::max(nTallest, y);
    // The fixed width includes the borders and goes to the last column alone: 200 with borders of
    // 2 on each side gives 196. Values of 30000 and above are ignored.
    if (nFixedWidth > 0 && nFixedWidth < 30000)
        nColumnWidth = nFixedWidth - rcBorder.left - rcBorder.right;
    SetColumnWidth(nColumnFirst, GetCount(), nColumnWidth);

    int nHeight = nTallest - rcBorder.top;
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->GetParent() != m_pParent)
            continue;
        const CRect rc = pControl->GetRect();
        // The row rectangle of a menu item is its whole column, as high as the tallest one, not
        // just the item's own line.
        pControl->SetRowRect(CRect(rc.left, rcBorder.top, rc.right, rcBorder.top + nHeight));
    }
    // An empty menu still gets an inner size of 24 by 22.
    const int nWidth = std::max(static_cast<int>(x - rcBorder.left + nColumnWidth), 24);
    if (nHeight == 0)
        nHeight = 22;
    return CSize(nWidth + rcBorder.left + rcBorder.right, nHeight + rcBorder.top + rcBorder.bottom);
}
