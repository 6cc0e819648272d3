/*
 * Paints a flat scroll bar of plain fills and arrow glyphs in fixed colours, without reading the
 * style. PaintScrollBar stores the hot and pressed parts, the thumb position and the colour set in
 * members and then calls the base painter; the drawing overrides pick their colours from those
 * members. They therefore depend on PaintScrollBar having run first for the same bar. The two
 * directions split the filling of the back differently, so their methods can't be swapped.
 */
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

// COLORREF(-1) means no fill, and an empty rectangle is skipped, so callers can pass computed
// rectangles unchecked.
void FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

} // namespace

// Runs on every draw because the style belongs to the scroll base, and bars of different styles
// can share this painter. Style 9 gets the dark set, any other value the light one; the hot and
// pressed arrow colours are common to both.
void CXTPScrollBarThemeVisualStudio2012::SelectColors(const CXTPScrollBase* pScroll)
{
    m_clrArrowHot = RGB(28, 151, 234);
    m_clrArrowPressed = RGB(0, 122, 204);
    if (pScroll->m_nStyle == 9) {
        m_clrBack = RGB(62, 62, 66);
        m_clrArrowDisabled = RGB(85, 85, 88);
        m_clrArrowNormal = RGB(153, 153, 153);
        m_clrThumbNormal = RGB(104, 104, 104);
        m_clrThumbHot = RGB(158, 158, 158);
        m_clrThumbPressed = RGB(239, 235, 239);
    } else {
        m_clrBack = RGB(232, 232, 236);
        m_clrArrowDisabled = RGB(202, 203, 211);
        m_clrArrowNormal = RGB(134, 137, 153);
        m_clrThumbNormal = RGB(208, 209, 215);
        m_clrThumbHot = RGB(136, 136, 136);
        m_clrThumbPressed = RGB(106, 106, 106);
    }
}

void CXTPScrollBarThemeVisualStudio2012::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    const CXTPScrollBase::SCROLLBARPOSINFO& spi = pScroll->m_spi;
    // An empty range paints nothing at all.
    if (spi.posMax - spi.posMin <= 0)
        return;
    const CParts parts = CalcParts(pScroll);
    m_nPressed = pScroll->GetPressedPart();
    m_nHot = pScroll->GetHotPart();
    m_bEnabled = parts.bEnabled;
    m_nThumbSize = parts.bHasThumb ? spi.pxThumbBottom - spi.pxThumbTop : 0;
    // Counted from the end of the first arrow: pxThumbTop 40 with pxUpArrow 17 gives 23. Without a
    // thumb both values are 0.
    m_nThumbOffset = parts.bHasThumb ? spi.pxThumbTop - spi.pxUpArrow : 0;
    SelectColors(pScroll);
    CXTPScrollBarPaintManager::PaintScrollBar(pDC, pScroll);
}

// Disabled outranks everything, and pressed outranks hot when a part is both.
COLORREF CXTPScrollBarThemeVisualStudio2012::GetArrowColor(int nPart) const
{
    if (!m_bEnabled)
        return m_clrArrowDisabled;
    return m_nPressed == nPart ? m_clrArrowPressed : m_nHot == nPart ? m_clrArrowHot : m_clrArrowNormal;
}

COLORREF CXTPScrollBarThemeVisualStudio2012::GetThumbColor() const
{
    const int nThumb = CXTPScrollBase::xtpHitThumb;
    return m_nPressed == nThumb ? m_clrThumbPressed : m_nHot == nThumb ? m_clrThumbHot : m_clrThumbNormal;
}

void CXTPScrollBarThemeVisualStudio2012::DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    const CRect rc(pScroll->m_spi.rc);
    // Fills only the two ends under the arrows: for a bar from 0 to 200 with a track from 17 to
    // 183, that is 0 to 17 and 183 to 200. DrawArrowButtonsHorz fills the track between them.
    FillRect(pDC, CRect(rc.left, rc.top, parts.rcTrack.left, rc.bottom), m_clrBack);
    FillRect(pDC, CRect(parts.rcTrack.right, rc.top, rc.right, rc.bottom), m_clrBack);
}

void CXTPScrollBarThemeVisualStudio2012::DrawBackgroundVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    // Here the track is filled first, and DrawArrowButtonsVert does the ends.
    FillRect(pDC, parts.rcTrack, m_clrBack);
}

void CXTPScrollBarThemeVisualStudio2012::DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/,
                                                              const CParts& parts)
{
    // This covers the whole track, so the thumb has to be drawn after it.
    FillRect(pDC, parts.rcTrack, m_clrBack);
}

void CXTPScrollBarThemeVisualStudio2012::DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/,
                                                              const CParts& parts)
{
    FillRect(pDC, parts.rcArrowUp, m_clrBack);
    FillRect(pDC, parts.rcArrowDown, m_clrBack);
}

void CXTPScrollBarThemeVisualStudio2012::DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawArrowGlyph(pDC, parts.rcArrowUp, 0, m_bEnabled, GetArrowColor(CXTPScrollBase::xtpHitUpArrow));
    DrawArrowGlyph(pDC, parts.rcArrowDown, 1, m_bEnabled, GetArrowColor(CXTPScrollBase::xtpHitDownArrow));
}

void CXTPScrollBarThemeVisualStudio2012::DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawArrowGlyph(pDC, parts.rcArrowUp, 2, m_bEnabled, GetArrowColor(CXTPScrollBase::xtpHitUpArrow));
    DrawArrowGlyph(pDC, parts.rcArrowDown, 3, m_bEnabled, GetArrowColor(CXTPScrollBase::xtpHitDownArrow));
}

void CXTPScrollBarThemeVisualStudio2012::DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts)
{
    const CRect rc(pScroll->m_spi.rc);
    // The length comes from the stored offset and size, the thickness from the bar. A track
    // starting at 17 with offset 23 and size 30 gives 40 to 70; in a bar 17 high the inset of 5
    // leaves 7 pixels. With no thumb the width is 0 and FillRect skips it.
    const int nStart = parts.rcTrack.left + m_nThumbOffset;
    const int nInset = DAVGetDpiHelper()->ScaleX(5);
    FillRect(pDC, CRect(nStart, rc.top + nInset, nStart + m_nThumbSize, rc.bottom - nInset), GetThumbColor());
}

void CXTPScrollBarThemeVisualStudio2012::DrawThumbVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    CRect rcThumb = parts.rcThumb;
    // At 100% scaling a thumb 17 wide is narrowed to 7; one of 10 or less becomes empty and is not
    // drawn.
    rcThumb.DeflateRect(DAVGetDpiHelper()->ScaleX(5), 0);
    FillRect(pDC, rcThumb, GetThumbColor());
}

void CXTPScrollBarThemeVisualStudio2012::DrawSizeBox(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CRect& rc)
{
    // Uses the back colour that SelectColors chose for this draw.
    FillRect(pDC, rc, m_clrBack);
}
