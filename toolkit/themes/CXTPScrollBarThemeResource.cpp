/*
 * Paints a scroll bar from style images that hold their states as equal rows stacked in one strip.
 * PaintScrollBar works out everything a draw needs (light or dark set, hot and pressed parts,
 * thumb position, arrow rectangles, glyph and background images) and stores it in members before
 * it calls the base painter. The drawing overrides are thin wrappers that pass the direction to
 * one shared method per part, which reads those members. The members describe one draw only, so
 * the overrides depend on PaintScrollBar having run first for the same bar.
 */
#include "toolkit/themes/CXTPScrollBarThemeResource.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

// The colour key handed to DrawImageTransparent for the arrow, glyph and size grip images.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

CXTPResourceImage* LoadStyleImage(LPCTSTR lpszName)
{
    return DAVGetResourceImages()->LoadImage(lpszName);
}

// The image, when it has at least one pixel row per state.
CXTPResourceImage* WithStates(CXTPResourceImage* pImage, int nStates)
{
    // Accepts null, so the result of a load can be passed straight in. Each state needs at least
    // one row of pixels: an image 3 pixels high is refused for 4 states, because its rows would
    // have no height.
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() < nStates)
        return nullptr;
    return pImage;
}

// The dark image when asked for and present, else the light one.
CXTPResourceImage* LoadLightOrDark(LPCTSTR lpszLight, LPCTSTR lpszDark, BOOL bLight)
{
    // The dark image is not looked up at all for a light bar; a style without the dark one falls
    // back to the light one.
    CXTPResourceImage* pImage = bLight ? nullptr : LoadStyleImage(lpszDark);
    return pImage != nullptr ? pImage : LoadStyleImage(lpszLight);
}

} // namespace

// Prepares the state of one draw and then runs the base painter. Each early return comes before
// that call, so a bar is either handed over with its glyph and background images present or not
// painted at all.
void CXTPScrollBarThemeResource::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr || !DAVGetResourceImages()->IsValid())
        return;
    // Set ahead of the size box branch because DrawSizeBox chooses its image by m_bLight.
    m_bLight = pScroll->m_nStyle != 6;
    const CXTPScrollBase::SCROLLBARPOSINFO& spi = pScroll->m_spi;
    // A size box has no range, thumb or arrows, so it goes to the base painter before the range
    // check and the image lookups.
    if (spi.fSizebox) {
        CXTPScrollBarPaintManager::PaintScrollBar(pDC, pScroll);
        return;
    }
    // An empty range paints nothing, not even the background.
    if (spi.posMax - spi.posMin <= 0)
        return;
    const CParts parts = CalcParts(pScroll);
    m_nPressed = pScroll->GetPressedPart();
    m_nHot = pScroll->GetHotPart();
    m_bEnabled = parts.bEnabled;
    // The offset is counted from the end of the first arrow. With pxUpArrow 17, pxThumbTop 40 and
    // pxThumbBottom 70 the size is 30 and the offset 23. Without a thumb both are 0, which makes
    // the page before the thumb empty and the page after it the whole track.
    m_nThumbSize = parts.bHasThumb ? spi.pxThumbBottom - spi.pxThumbTop : 0;
    m_nThumbOffset = parts.bHasThumb ? spi.pxThumbTop - spi.pxUpArrow : 0;

    // The dark glyphs fall back to the common strip, unlike the background below, which has no
    // substitute when its image is absent.
    m_pGlyphImage = m_bLight ? nullptr : LoadStyleImage(L"CONTROLGALLERYSCROLLARROWGLYPHSDARK");
    if (m_pGlyphImage == nullptr)
        m_pGlyphImage = LoadStyleImage(L"CONTROLGALLERYSCROLLARROWGLYPHS");
    if (m_pGlyphImage == nullptr)
        return;
    if (spi.fVert)
        m_pBackgroundImage =
            LoadStyleImage(m_bLight ? L"CONTROLGALLERYSCROLLVERTICALLIGHT" : L"CONTROLGALLERYSCROLLVERTICALDARK");
    else
        m_pBackgroundImage =
            LoadStyleImage(m_bLight ? L"CONTROLGALLERYSCROLLHORIZONTALLIGHT" : L"CONTROLGALLERYSCROLLHORIZONTALDARK");
    if (m_pBackgroundImage == nullptr)
        return;

    // The bar is trimmed across its thickness, and each arrow runs from the end of the bar to the
    // track. A vertical bar of (0, 0, 17, 200) with its track starting at 17 gives an up arrow of
    // (1, 0, 16, 17). Only the pair for the current direction is set; the other keeps older
    // values, so readers must choose by direction.
    m_rcBar = spi.rc;
    if (spi.fVert) {
        m_rcBar.DeflateRect(1, 0);
        m_rcArrowUp.SetRect(m_rcBar.left, m_rcBar.top, m_rcBar.right, parts.rcTrack.top);
        m_rcArrowDown.SetRect(m_rcBar.left, parts.rcTrack.bottom, m_rcBar.right, m_rcBar.bottom);
    } else {
        m_rcBar.DeflateRect(0, DAVGetDpiHelper()->ScaleY(1));
        m_rcArrowLeft.SetRect(m_rcBar.left, m_rcBar.top, parts.rcTrack.left, m_rcBar.bottom);
        m_rcArrowRight.SetRect(parts.rcTrack.right, m_rcBar.top, m_rcBar.right, m_rcBar.bottom);
    }
    CXTPScrollBarPaintManager::PaintScrollBar(pDC, pScroll);
}

// The background image has two rows: row 0 is the bar at rest, drawn here, and row 1 the pressed
// page, drawn by DrawPages.
void CXTPScrollBarThemeResource::DrawBackground(CDC* pDC, CXTPScrollBase* pScroll, BOOL bVert)
{
    CXTPResourceImage* pImage = WithStates(m_pBackgroundImage, 2);
    if (pImage == nullptr)
        return;
    // The margins keep the one-pixel edges along the bar's long sides from being stretched.
    const CRect rcMargins = bVert ? CRect(1, 0, 1, 0) : CRect(0, 1, 0, 1);
    pImage->DrawImageNineGrid(pDC, CRect(pScroll->m_spi.rc), pImage->GetSource(0, 2), rcMargins);
}

void CXTPScrollBarThemeResource::DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& /*parts*/)
{
    DrawBackground(pDC, pScroll, FALSE);
}

void CXTPScrollBarThemeResource::DrawBackgroundVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& /*parts*/)
{
    DrawBackground(pDC, pScroll, TRUE);
}

// Pressed is tested before hot, so a part that is both gives 3. With only the thumb hot, both
// arrows give 1. A disabled bar shares row 0 with an idle one.
int CXTPScrollBarThemeResource::GetArrowState(int nPart) const
{
    if (!m_bEnabled)
        return 0;
    if (m_nPressed == nPart)
        return 3;
    if (m_nHot == nPart)
        return 2;
    return m_nHot != 0 || m_nPressed != 0 ? 1 : 0;
}

void CXTPScrollBarThemeResource::DrawArrows(CDC* pDC, BOOL bVert)
{
    LPCTSTR lpszImage =
        bVert ? (m_bLight ? L"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT" : L"CONTROLGALLERYSCROLLARROWSVERTICALDARK")
              : (m_bLight ? L"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT" : L"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK");
    // There is no fallback here: without the arrow image the buttons are left out, while
    // DrawGlyphs still draws its glyphs.
    CXTPResourceImage* pImage = WithStates(LoadStyleImage(lpszImage), 4);
    if (pImage == nullptr)
        return;
    const CRect rcFirst = bVert ? m_rcArrowUp : m_rcArrowLeft;
    const CRect rcSecond = bVert ? m_rcArrowDown : m_rcArrowRight;
    const CRect rcMargins(3, 3, 3, 3);
    if (!rcFirst.IsRectEmpty())
        pImage->DrawImageTransparent(pDC, rcFirst, pImage->GetSource(GetArrowState(CXTPScrollBase::xtpHitUpArrow), 4),
                                     rcMargins, kMagenta);
    if (!rcSecond.IsRectEmpty())
        pImage->DrawImageTransparent(
            pDC, rcSecond, pImage->GetSource(GetArrowState(CXTPScrollBase::xtpHitDownArrow), 4), rcMargins, kMagenta);
}

void CXTPScrollBarThemeResource::DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/)
{
    DrawArrows(pDC, FALSE);
}

void CXTPScrollBarThemeResource::DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/)
{
    DrawArrows(pDC, TRUE);
}

// Draws both arrow glyphs from one vertical strip of cells. The state is shared by the pair: any
// hot or pressed part, even the thumb, switches both to their active cells.
void CXTPScrollBarThemeResource::DrawGlyphs(CDC* pDC, BOOL bVert)
{
    if (m_pGlyphImage == nullptr)
        return;
    // Cells from 1 down the strip: up 1, down 5, left 9, right 13, each
    // followed by its active cell and, three on, its disabled one.
    const int nOffset = !m_bEnabled ? 3 : m_nHot != 0 || m_nPressed != 0 ? 1 : 0;
    // An active vertical bar uses cells 2 and 6, a disabled horizontal one cells 12 and 16.
    const int nFirst = (bVert ? 1 : 9) + nOffset;
    const int nSecond = (bVert ? 5 : 13) + nOffset;
    // Only the target size follows the DPI; the source cell stays in image pixels.
    const CSize szGlyph = DAVGetDpiHelper()->ScaleSize(CSize(m_rcGlyphCell.Width(), m_rcGlyphCell.Height()));
    const CRect rcArrows[2] = {bVert ? m_rcArrowUp : m_rcArrowLeft, bVert ? m_rcArrowDown : m_rcArrowRight};
    const int nCells[2] = {nFirst, nSecond};
    for (int i = 0; i < 2; i++) {
        CRect rcSrc = m_rcGlyphCell;
        // Cells count from 1, hence the subtraction: cell 6 of 9-pixel cells starts at row 45 and
        // ends at 54.
        rcSrc.OffsetRect(0, (nCells[i] - 1) * m_rcGlyphCell.Height());
        // A strip too short for the cell skips that glyph.
        if (rcSrc.bottom > m_pGlyphImage->GetHeight() || rcSrc.right > m_pGlyphImage->GetWidth())
            continue;
        const CRect& rcArrow = rcArrows[i];
        if (rcArrow.IsRectEmpty())
            continue;
        // Centres the glyph: 9 pixels in an arrow 15 wide leave 3 on the left. An arrow smaller
        // than the glyph gives a negative margin, so the glyph overhangs it.
        const CPoint pt(rcArrow.left + (rcArrow.Width() - szGlyph.cx) / 2,
                        rcArrow.top + (rcArrow.Height() - szGlyph.cy) / 2);
        m_pGlyphImage->DrawImageTransparent(pDC, CRect(pt, szGlyph), rcSrc, CRect(0, 0, 0, 0), kMagenta);
    }
}

void CXTPScrollBarThemeResource::DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/)
{
    DrawGlyphs(pDC, FALSE);
}

void CXTPScrollBarThemeResource::DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/)
{
    DrawGlyphs(pDC, TRUE);
}

// Highlights the part of the track between the thumb and an arrow while it is held down. A hot
// page gets no highlight, and a disabled bar none either.
void CXTPScrollBarThemeResource::DrawPages(CDC* pDC, const CParts& parts, BOOL bVert)
{
    CXTPResourceImage* pImage = WithStates(m_pBackgroundImage, 2);
    if (!m_bEnabled || pImage == nullptr)
        return;
    if (m_nPressed != CXTPScrollBase::xtpHitPageUp && m_nPressed != CXTPScrollBase::xtpHitPageDown)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect& rcTrack = parts.rcTrack;
    CRect rcPage;
    if (bVert) {
        // With a track from 17 to 183, an offset of 23 and a size of 30, the page before the thumb
        // is 17 to 40 and the one after it 70 to 183.
        const int nThumbStart = rcTrack.top + m_nThumbOffset;
        rcPage = m_nPressed == CXTPScrollBase::xtpHitPageUp
                     ? CRect(rcTrack.left, rcTrack.top, rcTrack.right, nThumbStart)
                     : CRect(rcTrack.left, nThumbStart + m_nThumbSize, rcTrack.right, rcTrack.bottom);
        rcPage.InflateRect(pDpi->ScaleX(1), 0);
    } else {
        const int nThumbStart = rcTrack.left + m_nThumbOffset;
        rcPage = m_nPressed == CXTPScrollBase::xtpHitPageUp
                     ? CRect(rcTrack.left, rcTrack.top, nThumbStart, rcTrack.bottom)
                     : CRect(nThumbStart + m_nThumbSize, rcTrack.top, rcTrack.right, rcTrack.bottom);
        rcPage.InflateRect(0, pDpi->ScaleY(1));
    }
    // Happens when the thumb rests against the end of the track on the pressed side.
    if (rcPage.IsRectEmpty())
        return;
    const CRect rcMargins = bVert ? CRect(1, 0, 1, 0) : CRect(0, 1, 0, 1);
    pImage->DrawImageNineGrid(pDC, rcPage, pImage->GetSource(1, 2), rcMargins);
}

void CXTPScrollBarThemeResource::DrawTrackHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawPages(pDC, parts, FALSE);
}

void CXTPScrollBarThemeResource::DrawTrackVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawPages(pDC, parts, TRUE);
}

// Draws the thumb and, if there is room, the gripper at its centre. Both images use the same three
// rows: 0 normal or disabled, 1 hot, 2 pressed.
void CXTPScrollBarThemeResource::DrawThumb(CDC* pDC, const CParts& parts, BOOL bVert)
{
    CRect rcThumb;
    // The thumb is limited to the track so that it cannot cover the arrows. IntersectRect returns
    // zero when the two do not overlap, and then nothing is drawn.
    if (parts.rcThumb.IsRectEmpty() || parts.rcTrack.IsRectEmpty() ||
        !rcThumb.IntersectRect(parts.rcThumb, parts.rcTrack))
        return;
    const int nState = !m_bEnabled                                 ? 0
                       : m_nPressed == CXTPScrollBase::xtpHitThumb ? 2
                       : m_nHot == CXTPScrollBase::xtpHitThumb     ? 1
                                                                   : 0;
    CXTPResourceImage* pImage = bVert ? LoadLightOrDark(L"CONTROLGALLERYSCROLLTHUMBVERTICAL",
                                                        L"CONTROLGALLERYSCROLLTHUMBVERTICALDARK", m_bLight)
                                      : LoadLightOrDark(L"CONTROLGALLERYSCROLLTHUMBHORIZONTAL",
                                                        L"CONTROLGALLERYSCROLLTHUMBHORIZONTALDARK", m_bLight);
    pImage = WithStates(pImage, 3);
    if (pImage == nullptr)
        return;
    // The 5-pixel margins keep the corners in shape while the middle stretches to the thumb's
    // length.
    pImage->DrawImageNineGrid(pDC, rcThumb, pImage->GetSource(nState, 3), CRect(5, 5, 5, 5));

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nLength = bVert ? rcThumb.Height() : rcThumb.Width();
    // At 100% scaling a thumb of 10 pixels or less goes without a gripper, which is itself 8
    // pixels long.
    if (nLength <= (bVert ? pDpi->ScaleY(10) : pDpi->ScaleX(10)))
        return;
    // One gripper image serves light and dark bars; if it is absent the thumb stays plain.
    CXTPResourceImage* pGripper = WithStates(LoadStyleImage(bVert ? L"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL"
                                                                  : L"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL"),
                                             3);
    if (pGripper == nullptr)
        return;
    const CPoint ptCentre = rcThumb.CenterPoint();
    // On a vertical bar at 100% scaling, a centre of (8, 55) puts the gripper at (4, 51) to (12,
    // 59).
    const CPoint pt(ptCentre.x - pDpi->ScaleX(bVert ? 4 : 3), ptCentre.y - pDpi->ScaleY(4));
    pGripper->DrawImageNineGrid(pDC, CRect(pt, pDpi->ScaleSize(CSize(8, 8))), pGripper->GetSource(nState, 3),
                                CRect(0, 0, 0, 0));
}

void CXTPScrollBarThemeResource::DrawThumbHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawThumb(pDC, parts, FALSE);
}

void CXTPScrollBarThemeResource::DrawThumbVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawThumb(pDC, parts, TRUE);
}

// Relies on m_bLight from PaintScrollBar, which is the only state set for a size box.
void CXTPScrollBarThemeResource::DrawSizeBox(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CRect& rc)
{
    CXTPResourceImage* pBox =
        LoadStyleImage(m_bLight ? L"CONTROLGALLERYSCROLLSIZEBOXLIGHT" : L"CONTROLGALLERYSCROLLSIZEBOXDARK");
    if (pBox == nullptr)
        return;
    pBox->DrawImage(pDC, rc, pBox->GetSource());
    CXTPResourceImage* pGripper = LoadStyleImage(L"STATUSBARGRIPPER");
    if (pGripper == nullptr)
        return;
    // The grip keeps its image size and is anchored to the bottom right corner: a 12-pixel grip in
    // a 17-pixel box starts 5 pixels in from the left and top.
    const CRect rcGripper(rc.right - pGripper->GetWidth(), rc.bottom - pGripper->GetHeight(), rc.right, rc.bottom);
    pGripper->DrawImageTransparent(pDC, rcGripper, pGripper->GetSource(), CRect(0, 0, 0, 0), kMagenta);
}
