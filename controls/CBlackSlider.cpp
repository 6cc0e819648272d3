/*
 * Draws a slider and tracks its input in place of the native trackbar, in styles from a plain bar
 * to a two-button choice. Most input is turned into a value and passed to UpdatePos, which limits
 * it, picks the page, writes the buddy text and repaints; NotifyParent then posts the scroll code
 * to the parent. m_nDrag links input and painting: for bars it is the drag mode (1 thumb, 2 page
 * selector), for the stepper and zones it is the side under the pointer. Wheel and stepper changes
 * have no natural end, so a timer sends their TB_ENDTRACK. DrawZones must run before ZoneFromPoint
 * can know the zone widths.
 */
#include "controls/CBlackSlider.h"

#include <algorithm>
#include <cmath>

#include "controls/CMemDC2.h"
#include "controls/FillGradient.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

const COLORREF kBackground = RGB(132, 137, 150);
const COLORREF kFrame = RGB(99, 105, 124);
const COLORREF kDisabledText = RGB(99, 105, 124);
// The paged style keeps the rightmost 50 pixels for its page selector; six cells share them at
// about 8.33 pixels apiece. PosFromPoint and DrawBar both use this width, so clicks and drawing
// agree.
const double kSelectorCell = 50.0 / 6.0;

// Ticks of 10000 or more (or -10000 or less) are marked; their value is
// 10000 nearer to zero.
int TickValue(int nTick)
{
    // 10250 gives 250 and -10250 gives -250. The encoding leaves plain ticks the values from -9999
    // to 9999.
    if (nTick >= 10000)
        return nTick - 10000;
    if (nTick <= -10000)
        return nTick + 10000;
    return nTick;
}

bool IsMarked(int nTick)
{
    return nTick >= 10000 || nTick <= -10000;
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(&rect, clr, clr);
}

LOGFONT MenuFont()
{
    // Works on a copy of the metrics, and fixes the weight so that a bold system menu font does
    // not make the labels bold.
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    lf.lfWeight = FW_NORMAL;
    return lf;
}

} // namespace

BEGIN_MESSAGE_MAP(CBlackSlider, CSliderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CBlackSlider::CBlackSlider() = default;

CBlackSlider::~CBlackSlider()
{
    m_arrLabels.RemoveAll();
    m_arrLabelValues.RemoveAll();
    m_arrTicks.RemoveAll();
}

// Values and labels.

void CBlackSlider::SetRange(int nMin, int nMax, int nStyle)
{
    // Only the members change here. m_nPos and m_nPage keep their old values until the next
    // UpdatePos, while OnPaint limits its own copy of the position to the new range.
    m_nMin = nMin;
    m_nMax = nMax;
    m_nStyle = nStyle;
}

// For a stepper the position is an index into the labels, so the label's own value is returned.
// Without a label at that index, and in the other styles, the raw position is the value.
int CBlackSlider::GetValue() const
{
    if (m_nStyle == styleStepper) {
        const int nIndex = std::max(0, m_nPos - m_nMin);
        if (nIndex < m_arrLabelValues.GetSize())
            return m_arrLabelValues[nIndex];
    }
    return m_nPos;
}

void CBlackSlider::SetValue(int nValue, BOOL bKeepPage)
{
    int nPos = nValue;
    if (m_nStyle == styleStepper) {
        // The search runs to the end, so the last of several labels with the same value wins. With
        // no match the position stays -1, which UpdatePos raises to m_nMin unless m_bUnclamped is
        // set.
        nPos = -1;
        for (INT_PTR i = 0; i < m_arrLabelValues.GetSize(); ++i) {
            if (m_arrLabelValues[i] == nValue)
                nPos = static_cast<int>(i);
        }
    } else if (m_nStyle == styleZones) {
        // Zones can only be reset from here: 0 stands for no side chosen, and OnLButtonUp later
        // stores 1 or 2.
        nPos = 0;
    }
    UpdatePos(nPos, bKeepPage);
}

void CBlackSlider::AddTickLabel(LPCTSTR lpszText, int nValue)
{
    const INT_PTR nIndex = m_arrLabels.Add(CString(lpszText));
    // A negative value means "use the index": the third label added with -1 gets value 2. Both
    // arrays must grow together, since GetValue and SetValue pair them by index.
    m_arrLabelValues.Add(nValue < 0 ? static_cast<int>(nIndex) : nValue);
    // The range follows the labels, so three labels give a maximum of 2. A SetRange call made
    // after this replaces that maximum.
    m_nMax = static_cast<int>(m_arrLabels.GetSize()) - 1;
}

void CBlackSlider::SetTickLabel(LPCTSTR lpszText, int nIndex)
{
    // An index without a label is ignored. The new text shows at the next paint, as nothing is
    // redrawn here.
    if (nIndex >= 0 && nIndex < m_arrLabels.GetSize())
        m_arrLabels[nIndex] = lpszText;
}

CString CBlackSlider::GetTickLabel(int nIndex) const
{
    if (nIndex >= 0 && nIndex < m_arrLabels.GetSize())
        return m_arrLabels[nIndex];
    return CString();
}

// The default replaces a missing label only; a label that was added as an empty string is returned
// empty.
CString CBlackSlider::LabelOrDefault(int nIndex, LPCTSTR lpszDefault) const
{
    if (nIndex >= 0 && nIndex < m_arrLabels.GetSize())
        return m_arrLabels[nIndex];
    return CString(lpszDefault);
}

// The message is posted, not sent, so the parent handles it after the current handler has moved
// on, perhaps when m_nPos has changed again. The position travels in 16 bits: -1 arrives as 65535,
// and larger values lose their upper bits.
void CBlackSlider::NotifyParent(int nCode)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    ::PostMessageW(pParent->m_hWnd, WM_HSCROLL, MAKEWPARAM(nCode, m_nPos & 0xFFFF), reinterpret_cast<LPARAM>(m_hWnd));
}

// Position and geometry.

int CBlackSlider::PageWidth() const
{
    // A range narrower than six values still gets pages one value wide.
    return std::max(1, (m_nMax - m_nMin) / 6);
}

// The common route for position changes. bKeepPage is TRUE while the pointer drags inside a page,
// so that reaching the page's edge does not switch pages under the pointer.
void CBlackSlider::UpdatePos(int nValue, BOOL bKeepPage)
{
    m_nPos = nValue;
    // Unclamped sliders skip the page choice as well as the limits.
    if (!m_bUnclamped) {
        if (m_nPos > m_nMax)
            m_nPos = m_nMax;
        if (m_nPos < m_nMin)
            m_nPos = m_nMin;
        if (m_nStyle == stylePaged && !bKeepPage) {
            const int w = PageWidth();
            const int nOffset = m_nPos - m_nMin;
            // With a range of 0 to 60 pages are 10 wide: 21 lies on page 2, but 20 divides exactly
            // and goes back to page 1, where it is the upper end. Position 0 would go to page -1,
            // hence the lower limit of 0.
            m_nPage = nOffset / w;
            // A position on a page boundary belongs to the lower page.
            if (static_cast<double>(nOffset) / w == static_cast<double>(nOffset / w))
                m_nPage = std::max(m_nPage - 1, 0);
        }
    }
    // The buddy is a separate window that may be destroyed before the slider, so its handle is
    // tested before it gets any text.
    if (m_pBuddy != nullptr && ::IsWindow(m_pBuddy->m_hWnd)) {
        // The shown number is the position less the offset, times the factor. Position 75 with
        // offset 50 and factor 0.1 is 2.5: one decimal prints "2.5", while the integer form cuts
        // it to "2".
        const double d = static_cast<double>(m_nPos) - m_nTextOffset;
        CString strText;
        if (m_bDecimalText)
            strText.Format(L"%.*f", m_nDecimals, d * m_dTextFactor);
        else
            strText.Format(L"%d", static_cast<int>(d * m_dTextFactor));
        m_pBuddy->SetWindowText(strText);
        m_pBuddy->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    Redraw();
}

void CBlackSlider::Redraw()
{
    // Without a window there is nothing to paint, so values may be set before the control is
    // created. RDW_UPDATENOW paints before returning; any state that painting reads must be set
    // before this call.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Gives the right pixel edge of the track and the values at its two ends. Neighbouring pages share
// an end: with 0 to 60, page 2 runs from 20 to 30 and page 3 starts at 30.
CBlackSlider::Track CBlackSlider::GetTrack() const
{
    CRect rc;
    GetClientRect(&rc);
    Track track = {rc.right, m_nMin, m_nMax};
    if (m_nStyle == stylePaged) {
        track.right = rc.right - 50;
        track.lo = m_nMin + m_nPage * PageWidth();
        track.hi = track.lo + PageWidth();
    }
    return track;
}

int CBlackSlider::TrackX(const Track& track, int nValue) const
{
    CRect rc;
    GetClientRect(&rc);
    // The result is the left edge of the thumb, counted from the left of the client area; 19
    // pixels are held back so that the 20-pixel thumb fits at the far end. On a 219-pixel track
    // for 0 to 100, value 50 gives 50 * 200 / 100 = 100.
    const int nWidth = track.right - rc.left - 19;
    // A track with equal ends would divide by zero, so its span counts as 1.
    const int nSpan = track.hi != track.lo ? track.hi - track.lo : 1;
    return static_cast<int>(static_cast<float>(nValue - track.lo) * static_cast<float>(nWidth) /
                            static_cast<float>(nSpan));
}

// Turns a client point into a position and stores it through UpdatePos. FALSE means that the
// computed value equals the current position or that there is no room to compute one; callers then
// send no notification. Selector drags return TRUE even if the page stays the same.
BOOL CBlackSlider::PosFromPoint(CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    int lo = GetMin();
    int hi = GetMax() + 1;
    if (m_nStyle == stylePaged) {
        const int w = PageWidth();
        if (m_nDrag == 2) {
            if (point.x > rc.right - 50) {
                // In a 300-pixel control, x = 270 is 18 pixels into the cells, and 18 / 8.33 gives
                // page 2. The cap of 5 is needed because a captured pointer can move past the
                // right edge.
                const int nPage = std::min(5, static_cast<int>((point.x - (rc.right - 50) - 2) / kSelectorCell));
                const int nOldStart = m_nMin + m_nPage * w;
                // The place inside the page is kept: with pages of 10, position 14 on page 1
                // becomes 44 on page 4. The old page start has to be taken before m_nPage changes.
                const int nOffset = std::clamp(m_nPos, nOldStart, nOldStart + w) - nOldStart;
                // Must come before UpdatePos, which repaints at once and, with bKeepPage TRUE,
                // does not work out the page itself.
                m_nPage = nPage;
                UpdatePos(m_nMin + nPage * w + nOffset, TRUE);
            }
            return TRUE;
        }
        lo = m_nMin + m_nPage * w;
        hi = lo + w;
    }
    const Track track = GetTrack();
    // The 20 pixels are the thumb's width, half of it on either side; blocks have no thumb and use
    // the full width.
    const int m = m_nStyle == styleBlocks ? 0 : 20;
    const int nUsable = track.right - rc.left - m + 1;
    if (hi <= lo || nUsable <= 0)
        return FALSE;
    // Pixels per value. For blocks with lo 0 and hi 4 in 100 pixels this is 101 / 4 = 25.25, so x
    // = 60 falls on value 2.
    const float fStep = static_cast<float>(nUsable) / static_cast<float>(hi - lo);
    int v = static_cast<int>(static_cast<float>(point.x - m / 2) / fStep + static_cast<float>(lo));
    if (m_nStyle != styleBlocks)
        v += 1;
    v = std::clamp(v, lo, hi);
    if (v == m_nPos)
        return FALSE;
    UpdatePos(v, TRUE);
    return TRUE;
}

// Moves the position by the distance from the press point, not from the previous move, so rounding
// does not add up during a drag. Relies on m_ptPress and m_nPressValue from OnLButtonDown.
BOOL CBlackSlider::DragRelative(CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    // Values per pixel: a range of 0 to 99 at scale 1 in a 199-pixel control gives 100 / 200 =
    // 0.5, so a drag of 30 pixels adds 15.
    const float fPerPixel = static_cast<float>(m_nMax + 1 - m_nMin) * m_fRelativeScale /
                            static_cast<float>(std::max(1, static_cast<int>(rc.Width()) + 1));
    const int nNew = static_cast<int>(fPerPixel * static_cast<float>(point.x - m_ptPress.x)) + m_nPressValue;
    if (nNew == m_nPos)
        return FALSE;
    UpdatePos(nNew, FALSE);
    return TRUE;
}

// Returns the index of the first tick whose mark holds the point, or -1. The result indexes
// m_arrTicks; callers still need TickValue to get the position.
int CBlackSlider::TickHitTest(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    const Track track = GetTrack();
    if (track.hi == track.lo)
        return -1;
    const int m = m_nStyle == styleBlocks ? 0 : 20;
    const float fUsable = static_cast<float>(track.right - rc.left - m + 1);
    for (INT_PTR i = 0; i < m_arrTicks.GetSize(); ++i) {
        const int v = TickValue(m_arrTicks[i]);
        if (v < track.lo || v > track.hi)
            continue;
        const int t =
            static_cast<int>(fUsable / static_cast<float>(track.hi - track.lo) * static_cast<float>(v - track.lo));
        // Matches the 4 by 6 pixel mark that DrawBar paints at 8 to 12 pixels from TrackX.
        // PtInRect leaves out the right and bottom edges, so rows 0 to 5 count.
        CRect hit(10 + t - 2, 0, 10 + t + 2, 6);
        if (hit.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

int CBlackSlider::ZoneFromPoint(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    // Stepper buttons are squares as wide as the control is high. Zone widths depend on their text
    // and come from the latest DrawZones. Where the two sides overlap, the left one wins.
    const int nLeft = m_nStyle == styleStepper ? rc.Height() : m_nLeftZone;
    const int nRight = m_nStyle == styleStepper ? rc.Height() : m_nRightZone;
    if (CRect(rc.left, rc.top, rc.left + nLeft, rc.bottom).PtInRect(point))
        return 1;
    if (CRect(rc.right - nRight, rc.top, rc.right, rc.bottom).PtInRect(point))
        return 2;
    return 0;
}

// Input.

void CBlackSlider::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled)
        return;
    m_bPressed = false;
    if (m_nStyle == styleStepper || m_nStyle == styleZones) {
        // Stops a countdown from an earlier click, so that its TB_ENDTRACK does not arrive in the
        // middle of this press.
        KillTimer(timerEndTrack);
        const int nZone = ZoneFromPoint(point);
        if (nZone != 0) {
            m_nDrag = nZone;
            m_bPressed = true;
            m_ptPress = point;
            SetCapture();
            Redraw();
        }
        return;
    }
    // The native trackbar never sees the buttons: it would notify the parent itself.
    if (m_nDrag != 0)
        return;
    m_nDrag = 1;
    m_bChanged = FALSE;
    m_ptPress = m_ptLast = point;
    // Start value for DragRelative, which adds the pointer's distance to it.
    m_nPressValue = m_nPos;
    SetCapture();
    SetFocus();
    // A thumbwheel has no place that stands for a value, so the press alone changes nothing; only
    // movement does.
    if (m_bRelative)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (m_nStyle == stylePaged && point.x > rc.right - 49)
        m_nDrag = 2;
    if (m_arrTicks.GetSize() > 0 && m_nDrag != 2) {
        const int nHit = TickHitTest(point);
        if (nHit >= 0) {
            // Jumps to the tick's exact value. With m_nDrag back at 0 and m_bPressed set, later
            // moves hop from tick to tick in OnMouseMove instead of dragging the thumb.
            UpdatePos(TickValue(m_arrTicks[nHit]), TRUE);
            m_nDrag = 0;
            m_bChanged = TRUE;
            NotifyParent(TB_THUMBTRACK);
            m_bPressed = true;
            return;
        }
        // The top seven rows belong to the ticks when there are any. A press between them leaves
        // the position alone, but sliding onto a tick with the button down still selects it.
        if (point.y < 7) {
            m_nDrag = 0;
            m_bPressed = true;
            return;
        }
    }
    if (PosFromPoint(point)) {
        m_bChanged = TRUE;
        NotifyParent(TB_THUMBTRACK);
    }
    Redraw();
}

void CBlackSlider::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled)
        return;
    if (m_nStyle == styleStepper || m_nStyle == styleZones) {
        // While the button is down the pressed side stays in m_nDrag, because OnLButtonUp acts on
        // that and not on the release point.
        if (m_bPressed)
            return;
        const int nHover = ZoneFromPoint(point);
        if (!m_bLeaveTracking) {
            // TME_LEAVE gives one WM_MOUSELEAVE per request; OnMouseLeave clears the flag so that
            // the next move asks again.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            m_bLeaveTracking = TRUE;
        }
        if (nHover != m_nDrag) {
            m_nDrag = nHover;
            Redraw();
        }
        return;
    }
    if (m_nDrag != 0) {
        if (m_bRelative) {
            // Stored before DragRelative, because its UpdatePos repaints at once and
            // DrawThumbwheel takes the shift of its ridges from this point.
            m_ptLast = point;
            if (!DragRelative(point))
                return;
            m_bChanged = TRUE;
            NotifyParent(TB_THUMBTRACK);
            Redraw();
            return;
        }
        if (!PosFromPoint(point))
            return;
        m_bChanged = TRUE;
        NotifyParent(TB_THUMBTRACK);
        if (m_arrTicks.GetSize() > 0) {
            CRect rc;
            GetClientRect(&rc);
            // The number of values covered by one pixel. For 0 to 1000 over 200 pixels it is 5, so
            // a tick at 500 lights up while the position is within 495 to 505.
            const double dNear = static_cast<double>(m_nMax - m_nMin) / std::max(1, static_cast<int>(rc.Width()));
            m_nHoverTick = -1;
            for (INT_PTR i = 0; i < m_arrTicks.GetSize(); ++i) {
                if (std::fabs(static_cast<double>(TickValue(m_arrTicks[i])) - m_nPos) <= dNear) {
                    m_nHoverTick = static_cast<int>(i);
                    break;
                }
            }
        }
        Redraw();
        return;
    }
    if (m_arrTicks.GetSize() > 0) {
        const int nHit = TickHitTest(point);
        // Reached with m_bPressed set only after a press in the tick strip; the test against
        // m_nPos prevents repeated notifications while the pointer rests on one tick.
        if (m_bPressed && nHit >= 0 && TickValue(m_arrTicks[nHit]) != m_nPos) {
            UpdatePos(TickValue(m_arrTicks[nHit]), TRUE);
            NotifyParent(TB_THUMBTRACK);
        }
        if (nHit != m_nHoverTick) {
            m_nHoverTick = nHit;
            Invalidate(FALSE);
        }
    }
    // Lets the native trackbar process moves that belong to no drag; the branches above return
    // before this.
    Default();
}

void CBlackSlider::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The control can be disabled during a press, so the capture is given back even then;
    // otherwise the mouse would stay bound to this window.
    if (!m_bEnabled) {
        ::ReleaseCapture();
        return;
    }
    m_bPressed = false;
    m_nHoverTick = -1;
    if (m_nStyle == styleStepper) {
        ::ReleaseCapture();
        // Steps wrap around: down from m_nMin leads to m_nMax, and up from m_nMax leads to m_nMin.
        if (m_nDrag == 1)
            UpdatePos(m_nPos - 1 < m_nMin ? m_nMax : m_nPos - 1, FALSE);
        else if (m_nDrag == 2)
            UpdatePos(m_nPos + 1 > m_nMax ? m_nMin : m_nPos + 1, FALSE);
        // The countdown starts anew with each release, so a quick series of clicks ends in a
        // single TB_ENDTRACK from OnTimer.
        m_nEndTicks = 0;
        SetTimer(timerEndTrack, kEndTrackPeriod);
        if (m_bStepNotify)
            NotifyParent(TB_THUMBTRACK);
        Invalidate(FALSE);
        return;
    }
    if (m_nStyle == styleZones) {
        ::ReleaseCapture();
        // The side itself is the value here, 1 or 2. It is stored directly, so neither the range
        // nor the buddy text takes part.
        if (m_nDrag == 1 || m_nDrag == 2)
            m_nPos = m_nDrag;
        NotifyParent(TB_ENDTRACK);
        Invalidate(FALSE);
        return;
    }
    if (m_nDrag == 0) {
        // A tick press holds the capture too.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        NotifyParent(TB_ENDTRACK);
        Invalidate(FALSE);
        return;
    }
    // The press value is no longer needed, as a new press sets it again.
    m_nPressValue = -1;
    m_ptLast = point;
    ::ReleaseCapture();
    if (m_bRelative) {
        // A thumbwheel release reports TB_ENDTRACK even if the pointer did not move.
        m_bChanged = TRUE;
    } else if (PosFromPoint(point)) {
        // The release point can differ from the last move, so its value is reported before
        // TB_ENDTRACK closes the drag.
        NotifyParent(TB_THUMBTRACK);
        m_bChanged = TRUE;
    }
    if (m_bChanged) {
        NotifyParent(TB_ENDTRACK);
        m_bChanged = FALSE;
    }
    // Cleared only now, since PosFromPoint needs it to tell a selector drag from a thumb drag.
    m_nDrag = 0;
    Redraw();
}

// TRUE means that the slider has taken the wheel message; FALSE means that it is hidden, disabled
// or not under the pointer. The point is in screen coordinates, like the window rectangle it is
// tested against.
BOOL CBlackSlider::HandleWheel(short zDelta, CPoint ptScreen)
{
    if (m_hWnd == nullptr || !IsWindowVisible() || !m_bEnabled)
        return FALSE;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(ptScreen))
        return FALSE;
    if (zDelta == 0)
        return TRUE;
    // Only the sign of the delta counts: one message moves one value, and turning the wheel up
    // lowers the position.
    int nNew = m_nPos + (zDelta > 0 ? -1 : 1);
    // A thumbwheel without limits may run on freely. The others stop at m_nMax + 1 here, and
    // UpdatePos brings that down to m_nMax unless m_bUnclamped is set.
    if (!(m_bRelative && m_bUnclamped)) {
        if (nNew > m_nMax + 1)
            nNew = m_nMax + 1;
        if (nNew < m_nMin)
            nNew = m_nMin;
    }
    UpdatePos(nNew, FALSE);
    m_bChanged = TRUE;
    NotifyParent(TB_THUMBTRACK);
    Redraw();
    // Another wheel message before the countdown ends starts it again, so the parent gets one
    // TB_ENDTRACK once the wheel rests.
    SetTimer(timerEndTrack, kEndTrackPeriod);
    m_nEndTicks = 0;
    return TRUE;
}

BOOL CBlackSlider::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint pt)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.PtInRect(pt)) {
        HandleWheel(zDelta, pt);
    } else if (CWnd* pParent = GetParent()) {
        // With the pointer elsewhere the position stays as it is and the keyboard focus goes to
        // the parent. The message counts as handled in both cases.
        pParent->SetFocus();
    }
    return TRUE;
}

void CBlackSlider::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerEndTrack) {
        // TB_ENDTRACK goes out on the tick after kEndTrackTicks. Until then the count is above
        // zero and the draw methods show it as a growing red bar, which is why each tick repaints.
        if (++m_nEndTicks > kEndTrackTicks) {
            KillTimer(timerEndTrack);
            NotifyParent(TB_ENDTRACK);
            m_bChanged = FALSE;
            m_nEndTicks = 0;
        }
        Redraw();
    }
    CSliderCtrl::OnTimer(nIDEvent);
}

void CBlackSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int nStep = 0;
    int nCode = 0;
    switch (nChar) {
    case VK_PRIOR:
        nStep = -GetPageSize();
        nCode = TB_PAGEUP;
        break;
    case VK_NEXT:
        nStep = GetPageSize();
        nCode = TB_PAGEDOWN;
        break;
    case VK_LEFT:
    case VK_UP:
        nStep = -GetLineSize();
        nCode = TB_LINEUP;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nStep = GetLineSize();
        nCode = TB_LINEDOWN;
        break;
    case VK_HOME:
    case VK_END:
        // Home and End are swallowed here and in OnKeyUp, so the native trackbar does not act on
        // them.
        return;
    default:
        CSliderCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const long long lo = GetMin();
    // Wide integers keep the count and the sum with the step from overflowing near the limits of
    // int.
    const long long n = static_cast<long long>(GetMax()) + 1 - lo;
    // With 0 to 100 there are 101 values: 95 plus 10 wraps to 4. For 2 minus 5 the first remainder
    // is -3, as C++ keeps the sign, so n is added and the remainder taken again to give 98.
    long long nNew = static_cast<long long>(m_nPos) + nStep;
    // Steps wrap around the values; an empty range has nothing to wrap in.
    if (n > 0)
        nNew = lo + ((nNew - lo) % n + n) % n;
    // The limits matter for an empty range only, where the sum was not wrapped and might not fit
    // an int.
    UpdatePos(static_cast<int>(std::clamp<long long>(nNew, INT_MIN, INT_MAX)), FALSE);
    Redraw();
    NotifyParent(nCode);
}

void CBlackSlider::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // Holding a key repeats the key-down message, but its release comes once and closes the
        // series.
        NotifyParent(TB_ENDTRACK);
        return;
    case VK_HOME:
    case VK_END:
        return;
    default:
        CSliderCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
        return;
    }
}

void CBlackSlider::OnSetFocus(CWnd* pOldWnd)
{
    CSliderCtrl::OnSetFocus(pOldWnd);
    // The flag decides whether OnPaint draws the focus rectangle, so a repaint is needed only when
    // it changes.
    if (!m_bFocus) {
        m_bFocus = TRUE;
        Redraw();
    }
}

void CBlackSlider::OnKillFocus(CWnd* pNewWnd)
{
    CSliderCtrl::OnKillFocus(pNewWnd);
    if (m_bFocus) {
        m_bFocus = FALSE;
        Redraw();
    }
}

void CBlackSlider::OnMouseLeave()
{
    m_bLeaveTracking = FALSE;
    // Only for these styles is m_nDrag a mere hover mark. For the others it is a running drag that
    // has to survive the pointer leaving the control.
    if ((m_nStyle == styleStepper || m_nStyle == styleZones) && m_nDrag > 0) {
        m_nDrag = 0;
        Invalidate(FALSE);
    }
}

// Painting.

BOOL CBlackSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background as erased: OnPaint fills the whole client area itself, and a separate
    // erase would flicker.
    return TRUE;
}

void CBlackSlider::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(&rc, kBackground);

    // Only a local copy is limited to the range, so an unclamped m_nPos keeps its real value.
    int nShown = m_nPos;
    if (nShown > m_nMax)
        nShown = m_nMax;
    if (nShown < m_nMin)
        nShown = m_nMin;

    const LOGFONT lf = MenuFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = mem.SelectObject(&font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(m_bEnabled ? RGB(0, 0, 0) : kDisabledText);

    switch (m_nStyle) {
    case styleBar:
    case stylePaged:
        if (m_bRelative)
            DrawThumbwheel(&mem, rc);
        else
            DrawBar(&mem, rc, nShown);
        break;
    case styleBlocks:
        DrawBlocks(&mem, rc, nShown);
        break;
    case styleStepper:
        DrawStepper(&mem, rc, nShown);
        break;
    case styleZones:
        DrawZones(&mem, rc);
        break;
    default:
        break;
    }
    // Drawn after the style's own content so that it is not painted over.
    if (m_bFocus && m_bShowFocus)
        mem.DrawFocusRect(&rc);
    // The local font is destroyed on return and must not be selected in the DC at that time.
    mem.SelectObject(pOldFont);
}

void CBlackSlider::DrawBar(CDC* pDC, const CRect& rc, int nShownPos)
{
    const Track track = GetTrack();
    // A disabled groove gets a lighter fill and a darker lower edge, which flattens it into the
    // background.
    const int k = m_bEnabled ? 0 : 30;
    const int nTrackWidth = track.right - rc.left;

    pDC->FillSolidRect(rc.left, 10, nTrackWidth, 5, RGB(98 + k, 105 + k, 121 + k));
    pDC->FillSolidRect(rc.left, 10, nTrackWidth, 1, m_bEnabled ? RGB(61, 66, 78) : RGB(112, 117, 130));
    pDC->FillSolidRect(rc.left, 14, nTrackWidth, 1, RGB(185 - k, 188 - k, 200 - k));

    if (m_bEnabled) {
        for (INT_PTR i = 0; i < m_arrTicks.GetSize(); ++i) {
            const int v = TickValue(m_arrTicks[i]);
            if (v < track.lo || v > track.hi)
                continue;
            const int x = rc.left + TrackX(track, v);
            // Centres the mark on the middle of the thumb, which begins at x and is 20 pixels
            // wide.
            CRect tick(x + 8, 0, x + 12, 6);
            const bool bHovered = i == m_nHoverTick;
            if (IsMarked(m_arrTicks[i])) {
                tick.DeflateRect(1, 0);
                pDC->FillSolidRect(&tick, bHovered ? RGB(232, 177, 178) : RGB(202, 138, 138));
            } else if (bHovered) {
                tick.DeflateRect(1, 1);
                pDC->FillSolidRect(&tick, RGB(224, 230, 236));
            } else {
                pDC->FillSolidRect(&tick, RGB(96, 162, 243));
                Frame(pDC, tick, RGB(119, 125, 144));
            }
        }
        const int xEnd = rc.left + TrackX(track, nShownPos) + 1;
        // A symmetric range such as -50 to 50 fills from the middle of the track without the flag
        // being set.
        if (m_bCenterFill || m_nMin == -m_nMax) {
            const int xMid = (rc.left + track.right) / 2;
            CRect fill(xMid, 11, xEnd, 14);
            // Left of the middle the end lies before the start; the rectangle is turned round
            // before it is filled.
            fill.NormalizeRect();
            pDC->FillSolidRect(&fill, xEnd < xMid ? RGB(201, 129, 131) : m_clrAccent);
        } else if (xEnd > rc.left) {
            pDC->FillSolidRect(rc.left, 11, xEnd - rc.left, 3, m_clrAccent);
        }
    }

    const int x = rc.left + TrackX(track, nShownPos);
    const CRect thumb(x, 7, std::min(x + 20, track.right), 18);
    if (m_bEnabled) {
        pDC->FillSolidRect(&thumb, RGB(224, 230, 236));
        Frame(pDC, thumb, RGB(28, 25, 25));
        CRect inner(thumb);
        inner.DeflateRect(2, 2);
        inner.OffsetRect(0, 1);
        FillGradient(pDC, inner, RGB(211, 217, 223), RGB(177, 186, 194));
        if (m_nEndTicks > 0) {
            CRect bar(inner);
            // A tenth of the width per timer tick: 16 pixels at 5 ticks give 8. The limit of 10
            // keeps the bar inside the thumb.
            bar.right = bar.left + inner.Width() * std::min(m_nEndTicks, 10) / 10;
            pDC->FillSolidRect(&bar, RGB(224, 128, 128));
        }
    } else {
        pDC->FillSolidRect(&thumb, RGB(112, 117, 130));
        Frame(pDC, thumb, kFrame);
    }
    for (int dx : {6, 9, 12}) {
        pDC->FillSolidRect(thumb.left + dx, thumb.top + 3, 1, 5, kFrame);
        if (m_bEnabled && m_nEndTicks == 0)
            pDC->FillSolidRect(thumb.left + dx + 1, thumb.top + 4, 1, 5, RGB(184, 193, 202));
    }
    // Painting the four corner pixels in the background colour makes the thumb look rounded.
    for (CPoint corner : {CPoint(thumb.left, thumb.top), CPoint(thumb.right - 1, thumb.top),
                          CPoint(thumb.left, thumb.bottom - 1), CPoint(thumb.right - 1, thumb.bottom - 1)})
        pDC->SetPixelV(corner.x, corner.y, kBackground);

    if (m_nStyle == stylePaged && m_bEnabled) {
        const double xStart = rc.right - 50 + 2;
        const int w = PageWidth();
        for (int i = 0; i < 6; ++i) {
            // Both edges are computed from the cell number and then cut to whole pixels, so
            // rounding does not add up from cell to cell.
            CRect cell(static_cast<int>(xStart + i * kSelectorCell), rc.top + 5,
                       static_cast<int>(xStart + (i + 1) * kSelectorCell) - 1, rc.bottom - 5);
            // The cells before the current page are filled too, so the selector reads like a
            // level.
            if (i <= m_nPage)
                pDC->FillSolidRect(&cell, RGB(86, 152, 233));
            Frame(pDC, cell, kFrame);
            for (INT_PTR t = 0; t < m_arrTicks.GetSize(); ++t) {
                if ((TickValue(m_arrTicks[t]) - m_nMin) / w != i)
                    continue;
                CRect marker(cell.left + 2, 0, cell.right - 2, 4);
                pDC->FillSolidRect(&marker, kFrame);
                marker.DeflateRect(1, 1);
                pDC->FillSolidRect(&marker, RGB(86, 152, 233));
                // One tick is enough to mark the cell.
                break;
            }
        }
    }
}

void CBlackSlider::DrawThumbwheel(CDC* pDC, const CRect& rc)
{
    const int k = m_bEnabled ? 0 : 30;
    CRect band(rc);
    // A caption needs the top 13 pixels, so the wheel moves down to make room.
    if (m_strCaption.IsEmpty())
        band.DeflateRect(0, 4, 0, 5);
    else
        band.DeflateRect(0, 13, 0, 1);
    const int nWidth = band.Width();

    if (m_bEnabled) {
        auto halves = [&](int top, int bottom, COLORREF clrOuter, COLORREF clrInner) {
            const int xMid = band.left + nWidth / 2;
            FillGradient(pDC, CRect(band.left, top, xMid, bottom), clrOuter, clrInner, FALSE);
            FillGradient(pDC, CRect(xMid, top, band.right, bottom), clrInner, clrOuter, FALSE);
        };
        halves(band.top, band.bottom, RGB(78, 85, 101), RGB(185, 188, 200));
        halves(band.top, band.top + 2, RGB(118, 125, 141), RGB(205, 208, 220));
        halves(band.bottom - 1, band.bottom, RGB(58, 65, 81), RGB(145, 148, 160));
        if (m_nEndTicks > 0)
            pDC->FillSolidRect(band.left, band.top, nWidth * std::min(m_nEndTicks, 10) / 10, 2, RGB(192, 128, 128));
        // Ridges are 10 degrees apart and turn one degree per dragged pixel, so only the remainder
        // by 10 matters. Dragging left raises the angle and moves them left with the pointer.
        const int nPhase = (m_ptPress.x - m_ptLast.x) % 10;
        const double kPi = 3.14159265358979323846;
        for (int i = 0; i < 17; ++i) {
            // Projects ridges on a cylinder: the cosine gives the place, crowding them towards the
            // edges, and the sine the brightness. Ridge 8 at phase 5 is at 90 degrees, in the
            // middle with grey 128. Angles below zero have a negative sine, hence the limit of 0
            // for the grey.
            const double a = (5 + 10 * i + nPhase) * kPi / 180.0;
            const int x = band.left + static_cast<int>(std::cos(a) * nWidth * 0.5 + nWidth / 2.0);
            const int nGrey = std::max(0, static_cast<int>(std::sin(a) * 128));
            pDC->FillSolidRect(x, band.top + 1, 1, band.Height() - 2, RGB(nGrey, nGrey, nGrey));
        }
    }

    const int lo = GetMin();
    const int hi = GetMax() + 1;
    int nShown = m_nPos;
    if (nShown > m_nMax)
        nShown = m_nMax;
    if (nShown < m_nMin)
        nShown = m_nMin;
    // The first and last pixel columns are left to the frame; an empty range is divided by 1.
    const int xValue = static_cast<int>(static_cast<double>(nShown - lo) * (nWidth - 2) / std::max(1, hi - lo)) + 1;
    if (xValue >= 0 && xValue < nWidth)
        pDC->FillSolidRect(band.left + xValue, band.top, 1, band.Height(),
                           m_bEnabled ? RGB(255, 0, 0) : RGB(98, 105, 121));

    if (!m_strCaption.IsEmpty()) {
        CRect text(rc);
        pDC->DrawText(m_strCaption, &text, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    if (m_bEnabled) {
        CRect frame(band);
        frame.InflateRect(0, 1);
        Frame(pDC, frame, RGB(28, 25, 25));
    } else {
        Frame(pDC, band, RGB(185 - k, 188 - k, 200 - k));
    }
}

void CBlackSlider::DrawBlocks(CDC* pDC, const CRect& rc, int nShownPos)
{
    // The count is formed in 64 bits, since the full int range does not fit an int.
    const long long n = static_cast<long long>(m_nMax) - m_nMin + 1;
    if (n <= 0)
        return;
    const int cw = rc.Width();
    const int ch = rc.Height();
    const bool bActive = m_nDrag != 0 || m_nHoverTick >= 0;
    for (long long i = 0; i < n;) {
        const int nValue = static_cast<int>(m_nMin + i);
        const int nLeft = static_cast<int>(static_cast<double>(i) * cw / static_cast<double>(n));
        const int nRight = static_cast<int>(static_cast<double>(i + 1) * cw / static_cast<double>(n)) - 1;
        // Blocks rise like a staircase: four values in 40 pixels get heights of 10, 20, 30 and 40.
        // With more values than rows, ch / n is 0 and the minimum of 1 keeps the first blocks
        // visible.
        const long long nHeight = m_bSingleBlock ? ch - 4 : std::max(1LL, ch / n) + i * ch / n;
        const CRect block(rc.left + nLeft, rc.bottom - static_cast<int>(nHeight), rc.left + nRight, rc.bottom);

        int nTick = -1;
        for (INT_PTR t = 0; t < m_arrTicks.GetSize(); ++t) {
            if (TickValue(m_arrTicks[t]) == nValue) {
                nTick = static_cast<int>(t);
                break;
            }
        }
        const bool bMarked = nTick >= 0 && m_arrTicks[nTick] >= 10000;
        // In single-block mode only the current value is filled; otherwise all values up to it
        // are, like a level meter.
        const bool bFilled = m_bSingleBlock ? nValue == nShownPos : nValue <= nShownPos;
        if (bFilled) {
            COLORREF clr = m_bEnabled ? RGB(86, 152, 233) : RGB(112, 117, 130);
            if (bMarked)
                clr = m_bEnabled ? RGB(192, 128, 128) : RGB(123, 117, 132);
            pDC->FillSolidRect(&block, clr);
        } else if (bMarked && m_bEnabled) {
            pDC->FillSolidRect(&block, RGB(140, 138, 148));
        }
        Frame(pDC, block, kFrame);
        if (nTick >= 0 && !IsMarked(m_arrTicks[nTick])) {
            const int cx = (block.left + block.right) / 2;
            const CRect marker(cx - 1, block.top - 4, cx + 2, block.top - 1);
            const bool bCurrent = nValue == nShownPos && bActive;
            pDC->FillSolidRect(&marker, bCurrent ? RGB(224, 230, 236) : RGB(66, 132, 213));
            Frame(pDC, marker, bCurrent ? RGB(184, 190, 196) : kFrame);
        }
        // Far more values than pixel columns: one block per column is all that shows.
        long long next = i + 1;
        // For 1000 values in 100 columns the first block is followed by value 10, the first one in
        // column 1. Taking the larger of this and i + 1 ensures that the loop moves on.
        if (n > cw && cw > 0)
            next = std::max(next, static_cast<long long>(std::ceil(static_cast<double>(nLeft + 1) * n / cw)));
        i = next;
    }
}

void CBlackSlider::DrawStepper(CDC* pDC, const CRect& rc, int nShownPos)
{
    if (m_bEnabled)
        FillGradient(pDC, rc, RGB(191, 197, 203), RGB(157, 166, 174));
    // Painted before the text, so the label stays readable on top of the countdown bar.
    if (m_nEndTicks > 0) {
        CRect bar(rc);
        bar.InflateRect(1, 1);
        bar.OffsetRect(0, -1);
        bar.right = bar.left + bar.Width() * std::min(m_nEndTicks, 10) / 10;
        pDC->FillSolidRect(&bar, RGB(224, 128, 128));
    }
    CString strText;
    // A position without a label is shown as a number.
    if (nShownPos >= 0 && nShownPos < m_arrLabels.GetSize())
        strText = m_arrLabels[nShownPos];
    else
        strText.Format(L"%d", nShownPos);
    CRect text(rc);
    pDC->DrawText(strText, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);

    if (m_bEnabled) {
        const int h = rc.Height();
        for (int nSide = 1; nSide <= 2; ++nSide) {
            const CRect square = nSide == 1 ? CRect(rc.left, rc.top, rc.left + h, rc.bottom)
                                            : CRect(rc.right - h, rc.top, rc.right, rc.bottom);
            if (m_bPressed && m_nDrag == nSide)
                FillGradient(pDC, square, RGB(174, 205, 224), RGB(68, 120, 183));
            else if (m_nDrag == nSide)
                FillGradient(pDC, square, RGB(192, 216, 239), RGB(98, 140, 176));
            else
                FillGradient(pDC, square, RGB(211, 217, 223), RGB(177, 186, 194));
            // A column of five, one of three beside it and a point beyond, pointing outwards.
            const CPoint c = square.CenterPoint();
            // The sign mirrors the arrow, so one set of pixel offsets serves both buttons.
            const int nOut = nSide == 1 ? -1 : 1;
            for (int dy = -2; dy <= 2; ++dy)
                pDC->SetPixelV(c.x - nOut, c.y + dy, RGB(0, 0, 0));
            for (int dy = -1; dy <= 1; ++dy)
                pDC->SetPixelV(c.x, c.y + dy, RGB(0, 0, 0));
            pDC->SetPixelV(c.x + nOut, c.y, RGB(0, 0, 0));
            Frame(pDC, square, kFrame);
        }
    }
    Frame(pDC, rc, kFrame);
}

void CBlackSlider::DrawZones(CDC* pDC, const CRect& rc)
{
    if (m_bEnabled) {
        COLORREF clrBack = RGB(250, 250, 250);
        if (m_bPressed && m_nDrag == 1)
            clrBack = RGB(255, 150, 150);
        else if (m_bPressed && m_nDrag == 2)
            clrBack = RGB(65, 154, 248);
        pDC->FillSolidRect(&rc, clrBack);
    }

    LOGFONT lf = MenuFont();
    // Kept from the unscaled font because both the side and the middle text are sized from it.
    // Scaling keeps the sign, which in a LOGFONT tells character height from cell height.
    const LONG nMenuHeight = lf.lfHeight;
    lf.lfHeight = static_cast<LONG>(nMenuHeight * 0.75);
    ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    CFont zoneFont;
    zoneFont.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&zoneFont);

    // Labels 1 and 2 belong to the sides and label 0 to the middle, matching the positions these
    // stand for.
    const CString strLeft = LabelOrDefault(1, L"text 1");
    const CString strRight = LabelOrDefault(2, L"text 2");
    const CSize sizeLeft = pDC->GetTextExtent(strLeft);
    const CSize sizeRight = pDC->GetTextExtent(strRight);
    // The text height serves as padding, half of it on either side. The widths are kept as members
    // because ZoneFromPoint tests the pointer against them, and they must be measured with the
    // zone font selected.
    m_nLeftZone = sizeLeft.cx + sizeLeft.cy;
    m_nRightZone = sizeRight.cx + sizeRight.cy;
    const CRect zones[2] = {CRect(rc.left, rc.top, rc.left + m_nLeftZone, rc.bottom),
                            CRect(rc.right - m_nRightZone, rc.top, rc.right, rc.bottom)};
    const CString* texts[2] = {&strLeft, &strRight};
    for (int i = 0; i < 2; ++i) {
        const int nSide = i + 1;
        if (m_bPressed && m_nDrag == nSide)
            FillGradient(pDC, zones[i], RGB(174, 205, 224), RGB(68, 120, 183));
        else if (m_nDrag == nSide)
            FillGradient(pDC, zones[i], RGB(192, 216, 239), RGB(98, 140, 176));
        else
            pDC->FillSolidRect(&zones[i], RGB(200, 200, 200));
        CRect text(zones[i]);
        pDC->DrawText(*texts[i], &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        Frame(pDC, zones[i], kFrame);
    }
    Frame(pDC, rc, kFrame);

    LOGFONT lfMiddle = MenuFont();
    lfMiddle.lfHeight = static_cast<LONG>(nMenuHeight * 0.85);
    ::lstrcpynW(lfMiddle.lfFaceName, L"Courier New", LF_FACESIZE);
    CFont middleFont;
    middleFont.CreateFontIndirect(&lfMiddle);
    // The font returned by this call is zoneFont, so it is not kept; pOldFont still holds the one
    // OnPaint selected.
    pDC->SelectObject(&middleFont);
    CRect middle(zones[0].right, rc.top, zones[1].left, rc.bottom);
    pDC->DrawText(LabelOrDefault(0, L"text 0"), &middle, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    // Has to happen before return, when both local fonts are destroyed.
    pDC->SelectObject(pOldFont);
}
