/*
 * Turns mouse, wheel and rename events into changes of the strip's state, edits made through the
 * animation manager, and notifications to the parent. A press picks a drag mode by where it lands,
 * moves act on that mode, and the release clears it but remembers it for a double click. Hit tests
 * use the rectangles, frame width and track heights stored by the last paint, so they match what
 * is on screen. Finding a row also stores the lane row, which the lane lookup needs, so rows are
 * resolved before lanes. Scroll positions set here are only kept from going negative; painting
 * limits the row at its upper end.
 */
#include "app/CTimelineWnd.h"

#include <algorithm>
#include <climits>

#include "controls/CInplaceEdit.h"
#include "document/CAnimManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

bool KeyDown(int nVirtKey)
{
    // GetKeyState sets the high bit while the key is down, which makes the returned SHORT
    // negative. It gives the state as of the message being handled.
    return ::GetKeyState(nVirtKey) < 0;
}

// The drag mode the manager understands: Shift takes every lane along,
// Ctrl detaches the keyframe, none moves the keyframes that belong together.
int ModifierMode()
{
    // Shift is tested first, so Shift and Ctrl held together count as Shift.
    if (KeyDown(VK_SHIFT))
        return 2;
    return KeyDown(VK_CONTROL) ? 1 : 0;
}

int ClampFrame(long long frame)
{
    // The argument is 64 bits wide so that callers can add two ints before the range is checked:
    // INT_MAX + 1 becomes INT_MAX, and -3 becomes 0.
    if (frame < 0)
        return 0;
    return frame > INT_MAX ? INT_MAX : static_cast<int>(frame);
}

// First frame for a grab of the horizontal bar's thumb at x (the thumb is held by its left end).
int FrameFromBar(long x, double scale)
{
    // Written as a negated test so that a NaN scale is turned away together with zero and negative
    // ones.
    if (!(scale > 0))
        return 0;
    // The scale is in pixels per frame: x = 50 at scale 0.5 gives frame 100. A negative x ends at
    // frame 0 through ClampFrame.
    const double frame = x / scale;
    // The upper limit is compared as a double because converting an out-of-range double to an
    // integer is undefined.
    return frame >= INT_MAX ? INT_MAX : ClampFrame(static_cast<long long>(frame));
}

// First row for a grab of the vertical bar's thumb at y; the thumb moves 2 pixels a row.
int RowFromBar(long y)
{
    // Undoes the placing in PaintScrollBars, which puts the thumb 2 * m_firstRow pixels down; y =
    // 7 gives row 3. A row too far down is pulled back by LayoutRows at the next paint.
    return y > 0 ? static_cast<int>(y / 2) : 0;
}

} // namespace

int CTimelineWnd::FrameFromX(int x) const
{
    // The frame width is 0 until the first paint has set the geometry; until then any x maps to
    // the first shown frame.
    if (!(m_frameWidth > 0))
        return ClampFrame(m_firstFrame);
    // Adding 0.5 rounds to the nearest frame. With the ruler starting at 100 and frames 20 pixels
    // wide, x = 129 gives 1.95 and so 1 frame from the left edge, x = 131 gives 2.05 and so 2.
    const double offset = (x - m_rcRuler.left) / m_frameWidth + 0.5;
    // Far outside the strip: keep to the int range instead of overflowing.
    if (offset >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (offset <= static_cast<double>(INT_MIN))
        return 0;
    // The offset is known to fit an int here; the sum with m_firstFrame may not, so it is formed
    // in 64 bits and clamped.
    return ClampFrame(static_cast<long long>(static_cast<int>(offset)) + m_firstFrame);
}

// Packs nCode into the low word and nPos into the high word, with the strip's own handle in
// lParam, the layout WM_HSCROLL has for a scroll bar control. Posting lets the calling handler
// finish before the parent reacts; bSend makes the call wait for the parent. Without a window or a
// parent nothing goes out.
void CTimelineWnd::Notify(int nCode, int nPos, BOOL bSend)
{
    if (m_hWnd == nullptr)
        return;
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    const WPARAM wParam = MAKELONG(nCode, nPos);
    const LPARAM lParam = reinterpret_cast<LPARAM>(m_hWnd);
    if (bSend)
        ::SendMessage(hParent, WM_HSCROLL, wParam, lParam);
    else
        ::PostMessage(hParent, WM_HSCROLL, wParam, lParam);
}

// Adds up the heights of the tracks above nRow: with heights 24 and 48, row 2 starts at 72. A row
// past the end gives the total height, and a negative row gives 0.
int CTimelineWnd::TrackOffset(int nRow) const
{
    long long offset = 0;
    for (int i = 0; i < nRow && i < m_trackHeights.GetSize(); ++i)
        offset += m_trackHeights[i];
    return offset > INT_MAX ? INT_MAX : static_cast<int>(offset);
}

// Takes v measured from the top of the first track, so callers add the scroll offset and take off
// the ruler first. Besides returning the track it stores the row inside that track: with heights
// 48 and 24 and rows of 24, v = 30 gives track 0 and lane row 1. If no track is hit it returns -1
// and m_currentLaneRow keeps its former value.
int CTimelineWnd::RowFromY(int v)
{
    long long top = 0;
    for (int i = 0; i < m_trackHeights.GetSize(); ++i) {
        const long long bottom = top + m_trackHeights[i];
        // The bottom edge is left out, so a pixel on the border belongs to the lower track alone.
        if (v >= top && v < bottom) {
            m_currentLaneRow = m_rowHeight > 0 ? static_cast<int>((v - top) / m_rowHeight) : 0;
            return i;
        }
        top = bottom;
    }
    return -1;
}

// Asks the manager which lane stands in a display row of the current object. A negative result
// means there is no lane, and callers test for it before using the lane. The name is fetched only
// because the call has it as an output.
int CTimelineWnd::LaneOfRow(int nLaneRow) const
{
    if (m_pAnimManager == nullptr || m_currentObject == 0)
        return -1;
    CString name;
    return m_pAnimManager->GetLaneName(m_currentObject, nLaneRow, name);
}

// Keeps each keyframe in the selection once. ShiftSelection moves entry by entry from the current
// frame, so a duplicate would be moved twice for one mouse step.
void CTimelineWnd::AddToSelection(CKeyFR* pKey)
{
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (m_selection[i] == pKey)
            return;
    m_selection.Add(pKey);
}

// Looks for a keyframe of the current lane at nFrame and returns its frame, or -1. It needs a
// manager, and m_currentRow and m_currentLaneRow already set by RowFromY. A hit makes the keyframe
// current and moves the cursor to it; a miss empties the selection unless Shift is down.
int CTimelineWnd::HitTestKeyframe(int nFrame)
{
    CString name;
    m_currentObject = m_pAnimManager->GetTrackAt(m_currentRow, name);
    const int lane = LaneOfRow(m_currentLaneRow);
    CKeyFR* pKey = nullptr;
    if (lane >= 0) {
        // Once a frame is as wide as half a marker, only the exact frame counts. Below that one
        // marker covers several frames: half a marker of 10 pixels at 4 pixels a frame accepts
        // keyframes up to 2 frames away. A zero frame width takes the exact search, which avoids
        // the division.
        if (m_frameWidth >= m_markerHalf || !(m_frameWidth > 0)) {
            pKey = m_pAnimManager->FindKeyframeAt(nFrame, m_currentObject, lane);
        } else {
            const double tolerance = m_markerHalf / m_frameWidth;
            pKey = m_pAnimManager->FindKeyframeNear(nFrame, m_currentObject, lane,
                                                    tolerance < INT_MAX ? static_cast<int>(tolerance) : INT_MAX);
        }
    }
    m_currentLane = 0;
    const bool bShift = KeyDown(VK_SHIFT);
    if (pKey == nullptr) {
        if (!bShift)
            m_selection.RemoveAll();
        m_pClickedKey = nullptr;
        return -1;
    }
    m_currentLane = lane;
    // On other tracks the flag keeps the 0 that OnLButtonDown gave it. DragKeyframes reads it to
    // decide whether the clip start has to follow.
    if (m_pAnimManager->HasAnimatedTexture(m_currentObject))
        m_groupStartKey = m_pAnimManager->IsSegmentStart(pKey, m_currentObject, lane) ? 1 : 0;
    if (bShift) {
        // The keyframe pressed before starts the selection, unless it is gone.
        int oldLane = -1;
        if (m_selection.GetSize() == 0 && m_pCurrentKey != nullptr &&
            m_pAnimManager->FindKeyframeLane(m_pCurrentKey, oldLane))
            AddToSelection(m_pCurrentKey);
        AddToSelection(pKey);
    } else {
        // Pressing a selected keyframe keeps the selection for a group drag.
        bool bSelected = false;
        for (INT_PTR i = 0; i < m_selection.GetSize() && !bSelected; ++i)
            bSelected = m_selection[i] == pKey;
        // A plain press on an unselected keyframe leaves the selection empty, and DragKeyframes
        // then moves m_pCurrentKey alone.
        if (!bSelected)
            m_selection.RemoveAll();
    }
    m_pCurrentKey = m_pClickedKey = pKey;
    // The drag measures its first step from the keyframe's own frame, which may differ from the
    // pressed one because of the tolerance above.
    m_currentFrame = pKey->Frame;
    return pKey->Frame;
}

// Resets what the previous drag left, then sorts the press: ruler, bars, name column, keyframe,
// segment, empty space. The order matters, because a keyframe at the end of a segment has to win
// over the segment.
void CTimelineWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_locked)
        return;
    // With the capture held, moves and the release still arrive when the mouse leaves the strip.
    // OnLButtonUp gives it back.
    SetCapture();
    m_groupStartKey = 0;
    m_pClickedKey = nullptr;
    m_dragMode = dragNone;
    m_changedInDrag = 0;
    m_segStart = m_segEnd = -1;
    m_movedCount = 0;
    m_anchorFrame = -1;
    m_stretching = m_grabbedIsAnchor = 0;
    m_bandStart = m_mousePoint = point;
    m_movedInDrag = 0;
    m_pressFrame = -1;
    if (m_pAnimManager == nullptr)
        return;
    m_pAnimManager->TimelineUsed = 1;

    if (::PtInRect(&m_rcRuler, point)) {
        m_dragMode = dragRuler;
        m_currentFrame = FrameFromX(point.x);
        Invalidate(FALSE);
    } else if (::PtInRect(&m_rcHScroll, point)) {
        m_dragMode = dragHScroll;
        // The thumb is painted 2 * m_fontHeight wide, so taking off one m_fontHeight puts its
        // centre under the mouse.
        m_firstFrame = FrameFromBar(point.x - m_fontHeight - m_rcHScroll.left, m_hScrollScale);
        Invalidate(FALSE);
    } else if (::PtInRect(&m_rcVScroll, point)) {
        m_dragMode = dragVScroll;
        m_firstRow = RowFromBar(point.y - m_fontHeight - m_rcVScroll.top);
        Invalidate(FALSE);
    }
    // A press on the ruler or a bar ends here and leaves the current track, lane and selection as
    // they were.
    if (m_dragMode != dragNone)
        return;

    // Converts the window's y to a y in the scrolled rows. It is negative on the ruler's level,
    // where the current row is kept.
    const int v = m_scrollY + point.y - m_rcRuler.bottom;
    if (v >= 0) {
        m_currentRow = RowFromY(v);
        CString name;
        m_currentObject = m_pAnimManager->GetTrackAt(m_currentRow, name);
        const int lane = LaneOfRow(m_currentLaneRow);
        m_currentLane = lane >= 0 ? lane : 0;
    }
    // The last 4 pixels before the ruler count as keyframe area, because a marker at the first
    // shown frame reaches over that edge.
    if (point.x < m_rcRuler.left - 4) {
        m_dragMode = dragNames;
        Notify(8, 4);
    } else {
        const int f = FrameFromX(point.x);
        m_pressFrame = f;
        m_dragMode = dragClassify;
        const int hit = HitTestKeyframe(f);
        const int lane = LaneOfRow(m_currentLaneRow);
        if (hit >= 0) {
            m_dragMode = dragKeys;
            m_grabbedFrame = hit;
            // Both ends must exist: the frame has to lie between two keyframes to grab the segment
            // joining them.
            Notify(8, 6);
        } else if (lane >= 0 && m_pAnimManager->GetSegmentStart(f, m_currentObject, lane) >= 0 &&
                   m_pAnimManager->GetSegmentEnd(f, m_currentObject, lane) >= 0) {
            m_segStart = m_pAnimManager->GetSegmentStart(f, m_currentObject, lane);
            m_segEnd = m_pAnimManager->GetSegmentEnd(f, m_currentObject, lane);
            // HitTestKeyframe has just set the lane to 0 on its miss, so it is stored again for
            // DragSegment and the painting.
            m_currentLane = lane;
            m_currentFrame = f;
            m_dragMode = dragSegment;
            Notify(8, 5);
        } else {
            // The band itself selects nothing here; PaintRow adds the keyframes it covers. A miss
            // with Shift held has kept the old selection, so the band then extends it.
            m_dragMode = dragBand;
        }
    }
    Invalidate(FALSE);
}

// Explains a drag that moved nothing, but only if the manager reports the track as locked. The
// redraw comes at once, and DrawStrip drops the message after showing it.
void CTimelineWnd::ShowLockedMessage(int nObjectId)
{
    if (m_pAnimManager == nullptr || !m_pAnimManager->IsTrackLocked(nObjectId))
        return;
    m_message = L"Timeline Locked";
    RedrawNow();
}

// Asks for each keyframe to move by nDelta and reports whether at least one did. Each is limited
// to frame 0 by itself: a shift of -5 asks 0 and 5 for keyframes at 3 and 10, so their distance
// shrinks.
BOOL CTimelineWnd::ShiftSelection(int nDelta)
{
    BOOL bMoved = FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        // The frame is read through the manager: a keyframe deleted meanwhile is skipped.
        const int frame = m_pAnimManager->GetKeyframeFrame(-1, -1, m_selection[i]);
        int count = 0;
        if (frame >= 0 &&
            m_pAnimManager->DragSelection(m_selection[i], ClampFrame(static_cast<long long>(frame) + nDelta), count))
            bMoved = TRUE;
    }
    return bMoved;
}

// Scales the selection about its earliest frame, which stays put. The targets are computed from
// the frames saved at the first call of the drag, not from the last step, so rounding does not add
// up. With anchor 10, grabbed frame 30 and the mouse at 50, a keyframe saved at 20 has k = 0.5 and
// goes to 30.
BOOL CTimelineWnd::StretchSelection(int nFrame)
{
    m_stretching = 1;
    // -1 marks the first step of a drag. Press and release both put it back, so each drag saves
    // its own frames.
    if (m_anchorFrame == -1) {
        m_savedFrames.RemoveAll();
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            m_savedFrames.Add(m_pAnimManager->GetKeyframeFrame(-1, -1, m_selection[i]));
        m_anchorFrame = m_pAnimManager->GetEarliestFrame(m_selection);
        // When the anchor itself is grabbed there is nothing to scale against; k stays 1 and the
        // selection moves as a whole.
        if (m_anchorFrame == m_grabbedFrame)
            m_grabbedIsAnchor = 1;
    }
    const int g = m_grabbedFrame;
    const int a = m_anchorFrame;
    BOOL bMoved = FALSE;
    // Saved frames are matched by index, so the selection must keep its order for the whole drag.
    for (INT_PTR i = 0; i < m_selection.GetSize() && i < m_savedFrames.GetSize(); ++i) {
        const int s = m_savedFrames[i];
        if (s < 0)
            continue;
        double k = 1.0;
        if (!m_grabbedIsAnchor)
            k = g == a ? 0.0 : static_cast<double>(s - a) / (static_cast<double>(g) - a);
        const double target = (static_cast<double>(nFrame) - g) * k + s;
        const int frame = target >= INT_MAX ? INT_MAX : ClampFrame(static_cast<long long>(target));
        int count = 0;
        if (m_pAnimManager->DragSelection(m_selection[i], frame, count))
            bMoved = TRUE;
    }
    return bMoved;
}

void CTimelineWnd::DragKeyframes(int nFrame)
{
    // The cursor frame doubles as the last frame handled, so moves within one frame do nothing.
    const int p = m_currentFrame;
    if (nFrame == p)
        return;
    m_changedInDrag = 1;
    m_currentFrame = nFrame;
    BOOL bMoved = FALSE;
    if (m_selection.GetSize() == 0) {
        const int mode = ModifierMode();
        int oldFrame = -1;
        // Read before DragKeyframe changes it; OffsetClipStart needs the frame the keyframe came
        // from.
        if (m_groupStartKey)
            oldFrame = m_pAnimManager->GetKeyframeFrame(m_currentObject, m_currentLane, m_pCurrentKey);
        int count = 0;
        bMoved = m_pAnimManager->DragKeyframe(m_pCurrentKey, nFrame, m_currentLane, mode, count);
        // PaintCursorAndHints offers the detach hint when this count is above 1.
        m_movedCount = count;
        // Without Ctrl the start of a group's clip follows the keyframe.
        if (m_groupStartKey && !KeyDown(VK_CONTROL))
            m_pAnimManager->OffsetClipStart(m_currentObject, m_currentLane, m_pCurrentKey, oldFrame);
        if (!bMoved)
            ShowLockedMessage(m_currentObject);
    } else {
        const bool bStretch = KeyDown(VK_MENU) || m_stretchMode;
        // A stretch takes the absolute mouse frame, a shift only the step since the last move.
        bMoved = bStretch ? StretchSelection(nFrame) : ShiftSelection(nFrame - p);
        // Runs after the whole selection has moved, with -1 for a shift to the left and 1
        // otherwise.
        m_pAnimManager->SortAndSeparateKeyframes(bStretch || nFrame >= p ? 1 : -1);
    }
    if (bMoved) {
        m_movedInDrag = 1;
        Notify(5, 1);
        Invalidate(FALSE);
    }
}

void CTimelineWnd::DragSegment(int nFrame)
{
    // m_pressFrame follows the mouse, so d is the step since the last move. For a segment from 10
    // to 20 pressed at 15, a move to 18 gives d = 3 and bounds of 13 and 23.
    const int p = m_pressFrame;
    if (nFrame == p)
        return;
    const long long d = static_cast<long long>(nFrame) - p;
    m_changedInDrag = 1;
    m_currentFrame = m_pressFrame = nFrame;
    int count = 0;
    const BOOL bMoved = m_pAnimManager->ShiftSegment(static_cast<int>(d), m_segStart, m_segEnd, m_currentObject,
                                                     m_currentLane, ModifierMode(), count);
    if (!bMoved) {
        ShowLockedMessage(m_currentObject);
    } else {
        // Bounds follow only keyframes that really moved, and never below frame 0.
        m_segStart = ClampFrame(m_segStart + d);
        m_segEnd = ClampFrame(m_segEnd + d);
    }
    m_movedCount = count;
    if (bMoved) {
        m_movedInDrag = 1;
        Notify(5, 1);
        Invalidate(FALSE);
    }
}

// Acts on the mode chosen by the press; dragNames and dragNone change nothing. Ruler, bars and
// band work without a manager, keyframes and segments only with one.
void CTimelineWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_locked)
        return;
    switch (m_dragMode) {
    case dragRuler:
        m_currentFrame = FrameFromX(point.x);
        Invalidate(FALSE);
        Notify(5, 7);
        break;
    case dragHScroll:
        m_firstFrame = FrameFromBar(point.x - m_fontHeight - m_rcHScroll.left, m_hScrollScale);
        Invalidate(FALSE);
        break;
    case dragVScroll:
        m_firstRow = RowFromBar(point.y - m_fontHeight - m_rcVScroll.top);
        Invalidate(FALSE);
        break;
    case dragBand:
        m_mousePoint = point;
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    if (m_pAnimManager == nullptr)
        return;
    if (m_dragMode == dragKeys) {
        m_mousePoint = point;
        // Left of the ruler the drag pauses, so nothing is pulled to frames before the first shown
        // one.
        if (point.x >= m_rcRuler.left)
            DragKeyframes(FrameFromX(point.x));
    } else if (m_dragMode == dragSegment) {
        if (point.x >= m_rcRuler.left)
            DragSegment(FrameFromX(point.x));
    }
}

void CTimelineWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    // Released before the lock is tested, so a lock set during a drag cannot leave the mouse
    // captured.
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_locked)
        return;
    m_changedInDrag = 0;
    m_movedCount = 0;
    if (m_dragMode == dragRuler) {
        Notify(8, 1);
    } else if (m_dragMode == dragKeys) {
        // The saved frames belong to this drag only; kept, they would make the next stretch start
        // from old positions.
        m_savedFrames.RemoveAll();
        m_anchorFrame = -1;
        m_stretching = m_grabbedIsAnchor = 0;
        Notify(8, 6);
    } else if (m_dragMode == dragSegment) {
        Notify(8, 8);
    }
    // Sent last, so that the pane has seen the other notifications first.
    if (m_movedInDrag)
        Notify(8, 20, TRUE);
    // The double click message comes after this release, when m_dragMode is already cleared.
    m_lastDragMode = m_dragMode;
    m_dragMode = dragNone;
    Invalidate(FALSE);
}

// A double click in the name column renames the track that the first press made current. Elsewhere
// it counts only after a segment or band press, so one on a keyframe sends nothing.
void CTimelineWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (m_locked)
        return;
    if (point.x < m_rcRuler.left) {
        BeginRename(m_currentObject);
        return;
    }
    if (m_lastDragMode != dragSegment && m_lastDragMode != dragBand)
        return;
    // A band press leaves the cursor alone and has set the lane to 0, so both are filled in now. A
    // segment press has already stored them.
    if (m_lastDragMode == dragBand) {
        m_currentFrame = m_pressFrame >= 0 ? m_pressFrame : m_currentFrame;
        if (m_currentLaneRow > 0) {
            const int lane = LaneOfRow(m_currentLaneRow);
            if (lane >= 0)
                m_currentLane = lane;
        }
    }
    Notify(8, 10);
}

// Opens an edit field over the track's name cell. m_renameObject holds the object being renamed
// and is 0 when no rename runs.
void CTimelineWnd::BeginRename(int nObjectId)
{
    if (m_pAnimManager == nullptr || nObjectId <= 0 || m_hWnd == nullptr)
        return;
    // An editor still open reports its own track's name first, not the new one's.
    if (m_renameObject != 0)
        SetFocus();
    m_renameObject = 0;
    SelectTrackByObject(nObjectId);
    // The selection step fails without a view window or for an unknown object, and then no editor
    // opens.
    if (m_currentRow < 0 || m_currentObject != nObjectId)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The same formula as the painted row. SelectTrackByObject has scrolled and repainted by now,
    // so the scroll offset is the one on screen.
    const int top = m_rcRuler.bottom + TrackOffset(m_currentRow) - m_scrollY + 1;
    CRect rc(rcClient.left, top, m_rcRuler.left, top + m_rowHeight);
    m_renameObject = m_currentObject;
    const NONCLIENTMETRICS metrics = DAVGetNonClientMetrics();
    LOGFONT lf = metrics.lfMenuFont;
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * 0.8);
    lf.lfWeight = FW_NORMAL;
    rc.left += (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) / 2;
    CString name;
    m_pAnimManager->GetTrackName(nObjectId, name);
    CInplaceEdit* pEdit = new CInplaceEdit;
    pEdit->m_bNumeric = FALSE;
    pEdit->m_nItemId = nObjectId;
    if (!pEdit->CreateWithFont(rc, this, name, lf)) {
        // Only a failed creation is deleted here.
        delete pEdit;
        m_renameObject = 0;
    }
}

LRESULT CTimelineWnd::OnEndRename(WPARAM wParam, LPARAM lParam)
{
    // Only the editor of the rename in progress (its id is the object's) is heard.
    if (m_pAnimManager != nullptr && m_renameObject != 0 && static_cast<int>(wParam) == m_renameObject) {
        const LPCTSTR lpszText = reinterpret_cast<LPCTSTR>(lParam);
        // A null text pointer is stored as an empty name.
        m_pAnimManager->SetTrackName(m_renameObject, lpszText != nullptr ? lpszText : L"");
        RedrawNow();
    }
    m_renameObject = 0;
    return 0;
}

// Finds the object's row, scrolls to it and then repaints. An unknown object leaves m_currentRow
// at -1 and m_currentObject unchanged.
void CTimelineWnd::SelectTrackByObject(int nObjectId)
{
    if (m_pAnimManager == nullptr || !m_pAnimManager->HasViewWindow())
        return;
    m_currentRow = m_pAnimManager->FindTrackIndex(nObjectId);
    if (m_currentRow < 0)
        return;
    m_currentObject = nObjectId;
    EnsureRowVisible();
    RedrawNow();
}

// Scrolls only if the current row is not fully between the ruler and the client bottom, and
// returns TRUE only then. It relies on the heights of the last layout.
BOOL CTimelineWnd::EnsureRowVisible()
{
    if (m_pAnimManager == nullptr || m_hWnd == nullptr || m_currentRow < 0 || m_currentRow >= m_trackHeights.GetSize())
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int offset = TrackOffset(m_currentRow);
    const long long top = static_cast<long long>(m_rcRuler.bottom) + offset - m_scrollY + 1;
    const long long bottom = top + m_trackHeights[m_currentRow];
    if (top >= m_rcRuler.bottom && bottom <= rcClient.bottom)
        return FALSE;
    // The extra pixel undoes the + 1 in the row's position, so the row's top lands exactly on the
    // ruler's bottom.
    m_scrollY = offset < INT_MAX ? offset + 1 : INT_MAX;
    // LayoutRows normally derives the scroll offset from m_firstRow, so the new position would be
    // lost if only m_scrollY were set.
    m_firstRow = m_rowHeight > 0 ? m_scrollY / m_rowHeight : 0;
    return TRUE;
}

// Returns 5 for the ruler, 2 and 3 for the horizontal and vertical bar, and 6 for the rest. In the
// rows it takes the first keyframe at or after the clicked frame, so a click between two keyframes
// makes the later one current. It also ends a left-button drag.
int CTimelineWnd::HitTestRightClick(CPoint point)
{
    m_dragMode = dragNone;
    if (::PtInRect(&m_rcRuler, point)) {
        m_currentFrame = FrameFromX(point.x);
        Notify(8, 1);
        Invalidate(FALSE);
        return 5;
    }
    if (::PtInRect(&m_rcHScroll, point))
        return 2;
    if (::PtInRect(&m_rcVScroll, point))
        return 3;
    const int v = m_scrollY + point.y - m_rcRuler.bottom;
    if (v >= 0)
        m_currentRow = RowFromY(v);
    if (m_pAnimManager == nullptr || !m_pAnimManager->HasViewWindow())
        return 6;
    CString name;
    m_currentObject = m_pAnimManager->GetTrackAt(m_currentRow, name);
    const int lane = LaneOfRow(m_currentLaneRow);
    const int f = FrameFromX(point.x);
    CKeyFR* pKey = lane >= 0 ? m_pAnimManager->FindKeyframeAtOrAfter(f, m_currentObject, lane) : nullptr;
    if (pKey != nullptr) {
        m_pCurrentKey = m_pClickedKey = pKey;
        m_currentLane = lane;
        m_currentFrame = pKey->Frame;
    } else {
        m_pClickedKey = nullptr;
        m_currentFrame = f;
        m_currentLane = 0;
    }
    Notify(8, 5);
    Invalidate(FALSE);
    return 6;
}

// Takes screen coordinates and returns TRUE if the strip used the message. It claims only points
// inside its own client area.
BOOL CTimelineWnd::RouteWheel(UINT nFlags, short zDelta, CPoint ptScreen)
{
    if (m_hWnd == nullptr || m_pAnimManager == nullptr || !IsWindowVisible() || !IsWindowEnabled())
        return FALSE;
    CPoint point = ptScreen;
    ScreenToClient(&point);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point))
        return FALSE;
    if (zDelta == 0)
        return TRUE;
    // One step per message, whatever the size of the turn.
    if (::PtInRect(&m_rcRuler, point)) {
        // Turning the wheel towards the user gives a negative delta and moves one frame forward.
        m_currentFrame = ClampFrame(static_cast<long long>(m_currentFrame) + (zDelta < 0 ? 1 : -1));
        Invalidate(FALSE);
        Notify(5, 7);
    } else if (::PtInRect(&m_rcHScroll, point) || (nFlags & MK_CONTROL) != 0) {
        const double perPixel = m_hScrollScale > 0 ? 1.0 / m_hScrollScale : 1.0;
        // A step is the number of frames under one bar pixel: 4 at scale 0.25, and at least 1 when
        // zoomed in. The brackets around std::max keep the windows.h macro from being expanded.
        const int step = perPixel >= INT_MAX ? INT_MAX : (std::max)(1, static_cast<int>(perPixel));
        m_firstFrame = ClampFrame(static_cast<long long>(m_firstFrame) + (zDelta < 0 ? step : -step));
    } else {
        // ClampFrame only serves as a limit at 0 here; LayoutRows brings the row back if it is
        // past the end.
        m_firstRow = ClampFrame(static_cast<long long>(m_firstRow) + (zDelta < 0 ? 1 : -1));
    }
    Invalidate(FALSE);
    return TRUE;
}

void CTimelineWnd::Nudge(int nDelta)
{
    // Works without a window too: the frame still changes, while the repaint and the notification
    // are left out.
    m_currentFrame = ClampFrame(static_cast<long long>(m_currentFrame) + nDelta);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    Notify(5, 7);
}
