/*
 * Works out scroll bar geometry in pixels, maps points to parts and back to positions, and runs a
 * modal mouse loop while a button is held. UpdateGeometry fills m_spi, which hit testing and
 * tracking then read, so it has to run first. TrackMouse attaches a tracking record to the
 * geometry, and the presence of that record is what separates pressed from hot. The loop hands
 * mouse messages to TrackBox for arrows and page areas or to TrackThumb for drags, and the repeat
 * timer to RepeatTick. A button release ends in EndTracking, and scrolling reaches the owner
 * through OnScroll.
 */
#include "toolkit/foundation/CXTPScrollBase.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

int AlongAxis(const CXTPScrollBase::SCROLLBARPOSINFO* pSBInfo, CPoint point)
{
    // Picking the coordinate here lets the rest of the code treat both directions alike.
    return pSBInfo->fVert ? point.y : point.x;
}

// A rectangle from along-axis and cross-axis bounds.
RECT AxisRect(const CXTPScrollBase::SCROLLBARPOSINFO* pSBInfo, int nAlongStart, int nAlongEnd)
{
    if (pSBInfo->fVert)
        return RECT{pSBInfo->pxLeft, nAlongStart, pSBInfo->pxRight, nAlongEnd};
    return RECT{nAlongStart, pSBInfo->pxLeft, nAlongEnd, pSBInfo->pxRight};
}

bool IsLeftButtonMessage(UINT nMessage)
{
    // Other mouse messages, such as the right button or the wheel, are taken by the loop in
    // TrackMouse but have no effect on tracking.
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONDBLCLK || nMessage == WM_MOUSEMOVE ||
           nMessage == WM_LBUTTONUP;
}

} // namespace

CXTPScrollBase::~CXTPScrollBase()
{
    delete m_pAuxiliary;
}

int CXTPScrollBase::GetPainterFixedThumb() const
{
    CXTPScrollBarPaintManager* pPainter = GetScrollBarPainter();
    return pPainter != nullptr ? pPainter->m_nThumbLength : 0;
}

void CXTPScrollBase::ComputeGeometry(const CRect& rc, SCROLLBARPOSINFO* pSBInfo, const SCROLLINFO* pScrollInfo)
{
    CXTPScrollBarPaintManager* pPainter = GetScrollBarPainter();
    pSBInfo->rc = rc;
    int nArrow;
    // fVert is an input and must be set beforehand. For a horizontal bar the names swap meaning: a
    // rectangle from (10,200) to (210,217) gives pxTop 10, pxBottom 210, pxLeft 200 and pxRight
    // 217.
    if (pSBInfo->fVert) {
        pSBInfo->pxTop = rc.top;
        pSBInfo->pxBottom = rc.bottom;
        pSBInfo->pxLeft = rc.left;
        pSBInfo->pxRight = rc.right;
        nArrow = pPainter != nullptr ? pPainter->m_cyVScroll : ::GetSystemMetrics(SM_CYVSCROLL);
    } else {
        pSBInfo->pxTop = rc.left;
        pSBInfo->pxBottom = rc.right;
        pSBInfo->pxLeft = rc.top;
        pSBInfo->pxRight = rc.bottom;
        nArrow = pPainter != nullptr ? pPainter->m_cxHScroll : ::GetSystemMetrics(SM_CXHSCROLL);
    }
    pSBInfo->cpxThumb = nArrow;

    pSBInfo->posMin = pScrollInfo->nMin;
    pSBInfo->posMax = pScrollInfo->nMax;
    pSBInfo->page = static_cast<int>(pScrollInfo->nPage);
    pSBInfo->pos = pScrollInfo->nPos;
    // The lower bound is applied last, so posMin wins if the range is reversed.
    if (pSBInfo->pos > pSBInfo->posMax)
        pSBInfo->pos = pSBInfo->posMax;
    if (pSBInfo->pos < pSBInfo->posMin)
        pSBInfo->pos = pSBInfo->posMin;

    // On a short bar the arrows share the length: 20 pixels with 17 pixel arrows gives two arrows
    // of 10 and no track.
    const int nLength = pSBInfo->pxBottom - pSBInfo->pxTop;
    const int a = nLength / 2 < nArrow ? nLength / 2 : nArrow;
    pSBInfo->pxUpArrow = pSBInfo->pxTop + a;
    pSBInfo->pxDownArrow = pSBInfo->pxBottom - a;

    // Both ends count, so 0..99 is a range of 100. A bar of 234 pixels with 17 pixel arrows leaves
    // 200, and a page of 20 gives a thumb of 200 * 20 / 100 = 40. Without a page the thumb keeps
    // the arrow's length.
    const int nRange = pSBInfo->posMax - pSBInfo->posMin + 1;
    if (pSBInfo->page != 0 && nRange != 0) {
        pSBInfo->cpxThumb = ::MulDiv(nLength - 2 * a, pSBInfo->page, nRange);
        // Keeps the thumb large enough to grab in a long range: at least 8 pixels for an arrow of
        // 17.
        if (pSBInfo->cpxThumb < nArrow / 2)
            pSBInfo->cpxThumb = nArrow / 2;
    }
    const int nFixedThumb = pPainter != nullptr ? pPainter->m_nThumbLength : 0;
    // A fixed length from the painter overrides the proportional one and the minimum.
    if (nFixedThumb >= 1)
        pSBInfo->cpxThumb = nFixedThumb;

    pSBInfo->pxMin = pSBInfo->pxTop + a;
    // This is the distance the thumb's start can travel, not the whole track: 234 - 40 - 34 = 160
    // in the example above.
    pSBInfo->cpx = nLength - pSBInfo->cpxThumb - 2 * a;

    const int nPage = pSBInfo->page > 1 ? pSBInfo->page : 1;
    // When one page covers the range the divisor below would be zero. Otherwise position 40 of
    // 0..99 with page 20 gives 40 * 160 / 80 = 80 pixels past pxMin, and the last position, 80,
    // puts the thumb's end exactly at the second arrow.
    if (nRange == nPage)
        pSBInfo->pxThumbTop = pSBInfo->pxTop + a - 1;
    else
        pSBInfo->pxThumbTop = ::MulDiv(pSBInfo->pos - pSBInfo->posMin, pSBInfo->cpx, nRange - nPage) + pSBInfo->pxMin;
    pSBInfo->pxThumbBottom = pSBInfo->pxThumbTop + pSBInfo->cpxThumb;
    pSBInfo->pxPopup = 0;
}

void CXTPScrollBase::UpdateGeometry()
{
    const CRect rc = GetScrollRect();
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_ALL;
    QueryScrollInfo(&si);
    // ComputeGeometry above leaves fVert, ht and pSBTrack alone, so a refresh during tracking
    // keeps the pressed part and its record.
    ComputeGeometry(rc, &m_spi, &si);
}

int CXTPScrollBase::HitTest(CPoint point) const
{
    if (m_spi.fSizebox || !::PtInRect(&m_spi.rc, point))
        return xtpHitNone;
    const int c = AlongAxis(&m_spi, point);
    // Each part runs from its start up to, but not including, its end. With arrows ending at 17
    // and starting at 217 and a thumb from 97 to 137, 16 is the first arrow, 17 page up, 97 the
    // thumb and 137 page down.
    if (c < m_spi.pxUpArrow)
        return xtpHitUpArrow;
    // Tested before the second arrow, so an end zone takes precedence over it.
    if (m_spi.pxPopup > 0 && c > m_spi.pxPopup)
        return xtpHitEndZone;
    if (c >= m_spi.pxDownArrow)
        return xtpHitDownArrow;
    if (c < m_spi.pxThumbTop)
        return xtpHitPageUp;
    if (c < m_spi.pxThumbBottom)
        return xtpHitThumb;
    return xtpHitPageDown;
}

int CXTPScrollBase::PositionFromCoordinate(const SCROLLBARPOSINFO* pSBInfo, int px)
{
    // Reverses the thumb placement in ComputeGeometry. With pxMin 17, travel 160, page 20 and
    // 0..99, pixel 97 gives 80 * 80 / 160 = 40, and anything from 177 on gives 80, the last full
    // page. These two checks also catch every pixel when the travel is zero, so the division is
    // not reached then.
    if (px < pSBInfo->pxMin)
        return pSBInfo->posMin;
    if (px >= pSBInfo->pxMin + pSBInfo->cpx)
        return pSBInfo->page != 0 ? pSBInfo->posMax - pSBInfo->page + 1 : pSBInfo->posMax;
    const int nSpan = pSBInfo->posMax - pSBInfo->posMin - (pSBInfo->page != 0 ? pSBInfo->page - 1 : 0);
    return pSBInfo->posMin + ::MulDiv(nSpan, px - pSBInfo->pxMin, pSBInfo->cpx);
}

BOOL CXTPScrollBase::IsPartPressed(int nHit) const
{
    const SCROLLBARTRACKINFO* pTrack = m_spi.pSBTrack;
    // An arrow or page area looks pressed only while the pointer is over it, but a dragged thumb
    // stays pressed wherever the pointer goes.
    return pTrack != nullptr && m_spi.ht == nHit && (pTrack->bTrackThumb || pTrack->fHitOld);
}

BOOL CXTPScrollBase::IsPartHot(int nHit) const
{
    return m_spi.pSBTrack == nullptr && m_spi.ht == nHit;
}

void CXTPScrollBase::TrackMouse(HWND hWnd, CPoint point, SCROLLBARPOSINFO* pSBInfo, BOOL bThumbJump)
{
    // An attached record means a loop is already running for this geometry; a nested call from a
    // scroll handler is turned away here.
    if (hWnd == nullptr || pSBInfo == nullptr || pSBInfo->pSBTrack != nullptr)
        return;
    SCROLLBARTRACKINFO* pTrack = new SCROLLBARTRACKINFO;
    pTrack->pSBInfo = pSBInfo;
    pTrack->hWnd = hWnd;
    pSBInfo->pSBTrack = pTrack;

    // Only the along-axis coordinate is compared, so a point beside the bar would still select a
    // part; callers need to hit-test first.
    const int c = AlongAxis(pSBInfo, point);
    if (c < pSBInfo->pxUpArrow) {
        pTrack->cmdSB = SB_LINEUP;
        pTrack->rcTrack = AxisRect(pSBInfo, pSBInfo->pxTop, pSBInfo->pxUpArrow);
    } else if (c >= pSBInfo->pxDownArrow) {
        pTrack->cmdSB = SB_LINEDOWN;
        pTrack->rcTrack = AxisRect(pSBInfo, pSBInfo->pxDownArrow, pSBInfo->pxBottom);
    } else if (c < pSBInfo->pxThumbTop) {
        pTrack->cmdSB = SB_PAGEUP;
        pTrack->rcTrack = AxisRect(pSBInfo, pSBInfo->pxUpArrow, pSBInfo->pxThumbTop);
    } else if (c >= pSBInfo->pxThumbBottom) {
        pTrack->cmdSB = SB_PAGEDOWN;
        pTrack->rcTrack = AxisRect(pSBInfo, pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);
    } else {
        pTrack->cmdSB = SB_THUMBPOSITION;
    }
    const BOOL bPage = pTrack->cmdSB == SB_PAGEUP || pTrack->cmdSB == SB_PAGEDOWN;
    pSBInfo->ht = pTrack->cmdSB == SB_THUMBPOSITION ? static_cast<int>(xtpHitThumb)
                  : pTrack->cmdSB == SB_LINEUP      ? static_cast<int>(xtpHitUpArrow)
                  : pTrack->cmdSB == SB_LINEDOWN    ? static_cast<int>(xtpHitDownArrow)
                  : pTrack->cmdSB == SB_PAGEUP      ? static_cast<int>(xtpHitPageUp)
                                                    : static_cast<int>(xtpHitPageDown);

    // With bThumbJump a click in a page area becomes a drag that centres the thumb on the pointer:
    // a thumb of 40 gives an offset of -20, so a click at 150 puts its start at 130. Without it
    // the offset keeps the grabbed spot under the pointer.
    if (pTrack->cmdSB == SB_THUMBPOSITION || (bThumbJump && bPage)) {
        pTrack->cmdSB = SB_THUMBPOSITION;
        pSBInfo->ht = xtpHitThumb;
        pTrack->dpxThumb = bThumbJump ? -(pSBInfo->cpxThumb / 2) : pSBInfo->pxThumbTop - c;
        // Nothing has been captured or reported at this stage, so dropping the record is all the
        // cleanup needed.
        if (pSBInfo->cpxThumb >= pSBInfo->pxDownArrow - pSBInfo->pxUpArrow) {
            pSBInfo->pSBTrack = nullptr; // no room for the thumb to move
            delete pTrack;
            return;
        }
        pTrack->bTrackThumb = TRUE;
        // TrackThumb returns the thumb to this place when the pointer strays outside the drag
        // rectangle set below.
        pSBInfo->pxStart = pSBInfo->pxThumbTop;
        pTrack->pxOld = pSBInfo->pxThumbTop;
        pTrack->posOld = pTrack->posNew = pSBInfo->pos;
        OnScroll(SB_THUMBTRACK, pSBInfo->pos);
        const int nThickness = pSBInfo->pxRight - pSBInfo->pxLeft;
        CRect rcDrag(pSBInfo->rc);
        // For a vertical bar 17 pixels thick the pointer may stray 136 pixels to either side
        // before the thumb snaps back.
        if (pSBInfo->fVert)
            rcDrag.InflateRect(8 * nThickness, 2 * ::GetSystemMetrics(SM_CYVTHUMB));
        else
            rcDrag.InflateRect(2 * ::GetSystemMetrics(SM_CXHTHUMB), 8 * nThickness);
        pTrack->rcTrack = rcDrag;
    }

    ::SetCapture(hWnd);
    // The press itself is fed in as the first message, so an arrow scrolls at once. The thumb
    // needs its own repaint first, because TrackThumb returns early if the thumb has not moved.
    if (pTrack->bTrackThumb) {
        InvalidateScrollBar();
        TrackThumb(pTrack, WM_LBUTTONDOWN, MK_LBUTTON, point);
    } else {
        TrackBox(pTrack, WM_LBUTTONDOWN, point);
    }

    // Losing the capture to another window ends the loop just as a button release does.
    while (!pTrack->bEnded && ::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        // A handler run by a message may have destroyed the window.
        if (!::IsWindow(hWnd))
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kRepeatTimer) {
            RepeatTick(pTrack);
        } else if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kAnimationTimer) {
            OnAnimationTimer();
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= 0x20D && msg.hwnd == hWnd) {
            // The casts keep the sign: under capture a pointer left of or above the client area
            // has negative coordinates, and 0xFFF6 has to read as -10.
            const CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (pTrack->bTrackThumb)
                TrackThumb(pTrack, msg.message, msg.wParam, pt);
            else
                TrackBox(pTrack, msg.message, pt);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    const BOOL bWindow = ::IsWindow(hWnd);
    if (bWindow) {
        ::KillTimer(hWnd, kRepeatTimer);
        // Needed when the loop stopped for want of a message; after EndTracking the capture is
        // already gone.
        if (!pTrack->bEnded && ::GetCapture() == hWnd)
            ::ReleaseCapture();
    }
    // The record is detached before the hit test and repaint, so the part under the pointer is
    // drawn hot instead of pressed.
    pSBInfo->pSBTrack = nullptr;
    delete pTrack;
    if (bWindow) {
        POINT ptCursor = {};
        ::GetCursorPos(&ptCursor);
        ::ScreenToClient(hWnd, &ptCursor);
        pSBInfo->ht = HitTest(ptCursor);
        InvalidateScrollBar();
    }

    // Keeps an animation running after the release. Nothing in this loop clears m_bAnimating, so
    // OnAnimationTimer or a dispatched handler has to.
    while (m_bAnimating) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kAnimationTimer) {
            OnAnimationTimer();
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void CXTPScrollBase::TrackBox(SCROLLBARTRACKINFO* pTrack, UINT nMessage, CPoint point)
{
    if (!IsLeftButtonMessage(nMessage))
        return;
    if (nMessage == WM_LBUTTONUP) {
        EndTracking(pTrack);
        return;
    }
    SCROLLBARPOSINFO* pSBInfo = pTrack->pSBInfo;
    // A page part ends (or begins) where the thumb is now.
    if (pTrack->cmdSB == SB_PAGEUP) {
        if (pSBInfo->fVert)
            pTrack->rcTrack.bottom = pSBInfo->pxThumbTop;
        else
            pTrack->rcTrack.right = pSBInfo->pxThumbTop;
    } else if (pTrack->cmdSB == SB_PAGEDOWN) {
        if (pSBInfo->fVert)
            pTrack->rcTrack.top = pSBInfo->pxThumbBottom;
        else
            pTrack->rcTrack.left = pSBInfo->pxThumbBottom;
    }
    const BOOL bHit = ::PtInRect(&pTrack->rcTrack, point);
    // Only entering or leaving the part matters; moves within it do nothing, as the timer does the
    // repeating.
    if (bHit == pTrack->fHitOld)
        return;
    pTrack->fHitOld = bHit;
    InvalidateScrollBar();
    if (!bHit)
        return;
    const UINT nDoubleClick = ::GetDoubleClickTime();
    // With a double-click time of 500 ms the first repeat comes 400 ms after a press, but 50 ms
    // after the pointer slides back onto the part.
    m_nRepeatDelay = static_cast<int>(nMessage == WM_MOUSEMOVE ? nDoubleClick / 10 : nDoubleClick * 4 / 5);
    pTrack->hTimerSB = ::SetTimer(pTrack->hWnd, kRepeatTimer, static_cast<UINT>(m_nRepeatDelay), nullptr);
    OnScroll(pTrack->cmdSB, 0);
}

void CXTPScrollBase::RepeatTick(SCROLLBARTRACKINFO* pTrack)
{
    if (pTrack->bTrackThumb)
        return;
    // The timer message is not used for a position, so the pointer is read afresh; TrackBox then
    // notices if it has left the part or the thumb has arrived under it.
    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    ::ScreenToClient(pTrack->hWnd, &ptCursor);
    TrackBox(pTrack, WM_MOUSEMOVE, ptCursor);
    if (pTrack->bEnded || !pTrack->fHitOld)
        return;
    // Setting the same timer id again replaces the longer first delay instead of adding a second
    // timer.
    m_nRepeatDelay = static_cast<int>(::GetDoubleClickTime() / 10);
    pTrack->hTimerSB = ::SetTimer(pTrack->hWnd, kRepeatTimer, static_cast<UINT>(m_nRepeatDelay), nullptr);
    OnScroll(pTrack->cmdSB, 0);
}

void CXTPScrollBase::TrackThumb(SCROLLBARTRACKINFO* pTrack, UINT nMessage, WPARAM wParam, CPoint point)
{
    if (!IsLeftButtonMessage(nMessage))
        return;
    // A move without the left button means the release went elsewhere, so it ends the drag too.
    if (nMessage == WM_LBUTTONUP || (nMessage == WM_MOUSEMOVE && (wParam & MK_LBUTTON) == 0)) {
        EndTracking(pTrack);
        return;
    }
    SCROLLBARPOSINFO* pSBInfo = pTrack->pSBInfo;
    int px;
    // With a fixed thumb length the drag never snaps back, however far the pointer strays.
    if (::PtInRect(&pTrack->rcTrack, point) || GetPainterFixedThumb() != 0) {
        px = AlongAxis(pSBInfo, point) + pTrack->dpxThumb;
        if (px > pSBInfo->pxMin + pSBInfo->cpx)
            px = pSBInfo->pxMin + pSBInfo->cpx;
        if (px < pSBInfo->pxMin)
            px = pSBInfo->pxMin;
    } else {
        px = pSBInfo->pxStart; // too far away: back to where the drag began
    }
    if (px == pTrack->pxOld)
        return;
    pTrack->pxOld = px;
    const int nPos = PositionFromCoordinate(pSBInfo, px);
    // The thumb follows every pixel, but the owner hears only of changed positions; in a short
    // range many pixels share one.
    if (nPos != pTrack->posOld) {
        pTrack->posOld = nPos;
        OnScroll(SB_THUMBTRACK, nPos);
    }
    // The scroll handler may have ended the drag. The thumb is placed after the call so that
    // geometry refreshed by the handler does not override the pointer.
    if (pTrack->bEnded)
        return;
    pSBInfo->pxThumbTop = px;
    pSBInfo->pxThumbBottom = px + pSBInfo->cpxThumb;
    InvalidateScrollBar();
}

void CXTPScrollBase::EndTracking(SCROLLBARTRACKINFO* pTrack)
{
    // Lets the closing notifications go out once only; the flag is set before they are sent, in
    // case a handler leads back here.
    if (pTrack->bEnded)
        return;
    pTrack->bEnded = TRUE;
    if (::GetCapture() == pTrack->hWnd)
        ::ReleaseCapture();
    if (pTrack->bTrackThumb) {
        // Reports the last tracked position, which is the starting one if the thumb had snapped
        // back.
        OnScroll(SB_THUMBPOSITION, pTrack->posOld);
        InvalidateScrollBar();
    } else {
        ::KillTimer(pTrack->hWnd, kRepeatTimer);
        pTrack->hTimerSB = 0;
    }
    OnScroll(SB_ENDSCROLL, 0);
}
