/*
 * Turns a scroll bar's stored positions into part rectangles and runs the drawing steps over them.
 * PaintScrollBar calls CalcParts once and passes the same result to each step for the bar's
 * orientation, so the steps agree on the geometry. GetStateRect and DrawArrowGlyph are static
 * helpers that use no painter state.
 */
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPScrollBase.h"

// The constructor does not call this, so the metrics and colours stay 0 until it runs.
// m_nThumbLength is left alone.
void CXTPScrollBarPaintManager::RefreshMetrics()
{
    DAVRefreshSystemColors(FALSE);
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBack = pColors->GetColor(COLOR_BTNFACE);
    m_clrBackHilite = pColors->GetColor(COLOR_BTNFACE);
    m_clrBorder = pColors->GetColor(COLOR_BTNSHADOW);
    m_clrBorderHilite = pColors->GetColor(COLOR_BTNSHADOW);
    m_clrFace = pColors->GetColor(COLOR_BTNFACE);
}

CXTPScrollBarPaintManager::CParts CXTPScrollBarPaintManager::CalcParts(const CXTPScrollBase* pScroll)
{
    const CXTPScrollBase::SCROLLBARPOSINFO& spi = pScroll->m_spi;
    CParts parts;
    // Counts the scroll positions: a range of 0 to 99 with a page of 10 leaves 90, while a page of
    // 100 leaves 0 and disables the bar.
    parts.bEnabled = spi.posMax - spi.page - spi.posMin + 1 > 0 && pScroll->IsScrollEnabled();
    parts.bHasThumb = parts.bEnabled && spi.pxThumbBottom <= spi.pxDownArrow;
    // pxLeft and pxRight run across the bar, so for a horizontal bar they become the top and
    // bottom of the rectangle.
    auto axisRect = [&spi](int nStart, int nEnd) {
        return spi.fVert ? CRect(spi.pxLeft, nStart, spi.pxRight, nEnd) : CRect(nStart, spi.pxLeft, nEnd, spi.pxRight);
    };
    parts.rcArrowUp = axisRect(spi.pxTop, spi.pxUpArrow);
    parts.rcArrowDown = axisRect(spi.pxDownArrow, spi.pxBottom);
    parts.rcTrack = axisRect(spi.pxUpArrow, spi.pxDownArrow);
    if (parts.bHasThumb) {
        parts.rcPageUp = axisRect(spi.pxUpArrow, spi.pxThumbTop);
        parts.rcPageDown = axisRect(spi.pxThumbBottom, spi.pxDownArrow);
        parts.rcThumb = axisRect(spi.pxThumbTop, spi.pxThumbBottom);
    } else {
        // Without a thumb the whole track counts as the page-up part, and the other two are empty.
        parts.rcPageUp = parts.rcTrack;
        parts.rcPageDown.SetRectEmpty();
        parts.rcThumb.SetRectEmpty();
    }
    return parts;
}

void CXTPScrollBarPaintManager::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    // A size box has no arrows, track or thumb, so it is drawn before any parts are computed.
    if (pScroll->m_spi.fSizebox) {
        DrawSizeBox(pDC, pScroll, CRect(pScroll->m_spi.rc));
        return;
    }
    const CParts parts = CalcParts(pScroll);
    if (pScroll->m_spi.fVert) {
        DrawBackgroundVert(pDC, pScroll, parts);
        DrawArrowButtonsVert(pDC, pScroll, parts);
        DrawArrowGlyphsVert(pDC, pScroll, parts);
        DrawTrackVert(pDC, pScroll, parts);
        DrawThumbVert(pDC, pScroll, parts);
    } else {
        DrawBackgroundHorz(pDC, pScroll, parts);
        DrawArrowButtonsHorz(pDC, pScroll, parts);
        DrawArrowGlyphsHorz(pDC, pScroll, parts);
        DrawTrackHorz(pDC, pScroll, parts);
        DrawThumbHorz(pDC, pScroll, parts);
    }
}

// State 1 is rc itself. For a 17-pixel-high rc at top 0, state 3 moves down 2 * 17 and starts at
// 34.
CRect CXTPScrollBarPaintManager::GetStateRect(const CRect& rc, int nState)
{
    CRect rcState = rc;
    rcState.OffsetRect(0, (nState - 1) * rc.Height());
    return rcState;
}

void CXTPScrollBarPaintManager::DrawArrowGlyph(CDC* pDC, const CRect& rc, int nDirection, BOOL bEnabled, COLORREF clr)
{
    // The direction is added to a glyph code below, so a value outside 0 to 3 would select some
    // other glyph.
    if (pDC == nullptr || nDirection < 0 || nDirection > 3)
        return;
    const int nSide = rc.Width() < rc.Height() ? rc.Width() : rc.Height();
    // Below 6 scaled pixels on the shorter side nothing is drawn.
    if (nSide < DAVGetDpiHelper()->ScaleX(6))
        return;
    if (clr == static_cast<COLORREF>(-1))
        clr = bEnabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW);
    DAVGetGlyphFont()->DrawGlyph(pDC, static_cast<WCHAR>(CXTPGlyphFont::xtpGlyphTriangleLeft + nDirection), rc, clr);
}
