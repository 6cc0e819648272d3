/*
 * Paints the whole selector window in one pass through a CMemDC2 and, while doing so, refreshes
 * the rectangles and limits that describe the layout: scroll bar, thumb, grip, search bar, clear
 * button, content top and lowest scroll offset. OnPaint fixes the layer order, with cells first
 * and overlays last. PaintCells hands back where the selected cell, the insert position and the
 * last drawn cell ended up, and the pop-out, reorder and bubble steps build on those results.
 * Cells, pop-out and drag copy all draw their contents through PaintItem, which takes its text
 * colour from the caller. Painting also starts the timers for spring-back and pop-out growth.
 */
#include "controls/CMultipleSelector.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "controls/FillGradient.h"
#include "controls/SelectorDrawing.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

// Colour literals here are COLORREFs, laid out as 0x00BBGGRR: 0xD78F4A has blue D7, green 8F and
// red 4A. Reading them as web colours swaps red and blue.
const COLORREF kFrame = 0x787878;

// Equal colours for both edge pairs turn the 3D rectangle into a plain one-pixel outline just
// inside rect.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(&rect, clr, clr);
}

// A name without its folder and extension, '_' shown as a blank.
CString FileNameDisplay(const CString& name)
{
    // ReverseFind gives -1 when there is no separator, so the +1 then starts at 0 and keeps the
    // whole name. "art\big_tree.bmp" ends up as "big tree".
    CString text = name.Mid(std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/')) + 1);
    const int nDot = text.ReverseFind(L'.');
    // A dot at position 0 doesn't count as an extension, so ".cfg" isn't cut down to an empty
    // name.
    if (nDot > 0)
        text = text.Left(nDot);
    text.Replace(L'_', L' ');
    return text;
}

// Takes face and style from the system menu font and replaces the size. Callers pass a negative
// height, which GDI reads as character height rather than cell height; weight 0 keeps the menu
// font's own weight.
LOGFONT MenuFont(int nHeight, int nWeight)
{
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    lf.lfHeight = nHeight;
    if (nWeight != 0)
        lf.lfWeight = nWeight;
    return lf;
}

} // namespace

// Reports the background as erased so that Windows doesn't clear it first, which would flicker.
// This relies on OnPaint filling the full client area itself.
BOOL CMultipleSelector::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

// The order of the steps matters: later layers cover earlier ones, and PaintPopOut reads the grip
// rectangle that PaintGrip has just set.
void CMultipleSelector::OnPaint()
{
    // Must be constructed even if nothing gets drawn, since BeginPaint validates the update
    // region; otherwise WM_PAINT would keep arriving.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemDC2 mem(&dc, &rcClient);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    mem.FillSolidRect(&rcClient, clrFace);

    const Layout layout = GetLayout();
    m_nContentTop = layout.content.top;
    if (layout.rowHeight <= 0)
        return;

    const int nColumns = std::max(1, m_nColumns);
    const bool bSearching = !m_strSearch.IsEmpty();
    const int nFiltered = static_cast<int>(m_filtered.GetSize());
    // Division rounded up: 7 items in 3 columns give (7 - 1) / 3 + 1 = 3 rows. A search without
    // hits falls back to the full item count. PaintCells repeats this formula, and the two must
    // agree or the scroll limit won't fit the rows drawn.
    const int nRows = bSearching && nFiltered > 0 ? (nFiltered - 1) / nColumns + 1 : (GetCount() - 1) / nColumns + 1;
    // The offset is 0 at the top and goes negative when scrolling down; this is its lower limit.
    // With a content height of 200 and 15 rows of 20 it is 200 - 300 = -100. Zero or more means
    // that everything fits.
    m_nMinOffset = layout.content.bottom - nRows * layout.rowHeight - layout.content.top;
    // An offset beyond either limit is allowed while the button is held. Once it is released, the
    // timer is started from here for as long as a paint still finds the offset out of range.
    if (((m_nOffset < 0 && m_nOffset < m_nMinOffset) || m_nOffset > 0) && !m_bButtonDown)
        SetTimer(timerSpring, 15);

    CFont font;
    // Item text uses 80% of the base height, rounded: 16 gives 12.8 and so 13.
    const LOGFONT lfItem = MenuFont(-static_cast<int>(m_nFontHeight * 0.8 + 0.5), 0);
    font.CreateFontIndirect(&lfItem);
    // The old font is kept to be selected again at the end, because a GDI font must not be deleted
    // while it is still selected into a DC.
    CFont* pOldFont = mem.SelectObject(&font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(clrText);

    // PaintCells sets rcCurrent when it draws the selected cell. If that cell is scrolled out or
    // filtered away the rectangle stays empty, and pop-out, drag copy and bubble are skipped.
    CRect rcCurrent;
    int nInsertTop = -1;
    int nLastBottom = layout.content.top;
    PaintCells(&mem, layout, clrFace, clrText, rcCurrent, nInsertTop, nLastBottom);

    if (GetCount() == 0 && !m_strEmptyText.IsEmpty()) {
        CRect text(layout.content.left, layout.content.top, layout.client.right, layout.content.bottom);
        text.DeflateRect(m_nUnit / 3, m_nUnit / 5);
        text.top += m_nUnit / 2;
        text.bottom -= m_nUnit;
        mem.SetTextColor(0x645550);
        mem.DrawText(m_strEmptyText, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }

    PaintScrollBar(&mem, layout, clrFace);

    // Cells scrolled out of view end at the content edges.
    mem.FillSolidRect(CRect(layout.client.left, layout.client.top, layout.client.right, layout.content.top), clrFace);
    // Cells are drawn whole, without a clip region, so these two strips hide what sticks out above
    // and below. They have to follow the cells and come before the grip, caption and search bar,
    // which draw inside the same strips.
    mem.FillSolidRect(CRect(layout.client.left, layout.content.bottom, layout.client.right, layout.client.bottom),
                      clrFace);
    if (m_bBorder)
        Frame(&mem, layout.content, 0x505050);

    PaintGrip(&mem, layout);
    if (!rcCurrent.IsRectEmpty())
        PaintPopOut(&mem, layout, rcCurrent, clrText);
    if (m_bReorderActive && !rcCurrent.IsRectEmpty())
        PaintReorder(&mem, layout, rcCurrent, nInsertTop, nLastBottom);

    // The emphasised item's picture stays at the top left of the content and doesn't scroll.
    // PaintCells moves the cells right by its width plus 6 to make room, 3 pixels on either side.
    if (m_nEmphasised >= 0 && m_nEmphasised < GetCount() && m_items[m_nEmphasised] != nullptr &&
        m_items[m_nEmphasised]->thumbnail.HasPixels())
        m_items[m_nEmphasised]->thumbnail.Draw(mem.m_hDC, CPoint(layout.content.left + 3, layout.content.top + 3));

    // The caption takes the top 16 pixels, the same band as the search bar. The search bar is
    // painted later and so covers the caption when both are present.
    if (!m_strCaption.IsEmpty()) {
        CRect band(layout.client.left, layout.client.top, layout.client.right, layout.client.top + 16);
        mem.FillSolidRect(&band, 0x635952);
        CFont captionFont;
        const LOGFONT lfCaption = MenuFont(-m_nFontHeight, 0);
        captionFont.CreateFontIndirect(&lfCaption);
        CFont* pOld = mem.SelectObject(&captionFont);
        mem.SetTextColor(0xC8C8C8);
        band.DeflateRect(3, 0);
        mem.DrawText(m_strCaption, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        mem.SelectObject(pOld);
    }

    PaintSearchBar(&mem, layout, clrFace, clrText);

    // The bubble is a 50 by 50 box, 8 pixels plus m_nBubble away from the selected cell. It needs
    // 58 pixels above the cell, so it goes below when the cell's centre is higher than 79. A cell
    // from 100 to 120 with m_nBubble 0 gets a box from 42 to 92.
    if (m_nBubble >= 0 && !rcCurrent.IsRectEmpty()) {
        const int cx = rcCurrent.CenterPoint().x;
        const bool bAbove = rcCurrent.CenterPoint().y >= 79;
        const CRect bubble =
            bAbove ? CRect(cx - 25, rcCurrent.top - m_nBubble - 58, cx + 25, rcCurrent.top - m_nBubble - 8)
                   : CRect(cx - 25, rcCurrent.bottom + m_nBubble + 8, cx + 25, rcCurrent.bottom + m_nBubble + 58);
        DrawCallout(&mem, bubble, bAbove ? 0 : 1);
    }
    mem.SelectObject(pOldFont);
}

// Works with two numberings: n is the position on screen, nItem the index into m_items. They
// differ during a search, when m_filtered maps one to the other. m_nCurrent, m_nHot, m_nPrevious,
// m_nShakeItem and m_nReorderInsert are compared with n, so they are screen positions.
void CMultipleSelector::PaintCells(CDC* pDC, const Layout& layout, COLORREF clrFace, COLORREF clrText, CRect& rcCurrent,
                                   int& nInsertTop, int& nLastBottom)
{
    const int nColumns = std::max(1, m_nColumns);
    const bool bSearching = !m_strSearch.IsEmpty();
    const int nFiltered = static_cast<int>(m_filtered.GetSize());
    const int nCount = GetCount();
    const int nRows = bSearching && nFiltered > 0 ? (nFiltered - 1) / nColumns + 1 : (nCount - 1) / nColumns + 1;
    const bool bEnabled = IsWindowEnabled() != FALSE;
    int nEmphasisShift = 0;
    if (m_nEmphasised >= 0 && m_nEmphasised < nCount && m_items[m_nEmphasised] != nullptr &&
        m_items[m_nEmphasised]->thumbnail.HasPixels())
        nEmphasisShift = m_items[m_nEmphasised]->thumbnail.m_width + 6;
    // In flat mode the second colour alone is used, so b has to work as a solid fill too.
    auto gradient = [&](const CRect& rect, COLORREF a, COLORREF b) {
        if (m_bFlat || a == b)
            pDC->FillSolidRect(&rect, b);
        else
            FillGradient(pDC, rect, a, b, TRUE);
    };

    int nVisible = 0;
    int nDrawn = 0;
    for (int row = 0; row < nRows; ++row) {
        const int top = layout.content.top + row * layout.rowHeight + m_nOffset;
        // One pixel beyond the row height, so neighbouring cells share a border line: with rows of
        // 20, the first covers 0 to 21 and the next starts at 20.
        const int bottom = top + layout.rowHeight + 1;
        // Lays the row background under the cells. During a search, rows past the last hit get
        // none, except row 0, which keeps its strip even without hits.
        if (!bSearching || row * nColumns < nFiltered || row == 0)
            pDC->FillSolidRect(CRect(layout.content.left, top, layout.client.right, bottom), ScaleColor(clrFace, 0.9));
        for (int col = 0; col < nColumns; ++col) {
            // Counted before any cell is skipped, so n stays row * nColumns + col even when cells
            // above are out of view.
            const int n = nVisible++;
            int nItem = n;
            if (bSearching) {
                if (n >= nFiltered)
                    continue;
                nItem = static_cast<int>(m_filtered[n]);
            }
            if (nItem < 0 || nItem >= nCount || m_items[nItem] == nullptr)
                continue;
            // Cells touching the visible area are still drawn in full; OnPaint covers the excess
            // afterwards.
            if (bottom <= layout.content.top || top >= layout.content.bottom || nDrawn >= nCount)
                continue;
            ++nDrawn;
            int left = layout.content.left + col * layout.columnWidth + nEmphasisShift;
            // Odd counts push the cell 5 pixels right, even ones 5 pixels left, so a falling count
            // makes it shake until 0 puts it back in place.
            if (n == m_nShakeItem && m_nShakeCount > 0)
                left += m_nShakeCount % 2 != 0 ? 5 : -5;
            const CRect cell(left, top, left + layout.columnWidth + 1, bottom);
            const SelectorItem& item = *m_items[nItem];
            const BOOL bMatched = IsMatched(item);

            // The states are tested in order of priority: selected, hot, previously selected,
            // plain. A cell that is both selected and hot is thus painted as selected.
            if (n == m_nCurrent) {
                // Allows 1 pixel at the top and 5 at the bottom, so a cell that is barely cut off
                // still gets the full highlight. Otherwise, and during a thumb drag, an unmatched
                // cell gets a simple solid fill.
                const bool bInside = top >= layout.content.top - 1 && bottom < layout.content.bottom + 5;
                if (m_bReorderActive)
                    pDC->FillSolidRect(&cell, m_bRemove ? 0x82758E : 0x9EA3B5);
                else if (!bEnabled)
                    pDC->FillSolidRect(&cell, 0xAB8E79);
                else if (bInside && !m_bThumbDrag) {
                    if (bMatched)
                        gradient(cell, 0x9583A3, 0x7E7391);
                    else if (m_bFlat)
                        pDC->FillSolidRect(&cell, 0xD78F4A);
                    else if (n == m_nEmphasised)
                        pDC->FillSolidRect(&cell, 0xD48C47);
                    else
                        gradient(cell, 0xCFA583, 0xAA815D);
                } else if (bMatched) {
                    gradient(cell, 0x9583A3, 0x7E7391);
                } else {
                    pDC->FillSolidRect(&cell, 0xC17A38);
                }
                Frame(pDC, cell, kFrame);
                pDC->SetTextColor(!bEnabled || m_bReorderActive ? kFrame : RGB(255, 255, 255));
                rcCurrent = cell;
            } else if (n == m_nHot && (m_bButtonDown || bEnabled)) {
                if (m_bButtonDown)
                    pDC->FillSolidRect(&cell, ScaleColor(clrFace, 0.8));
                else if (bMatched)
                    gradient(cell, clrFace, ScaleColor(clrFace, 0.8));
                else
                    pDC->FillSolidRect(&cell, ScaleColor(clrFace, 0.95));
                Frame(pDC, cell, kFrame);
                pDC->SetTextColor(clrText);
            } else if (n == m_nPrevious && m_bButtonDown) {
                pDC->FillSolidRect(&cell, BlendColor(0xB08763, ScaleColor(clrFace, 0.8), 0.5f));
                Frame(pDC, cell, 0x505050);
                pDC->SetTextColor(clrText);
            } else {
                // Unmatched plain cells aren't filled, so the row background drawn earlier shows
                // through.
                if (bMatched)
                    pDC->FillSolidRect(&cell, clrFace);
                Frame(pDC, cell, kFrame);
                pDC->SetTextColor(bEnabled ? clrText : kFrame);
            }
            // Wipes the fill and frame just drawn to mark the insert position. Its top goes back
            // to the caller, which passes it to PaintReorder for the marker line.
            if (m_bReorderActive && n == m_nReorderInsert) {
                pDC->FillSolidRect(&cell, clrFace);
                nInsertTop = top;
            }
            PaintItem(pDC, nItem, cell, FALSE);
            // Ends up as the bottom of the last cell drawn, where the marker goes when inserting
            // after the final item.
            nLastBottom = bottom;
        }
    }
}

// Draws the bar and works out the thumb from m_nMinOffset and m_nOffset, so OnPaint must have set
// the limit for the current layout first.
void CMultipleSelector::PaintScrollBar(CDC* pDC, const Layout& layout, COLORREF clrFace)
{
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    int nLeft = layout.client.right - m_nUnit;
    // Gives up one pixel if needed to make the bar width even: a unit of 15 gives a bar of 14. The
    // thumb then has an exact middle for its round ends.
    if ((layout.client.right - nLeft) % 2 != 0)
        ++nLeft;
    m_rcScrollBar.SetRect(nLeft, layout.content.top, layout.client.right, layout.content.bottom);
    m_rcThumb.SetRectEmpty();
    // Everything fits, so the thumb rectangle stays empty. Returning here also keeps a zero limit
    // out of the division below.
    if (m_nMinOffset >= 0) {
        pDC->FillSolidRect(&m_rcScrollBar, clrShadow);
        return;
    }
    if (!IsWindowEnabled())
        pDC->FillSolidRect(&m_rcScrollBar, clrFace);
    else if (m_bBarHover || m_bThumbDrag)
        pDC->FillSolidRect(&m_rcScrollBar, LightenColor(clrShadow, 0.1));
    else
        pDC->FillSolidRect(&m_rcScrollBar, clrShadow);

    const int nBarHeight = m_rcScrollBar.Height();
    // The thumb is shorter than the bar by the number of hidden pixels, not in proportion to them:
    // bar 200 and limit -100 give 100. A hidden part of 250 would give -50, so 16 is the minimum.
    const int nLength = std::max(16, nBarHeight + m_nMinOffset);
    // Both offsets are negative or zero in normal scrolling, so their ratio runs from 0 to 1. With
    // bar 200, thumb 100 and limit -100, an offset of -50 puts the thumb 50 below the top.
    // Overscrolling to -120 gives 120, and the clamp on nBottom then shortens the thumb to 80.
    int nTop =
        m_rcScrollBar.top + static_cast<int>(static_cast<double>(nBarHeight - nLength) * m_nOffset / m_nMinOffset);
    nTop = std::max<int>(nTop, m_rcScrollBar.top);
    const int nBottom = std::min<int>(nTop + nLength, m_rcScrollBar.bottom);
    CRect thumb(m_rcScrollBar.left, nTop, m_rcScrollBar.right, nBottom);
    thumb.DeflateRect(2, 1);
    // Stored before the disabled check, so the rectangle is current even when no thumb is drawn.
    m_rcThumb = thumb;
    if (!IsWindowEnabled())
        return;
    CRect pill(thumb);
    if (pill.Width() > 8)
        pill.DeflateRect(1, 0);
    int w = pill.Width();
    if (w > 3) {
        if (w % 2 != 0) {
            ++pill.right;
            ++w;
        }
        // Round ends: the straight part loses half a width at each end.
        pill.DeflateRect(0, w / 2);
        const int cx = (pill.left + pill.right) / 2;
        if (pill.Height() > 0) {
            DrawDisc(pDC, CPoint(cx, pill.top - 1), w, clrFace);
            DrawDisc(pDC, CPoint(cx, pill.bottom + 1), w, clrFace);
        }
    }
    if (pill.Height() > 0)
        pDC->FillSolidRect(&pill, clrFace);
}

void CMultipleSelector::PaintGrip(CDC* pDC, const Layout& layout)
{
    // Cleared first, so a control that can't expand has no grip area, and PaintPopOut sees an
    // empty one.
    m_rcGrip.SetRectEmpty();
    if (m_nExpandHeight <= 0)
        return;
    const int cx = layout.client.CenterPoint().x;
    CRect grip(cx - 14, layout.client.bottom - 5, cx - 14 + 25, layout.client.bottom);
    // The pressed or expanded grip is widened by one unit on each side, and its four dots move
    // apart to match.
    const bool bWide = m_nGripState == gripPressed || m_bExpanded;
    const int nSpacing = bWide ? std::max(4, m_nUnit) : 4;
    if (bWide)
        grip.InflateRect(m_nUnit, 0);
    const COLORREF clrDot = m_nGripState != gripNone ? 0xDCDCDC : 0x645550;
    const int y = grip.top + grip.Height() / 2 - 1;
    for (int i = 0; i < 4; ++i)
        pDC->FillSolidRect(grip.left + 4 + grip.Height() / 2 + i * nSpacing, y, 2, 2, clrDot);
    m_rcGrip = grip;
    // The stored area starts 2 pixels above the painted one, making the thin 5-pixel grip easier
    // to hit.
    m_rcGrip.top -= 2;
}

// Repaints the selected cell enlarged by the current animation step. With margin 4 and step 2 it
// grows 2 pixels per side and gets a shadow size of 5. This method only reads the step or resets
// it to 0; it doesn't advance it.
void CMultipleSelector::PaintPopOut(CDC* pDC, const Layout& layout, const CRect& rcCurrent, COLORREF clrText)
{
    if (!IsWindowEnabled() || m_bButtonDown || m_bReorderActive || m_nShakeCount > 0 || m_nPopOutMargin < 1)
        return;
    if (m_bBarHover || m_bThumbDrag)
        m_nPopStep = 0;
    int nMargin = std::min(m_nPopOutMargin, m_nPopStep);
    // When the mouse is over the grip and the selected cell spans it, growth is held at 0 so that
    // the cell doesn't spread over the grip.
    const bool bGripCase = m_nGripState == gripHover && rcCurrent.bottom > m_rcGrip.top - 6 &&
                           rcCurrent.left <= m_rcGrip.left && rcCurrent.right >= m_rcGrip.right;
    if (bGripCase)
        nMargin = 0;
    if (rcCurrent.bottom < layout.content.bottom + 5 && rcCurrent.top >= layout.content.top) {
        CRect grown(rcCurrent);
        grown.InflateRect(nMargin, nMargin);
        if (!(m_bBarHover || m_bThumbDrag || m_bButtonDown || bGripCase))
            DrawShadow(pDC, grown, 2 * m_nPopStep + 1);
        pDC->Draw3dRect(&grown, 0x404040, 0x404040);
        CRect inside(grown);
        inside.DeflateRect(1, 1);
        const bool bHot = m_nHot == m_nCurrent;
        if (m_bFlat)
            pDC->FillSolidRect(&inside, 0xB7702E);
        else
            FillGradient(pDC, inside, bHot ? 0xF3AC6A : 0xE9A260, 0xB7702E, TRUE);
        // Inverts each channel of the button text colour to stand out from the highlight: black
        // text becomes white.
        pDC->SetTextColor(RGB(255 - GetRValue(clrText), 255 - GetGValue(clrText), 255 - GetBValue(clrText)));
        const int nItem = ItemOfVisible(m_nCurrent);
        // Uses the original cell, not the enlarged one, so text and picture stay still while the
        // frame grows around them.
        if (nItem >= 0)
            PaintItem(pDC, nItem, rcCurrent, FALSE);
    }
    // Asks for another step until the full margin is reached. Hovering over the bar, dragging the
    // thumb or the grip case stops the requests.
    if (m_nPopStep < m_nPopOutMargin && !(m_bBarHover || m_bThumbDrag || bGripCase))
        SetTimer(timerPopOut, 20);
}

// Draws the insert marker and a copy of the dragged item. The copy takes its size from the
// selected cell but its contents from m_nReorderSource.
void CMultipleSelector::PaintReorder(CDC* pDC, const Layout& layout, const CRect& rcCurrent, int nInsertTop,
                                     int nLastBottom)
{
    if (!m_bRemove) {
        // Inserting past the last item uses the bottom of the last drawn cell. nInsertTop is still
        // -1 if the target cell wasn't drawn, and then there is no marker.
        const int y = m_nReorderInsert >= GetCount() ? nLastBottom : nInsertTop;
        if (y >= 0 || m_nReorderInsert >= GetCount()) {
            // Four columns 1, 3, 5 and 7 pixels high form a small triangle at the right edge, with
            // its tip towards the line.
            for (int i = 0; i < 4; ++i)
                pDC->FillSolidRect(layout.client.right - 6 + i, y - i, 1, 2 * i + 1, 0x505050);
            pDC->FillSolidRect(layout.client.left, y - 1, layout.client.right - 9 - layout.client.left, 1, 0x101010);
            pDC->FillSolidRect(layout.client.left, y, layout.client.right - 9 - layout.client.left, 1, 0xE9AD7C);
            pDC->FillSolidRect(layout.client.left, y + 1, layout.client.right - 9 - layout.client.left, 1, 0x101010);
        }
    }
    CRect copy(rcCurrent);
    // Follows the mouse vertically only: with the cell centre at 60 and the drag point at 100 it
    // moves down 40. In remove mode it also shifts 30 to the right.
    copy.OffsetRect(0, m_ptDrag.y - copy.CenterPoint().y);
    if (m_bRemove)
        copy.OffsetRect(30, 0);
    copy.DeflateRect(5, 0);
    copy.right -= 3;
    if (m_bFlat)
        pDC->FillSolidRect(&copy, m_bRemove ? 0x817EC4 : 0xB7702E);
    else
        FillGradient(pDC, copy, m_bRemove ? 0xAEADE2 : 0xF3AC6A, m_bRemove ? 0x817EC4 : 0xB7702E, TRUE);
    pDC->Draw3dRect(&copy, 0x404040, 0x404040);
    pDC->SetTextColor(0xDCDCDC);
    const int nItem = ItemOfVisible(m_nReorderSource);
    if (nItem >= 0)
        PaintItem(pDC, nItem, copy, TRUE);
    if (m_bRemove) {
        const int nCellsRight = layout.content.left + std::max(1, m_nColumns) * layout.columnWidth;
        // Starts 20 pixels inside the right edge of the columns and runs to the window edge, over
        // the end of the copy; the disc and the bar on top form a minus sign.
        CRect badge(nCellsRight - 20, copy.top + 1, layout.client.right, copy.bottom - 1);
        if (m_bFlat)
            pDC->FillSolidRect(&badge, 0x6D6AB0);
        else
            FillGradient(pDC, badge, 0x9A99CE, 0x6D6AB0, TRUE);
        DrawDisc(pDC, badge.CenterPoint(), 20, 0x7F7DBC);
        const int y = copy.CenterPoint().y - 1;
        pDC->FillSolidRect(badge.left + 7, y, badge.Width() - 15, 2, 0xDCDCDC);
    }
    DrawShadow(pDC, copy, 3);
}

void CMultipleSelector::PaintSearchBar(CDC* pDC, const Layout& layout, COLORREF clrFace, COLORREF clrText)
{
    // Both areas are emptied before the early return, so a hidden search bar or clear button
    // leaves no stale rectangle behind.
    m_rcSearchBar.SetRectEmpty();
    m_rcClearSearch.SetRectEmpty();
    if (!SearchBarShown())
        return;
    // Inset by 9 because the discs at both ends reach 8 pixels further out. The stored rectangle
    // leaves those round ends out.
    CRect bar(layout.client.left + 9, layout.client.top, layout.client.right - 9, layout.client.top + 16);
    const COLORREF clrBar = IsWindowEnabled() ? clrFace : ScaleColor(clrFace, 0.8);
    pDC->FillSolidRect(&bar, clrBar);
    DrawDisc(pDC, CPoint(bar.left, bar.top + 8), 16, clrBar);
    DrawDisc(pDC, CPoint(bar.right, bar.top + 8), 16, clrBar);
    m_rcSearchBar = bar;
    if (!m_strSearch.IsEmpty()) {
        CRect clear(bar.right - 30 - 8, bar.top + 2, bar.right - 8, bar.bottom - 2);
        if (m_bSearchBarAlways)
            clear.OffsetRect(-5 + 4, 0);
        pDC->FillSolidRect(&clear, 0x645752);
        DrawDisc(pDC, CPoint(clear.left, clear.top + 6), 12, 0x645752);
        DrawDisc(pDC, CPoint(clear.right, clear.top + 6), 12, 0x645752);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(m_bSearchBarAlways ? L"x" : L"Esc", &clear, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        m_rcClearSearch = clear;
    }
    pDC->SetTextColor(0x505050);
    CRect label(bar.left + 5, bar.top, bar.right, bar.bottom);
    pDC->DrawText(L"Search:  ", &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Changes the member itself, not a copy, so the search text is lower case from here on once
    // the bar has been painted.
    m_strSearch.MakeLower();
    CRect text(bar.left + 5 + 48, bar.top + 1, bar.right, bar.bottom - 1);
    if (m_bHasFocus && m_bReplaceSearch) {
        CRect box(text);
        // The box marks the text as selected, measured in the font currently in the DC. With no
        // text it is 1 pixel wide and looks like a caret.
        box.right = box.left + (m_strSearch.IsEmpty() ? 1 : pDC->GetTextExtent(m_strSearch).cx + 2);
        pDC->FillSolidRect(&box, 0x645752);
        pDC->SetTextColor(RGB(255, 255, 255));
    } else {
        pDC->SetTextColor(clrText);
    }
    text.left += 1;
    pDC->DrawText(m_strSearch, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Shrinks a picture that is too big but doesn't enlarge a small one. The smaller of the two ratios
// keeps the proportions: 100 by 50 in a box of 58 by 44 gives min(50/100, 40/50) = 0.5 and so 50
// by 25. Full-cell mode draws at original size from the top left corner.
void CMultipleSelector::DrawThumbnail(CDC* pDC, const SelectorItem& item, const CRect& rcBox, BOOL bGreyed)
{
    const CISImageEx* pImage = &item.thumbnail;
    CISImageEx scaled;
    int w = pImage->m_width;
    int h = pImage->m_height;
    if (!m_bFullCell && (w > rcBox.Width() - 8 || h > rcBox.Height() - 4) && w > 0 && h > 0) {
        const double dScale =
            std::min(static_cast<double>(rcBox.Width() - 8) / w, static_cast<double>(rcBox.Height() - 4) / h);
        const int sw = static_cast<int>(w * dScale);
        const int sh = static_cast<int>(h * dScale);
        // Nothing is drawn if a side rounds down to 0 or the resize reports an error.
        if (sw <= 0 || sh <= 0 || scaled.ResizeFrom(*pImage, sw, sh, 20, FALSE) != 0)
            return;
        pImage = &scaled;
        w = sw;
        h = sh;
    }
    CPoint point(rcBox.left, rcBox.top);
    if (!m_bFullCell) {
        point.x = m_bListMode ? rcBox.left + 5 : rcBox.left + (rcBox.Width() - w) / 2;
        point.y = rcBox.top + (rcBox.Height() - h) / 2 + 1;
    }
    if (bGreyed)
        DrawGreyedImage(pDC, *pImage, point);
    else
        pImage->Draw(pDC->m_hDC, point);
}

// Draws one item's contents over a background the caller has already painted. rcCell is a copy, so
// the shifts for number and indent stay local, and the caller's text colour is put back at the
// end.
void CMultipleSelector::PaintItem(CDC* pDC, int nItem, CRect rcCell, BOOL bDragged)
{
    if (nItem < 0 || nItem >= GetCount() || m_items[nItem] == nullptr)
        return;
    const SelectorItem& item = *m_items[nItem];
    const COLORREF clrSaved = pDC->GetTextColor();

    if (m_bNumbered) {
        if (m_bListMode) {
            CRect number(rcCell.left, rcCell.top, rcCell.left + 18, rcCell.bottom);
            CString text;
            // Counts by index in m_items, so an item keeps its number while a search hides others.
            text.Format(L"%d", nItem + 1);
            pDC->DrawText(text, &number, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        // Applies in grid mode too, where no number is drawn.
        rcCell.left += 20;
    }
    if (m_nIndent > 0 && item.kind != 0) {
        // Here kind acts as the nesting depth: kind 2 with an indent of 16 moves the cell 32
        // right. The dotted connector starts half an indent to the left, runs down to the middle
        // and then across to the item.
        rcCell.left += m_nIndent * item.kind;
        const int x = rcCell.left - m_nIndent / 2;
        const int yMiddle = rcCell.CenterPoint().y;
        for (int y = rcCell.top + 2; y < yMiddle; y += 2)
            pDC->SetPixelV(x, y, 0x101010);
        for (int xx = x; xx < rcCell.left; xx += 2)
            pDC->SetPixelV(xx, yMiddle, 0x101010);
    }
    if (item.greyed)
        pDC->SetTextColor(0x787878);

    CRect text(rcCell);
    // In the grid the name gets the bottom 13 pixels. In list mode it starts behind the picture
    // column, whose width is size divided by aspect: 60 / 0.75 = 80, plus one unit.
    if (!m_bListMode)
        text.top = rcCell.bottom - 13;
    else
        text.left = item.thumbnail.HasPixels() ? rcCell.left + static_cast<int>(m_nItemSize / m_fAspect) + m_nUnit
                                               : rcCell.left + m_nUnit;

    if (m_bFolderLook) {
        if (item.kind == 100) {
            // Row shading, m_nHot and m_nCurrent go by screen position, so the item index has to
            // be translated during a search. The later checks override the earlier ones: selected
            // beats hot, and hot beats an item whose path begins the current path.
            const int nVisible = m_strSearch.IsEmpty() ? nItem : ItemToVisible(nItem);
            COLORREF clr = nVisible % 2 == 0 ? 0x95877C : 0x8C7E73;
            if (!m_strCurPath.IsEmpty() && !item.path.IsEmpty() && m_strCurPath.Find(item.path) == 0)
                clr = nVisible % 2 == 0 ? 0x9F8975 : 0x98826E;
            if (nVisible == m_nHot)
                clr = 0xAA9480;
            if (nVisible == m_nCurrent)
                clr = 0xD48C47;
            pDC->FillSolidRect(&rcCell, clr);
        } else if (item.kind == 10 || item.kind == 20) {
            CRect box(rcCell.right - 20, rcCell.top + 2, rcCell.right - 2, rcCell.bottom - 2);
            pDC->FillSolidRect(&box, 0x75675C);
            if (item.kind == 20)
                DrawArrowUp(pDC, box, RGB(255, 255, 255));
            else
                DrawArrowDown(pDC, box, RGB(255, 255, 255));
        }
    }

    const CString name = m_bFileNames ? FileNameDisplay(item.name) : item.name;
    if (!m_bListMode) {
        if (!m_bFullCell) {
            CRect rcName(text);
            rcName.DeflateRect(m_nUnit / 5, 0);
            pDC->DrawText(name, &rcName, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    } else if (m_bSearchPath) {
        const int nVisible = m_strSearch.IsEmpty() ? nItem : ItemToVisible(nItem);
        // The selected row is left out so that this tint doesn't cover its highlight.
        if (nVisible != m_nCurrent && (item.kind == 1 || item.kind == 2))
            pDC->FillSolidRect(&text, item.kind == 1 ? 0xAB9AAB : 0xABA58F);
        CRect rcPath(text.left, text.top, text.left + 150, text.bottom);
        pDC->DrawText(item.path, &rcPath, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->FillSolidRect(rcPath.right, text.top + 2, 1, text.Height() - 4, 0x75675C);
        CRect rcName(rcPath.right + 4, text.top, text.right, text.bottom);
        pDC->DrawText(name, &rcName, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else if (!m_bTwoLine || item.description.IsEmpty() || m_nItemSize <= 2.5 * m_nFontHeight) {
        // One centred line, used when two-line mode is off, there is no description or the item is
        // too low: with a font height of 16, a size of 40 still lands here and 41 doesn't.
        CFont bold;
        CFont* pOld = nullptr;
        if (m_bTwoLine && nItem == m_nEmphasised) {
            const LOGFONT lf = MenuFont(-m_nFontHeight, FW_BOLD);
            bold.CreateFontIndirect(&lf);
            pOld = pDC->SelectObject(&bold);
        }
        pDC->DrawText(name, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    } else {
        CFont bold;
        const LOGFONT lf = MenuFont(-m_nFontHeight, FW_BOLD);
        bold.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&bold);
        CRect rcName(text.left, text.top + 6, text.right, text.bottom);
        pDC->DrawText(name, &rcName, DT_LEFT | DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
        pDC->SelectObject(pOld);
        CString description = item.description;
        // Cuts the description at its last '|', unless that is the first character.
        const int nBar = description.ReverseFind(L'|');
        if (nBar > 0)
            description = description.Left(nBar);
        // This text is drawn without DT_NOPREFIX, so a single '&' would vanish and underline the
        // next character; doubling it shows one '&'.
        description.Replace(L"&", L"&&");
        CRect rcDescription(text.left, text.top + 20, text.right, text.bottom);
        pDC->DrawText(description, &rcDescription, DT_LEFT | DT_SINGLELINE | DT_TOP);
    }

    if (item.thumbnail.HasPixels()) {
        CRect box(rcCell);
        box.bottom -= m_bListMode ? m_nUnit / 5 : m_nUnit;
        const BOOL bGreyed = !IsWindowEnabled() || item.greyed || bDragged;
        if (m_bFullCell) {
            DrawThumbnail(pDC, item, rcCell, bGreyed);
            pDC->FillSolidRect(rcCell.left, rcCell.top, rcCell.Width(), 1, 0x81807E);
            pDC->FillSolidRect(rcCell.left, rcCell.top, 1, rcCell.Height(), 0x81807E);
            pDC->SetTextColor(0x81807E);
            // In full-cell mode the name is drawn only now, because the picture would have covered
            // it earlier.
            CRect rcName(rcCell.left + m_nUnit / 3, rcCell.top, rcCell.right, rcCell.bottom - m_nUnit / 5);
            pDC->DrawText(name, &rcName, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        } else if (box.Width() > 0 && box.Height() > 0) {
            DrawThumbnail(pDC, item, box, bGreyed);
        }
        if (m_nProgressMax != 0) {
            const int nMax = std::abs(m_nProgressMax);
            // Here kind is the progress value. A negative maximum counts backwards: with -10 and
            // kind 3, 7 of 10 are done.
            const int nDone = m_nProgressMax > 0 ? item.kind : nMax - item.kind;
            CRect bar(box.left + 4, box.bottom - 8, box.right - 4, box.bottom - 4);
            if (bar.Width() > 2) {
                pDC->Draw3dRect(&bar, 0x50433E, 0x50433E);
                CRect fill(bar);
                fill.DeflateRect(1, 1);
                // Multiplies before dividing to keep integer precision: 50 pixels with 3 of 10
                // done give 15. The clamp keeps the fill inside the frame when kind is out of
                // range.
                fill.right = fill.left + fill.Width() * std::clamp(nDone, 0, nMax) / std::max(1, nMax);
                pDC->FillSolidRect(&fill, 0x645752);
            }
        }
    }
    pDC->SetTextColor(clrSaved);
}
