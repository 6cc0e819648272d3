/*
 * Paints a horizontal slider from the theme's images and sizes its buttons from them. Each paint
 * looks the images up by name again and draws from back to front: track, ticks, buttons, knob.
 * Images pass through one check that turns unusable ones into null, so a missing tick, button or
 * knob image drops just that piece, while a missing track image ends the whole paint. Button and
 * knob images hold three states stacked from top to bottom: normal, hot, pressed.
 */
#include "toolkit/themes/CXTPSliderResourceTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPSliderTicks.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kButtonStates = 3;

// The image, when it has at least one pixel row per state.
CXTPResourceImage* WithStates(CXTPResourceImage* pImage, int nStates)
{
    // An image lower than its number of states would give states of zero height, as 2 / 3 is 0 in
    // whole numbers.
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() < nStates)
        return nullptr;
    return pImage;
}

} // namespace

CXTPSliderResourceTheme::CXTPSliderResourceTheme(CXTPResourceTheme* pTheme)
    : CXTPSliderPaintManager(pTheme), m_pTheme(pTheme)
{}

CXTPResourceImage* CXTPSliderResourceTheme::LoadImage(LPCTSTR lpszName) const
{
    return m_pTheme != nullptr ? m_pTheme->LoadImage(lpszName) : nullptr;
}

void CXTPSliderResourceTheme::RefreshMetrics()
{
    // The base goes first because its 16 x 16 buttons are what remains when the style has no
    // usable SLIDERUP image.
    CXTPSliderPaintManager::RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPResourceImage* pUp = WithStates(LoadImage(L"SLIDERUP"), kButtonStates);
    if (pUp != nullptr) {
        // The height is that of one state: an image 48 high gives 48 / 3 = 16 before scaling. The
        // width is shared by the states and is not divided.
        m_cyHScroll = pDpi->ScaleY(pUp->GetHeight() / kButtonStates);
        m_cxHScroll = pDpi->ScaleX(pUp->GetWidth());
    }
    m_nThumbLength = pDpi->ScaleX(11);
}

void CXTPSliderResourceTheme::DrawTicks(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rcTrack) const
{
    CXTPResourceImage* pTick = WithStates(LoadImage(L"SLIDERTICK"), 1);
    if (pTick == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CSize szTick = pDpi->ScaleSize(pTick->GetExtent());
    const int nTop = rcTrack.top + (rcTrack.Height() - szTick.cy) / 2;
    const CRect rcSrc = pTick->GetSource();
    const CXTPSliderTicks* pTicks = dynamic_cast<const CXTPSliderTicks*>(pScroll->m_pAuxiliary);
    // Without tick values a single mark goes to the middle of the track, whatever the range is.
    if (pTicks == nullptr || pTicks->GetCount() == 0) {
        const int nLeft = rcTrack.CenterPoint().x - szTick.cx / 2;
        pTick->DrawImageTransparent(pDC, CRect(CPoint(nLeft, nTop), szTick), rcSrc, CRect(0, 0, 0, 0), kMagenta);
        return;
    }
    const CXTPScrollBase::SCROLLBARPOSINFO& spi = pScroll->m_spi;
    // An empty range would divide by zero below.
    if (spi.posMin >= spi.posMax)
        return;
    CRect rcInner = rcTrack;
    // The inset of 6 is about half the knob's length of 11, so the end ticks stand near the knob's
    // centre rather than at the track's edge.
    rcInner.DeflateRect(pDpi->ScaleX(6), 0);
    const int nWidth = rcInner.Width();
    for (int i = 0; i < pTicks->GetCount(); i++) {
        // The sum runs in double and is cut to a pixel only when placed. In a range of 0 to 200 on
        // 80 pixels, a tick at 100 gives 100 * 80 / 200 = 40. Ticks outside the range are skipped.
        const double x = (pTicks->GetAt(i) - spi.posMin) * nWidth / (spi.posMax - spi.posMin);
        if (x < 0 || x > nWidth)
            continue;
        const int nLeft = static_cast<int>(x) + rcInner.left - szTick.cx / 2;
        pTick->DrawImageTransparent(pDC, CRect(CPoint(nLeft, nTop), szTick), rcSrc, CRect(0, 0, 0, 0), kMagenta);
    }
}

void CXTPSliderResourceTheme::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    CSliderState state;
    if (pDC == nullptr || !DAVGetResourceImages()->IsValid() || !GetSliderState(pScroll, state))
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rcBar(pScroll->m_spi.rc);
    const CRect& rcMinus = state.parts.rcArrowUp;
    const CRect& rcPlus = state.parts.rcArrowDown;

    CXTPResourceImage* pTrack = WithStates(LoadImage(L"SLIDERTRACK"), 1);
    if (pTrack == nullptr)
        return;
    const int cyTrack = pDpi->ScaleY(pTrack->GetHeight());
    const int yTrack = (rcBar.top + rcBar.bottom - cyTrack) / 2;
    pTrack->DrawImage(pDC, CRect(rcMinus.right, yTrack, rcPlus.left, yTrack + cyTrack), pTrack->GetSource());

    DrawTicks(pDC, pScroll, state.parts.rcTrack);

    const struct
    {
        LPCTSTR lpszImage;
        const CRect& rc;
        int nPart;
    } buttons[] = {{L"SLIDERUP", rcMinus, CXTPScrollBase::xtpHitUpArrow},
                   {L"SLIDERDOWN", rcPlus, CXTPScrollBase::xtpHitDownArrow}};
    for (const auto& button : buttons) {
        CXTPResourceImage* pImage = WithStates(LoadImage(button.lpszImage), kButtonStates);
        if (pImage == nullptr || button.rc.IsRectEmpty())
            continue;
        // Pressed wins over hot, so a button that is both shows state 2.
        const int nState = state.nPressed == button.nPart ? 2 : state.nHot == button.nPart ? 1 : 0;
        pImage->DrawImage(pDC, button.rc, pImage->GetSource(nState, kButtonStates));
    }

    if (!state.parts.bEnabled || state.parts.rcThumb.IsRectEmpty())
        return;
    CXTPResourceImage* pThumb = WithStates(LoadImage(L"SLIDERTHUMB"), kButtonStates);
    if (pThumb == nullptr)
        return;
    const BOOL bPagePressed =
        state.nPressed == CXTPScrollBase::xtpHitPageUp || state.nPressed == CXTPScrollBase::xtpHitPageDown;
    const BOOL bHot = state.nHot == CXTPScrollBase::xtpHitPageUp || state.nHot == CXTPScrollBase::xtpHitPageDown ||
                      state.nHot == CXTPScrollBase::xtpHitThumb;
    // Only a press on the knob itself gives the pressed image. Pressing or hovering over the page
    // areas beside it shows the hot one.
    const int nState = state.nPressed == CXTPScrollBase::xtpHitThumb ? 2 : bPagePressed || bHot ? 1 : 0;
    const CRect rcSrc = pThumb->GetSource(nState, kButtonStates);
    const CSize szThumb = pDpi->ScaleSize(CSize(rcSrc.Width(), rcSrc.Height()));
    // The knob keeps its image's scaled size and is centred on the thumb part, not stretched to
    // it. A thumb from 50 to 61 with an image 9 wide starts at (50 + 61 - 9) / 2 = 51.
    const CPoint pt((state.parts.rcThumb.left + state.parts.rcThumb.right - szThumb.cx) / 2,
                    (rcBar.top + rcBar.bottom - szThumb.cy) / 2);
    pThumb->DrawImage(pDC, CRect(pt, szThumb), rcSrc);
}
