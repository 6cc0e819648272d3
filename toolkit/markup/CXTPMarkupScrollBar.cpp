/*
 * Draws a scroll bar and turns mouse input into scroll commands for the scroll viewer that is its
 * logical parent. SetScrollInfo stores range, page and position, and arranging converts them to
 * the pixel coordinates in m_geometry that hit testing, tracking and drawing share. A left press
 * enters Track, a nested message loop that ends on release, loss of capture or window, or a failed
 * message fetch. While it runs m_pTrack is set, which bars a second loop and makes drawing show a
 * pressed part instead of a hot one.
 */
#include "toolkit/markup/CXTPMarkupScrollBar.h"

#include <algorithm>

#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupMouseButtonEventArgs.h"
#include "toolkit/markup/CXTPMarkupScrollViewer.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupScrollBar::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupScrollBar", &MarkupCreateObject<CXTPMarkupScrollBar>,
    [] { return CXTPMarkupControl::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupScrollBar::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupScrollBar::CXTPMarkupScrollBar() : m_si{}, m_pTheme(new CXTPWinThemeWrapper(TRUE))
{
    m_si.cbSize = sizeof(SCROLLINFO);
}

CXTPMarkupScrollBar::~CXTPMarkupScrollBar()
{
    delete m_pTrack;
    delete m_pTheme;
}

UINT CXTPMarkupScrollBar::GetDoubleClickTime()
{
    // A non-zero s_nDoubleClickTime replaces the system setting, from which the repeat delays are
    // derived.
    return s_nDoubleClickTime != 0 ? s_nDoubleClickTime : ::GetDoubleClickTime();
}

void CXTPMarkupScrollBar::SetScrollInfo(const SCROLLINFO& si)
{
    if (si.nMax == m_si.nMax && si.nPage == m_si.nPage && si.nPos == m_si.nPos)
        return;
    m_si.nMin = si.nMin;
    m_si.nMax = si.nMax;
    m_si.nPage = si.nPage;
    m_si.nPos = si.nPos;
    m_si.nTrackPos = si.nTrackPos;
    // The pixel coordinates are not updated here: m_geometry keeps its old values until the next
    // arrange.
    InvalidateArrange();
}

BOOL CXTPMarkupScrollBar::IsEnabled() const
{
    // The range includes both ends. For 0 to 99, a page of 99 gives 0 and is enabled, while a page
    // of 100 gives -1 and is disabled.
    return m_si.nMax - m_si.nMin - static_cast<int>(m_si.nPage) >= 0;
}

SIZE CXTPMarkupScrollBar::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE /*szAvailable*/)
{
    // Only the thickness is requested. The length comes from the size given at arrange time.
    if (m_nOrientation == orientationVertical)
        return SIZE{::GetSystemMetrics(SM_CXVSCROLL), 0};
    return SIZE{0, ::GetSystemMetrics(SM_CYHSCROLL)};
}

SIZE CXTPMarkupScrollBar::ArrangeOverride(SIZE szFinal)
{
    // The geometry starts at (0, 0) of the bar itself, so host coordinates must go through
    // FromHost before they are compared with it.
    CalcGeometry(CRect(0, 0, szFinal.cx, szFinal.cy));
    return szFinal;
}

void CXTPMarkupScrollBar::CalcGeometry(const RECT& rc)
{
    // The px fields are named for a vertical bar. In a horizontal one pxTop and pxBottom hold left
    // and right, so later code can work along one axis for both orientations.
    GEOMETRY& g = m_geometry;
    g.rc = rc;
    g.fVert = m_nOrientation == orientationVertical;
    int nArrow;
    if (g.fVert) {
        g.pxTop = rc.top;
        g.pxBottom = rc.bottom;
        g.pxLeft = rc.left;
        g.pxRight = rc.right;
        nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
    } else {
        g.pxTop = rc.left;
        g.pxBottom = rc.right;
        g.pxLeft = rc.top;
        g.pxRight = rc.bottom;
        nArrow = ::GetSystemMetrics(SM_CXHSCROLL);
    }
    g.posMin = m_si.nMin;
    g.posMax = m_si.nMax;
    g.page = static_cast<int>(m_si.nPage);
    g.pos = m_si.nPos;

    const int nLength = g.pxBottom - g.pxTop;
    // In a short bar the arrows share the length: with 20 pixels and 17-pixel arrows each gets 10.
    const int a = std::min(nLength / 2, nArrow);
    g.pxUpArrow = g.pxTop + a;
    g.pxDownArrow = g.pxBottom - a;

    const int nRange = g.posMax + 1 - g.posMin;
    // The thumb takes the page's share of the track, but at least 16 pixels or half an arrow. With
    // length 200, arrows of 17, range 0 to 99 and page 50 it is 166 * 50 / 100 = 83.
    if (g.page != 0 && nRange != 0)
        g.cpxThumb = std::max(::MulDiv(nLength - 2 * a, g.page, nRange), std::max(nArrow / 2, 16));
    else
        g.cpxThumb = nArrow;

    g.pxMin = g.pxTop + a;
    // The distance the thumb can travel, 200 - (17 + 17 + 83) = 83 in the same example. It goes
    // negative when the minimum thumb is longer than the track.
    g.cpx = g.pxBottom - (g.pxMin + a + g.cpxThumb);
    g.pxPopup = 0;
    // A page of 0 counts as 1, so the last position puts the thumb at the end of its travel.
    const int nPage = std::max(g.page, 1);
    // A page as large as the range would make the divisor zero. Otherwise position 10 of the
    // example gives 17 + 10 * 83 / 50, rounded to 34.
    if (nRange == nPage)
        g.pxThumbTop = g.pxMin;
    else
        g.pxThumbTop = g.pxMin + ::MulDiv(g.pos - g.posMin, g.cpx, nRange - nPage);
    g.pxThumbBottom = g.pxThumbTop + g.cpxThumb;
}

int CXTPMarkupScrollBar::HitTest(POINT point) const
{
    if (!IsEnabled() || !::PtInRect(&m_geometry.rc, point))
        return hitNone;
    const GEOMETRY& g = m_geometry;
    // The order of the tests matters, as each one relies on the earlier ones having failed. With
    // the thumb at 34 to 117 and arrows of 17 in a length of 200, 20 is the page before, 40 the
    // thumb, 150 the page after and 190 the second arrow.
    const int c = AlongAxis(point);
    if (c >= g.pxTop && c < g.pxUpArrow)
        return hitFirstArrow;
    if (c >= g.pxDownArrow && c < g.pxBottom)
        return hitSecondArrow;
    if (c >= g.pxTop && c < g.pxThumbTop)
        return hitPageBefore;
    if (c >= g.pxTop && c < g.pxThumbBottom)
        return hitThumb;
    if (c >= g.pxTop && c < g.pxDownArrow)
        return hitPageAfter;
    return hitNoPart;
}

int CXTPMarkupScrollBar::AlongAxis(POINT point) const
{
    return m_geometry.fVert ? point.y : point.x;
}

RECT CXTPMarkupScrollBar::AxisRect(int nStart, int nEnd) const
{
    const GEOMETRY& g = m_geometry;
    // Turns a stretch along the axis back into a real rectangle, undoing the swap made in
    // CalcGeometry.
    if (g.fVert)
        return RECT{g.pxLeft, nStart, g.pxRight, nEnd};
    return RECT{nStart, g.pxLeft, nEnd, g.pxRight};
}

POINT CXTPMarkupScrollBar::FromHost(POINT point) const
{
    const POINT ptOffset = GetAbsoluteOffset();
    return POINT{point.x - ptOffset.x, point.y - ptOffset.y};
}

POINT CXTPMarkupScrollBar::CursorPoint(HWND hWnd) const
{
    // Serves the places where no mouse message supplies a point: the repeat timer and the end of
    // tracking.
    POINT pt = {};
    ::GetCursorPos(&pt);
    ::ScreenToClient(hWnd, &pt);
    return FromHost(pt);
}

void CXTPMarkupScrollBar::OnMouseEnter(CXTPMarkupMouseEventArgs* e)
{
    CXTPMarkupControl::OnMouseEnter(e);
}

void CXTPMarkupScrollBar::OnMouseLeave(CXTPMarkupMouseEventArgs* e)
{
    if (m_geometry.ht != hitNone) {
        m_geometry.ht = hitNone;
        InvalidateVisual();
    }
    CXTPMarkupControl::OnMouseLeave(e);
}

void CXTPMarkupScrollBar::OnMouseMove(CXTPMarkupMouseEventArgs* e)
{
    const int nHit = HitTest(e->GetPosition(this));
    // Repaints only when the pointer crosses into another part, not on every move.
    if (nHit != m_geometry.ht) {
        m_geometry.ht = nHit;
        InvalidateVisual();
    }
    e->SetHandled();
}

// The release that ends a press is read by the loop in Track, so nothing is left to do here.
void CXTPMarkupScrollBar::OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* /*e*/) {}

void CXTPMarkupScrollBar::OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e)
{
    // Marked as handled before the checks, so a press on a disabled bar is consumed too.
    e->SetHandled();
    if (!IsEnabled() || GetMarkupContext() == nullptr)
        return;
    Track(GetMarkupContext()->GetHostWindow(), e->GetPosition(this), ::GetKeyState(VK_SHIFT) < 0);
}

void CXTPMarkupScrollBar::Track(HWND hWnd, POINT point, BOOL bShift)
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext == nullptr || hWnd == nullptr || !::IsWindow(hWnd) || m_pTrack != nullptr)
        return;
    // The loop may run code that drops the tree the bar is in.
    AddRef();
    // Returns the reference taken above when it goes out of scope, on the early returns as well.
    CXTPMarkupAutoPtr keep(this);

    GEOMETRY& g = m_geometry;
    m_pTrack = new TRACKINFO;
    TRACKINFO* pTrack = m_pTrack;
    // The marker for "no command" has to be -1, because SB_LINEUP is 0.
    pTrack->cmdSB = static_cast<UINT>(-1);
    pTrack->hWnd = hWnd;
    pTrack->pSBInfo = &g;
    g.ht = HitTest(point);
    const int c = AlongAxis(point);

    BOOL bDrag = FALSE;
    switch (g.ht) {
    case hitFirstArrow:
        pTrack->cmdSB = SB_LINEUP;
        pTrack->rcTrack = AxisRect(g.pxTop, g.pxUpArrow);
        break;
    case hitSecondArrow:
        pTrack->cmdSB = SB_LINEDOWN;
        pTrack->rcTrack = AxisRect(g.pxDownArrow, g.pxBottom);
        break;
    case hitPageBefore:
        pTrack->cmdSB = SB_PAGEUP;
        pTrack->rcTrack = AxisRect(g.pxUpArrow, g.pxThumbTop);
        // With Shift held, a press on the page area drags the thumb to the pointer instead of
        // paging.
        bDrag = bShift;
        break;
    case hitPageAfter:
        pTrack->cmdSB = SB_PAGEDOWN;
        pTrack->rcTrack = AxisRect(g.pxThumbBottom, g.pxDownArrow);
        bDrag = bShift;
        break;
    case hitThumb:
        bDrag = TRUE;
        break;
    default:
        break;
    }

    if (bDrag) {
        if (g.cpxThumb >= g.pxDownArrow - g.pxUpArrow) {
            // The thumb fills the track: nothing to drag.
            delete m_pTrack;
            m_pTrack = nullptr;
            return;
        }
        g.ht = hitThumb;
        pTrack->cmdSB = SB_THUMBPOSITION;
        // The drag tolerates 8 bar thicknesses to either side and 2 thumb sizes beyond each end. A
        // vertical bar 17 pixels wide allows 136 pixels sideways.
        CRect rcDrag(g.rc);
        const int nThickness = g.pxRight - g.pxLeft;
        if (g.fVert)
            rcDrag.InflateRect(8 * nThickness, 2 * ::GetSystemMetrics(SM_CYVTHUMB));
        else
            rcDrag.InflateRect(2 * ::GetSystemMetrics(SM_CXHTHUMB), 8 * nThickness);
        pTrack->rcTrack = rcDrag;
        g.pxStart = g.pxThumbTop;
        pTrack->pxOld = g.pxThumbTop;
        pTrack->posOld = pTrack->posNew = g.pos;
        pTrack->bTrackThumb = TRUE;
        // The offset from pointer to thumb start stays fixed during the drag. A thumb at 34
        // pressed at 40 gives -6, so a pointer at 60 puts it at 54. With Shift, minus half the
        // thumb centres it on the pointer.
        pTrack->dpxThumb = bShift ? -(g.cpxThumb / 2) : g.pxThumbTop - c;
        pContext->CaptureMouse(this);
        SendScroll(SB_THUMBTRACK, g.pos);
    } else if (pTrack->cmdSB == static_cast<UINT>(-1)) {
        delete m_pTrack;
        m_pTrack = nullptr;
        return;
    }

    // The capture must be held before the loop starts, since its condition would otherwise end it
    // at once.
    pContext->CaptureMouse(this);
    if (pTrack->bTrackThumb) {
        InvalidateVisual();
        // The press has already left the queue, so it is passed in by hand. After a Shift press
        // this makes the thumb jump to the pointer.
        OnThumbMessage(WM_LBUTTONDOWN, point);
    } else {
        OnTrackMessage(WM_LBUTTONDOWN, point);
    }

    // GetCapture is checked too: a host that does not relay the loss of
    // the capture would otherwise keep the loop waiting for a release.
    while (!pTrack->bEnded && pContext->GetMouseCapture() == this && ::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        // Checked again because an earlier dispatched message may have destroyed the window.
        if (!::IsWindow(hWnd))
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kRepeatTimer) {
            OnRepeatTimer();
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            // Mouse messages for other windows are dropped while the bar is tracking.
            if (msg.hwnd != hWnd)
                continue;
            // The casts to short keep the sign: with the mouse captured, a pointer left of the
            // window gives negative coordinates.
            const POINT pt =
                FromHost(POINT{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))});
            if (pTrack->bTrackThumb)
                OnThumbMessage(msg.message, pt);
            else
                OnTrackMessage(msg.message, pt);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    const BOOL bWindow = ::IsWindow(hWnd);
    if (bWindow)
        ::KillTimer(hWnd, kRepeatTimer);
    // EndTracking has already released the capture after a normal release. This covers the other
    // ways out of the loop.
    if (pContext->GetMouseCapture() == this)
        pContext->ReleaseMouseCapture();
    delete m_pTrack;
    m_pTrack = nullptr;
    if (bWindow) {
        // The pointer may now be over another part, so the hot part is determined afresh.
        g.ht = HitTest(CursorPoint(hWnd));
        InvalidateVisual();
    }
}

void CXTPMarkupScrollBar::StartRepeatTimer(UINT nDelay)
{
    m_nRepeatDelay = nDelay;
    // Setting a timer with the same window and id replaces the running one, which is how the long
    // first delay gives way to the short repeat.
    m_pTrack->hTimerSB = ::SetTimer(m_pTrack->hWnd, kRepeatTimer, nDelay, nullptr);
}

void CXTPMarkupScrollBar::OnTrackMessage(UINT message, POINT point)
{
    TRACKINFO* pTrack = m_pTrack;
    if (pTrack == nullptr || pTrack->bEnded)
        return;
    // Message 0 comes from OnRepeatTimer. It refreshes fHitOld and then leaves through the default
    // case without sending a command.
    if (message != 0 && (message < WM_MOUSEFIRST || message > WM_MOUSELAST))
        return;
    const GEOMETRY& g = m_geometry;
    // A page part reaches up to where the thumb is now.
    if (pTrack->cmdSB == SB_PAGEUP)
        (g.fVert ? pTrack->rcTrack.bottom : pTrack->rcTrack.right) = g.pxThumbTop;
    else if (pTrack->cmdSB == SB_PAGEDOWN)
        (g.fVert ? pTrack->rcTrack.top : pTrack->rcTrack.left) = g.pxThumbBottom;
    const BOOL bInside = ::PtInRect(&pTrack->rcTrack, point);
    BOOL bEntered = FALSE;
    // bEntered is set only on the step from outside to inside, so moves within the part send
    // nothing and repeats are left to the timer.
    if (bInside != pTrack->fHitOld) {
        pTrack->fHitOld = bInside;
        bEntered = bInside;
        InvalidateVisual();
    }
    UINT nDelay;
    switch (message) {
    case WM_MOUSEMOVE:
        nDelay = GetDoubleClickTime() / 10;
        break;
    case WM_LBUTTONDOWN:
        pTrack->hTimerSB = 0;
        // With a double-click time of 500 ms the first repeat comes after 400 ms and later ones
        // every 50 ms.
        nDelay = GetDoubleClickTime() * 4 / 5;
        break;
    case WM_LBUTTONUP:
        EndTracking();
        return;
    default:
        return;
    }
    // Runs for the press itself and when the pointer returns to the part with the button still
    // down.
    if (bEntered) {
        StartRepeatTimer(nDelay);
        SendScroll(static_cast<int>(pTrack->cmdSB), 0);
    }
}

void CXTPMarkupScrollBar::OnRepeatTimer()
{
    TRACKINFO* pTrack = m_pTrack;
    if (pTrack == nullptr || pTrack->bEnded || pTrack->bTrackThumb)
        return;
    // Tests the pointer against the part's current extent, so paging pauses once the thumb has
    // reached the pointer.
    OnTrackMessage(0, CursorPoint(pTrack->hWnd));
    // The timer keeps running while the pointer is outside, so scrolling resumes on a later tick
    // if it comes back.
    if (!pTrack->fHitOld)
        return;
    StartRepeatTimer(GetDoubleClickTime() / 10);
    SendScroll(static_cast<int>(pTrack->cmdSB), 0);
}

void CXTPMarkupScrollBar::OnThumbMessage(UINT message, POINT point)
{
    TRACKINFO* pTrack = m_pTrack;
    if (pTrack == nullptr || pTrack->bEnded || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return;
    const GEOMETRY& g = m_geometry;
    int c;
    // The inner max stops the upper bound from falling below the lower one when cpx is negative,
    // which std::clamp does not allow.
    if (::PtInRect(&pTrack->rcTrack, point))
        c = std::clamp(AlongAxis(point) + pTrack->dpxThumb, g.pxMin, g.pxMin + std::max(g.cpx, 0));
    else
        c = g.pxStart; // too far off: back to where the drag began
    MoveThumb(c);
    // The key state also ends the drag when the button is up but no release message was received.
    if (message == WM_LBUTTONUP || ::GetKeyState(VK_LBUTTON) >= 0)
        EndTracking();
}

void CXTPMarkupScrollBar::MoveThumb(int c)
{
    TRACKINFO* pTrack = m_pTrack;
    if (c == pTrack->pxOld)
        return;
    // The viewer is told only when the pixel maps to a new position. At or past the end of the
    // travel, the end is computed again after the command, in case the handler changed the
    // geometry, and the loop repeats until the position settles.
    for (;;) {
        const int nPos = CXTPScrollBase::PositionFromCoordinate(&m_geometry, c);
        if (nPos == pTrack->posOld)
            break;
        SendScroll(SB_THUMBTRACK, nPos);
        pTrack->posOld = nPos;
        const int nTrackEnd = m_geometry.pxMin + m_geometry.cpx;
        if (c < nTrackEnd)
            break;
        c = nTrackEnd;
    }
    // The thumb stays at the pointer's pixel instead of snapping to the pixel of a whole position.
    m_geometry.pxThumbTop = c;
    m_geometry.pxThumbBottom = c + m_geometry.cpxThumb;
    pTrack->pxOld = c;
    InvalidateVisual();
}

void CXTPMarkupScrollBar::EndTracking()
{
    TRACKINFO* pTrack = m_pTrack;
    if (pTrack == nullptr || pTrack->bEnded)
        return;
    // Set first, so a nested call caused by releasing the capture or by a command returns at once.
    // The record itself is deleted by Track, which still reads it.
    pTrack->bEnded = TRUE;
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr && pContext->GetMouseCapture() == this)
        pContext->ReleaseMouseCapture();
    if (pTrack->bTrackThumb) {
        // posOld is the last position reported while dragging, so the final command agrees with
        // what was shown.
        SendScroll(SB_THUMBPOSITION, pTrack->posOld);
        InvalidateVisual();
    } else {
        ::KillTimer(pTrack->hWnd, kRepeatTimer);
        pTrack->hTimerSB = 0;
    }
    pTrack->cmdSB = 0;
    SendScroll(SB_ENDSCROLL, 0);
}

void CXTPMarkupScrollBar::SendScroll(int nCommand, int nPos)
{
    auto* pViewer = static_cast<CXTPMarkupScrollViewer*>(
        MarkupDynamicCast(CXTPMarkupScrollViewer::s_pMarkupType, GetLogicalParent()));
    // Without a scroll viewer as logical parent the command is dropped.
    if (pViewer != nullptr)
        pViewer->Scroll(m_nOrientation, nCommand, nPos);
}

void CXTPMarkupScrollBar::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const GEOMETRY& g = m_geometry;
    if (g.pxRight - g.pxLeft <= 0 || g.pxBottom - g.pxTop <= 0)
        return;
    const TRACKINFO* pTrack = m_pTrack;
    // An arrow or page area looks pressed only while the pointer is inside it, but a dragged thumb
    // stays pressed wherever the pointer goes.
    const int nPressed = pTrack != nullptr && (pTrack->fHitOld || pTrack->bTrackThumb) ? g.ht : hitNone;
    const int nHot = pTrack == nullptr ? g.ht : hitNone;
    const BOOL bDisabled = !IsEnabled();
    int nThumbStart = g.pxThumbTop, nThumbEnd = g.pxThumbBottom;
    // With both ends at pxDownArrow the area before the thumb covers the whole track, and the
    // thumb and the area after it are empty.
    if (bDisabled || nThumbEnd > g.pxDownArrow)
        nThumbStart = nThumbEnd = g.pxDownArrow; // no thumb: the track is one piece

    HDC hDC = pDC->GetDC();
    if (hDC == nullptr)
        return;
    m_pTheme->OpenThemeData(GetMarkupContext() != nullptr ? GetMarkupContext()->GetHostWindow() : nullptr,
                            L"SCROLLBAR");
    if (m_pTheme->IsAppThemeReady())
        DrawThemed(hDC, nPressed, nHot, bDisabled, nThumbStart, nThumbEnd);
    else
        DrawClassic(hDC, nPressed, bDisabled, nThumbStart, nThumbEnd);
    pDC->ReleaseDC(hDC);
}

void CXTPMarkupScrollBar::DrawThemed(HDC hDC, int nPressed, int nHot, BOOL bDisabled, int nThumbStart, int nThumbEnd)
{
    const GEOMETRY& g = m_geometry;
    // Gives the state within a part: 1 normal, 2 hot, 3 pressed, 4 disabled. Disabled outranks the
    // others.
    auto stateOf = [&](int nPart) {
        if (bDisabled)
            return 4;
        if (nPressed == nPart)
            return 3;
        return nHot == nPart ? 2 : 1;
    };
    // The arrows share one part, with four states for each direction: up from 1, down from 5, left
    // from 9 and right from 13. A pressed right arrow is 8 + 4 + 3 = 15.
    const int nArrowBase = g.fVert ? 0 : 8;
    const RECT rcFirst = AxisRect(g.pxTop, g.pxUpArrow);
    const RECT rcSecond = AxisRect(g.pxDownArrow, g.pxBottom);
    m_pTheme->DrawThemeBackground(hDC, 1, nArrowBase + stateOf(hitFirstArrow), &rcFirst, nullptr);
    m_pTheme->DrawThemeBackground(hDC, 1, nArrowBase + 4 + stateOf(hitSecondArrow), &rcSecond, nullptr);

    // The arrows meet, so there is no track to draw.
    if (g.pxDownArrow <= g.pxUpArrow)
        return;
    const RECT rcBefore = AxisRect(g.pxUpArrow, nThumbStart);
    const RECT rcThumb = AxisRect(nThumbStart, nThumbEnd);
    const RECT rcAfter = AxisRect(nThumbEnd, g.pxDownArrow);
    if (!::IsRectEmpty(&rcBefore))
        m_pTheme->DrawThemeBackground(hDC, g.fVert ? 6 : 4, stateOf(hitPageBefore), &rcBefore, nullptr);
    if (!::IsRectEmpty(&rcThumb)) {
        m_pTheme->DrawThemeBackground(hDC, g.fVert ? 3 : 2, stateOf(hitThumb), &rcThumb, nullptr);
        // The extra part goes on top of the thumb only if that is longer than 13 pixels.
        if (nThumbEnd - nThumbStart > 13)
            m_pTheme->DrawThemeBackground(hDC, g.fVert ? 9 : 8, stateOf(hitThumb), &rcThumb, nullptr);
    }
    if (!::IsRectEmpty(&rcAfter))
        m_pTheme->DrawThemeBackground(hDC, g.fVert ? 7 : 5, stateOf(hitPageAfter), &rcAfter, nullptr);
}

void CXTPMarkupScrollBar::DrawClassic(HDC hDC, int nPressed, BOOL bDisabled, int nThumbStart, int nThumbEnd)
{
    const GEOMETRY& g = m_geometry;
    // Pushed and inactive are flags added to the arrow's kind, so they can be combined.
    auto arrowState = [&](int nPart, UINT nKind) {
        UINT n = nKind;
        if (nPressed == nPart)
            n |= DFCS_PUSHED;
        if (bDisabled)
            n |= DFCS_INACTIVE;
        return n;
    };
    RECT rcFirst = AxisRect(g.pxTop, g.pxUpArrow);
    RECT rcSecond = AxisRect(g.pxDownArrow, g.pxBottom);
    ::DrawFrameControl(hDC, &rcFirst, DFC_SCROLL, arrowState(hitFirstArrow, g.fVert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT));
    ::DrawFrameControl(hDC, &rcSecond, DFC_SCROLL,
                       arrowState(hitSecondArrow, g.fVert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT));

    if (g.pxDownArrow <= g.pxUpArrow)
        return;
    // A monochrome pattern brush is painted in the DC's text and background colours, so these must
    // be set before the track is filled.
    const COLORREF clrOldBk = ::SetBkColor(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF clrOldText = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNFACE));
    // The desktop's default answer, asked in-process: no cross-process call
    // while painting.
    const HWND hDesktop = ::GetDesktopWindow();
    auto hBrush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
        hDesktop, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hDesktop)));
    // Without one (Wine's desktop gives none) the same halftone of the two
    // colours set above.
    HBRUSH hHalftone = nullptr;
    if (hBrush == nullptr) {
        static const WORD kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, kHalftone);
        hHalftone = hPattern != nullptr ? ::CreatePatternBrush(hPattern) : nullptr;
        // The brush keeps its own copy of the pattern, so the bitmap can go at once.
        if (hPattern != nullptr)
            ::DeleteObject(hPattern);
        // If no pattern brush could be made, the plain system scroll bar colour is used.
        hBrush = hHalftone != nullptr ? hHalftone : ::GetSysColorBrush(COLOR_SCROLLBAR);
    }
    const RECT rcBefore = AxisRect(g.pxUpArrow, nThumbStart);
    const RECT rcAfter = AxisRect(nThumbEnd, g.pxDownArrow);
    if (!::IsRectEmpty(&rcBefore)) {
        ::FillRect(hDC, &rcBefore, hBrush);
        // Inverting the filled area shows that this page part is being pressed.
        if (nPressed == hitPageBefore)
            ::InvertRect(hDC, &rcBefore);
    }
    if (!::IsRectEmpty(&rcAfter)) {
        ::FillRect(hDC, &rcAfter, hBrush);
        if (nPressed == hitPageAfter)
            ::InvertRect(hDC, &rcAfter);
    }
    ::SetBkColor(hDC, clrOldBk);
    ::SetTextColor(hDC, clrOldText);
    // Only the brush created here is deleted. The others belong to the system.
    if (hHalftone != nullptr)
        ::DeleteObject(hHalftone);

    RECT rcThumb = AxisRect(nThumbStart, nThumbEnd);
    // The rectangle is empty when OnRender found no room for a thumb or the bar is disabled.
    if (!::IsRectEmpty(&rcThumb)) {
        ::FillRect(hDC, &rcThumb, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawEdge(hDC, &rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
}
