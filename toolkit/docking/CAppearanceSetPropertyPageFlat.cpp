/*
 * Draws a tab in one of two styles chosen by m_bFrameEveryItem: separators with an outlined
 * selection, or a face and frame for the selected and hot tabs alone. DrawSingleButton derives a
 * few rectangles from the tab, paints inside a saved device context, softens the corners after
 * restoring it and draws the content last. GetFrameColor supplies the colour for outlines,
 * separators and softening alike. Softening blends with pixels read back from the device, so it
 * must follow the face and outline and run once per painting.
 */
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// One softened corner: offsets along and into the tab from the corner pixel.
struct CORNER_PIXEL
{
    int a;
    int b;
    // TRUE blends the pixel with the page colour, FALSE with the frame colour.
    BOOL bPage;
    // Blend weight out of 255; 120 becomes about 0.47 when passed to BlendColors.
    int nAlpha;
};

const CORNER_PIXEL kCornerPixels[] = {
    {0, 1, TRUE, 120}, {1, 0, TRUE, 120}, {1, 1, FALSE, 180}, {2, 1, FALSE, 60}, {1, 2, FALSE, 60},
};

// The hollow brush leaves the face painted earlier visible inside the outline. The old pen goes
// back before the new one is deleted, as GDI objects must not be deleted while selected.
void RoundOutline(CDC* pDC, CRect rc, COLORREF clr)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
    pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, 6, 6);
    ::SelectObject(pDC->m_hDC, hOldBrush);
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::DeleteObject(hPen);
}

} // namespace

CAppearanceSetPropertyPageFlat::CAppearanceSetPropertyPageFlat()
{
    m_rcHeaderMargin.SetRect(2, 2, 4, 0);
}

COLORREF CAppearanceSetPropertyPageFlat::GetFrameColor(CXTPTabManagerItem* pItem) const
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const COLORREF clrHot = pColorSet->m_clrHotTabBorder;
    // A selected tab keeps the normal frame colour even while hot. COLORREF(-1) marks a colour set
    // without a hot border and leads to the same fallback.
    if (pItem->IsHighlighted() && !pItem->IsSelected() && clrHot != COLORREF(-1))
        return clrHot;
    return pColorSet->m_clrFrameBorder;
}

void CAppearanceSetPropertyPageFlat::SoftenCorners(CDC* pDC, CRect rc, COLORREF clrPage, COLORREF clrFrame,
                                                   int nPosition)
{
    // The two corner pixels on the outer edge and the directions into the tab.
    POINT ptCorner[2];
    POINT ptStep[2];
    // Right and bottom are exclusive in a CRect, so the last pixels lie one less. For a top tab of
    // (10, 5, 60, 25) the corners are (10, 5) and (59, 5), and the table entry {1, 0} touches (11,
    // 5) and (58, 5).
    const int L = rc.left, T = rc.top, R = rc.right - 1, B = rc.bottom - 1;
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        ptCorner[0] = {L, T}, ptStep[0] = {1, 1};
        ptCorner[1] = {L, B}, ptStep[1] = {1, -1};
        break;
    case CXTPTabManager::davTabPositionBottom:
        ptCorner[0] = {L, B}, ptStep[0] = {1, -1};
        ptCorner[1] = {R, B}, ptStep[1] = {-1, -1};
        break;
    case CXTPTabManager::davTabPositionRight:
        ptCorner[0] = {R, T}, ptStep[0] = {-1, 1};
        ptCorner[1] = {R, B}, ptStep[1] = {-1, -1};
        break;
    default:
        ptCorner[0] = {L, T}, ptStep[0] = {1, 1};
        ptCorner[1] = {R, T}, ptStep[1] = {-1, 1};
        break;
    }
    // The pattern is symmetric in its two offsets, so one table serves
    // every corner whichever way its edge runs.
    for (int nCorner = 0; nCorner < 2; nCorner++) {
        for (const CORNER_PIXEL& px : kCornerPixels) {
            const int x = ptCorner[nCorner].x + ptStep[nCorner].x * px.a;
            const int y = ptCorner[nCorner].y + ptStep[nCorner].y * px.b;
            const COLORREF clrPixel = pDC->GetPixel(x, y);
            // GetPixel gives CLR_INVALID outside the clipping region; such a pixel is skipped,
            // since there is no colour to blend with.
            if (clrPixel == CLR_INVALID)
                continue;
            const COLORREF clr = px.bPage ? clrPage : clrFrame;
            pDC->SetPixel(x, y, CXTPDrawHelpers::BlendColors(clr, clrPixel, px.nAlpha / 255.0));
        }
    }
}

void CAppearanceSetPropertyPageFlat::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const int nPosition = pTabManager->GetPosition();
    const BOOL bSelected = pItem->IsSelected();
    const BOOL bHot = pItem->IsHighlighted();

    // The margins are given as for a top tab and turned to the position. From a top tab of (10, 5,
    // 60, 25), rcQ becomes (10, 5, 61, 25) and reaches the next tab's first column, rcF adds a row
    // towards the page as (10, 5, 61, 26), and rcI is the inside of the frame, (11, 6, 60, 25).
    CRect rcQ = pItem->GetRect();
    CXTPTabPaintManager::InflateRectEx(rcQ, CRect(0, 0, 1, 0), nPosition);
    CRect rcF = rcQ;
    CXTPTabPaintManager::InflateRectEx(rcF, CRect(0, 0, 0, 1), nPosition);
    CRect rcI = rcQ;
    CXTPTabPaintManager::DeflateRectEx(rcI, CRect(1, 1, 1, 0), nPosition);
    const COLORREF clrFrame = GetFrameColor(pItem);

    // In this style a plain tab has neither face nor separator, so its content is all there is to
    // draw.
    if (!m_bFrameEveryItem && !bSelected && !bHot) {
        m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
        return;
    }

    // The saved state confines ExcludeCorners to the face and outline. It has to be restored
    // before SoftenCorners, which would skip pixels that are still clipped.
    const int nSaved = pDC->SaveDC();
    CXTPDrawHelpers::ExcludeCorners(pDC, rcF);
    if (m_bFrameEveryItem) {
        if (bSelected) {
            pColorSet->PaintTabFace(pDC, rcI, pItem);
            CRect rcOutline = rcQ;
            // Two more pixels towards the page carry the outline's rounded ends on that side past
            // rcQ, leaving the visible sides straight.
            CXTPTabPaintManager::InflateRectEx(rcOutline, CRect(0, 0, 0, 2), nPosition);
            RoundOutline(pDC, rcOutline, clrFrame);
        } else if (pItem->GetIndex() != pTabManager->GetItemCount() - 1) {
            // The last tab gets no separator, as nothing follows it. The line sits in the extra
            // pixel of rcQ and stops 3 pixels short at both ends: a 20 pixel high tab gets a 14
            // pixel line.
            if (pTabManager->IsHorizontalPosition())
                pDC->FillSolidRect(rcQ.right - 1, rcQ.top + 3, 1, rcQ.Height() - 6, clrFrame);
            else
                pDC->FillSolidRect(rcQ.left + 3, rcQ.bottom - 1, rcQ.Width() - 6, 1, clrFrame);
        }
    } else {
        pColorSet->PaintTabFace(pDC, rcI, pItem);
        // With m_bRoundedCorners set the frame is a square rectangle whose corners are softened
        // afterwards; without it RoundRect does the rounding and no softening follows.
        if (m_bRoundedCorners) {
            if (bSelected)
                CXTPTabPaintManager::InflateRectEx(rcQ, CRect(0, 0, 0, 1), nPosition);
            pDC->Draw3dRect(&rcQ, clrFrame, clrFrame);
        } else {
            if (bHot && !bSelected && m_pPaintManager->m_nClientFrame != CXTPTabPaintManager::davTabFrameNone)
                DrawSideLine(pDC, rcQ, (nPosition + 2) % 4, clrFrame, clrFrame);
            CRect rcOutline = rcQ;
            CXTPTabPaintManager::InflateRectEx(rcOutline, CRect(0, 0, 0, 2), nPosition);
            RoundOutline(pDC, rcOutline, clrFrame);
        }
    }
    pDC->RestoreDC(nSaved);

    // Only outlined tabs have corners to soften; an unframed neighbour would
    // blend the shared corner pixels a second time.
    const BOOL bOutlined = !m_bFrameEveryItem || bSelected;
    // The page colour used for blending is the second header face colour.
    if (m_bRoundedCorners && bOutlined)
        SoftenCorners(pDC, rcF, pColorSet->m_clrHeaderFace.clrSecond, clrFrame, nPosition);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
