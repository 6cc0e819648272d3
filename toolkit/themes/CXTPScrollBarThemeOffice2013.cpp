/*
 * Paints a flat scroll bar from a table of colours indexed by state and part. RefreshMetrics fills
 * the table from the style, PaintScrollBar resolves it into m_colors for the current hot and
 * pressed parts, and the drawing overrides then read only m_colors. The size box is the exception:
 * it skips that step and reads the table itself. The table has to be filled before a draw, and
 * m_colors is overwritten by each bar painted, so it holds nothing worth keeping between draws.
 */
#include "toolkit/themes/CXTPScrollBarThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

// COLORREF(-1) stands for "no colour" and leaves the pixels below untouched; an empty rectangle is
// skipped too.
void FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

// One state's row of defaults: the state's prefix in the style keys, then its colours in the order
// of the xtpColor enum.
struct DEFAULT_COLORS
{
    LPCWSTR lpszState;
    COLORREF clr[CXTPScrollBarThemeOffice2013::xtpColorCount];
};

// The rows must stay in the order of the xtpState enum, because RefreshMetrics uses the row index
// as the first index of m_arrColors.
const DEFAULT_COLORS kDefaults[CXTPScrollBarThemeOffice2013::xtpStateCount] = {
    {L"Normal",
     {RGB(243, 243, 243), RGB(255, 255, 255), RGB(119, 119, 119), RGB(171, 171, 171), RGB(255, 255, 255),
      RGB(171, 171, 171)}},
    {L"Pressed",
     {RGB(243, 243, 243), RGB(240, 240, 240), RGB(119, 119, 119), RGB(119, 119, 119), RGB(240, 240, 240),
      RGB(119, 119, 119)}},
    {L"Selected",
     {RGB(243, 243, 243), RGB(255, 255, 255), RGB(119, 119, 119), RGB(119, 119, 119), RGB(240, 240, 240),
      RGB(171, 171, 171)}},
    {L"Disabled",
     {RGB(243, 243, 243), RGB(243, 243, 243), RGB(171, 171, 171), RGB(243, 243, 243), RGB(243, 243, 243),
      RGB(243, 243, 243)}},
};

// Key suffixes in the order of the xtpColor enum; a reordered entry would load a style colour into
// the wrong part.
const LPCWSTR kColumns[CXTPScrollBarThemeOffice2013::xtpColorCount] = {L"Back",         L"ScrollBack", L"ScrollArrow",
                                                                       L"ScrollBorder", L"ThumbBack",  L"ThumbBorder"};

} // namespace

void CXTPScrollBarThemeOffice2013::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    for (int nState = 0; nState < xtpStateCount; nState++) {
        for (int nColor = 0; nColor < xtpColorCount; nColor++) {
            // The key is the state followed by the column: state 1 with column 4 gives
            // "PressedThumbBack", whose default is RGB(240, 240, 240).
            const CString strKey = CString(kDefaults[nState].lpszState) + kColumns[nColor];
            m_arrColors[nState][nColor].SetStandardValue(
                DAVIniColor(L"Common.ScrollBar", strKey, kDefaults[nState].clr[nColor]));
        }
    }
}

void CXTPScrollBarThemeOffice2013::SelectScrollBarColors(SCROLLBARCOLORS& colors, int nHot, int nPressed, BOOL bEnabled)
{
    auto stateOf = [nHot, nPressed](int nPart) {
        return nHot == nPart ? xtpStateSelected : nPressed == nPart ? xtpStatePressed : xtpStateNormal;
    };
    // A disabled bar ignores the hot and pressed codes, so the thumb and both arrows take the
    // Disabled row.
    const int nArrow1 = bEnabled ? stateOf(CXTPScrollBase::xtpHitUpArrow) : xtpStateDisabled;
    const int nArrow2 = bEnabled ? stateOf(CXTPScrollBase::xtpHitDownArrow) : xtpStateDisabled;
    const int nThumb = bEnabled ? stateOf(CXTPScrollBase::xtpHitThumb) : xtpStateDisabled;

    // The default Back colour is RGB(243, 243, 243) in all four states, so the back changes with
    // the thumb only where the style sets those keys apart.
    colors.clrBack = m_arrColors[nThumb][xtpColorBack];
    colors.clrThumbBack = m_arrColors[nThumb][xtpColorThumbBack];
    colors.clrThumbBorder = m_arrColors[nThumb][xtpColorThumbBorder];
    colors.clrArrow1Back = m_arrColors[nArrow1][xtpColorScrollBack];
    colors.clrArrow1Glyph = m_arrColors[nArrow1][xtpColorScrollArrow];
    colors.clrArrow1Border = m_arrColors[nArrow1][xtpColorScrollBorder];
    colors.clrArrow2Back = m_arrColors[nArrow2][xtpColorScrollBack];
    colors.clrArrow2Glyph = m_arrColors[nArrow2][xtpColorScrollArrow];
    colors.clrArrow2Border = m_arrColors[nArrow2][xtpColorScrollBorder];
}

void CXTPScrollBarThemeOffice2013::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    // A size box leaves m_colors as the last bar set it, which is harmless because DrawSizeBox
    // does not read it.
    if (!pScroll->m_spi.fSizebox)
        SelectScrollBarColors(m_colors, pScroll->GetHotPart(), pScroll->GetPressedPart(), CalcParts(pScroll).bEnabled);
    CXTPScrollBarPaintManager::PaintScrollBar(pDC, pScroll);
}

// Fills first and draws the one-pixel edge over the fill, inside rc. Either colour can be
// COLORREF(-1) to leave out the fill or the edge on its own.
void CXTPScrollBarThemeOffice2013::DrawFramedBox(CDC* pDC, const CRect& rc, COLORREF clrBack, COLORREF clrBorder)
{
    if (rc.IsRectEmpty())
        return;
    FillRect(pDC, rc, clrBack);
    if (clrBorder != COLORREF(-1))
        pDC->Draw3dRect(&rc, clrBorder, clrBorder);
}

void CXTPScrollBarThemeOffice2013::DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& /*parts*/)
{
    // Covers the whole bar, including the area under the arrows and thumb, so it has to be painted
    // before them.
    FillRect(pDC, CRect(pScroll->m_spi.rc), m_colors.clrBack);
}

void CXTPScrollBarThemeOffice2013::DrawBackgroundVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& /*parts*/)
{
    FillRect(pDC, CRect(pScroll->m_spi.rc), m_colors.clrBack);
}

// Serves both directions: on a horizontal bar rcArrowUp is the first button and rcArrowDown the
// second.
void CXTPScrollBarThemeOffice2013::DrawArrows(CDC* pDC, const CParts& parts)
{
    DrawFramedBox(pDC, parts.rcArrowUp, m_colors.clrArrow1Back, m_colors.clrArrow1Border);
    DrawFramedBox(pDC, parts.rcArrowDown, m_colors.clrArrow2Back, m_colors.clrArrow2Border);
}

void CXTPScrollBarThemeOffice2013::DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawArrows(pDC, parts);
}

void CXTPScrollBarThemeOffice2013::DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawArrows(pDC, parts);
}

void CXTPScrollBarThemeOffice2013::DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    // Horizontal bars pass the direction codes 0 and 1, vertical ones 2 and 3; the first of each
    // pair belongs to the up arrow part.
    DrawArrowGlyph(pDC, parts.rcArrowUp, 0, parts.bEnabled, m_colors.clrArrow1Glyph);
    DrawArrowGlyph(pDC, parts.rcArrowDown, 1, parts.bEnabled, m_colors.clrArrow2Glyph);
}

void CXTPScrollBarThemeOffice2013::DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawArrowGlyph(pDC, parts.rcArrowUp, 2, parts.bEnabled, m_colors.clrArrow1Glyph);
    DrawArrowGlyph(pDC, parts.rcArrowDown, 3, parts.bEnabled, m_colors.clrArrow2Glyph);
}

void CXTPScrollBarThemeOffice2013::DrawThumb(CDC* pDC, const CParts& parts)
{
    // A disabled bar shows its back and arrows but no thumb.
    if (parts.bEnabled)
        DrawFramedBox(pDC, parts.rcThumb, m_colors.clrThumbBack, m_colors.clrThumbBorder);
}

void CXTPScrollBarThemeOffice2013::DrawThumbHorz(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawThumb(pDC, parts);
}

void CXTPScrollBarThemeOffice2013::DrawThumbVert(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CParts& parts)
{
    DrawThumb(pDC, parts);
}

void CXTPScrollBarThemeOffice2013::DrawSizeBox(CDC* pDC, CXTPScrollBase* /*pScroll*/, const CRect& rc)
{
    // Reads the Normal row directly, since PaintScrollBar selects no colours for a size box.
    FillRect(pDC, rc, m_arrColors[xtpStateNormal][xtpColorBack]);
}
