/*
 * Measures a tab strip, divides it into header and page, and paints it for one appearance. Sizes
 * build on each other: RefreshMetrics finds the text height, from which follow the row height, the
 * header thickness, the header rectangle and finally the page rectangle. DrawTabControl fills the
 * background through the virtual FillTabControl, then has the paint manager draw the rows, then
 * paints the navigate buttons. It relies on the header rectangle stored in the tab manager, so a
 * strip must be laid out before it is drawn. Colours come from the paint manager's current colour
 * set, and CFigure lets a tab shape be written once, for the top position, and turned to the other
 * three.
 */
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CRgn.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabStripLayout.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"

// Uses the screen DC, so no window is needed, but the paint manager must be set and its fonts
// built. A text height of 13 gives 16 and is raised to the minimum of 18; a height of 20 gives 23.
void CXTPTabPaintManagerTheme::RefreshMetrics()
{
    HDC hDC = ::GetDC(nullptr);
    CDC* pDC = CDC::FromHandle(hDC);
    {
        // The inner block ends the font object's life before the DC is released; without it the
        // object would outlive the DC it was given.
        CXTPFontDC font(pDC, m_pPaintManager->GetFont(FALSE, FALSE));
        m_nRowTextHeight = std::max(static_cast<int>(pDC->GetTextExtent(L" ", 1).cy) + 3, 18);
    }
    ::ReleaseDC(nullptr, hDC);
}

// Gives the thickness of one row, the larger of what text and icon need. With a text height of 18,
// margins of 2 and 2 and a 16 by 16 icon, text needs 22 and the icon 16 + 4 + 4 = 24, so the row
// is 24.
int CXTPTabPaintManagerTheme::GetButtonHeight(const CXTPTabManager* pTabManager) const
{
    const CRect& rcMargin = m_pPaintManager->m_rcItemMargin;
    int nHeight = m_nRowTextHeight + rcMargin.top + rcMargin.bottom;
    if (m_pPaintManager->m_bShowIcons) {
        CSize szIcon = m_pPaintManager->m_szIcon;
        // Called without a DC and with drawing off, so it serves only to settle the icon size. It
        // works on a local copy, which leaves the paint manager's own setting alone.
        pTabManager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon);
        // Takes the longer side of the icon, so the row is thick enough whichever way the icon
        // lies.
        nHeight =
            std::max(nHeight, static_cast<int>(std::max(szIcon.cx, szIcon.cy) + 4 + rcMargin.top + rcMargin.bottom));
    }
    return nHeight;
}

// Thickness of the header across the strip: a height for top and bottom, a width for left and
// right. Only the top and bottom margins count because margins are written for the top position.
// Two rows of 24 with a spacing of 1 and margins of 2 and 0 give 2 + 49 = 51.
int CXTPTabPaintManagerTheme::GetHeaderHeight(const CXTPTabManager* pTabManager) const
{
    if (!m_pPaintManager->m_bShowTabs)
        return 0;
    const CRect rcMargin = GetHeaderMargin();
    // A strip with no rows yet still counts as one row, so its header does not collapse.
    const int nRows = std::max(pTabManager->GetRows()->GetRowCount(), 1);
    int nBand = nRows * GetButtonHeight(pTabManager) + (nRows - 1) * m_nRowSpacing;
    if (m_pPaintManager->GetLayout() == CXTPTabPaintManager::davTabLayoutRotated) {
        // Here the items' lengths lie across the band, which must hold the longest one. The
        // lengths have to be measured before this gives the right result.
        for (int i = 0; i < pTabManager->GetItemCount(); i++)
            nBand = std::max(nBand, pTabManager->GetItem(i)->GetLength());
    }
    return rcMargin.top + rcMargin.bottom + nBand;
}

// Cuts the header off the side the tabs are on; the other three edges stay as passed in.
CRect CXTPTabPaintManagerTheme::GetHeaderRect(CRect rc, CXTPTabManager* pTabManager) const
{
    const int nHeight = GetHeaderHeight(pTabManager);
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionLeft:
        rc.right = rc.left + nHeight;
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.top = rc.bottom - nHeight;
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.left = rc.right - nHeight;
        break;
    default:
        rc.bottom = rc.top + nHeight;
        break;
    }
    return rc;
}

// Both rectangles are in logical coordinates. If they do not meet the result is empty, and
// DrawTabControl then skips the rows.
CRect CXTPTabPaintManagerTheme::GetHeaderClipBox(CDC* pDC, CXTPTabManager* pTabManager) const
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    rcClip.IntersectRect(&rcClip, &pTabManager->m_rcHeaderRect);
    return rcClip;
}

// The page overlaps the header by one pixel, so its edge line falls in the header's last pixel row
// and a tab drawn later can cover it. With tabs on top and a header from 0 to 25, the page starts
// at 24. Without items or with hidden tabs the whole rectangle is page.
CRect CXTPTabPaintManagerTheme::GetClientRect(CRect rc, CXTPTabManager* pTabManager) const
{
    if (pTabManager->GetItemCount() == 0 || !m_pPaintManager->m_bShowTabs)
        return rc;
    const CRect rcHeader = GetHeaderRect(rc, pTabManager);
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionLeft:
        rc.left = rcHeader.right - 1;
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.bottom = rcHeader.top + 1;
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.right = rcHeader.left + 1;
        break;
    default:
        rc.top = rcHeader.bottom - 1;
        break;
    }
    return rc;
}

CRect CXTPTabPaintManagerTheme::GetClientMargin() const
{
    return m_pPaintManager->m_rcClientMargin;
}

CRect CXTPTabPaintManagerTheme::GetItemDrawRect(CXTPTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    rc.InflateRect(2, 2);
    return rc;
}

// Makes room for slanted sides by growing the tab along the strip by half its thickness at both
// ends: a tab 20 high from x 100 to 180 becomes 90 to 190, so it reaches into its neighbours. The
// item must belong to a tab manager.
CRect CXTPTabPaintManagerTheme::GetSlopedItemRect(CXTPTabManagerItem* pItem)
{
    CRect rc = pItem->GetRect();
    if (pItem->GetTabManager()->IsHorizontalPosition())
        rc.InflateRect(rc.Height() / 2, 0);
    else
        rc.InflateRect(0, rc.Width() / 2);
    return rc;
}

int CXTPTabPaintManagerTheme::GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem) const
{
    return m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), FALSE);
}

void CXTPTabPaintManagerTheme::DrawText(CDC* pDC, CXTPTabManager*, const CString& str, LPRECT lpRect, UINT nFormat)
{
    pDC->DrawText(str, lpRect, nFormat);
}

void CXTPTabPaintManagerTheme::DrawSingleButton(CDC*, CXTPTabManagerItem*) {}

// Paints nothing here; appearances with a background of their own override it, and may use the
// fill helpers below.
CRect CXTPTabPaintManagerTheme::FillTabControl(CXTPTabManager* pTabManager, CDC*, CRect)
{
    return pTabManager->m_rcHeaderRect;
}

namespace {

void HLine2(CDC* pDC, int x, int y, int cx, COLORREF clr)
{
    if (clr != COLORREF(-1) && cx > 0)
        pDC->FillSolidRect(x, y, cx, 1, clr);
}

void VLine2(CDC* pDC, int x, int y, int cy, COLORREF clr)
{
    if (clr != COLORREF(-1) && cy > 0)
        pDC->FillSolidRect(x, y, 1, cy, clr);
}

} // namespace

// Fills the page and draws a raised edge around it, or on the header side only. With no client
// frame it returns before the fill, so the page area is left untouched.
void CXTPTabPaintManagerTheme::PaintRaisedPageFrame(CXTPTabManager* pTabManager, CDC* pDC, CRect rc, COLORREF clrLight,
                                                    COLORREF clrDark, COLORREF clrShadow)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pTabManager->GetPosition();
    const CRect rcClient = GetClientRect(rc, pTabManager);
    const int nFrame = m_pPaintManager->m_nClientFrame;
    if (nFrame == CXTPTabPaintManager::davTabFrameNone)
        return;
    pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);

    if (nFrame == CXTPTabPaintManager::davTabFrameBorder) {
        // The light lines stop one pixel early, leaving the top right and bottom left corners to
        // the dark lines. For a page of 100 by 50 the top line covers x 0 to 98, the dark bottom
        // line is at y 49 and the shadow at y 48 from x 1 to 98.
        HLine2(pDC, rcClient.left, rcClient.top, rcClient.Width() - 1, clrLight);
        VLine2(pDC, rcClient.left, rcClient.top, rcClient.Height() - 1, clrLight);
        HLine2(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrDark);
        VLine2(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrDark);
        HLine2(pDC, rcClient.left + 1, rcClient.bottom - 2, rcClient.Width() - 2, clrShadow);
        VLine2(pDC, rcClient.right - 2, rcClient.top + 1, rcClient.Height() - 2, clrShadow);
        return;
    }
    // A single line on the header side.
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        VLine2(pDC, rcClient.left, rcClient.top, rcClient.Height(), clrLight);
        break;
    // Bottom and right are the shaded sides of a raised edge, so they take two lines, dark outside
    // and shadow inside, where top and left take one light line.
    case CXTPTabManager::davTabPositionBottom:
        HLine2(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrDark);
        HLine2(pDC, rcClient.left, rcClient.bottom - 2, rcClient.Width(), clrShadow);
        break;
    case CXTPTabManager::davTabPositionRight:
        VLine2(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrDark);
        VLine2(pDC, rcClient.right - 2, rcClient.top, rcClient.Height(), clrShadow);
        break;
    default:
        HLine2(pDC, rcClient.left, rcClient.top, rcClient.Width(), clrLight);
        break;
    }
}

void CXTPTabPaintManagerTheme::FillHeaderAndPage(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    FillHeaderAndPage(pTabManager, pDC, rc, m_pPaintManager->GetColorSet()->m_clrFrameBorder);
}

// Paints the header band one pixel further towards the page than the stored rectangle, so the
// background also lies under what a tab draws just past the header. The gradient is spread over
// the grown band.
void CXTPTabPaintManagerTheme::FillGrownHeader(CXTPTabManager* pTabManager, CDC* pDC)
{
    CRect rcHeader = pTabManager->m_rcHeaderRect;
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionLeft:
        rcHeader.right++;
        break;
    case CXTPTabManager::davTabPositionBottom:
        rcHeader.top--;
        break;
    case CXTPTabManager::davTabPositionRight:
        rcHeader.left--;
        break;
    default:
        rcHeader.bottom++;
        break;
    }
    // Tested after growing, so a header with length but no thickness still gets a band one pixel
    // thick.
    if (!rcHeader.IsRectEmpty())
        m_pPaintManager->GetColorSet()->PaintStripBackground(pDC, pTabManager, rcHeader);
}

// The header goes first because the page shares a pixel row with it, and the page's frame has to
// end up on top there. Without a client frame only the header is painted.
void CXTPTabPaintManagerTheme::FillHeaderAndPage(CXTPTabManager* pTabManager, CDC* pDC, CRect rc, COLORREF clrFrame)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    if (!pTabManager->m_rcHeaderRect.IsRectEmpty())
        pColorSet->PaintStripBackground(pDC, pTabManager, pTabManager->m_rcHeaderRect);

    const CRect rcPage = GetClientRect(rc, pTabManager);
    switch (m_pPaintManager->m_nClientFrame) {
    case CXTPTabPaintManager::davTabFrameBorder:
        pColorSet->PaintPageBackground(pDC, pTabManager, rcPage);
        pDC->Draw3dRect(&rcPage, clrFrame, clrFrame);
        break;
    case CXTPTabPaintManager::davTabFrameSingleLine:
        pColorSet->PaintPageBackground(pDC, pTabManager, rcPage);
        // Side numbers 0..3 follow the positions top, left, bottom, right.
        DrawSideLine(pDC, rcPage, pTabManager->GetPosition(), clrFrame, clrFrame);
        break;
    default:
        break;
    }
}

// The face must come first, as the caption is drawn transparently over it.
void CXTPTabPaintManagerTheme::DrawPlainButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    m_pPaintManager->GetColorSet()->PaintTabFace(pDC, pItem->GetRect(), pItem);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

void CXTPTabPaintManagerTheme::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    CXTPTabPaintManagerColorSet* pColorSet = pPaintManager->GetColorSet();
    const int nPosition = pTabManager->GetPosition();
    if (pTabManager->IsDrawStaticFrame()) {
        pDC->Draw3dRect(&rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
        CXTPTabPaintManager::DeflateRectEx(rc, CRect(1, 1, 1, 1), nPosition);
        pDC->Draw3dRect(&rc, pColorSet->m_clrPageFace, pColorSet->m_clrPageFace);
        // The top margin is 0 here, turned for the position, so on the header side the strip still
        // covers the inner ring just drawn in the page face colour.
        CXTPTabPaintManager::DeflateRectEx(rc, CRect(1, 0, 1, 1), nPosition);
    }
    if (pPaintManager->m_bFillBackground)
        pDC->FillSolidRect(&rc, pColorSet->m_clrPageFace);
    CXTPTabPaintManager::DeflateRectEx(rc, pPaintManager->m_rcControlMargin, nPosition);
    // Captions are drawn over faces and gradients; an opaque mode would put a box of background
    // colour behind the text.
    pDC->SetBkMode(TRANSPARENT);
    if (pPaintManager->m_bFillBackground)
        FillTabControl(pTabManager, pDC, rc);

    CRect rcClip;
    if (pPaintManager->m_bClipHeader)
        rcClip = GetHeaderClipBox(pDC, pTabManager);
    else
        pDC->GetClipBox(&rcClip);
    if (!rcClip.IsRectEmpty()) {
        CRgn rgnClip;
        if (pPaintManager->m_bClipHeader) {
            // Clip regions are in device coordinates while the clip box is logical, so the window
            // origin is subtracted: with an origin of 10, logical x 30 becomes device x 20. This
            // holds for a one-to-one mapping without a viewport offset.
            const CPoint ptOrigin = pDC->GetWindowOrg();
            CRect rcRegion = rcClip;
            rcRegion.OffsetRect(-ptOrigin.x, -ptOrigin.y);
            rgnClip.CreateRectRgnIndirect(&rcRegion);
            pDC->SelectClipRgn(&rgnClip);
            pColorSet->ClipPageCorner(pDC, rc, pTabManager);
        }
        // Row 0 lies next to the page and is drawn last, over the others.
        for (int nRow = pTabManager->GetRows()->GetRowCount() - 1; nRow >= 0; nRow--)
            pPaintManager->DrawRow(pTabManager, pDC, rcClip, nRow);
        // Removes the clip region altogether, including one the caller had selected, so the
        // navigate buttons below are not confined to the header clip.
        if (pPaintManager->m_bClipHeader)
            pDC->SelectClipRgn(nullptr);
    }

    CXTPTabManagerNavigateButtons* pButtons = pTabManager->GetNavigateButtons();
    // Runs from last to first, so where buttons overlap the first one ends on top.
    for (INT_PTR i = pButtons->GetSize() - 1; i >= 0; i--)
        pButtons->GetAt(i)->Paint(pDC);
}

void CXTPTabPaintManagerTheme::AdjustItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabStripLayout(this, pTabManager, pDC).AdjustItems(rc);
}

// Reduces the control's rectangle to the space for the page's content, taking off control margin,
// header, client margin and frame in that order. With tabs on top, no margins, a header of 25 and
// the border frame, 0,0,200,100 becomes 2,26,198,98. A strip without items leaves the rectangle as
// it is, margins included.
void CXTPTabPaintManagerTheme::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rc) const
{
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    const int nPosition = pTabManager->GetPosition();
    if (pTabManager->GetItemCount() == 0)
        return;
    pPaintManager->DeflateRectEx(rc, pPaintManager->m_rcControlMargin, nPosition);
    if (pPaintManager->m_bShowTabs)
        rc = GetClientRect(rc, pTabManager);
    pPaintManager->DeflateRectEx(rc, GetClientMargin(), nPosition);
    switch (pPaintManager->m_nClientFrame) {
    case CXTPTabPaintManager::davTabFrameBorder:
        // Two pixels on each side match the outer and inner line that PaintRaisedPageFrame draws.
        rc.DeflateRect(2, 2);
        break;
    case CXTPTabPaintManager::davTabFrameSingleLine:
        pPaintManager->DeflateRectEx(rc, CRect(0, 2, 0, 0), nPosition);
        break;
    default:
        break;
    }
}

// The part number selects the job: 0 draws the outer frame, 1 adjusts the caller's rectangle and
// paints nothing, 2 and 3 paint a vertical and a horizontal divider, 4 fills the client
// background. Any other number does nothing.
void CXTPTabPaintManagerTheme::DrawWorkspacePart(CDC* pDC, LPRECT lpRect, int nPart)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc(lpRect);
    const BOOL bStatic = m_pPaintManager->m_bStaticFrame;
    switch (nPart) {
    case 0:
        if (bStatic) {
            CRect rcFace = rc;
            // The inner ring keeps the outer top edge, so both rings share that row. The border is
            // drawn second to cover it and leave face colour on the left, right and bottom only.
            rcFace.DeflateRect(1, 0, 1, 1);
            pDC->Draw3dRect(&rcFace, pColorSet->m_clrPageFace, pColorSet->m_clrPageFace);
            pDC->Draw3dRect(&rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
        }
        break;
    case 1:
        // Writes through lpRect rather than the local copy, because the changed rectangle is the
        // result of this part.
        if (bStatic)
            lpRect->top -= pDpi->ScaleY(1);
        else
            ::InflateRect(lpRect, pDpi->ScaleX(2), pDpi->ScaleY(2));
        break;
    case 2:
        if (bStatic)
            pDC->FillSolidRect(rc.right - pDpi->ScaleX(1), rc.top, pDpi->ScaleX(1), rc.Height(),
                               pColorSet->m_clrFrameBorder);
        else
            pDC->FillSolidRect(&rc, pColorSet->m_clrHeaderFace.clrFirst);
        break;
    case 3:
        if (bStatic)
            pDC->FillSolidRect(rc.left, rc.bottom - pDpi->ScaleY(1), rc.Width(), pDpi->ScaleY(1),
                               pColorSet->m_clrFrameBorder);
        else
            pDC->FillSolidRect(&rc, pColorSet->m_clrHeaderFace.clrFirst);
        break;
    case 4:
        pDC->FillSolidRect(&rc, pColorSet->m_clrTabClientBack);
        break;
    default:
        break;
    }
}

void CXTPTabPaintManagerTheme::DrawSideLine(CDC* pDC, CRect rc, int nSide, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Sides 0 and 1 (top, left) use the first colour, 2 and 3 (bottom, right) the second; an unset
    // colour drops the line.
    const COLORREF clr = nSide < 2 ? clrTopLeft : clrBottomRight;
    if (clr == COLORREF(-1))
        return;
    switch (nSide) {
    case 0:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
        break;
    case 1:
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
        break;
    case 2:
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
        break;
    case 3:
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
        break;
    default:
        break;
    }
}

// The first point is absolute and each later one is a step from the point before: {10,20}, {5,0},
// {0,8} runs through 10,20 then 15,20 then 15,28. GDI does not draw the last pixel of the line, so
// a step has to go one further to include it.
void CXTPTabPaintManagerTheme::DrawPolyline(CDC* pDC, COLORREF clr, const POINT* pts, int nCount)
{
    if (nCount < 2 || clr == COLORREF(-1))
        return;
    std::vector<POINT> abs(pts, pts + nCount);
    for (int i = 1; i < nCount; i++) {
        abs[i].x += abs[i - 1].x;
        abs[i].y += abs[i - 1].y;
    }
    // The old pen is selected back before the delete, since a pen still selected into a DC must
    // not be deleted.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hPen);
    ::Polyline(pDC->m_hDC, abs.data(), nCount);
    ::SelectObject(pDC->m_hDC, hOld);
    ::DeleteObject(hPen);
}

// Fills a tab shape with whatever PaintTabFace draws, a flat colour or something richer, cut to
// the polygon. Points are steps as for DrawPolyline unless bAbsolute is set. Returns the colour
// PaintTabFace reports, or -1 for fewer than three points.
COLORREF CXTPTabPaintManagerTheme::FillItemPolygon(CDC* pDC, CXTPTabManagerItem* pItem, const POINT* pts, int nCount,
                                                   BOOL bAbsolute)
{
    if (nCount < 3)
        return COLORREF(-1);
    std::vector<POINT> abs(pts, pts + nCount);
    if (!bAbsolute) {
        for (int i = 1; i < nCount; i++) {
            abs[i].x += abs[i - 1].x;
            abs[i].y += abs[i - 1].y;
        }
    }
    // Starts as an empty box at the first point. Right and bottom are exclusive, hence the + 1:
    // points from 10,5 to 30,25 give a box 21 pixels wide and high.
    CRect rcBounds(abs[0].x, abs[0].y, abs[0].x, abs[0].y);
    for (const POINT& pt : abs) {
        rcBounds.left = std::min(rcBounds.left, pt.x);
        rcBounds.top = std::min(rcBounds.top, pt.y);
        rcBounds.right = std::max(rcBounds.right, pt.x + 1);
        rcBounds.bottom = std::max(rcBounds.bottom, pt.y + 1);
    }

    // The fill goes into a bitmap of the polygon's box, copied in through a
    // clip of the polygon combined with the current clip.
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    // Must be made from the target DC; a fresh memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(pDC, rcBounds.Width(), rcBounds.Height());
    // Moving the window origin lets PaintTabFace use the strip's own coordinates in the small
    // bitmap. The origin returns to 0,0 before the copy. The old bitmap is selected back at the
    // end because bmp is destroyed before dcMem.
    HGDIOBJ hOldBmp = ::SelectObject(dcMem.m_hDC, bmp.m_hObject);
    ::SetWindowOrgEx(dcMem.m_hDC, rcBounds.left, rcBounds.top, nullptr);
    // The face covers the tab and the polygon's slanted overhang alike.
    CRect rcFace;
    const CRect rcItem = pItem->GetRect();
    rcFace.UnionRect(&rcItem, &rcBounds);
    const COLORREF clrFill = m_pPaintManager->GetColorSet()->PaintTabFace(&dcMem, rcFace, pItem);
    ::SetWindowOrgEx(dcMem.m_hDC, 0, 0, nullptr);

    // GetClipRgn needs an existing region to fill and returns 1 only if the DC has a clip.
    // Otherwise the clip is later reset to none rather than to this empty region, which would hide
    // all further drawing.
    HRGN hOldClip = ::CreateRectRgn(0, 0, 0, 0);
    const BOOL bHadClip = ::GetClipRgn(pDC->m_hDC, hOldClip) == 1;
    const CPoint ptOrigin = pDC->GetWindowOrg();
    // Regions take device coordinates, so the polygon is shifted by the window origin as in
    // DrawTabControl. Combining with RGN_AND keeps the fill inside the header clip already set.
    std::vector<POINT> dev(abs);
    for (POINT& pt : dev) {
        pt.x -= ptOrigin.x;
        pt.y -= ptOrigin.y;
    }
    HRGN hPolygon = ::CreatePolygonRgn(dev.data(), nCount, ALTERNATE);
    ::ExtSelectClipRgn(pDC->m_hDC, hPolygon, RGN_AND);
    pDC->BitBlt(rcBounds.left, rcBounds.top, rcBounds.Width(), rcBounds.Height(), &dcMem, 0, 0, SRCCOPY);
    ::SelectClipRgn(pDC->m_hDC, bHadClip ? hOldClip : nullptr);
    ::DeleteObject(hPolygon);
    ::DeleteObject(hOldClip);
    ::SelectObject(dcMem.m_hDC, hOldBmp);
    return clrFill;
}

COLORREF CXTPTabPaintManagerTheme::FillFigure(CDC* pDC, CXTPTabManagerItem* pItem, const CFigure& figure,
                                              std::initializer_list<POINT> points)
{
    // The mapped points are absolute, which is why the polygon is passed with TRUE.
    const std::vector<POINT> pts = figure.MapPoints(points);
    return FillItemPolygon(pDC, pItem, pts.data(), static_cast<int>(pts.size()), TRUE);
}

// Figure coordinates treat every tab as lying on top: x runs along the strip and y from the outer
// edge to the page. For left and right, m_rc therefore holds the tab with its axes swapped.
CXTPTabPaintManagerTheme::CFigure::CFigure(const CRect& rcTab, int nPosition) : m_rcTab(rcTab), m_nPosition(nPosition)
{
    const BOOL bSwap =
        nPosition == CXTPTabManager::davTabPositionLeft || nPosition == CXTPTabManager::davTabPositionRight;
    m_rc = bSwap ? CRect(rcTab.top, rcTab.left, rcTab.bottom, rcTab.right) : rcTab;
}

// Left swaps the axes, bottom mirrors y, right does both. The - 1 maps pixels to pixels within
// exclusive edges: on a bottom tab from 100 to 120, y 100 becomes 119 and 119 becomes 100.
POINT CXTPTabPaintManagerTheme::CFigure::Map(int x, int y) const
{
    switch (m_nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        return {y, x};
    case CXTPTabManager::davTabPositionBottom:
        return {x, m_rcTab.top + m_rcTab.bottom - 1 - y};
    case CXTPTabManager::davTabPositionRight:
        return {m_rcTab.left + m_rcTab.right - 1 - y, x};
    default:
        return {x, y};
    }
}

void CXTPTabPaintManagerTheme::CFigure::FillRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr) const
{
    if (cx <= 0 || cy <= 0 || clr == COLORREF(-1))
        return;
    // Maps the first and last pixel, not the edges, then sorts them because mirroring can reverse
    // their order. On that bottom tab, x 5, y 100, 10 wide and 2 high becomes 5,118 to 15,120.
    const POINT a = Map(x, y);
    const POINT b = Map(x + cx - 1, y + cy - 1);
    CRect rc(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    pDC->FillSolidRect(&rc, clr);
}

std::vector<POINT> CXTPTabPaintManagerTheme::CFigure::MapPoints(std::initializer_list<POINT> points) const
{
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const POINT& pt : points)
        result.push_back(Map(pt.x, pt.y));
    return result;
}

void CXTPTabPaintManagerTheme::CFigure::Polyline(CDC* pDC, COLORREF clr, POINT ptStart,
                                                 std::initializer_list<POINT> steps) const
{
    // Mapped to absolute device points, then back to steps for DrawPolyline.
    std::vector<POINT> pts;
    POINT pt = ptStart;
    pts.push_back(Map(pt.x, pt.y));
    for (const POINT& step : steps) {
        pt.x += step.x;
        pt.y += step.y;
        pts.push_back(Map(pt.x, pt.y));
    }
    // Goes backwards so that the point before is still absolute when it is subtracted. Steps
    // cannot be mapped directly, because Map also adds the tab's offset.
    for (size_t i = pts.size() - 1; i > 0; i--) {
        pts[i].x -= pts[i - 1].x;
        pts[i].y -= pts[i - 1].y;
    }
    DrawPolyline(pDC, clr, pts.data(), static_cast<int>(pts.size()));
}
