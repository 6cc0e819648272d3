/*
 * Draws the slider as plain filled rectangles. Refreshing the metrics loads three colours from the
 * style, with fallbacks; each paint picks the normal one by the scroll base's style and swaps in
 * the highlight for a part that is hot or pressed. The track line stays in the normal colour.
 */
#include "toolkit/themes/CXTPSliderThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

void FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // A colour of -1 stands for no fill, so that part is left out.
    if (clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

} // namespace

void CXTPSliderThemeOffice2013::RefreshMetrics()
{
    CXTPSliderPaintManager::RefreshMetrics();
    m_clrSlider.SetStandardValue(DAVIniColor(L"CommandBars.Slider", L"Slider", RGB(171, 171, 171)));
    m_clrScrollBar.SetStandardValue(DAVIniColor(L"CommandBars.Slider", L"ScrollBar", RGB(255, 255, 255)));
    m_clrHighlight.SetStandardValue(DAVIniColor(L"CommandBars.Slider", L"Highlight", RGB(62, 109, 181)));
}

void CXTPSliderThemeOffice2013::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    CSliderState state;
    if (pDC == nullptr || !GetSliderState(pScroll, state))
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int t = pDpi->ScaleX(2);
    const COLORREF clrNormal = pScroll->m_nStyle == 7 ? m_clrSlider : m_clrScrollBar;
    const COLORREF clrHighlight = m_clrHighlight;

    const CRect& rcMinus = state.parts.rcArrowUp;
    // Half the thickness is taken off to centre the bar: in a button 16 high with t = 2 it starts
    // at row 8 - 1 = 7 and covers rows 7 and 8.
    const int yMinus = rcMinus.top + rcMinus.Height() / 2 - t / 2;
    FillRect(pDC, CRect(rcMinus.left + pDpi->ScaleX(5), yMinus, rcMinus.right - pDpi->ScaleX(5), yMinus + t),
             IsHotOrPressed(state, CXTPScrollBase::xtpHitUpArrow) ? clrHighlight : clrNormal);

    const CRect& rcPlus = state.parts.rcArrowDown;
    const COLORREF clrPlus = IsHotOrPressed(state, CXTPScrollBase::xtpHitDownArrow) ? clrHighlight : clrNormal;
    const int yPlus = rcPlus.top + rcPlus.Height() / 2 - t / 2;
    FillRect(pDC, CRect(rcPlus.left + pDpi->ScaleX(4), yPlus, rcPlus.right - pDpi->ScaleX(4), yPlus + t), clrPlus);
    const int xPlus = rcPlus.left + rcPlus.Width() / 2 - t / 2;
    FillRect(pDC, CRect(xPlus, rcPlus.top + pDpi->ScaleY(4), xPlus + t, rcPlus.bottom - pDpi->ScaleY(4)), clrPlus);

    const CRect& rcTrack = state.parts.rcTrack;
    const int yTrack = rcTrack.top + rcTrack.Height() / 2 - pDpi->ScaleY(1);
    FillRect(pDC, CRect(rcTrack.left, yTrack, rcTrack.right, yTrack + pDpi->ScaleY(1)), clrNormal);

    CRect rcThumb = state.parts.rcThumb;
    if (rcThumb.IsRectEmpty())
        return;
    // The thumb part is wider than the block drawn: unscaled, a length of 11 leaves 11 - 4 - 4 =
    // 3.
    rcThumb.DeflateRect(pDpi->ScaleX(4), pDpi->ScaleY(2), pDpi->ScaleX(4), pDpi->ScaleY(4));
    // The page areas have no look of their own, so hovering over or pressing them lights the knob.
    const BOOL bThumbHot = IsHotOrPressed(state, CXTPScrollBase::xtpHitPageUp) ||
                           IsHotOrPressed(state, CXTPScrollBase::xtpHitPageDown) ||
                           IsHotOrPressed(state, CXTPScrollBase::xtpHitThumb);
    FillRect(pDC, rcThumb, bThumbHot ? clrHighlight : clrNormal);
}
