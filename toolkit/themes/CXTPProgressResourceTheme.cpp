/*
 * Draws a progress bar in three layers: the track, the body of the chunk up to the current
 * position, and the chunk's end cap just past it. DrawProgressBar turns position and range into a
 * width in screen pixels, then derives from it which image columns to use. Source rectangles count
 * image columns and destination rectangles count scaled pixels, so values pass through ScaleX or
 * UnscaleX when they cross over.
 */
#include "toolkit/themes/CXTPProgressResourceTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPProgressBase.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPResourceTheme.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kCapColumns = 4;

} // namespace

CXTPProgressResourceTheme::CXTPProgressResourceTheme(CXTPResourceTheme* pTheme)
    : CXTPProgressPaintManager(pTheme), m_pTheme(pTheme)
{
    // Set here as well as in RefreshMetrics, so the height is usable before the first refresh.
    m_cyProgress = DAVGetDpiHelper()->ScaleY(12);
}

void CXTPProgressResourceTheme::RefreshMetrics()
{
    CXTPProgressPaintManager::RefreshMetrics();
    // Comes after the base call so that this height wins over one the base may set.
    m_cyProgress = DAVGetDpiHelper()->ScaleY(12);
}

void CXTPProgressResourceTheme::DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress)
{
    if (pDC == nullptr || pProgress == nullptr || m_pTheme == nullptr || !DAVGetResourceImages()->IsValid())
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rc = pProgress->GetProgressRect();

    CXTPResourceImage* pTrack = m_pTheme->LoadImage(L"PROGRESSTRACK");
    if (pTrack == nullptr)
        return;
    pTrack->DrawImageTransparent(pDC, rc, pTrack->GetSource(), CRect(2, 2, 2, 2), kMagenta);

    CRect rcInner = rc;
    // Keeps the chunk off the track's edge. At 100% scaling, a bar 4 pixels wide or high has no
    // inside left and shows the track alone.
    rcInner.DeflateRect(pDpi->ScaleX(2), pDpi->ScaleY(2));
    if (rcInner.Width() <= 0 || rcInner.Height() <= 0)
        return;
    int nLower = 0;
    int nUpper = 0;
    pProgress->GetRange(nLower, nUpper);
    // An empty range shows an empty bar rather than dividing by zero.
    int nWidth = nUpper != nLower ? ::MulDiv(rcInner.Width(), pProgress->GetPos() - nLower, nUpper - nLower) : 0;
    // Holds positions outside the range to the bar. With 200 pixels and a range of 0 to 100,
    // position 30 gives 60, while 120 gives 240 and is cut to 200. MulDiv returns -1 on overflow,
    // which becomes 0.
    nWidth = nWidth < 0 ? 0 : nWidth > rcInner.Width() ? rcInner.Width() : nWidth;

    // The track is already on screen, so a style without this image shows an empty bar.
    CXTPResourceImage* pChunk = m_pTheme->LoadImage(L"PROGRESSCHUNK");
    if (pChunk == nullptr)
        return;
    const CRect rcSrc = pChunk->GetSource();
    // A chunk narrower than its cap has no body; the cap takes what there is.
    CRect rcBody = rcSrc;
    rcBody.right = rcSrc.right - kCapColumns < rcSrc.left ? rcSrc.left : rcSrc.right - kCapColumns;
    // A fill shorter than the body is cropped, not squeezed. At 100% scaling, a chunk of 20
    // columns has a body of 0 to 16, and a fill of 10 pixels uses columns 6 to 16.
    if (nWidth < pDpi->ScaleX(static_cast<int>(rcBody.Width()))) {
        const int nColumns = pDpi->UnscaleX(nWidth);
        rcBody.left = rcBody.right - nColumns < rcSrc.left ? rcSrc.left : rcBody.right - nColumns;
    }
    if (nWidth > 0 && rcBody.Width() > 0) {
        const CRect rcDest(rcInner.left, rcInner.top, rcInner.left + nWidth, rcInner.bottom);
        pChunk->DrawImageTransparent(pDC, rcDest, rcBody, CRect(2, 2, 2, 2), kMagenta);
    }

    if (rcInner.left + nWidth < rcInner.right - pDpi->ScaleX(1)) {
        // The cap may not run past the inside of the bar: with 200 pixels and a fill of 198 it is
        // cut to 2. The source is cut to match, so the cap loses columns instead of being
        // squashed.
        const int nCap =
            pDpi->ScaleX(kCapColumns) < rcInner.Width() - nWidth ? pDpi->ScaleX(kCapColumns) : rcInner.Width() - nWidth;
        // The body's right edge is where the cap begins, and it stays put when the crop above
        // moves the left edge.
        CRect rcCapSrc(rcBody.right, rcSrc.top, rcBody.right + pDpi->UnscaleX(nCap), rcSrc.bottom);
        if (rcCapSrc.right > rcSrc.right)
            rcCapSrc.right = rcSrc.right;
        if (nCap > 0 && rcCapSrc.Width() > 0) {
            const CRect rcDest(rcInner.left + nWidth, rcInner.top, rcInner.left + nWidth + nCap, rcInner.bottom);
            pChunk->DrawImageTransparent(pDC, rcDest, rcCapSrc, CRect(0, 2, 0, 2), kMagenta);
        }
    }
}
