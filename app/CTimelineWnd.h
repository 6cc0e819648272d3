#pragma once
#include <windows.h>

#include "document/CKeyFR.h"
#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

class CAnimManager;
class CDC;

// The timeline strip in the middle of the Timeline pane: a name column, one
// row per shown lane of every track with its keyframes, a ruler with frame
// numbers or timecode, the cursor and scroll bars of its own. It reads the
// tracks through the animation manager and tells its parent what the mouse
// did with WM_HSCROLL notifications.
class CTimelineWnd : public CWnd
{
public:
    enum { kControlId = 255, timerFlash = 60, timerFlashStep = 100 };
    enum DragMode {
        dragNone = 0,
        dragRuler = 1,
        dragHScroll = 2,
        dragVScroll = 3,
        dragNames = 4,
        dragClassify = 5,
        dragKeys = 6,
        dragSegment = 8,
        dragBand = 9
    };

    CTimelineWnd();
    ~CTimelineWnd() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- state and painting
    void SetAnimManager(CAnimManager* pManager);
    // No document is attached any more: the cursor goes back to frame 0 and
    // the current track, keyframes, marks and message go; the display
    // options (zoom, labels, stretch mode) stay.
    void ResetForNoDocument();
    CAnimManager* GetAnimManager() const { return m_pAnimManager; }
    void SetMessageText(LPCTSTR lpszText);
    void StartFlash(int nTicks);
    void SetPlayRange(int nStart, int nEnd);
    void ClearPlayRange();
    void MarkColorSpan(int nLane, int nFallbackStart, int nFallbackEnd);
    void ZoomAroundCursor();

    int GetCurrentFrame() const { return m_currentFrame; }
    void SetCurrentFrame(int nFrame);
    void SetPlaybackMarker(int nFrame);
    int GetCurrentObject() const { return m_currentObject; }
    int GetCurrentLane() const { return m_currentLane; }
    BOOL HasSelection() const { return m_selection.GetSize() > 0; }
    void ClearSelection();
    BOOL IsSelected(const CKeyFR* pKey) const;
    BOOL IsFlashing(const CKeyFR* pKey) const;
    void SetLocked(int nLocked);
    BOOL IsLocked() const { return m_locked != 0; }
    // Paints the whole strip off-screen and copies it to pTarget once.
    void PaintTo(CDC* pTarget);
    // Frames between two ruler labels: a multiple of 5, at least 5.
    static int LabelStep(double dFrameWidth, int nTimecode);
    // A ruler label: "hh:mm:ss;ff" or the frame number, a caption at frame 0.
    static CString FormatRulerLabel(int nFrame, int nTimecode, int nFrameRate);

    // ---- mouse editing and notifications
    int HitTestRightClick(CPoint point);
    BOOL RouteWheel(UINT nFlags, short zDelta, CPoint ptScreen);
    void Nudge(int nDelta);
    void SelectTrackByObject(int nObjectId);
    BOOL EnsureRowVisible();
    void BeginRename(int nObjectId);
    int FrameFromX(int x) const;

protected:
    // ---- state and painting
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    // What one paint pass needs besides the members.
    struct PaintPass
    {
        CDC* pDC;
        RECT rc;
        int nameWidth;
        int labelStep;
        BOOL ctrlDown;
        HPEN outlinePen;
    };
    void DrawStrip(CDC* pDC, const RECT& rc);
    void LayoutRows(const PaintPass& pass);
    void PaintNameColumn(const PaintPass& pass);
    void PaintGridAndBand(const PaintPass& pass);
    void PaintRow(const PaintPass& pass, int nTrack, int nRow, int y0);
    void PaintSpan(const PaintPass& pass, int nTrack, int nLane, const CKeyFR* pKey, const CKeyFR* pNext, COLORREF clr,
                   BOOL bMarked, int y0);
    void PaintDiamond(const PaintPass& pass, int x, int y0, COLORREF clrFill, BOOL bEmphasis);
    void PaintRuler(const PaintPass& pass);
    void PaintAnchor(const PaintPass& pass);
    void PaintCursorAndHints(const PaintPass& pass);
    void PaintScrollBars(const PaintPass& pass);
    void PaintMessage(CDC* pDC, const RECT& rc);
    double XOfFrame(const PaintPass& pass, double dFrame) const;
    // Invalidates, erases and paints at once.
    void RedrawNow();

    // ---- mouse editing and notifications
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEndRename(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    void Notify(int nCode, int nPos, BOOL bSend = FALSE);
    int RowFromY(int v);
    int TrackOffset(int nRow) const;
    int LaneOfRow(int nLaneRow) const;
    int HitTestKeyframe(int nFrame);
    void AddToSelection(CKeyFR* pKey);
    void DragKeyframes(int nFrame);
    void DragSegment(int nFrame);
    BOOL StretchSelection(int nFrame);
    BOOL ShiftSelection(int nDelta);
    void ShowLockedMessage(int nObjectId);

    DECLARE_MESSAGE_MAP()

public:
    // Members in the order the strip's state lists them.
    CAnimManager* m_pAnimManager = nullptr;
    int m_flashActive = 0;
    CKeyFRArray m_flashKeys;
    int m_flashTicks = 0;
    int m_flashTick = 0;
    int m_markerHalf = 3;
    int m_flashPhase = 0;
    int m_movedInDrag = 0;
    int m_lastDragMode = 0;
    int m_timecodeLabels = 1;
    double m_zoom = 1.0;
    double m_hScrollScale = 1.0;
    int m_firstFrame = 0;
    int m_firstRow = 0;
    int m_maxRow = 0;
    int m_scrollY = 0;
    int m_dragMode = 0;
    CArray<UINT, UINT> m_trackHeights;
    double m_frameWidth = 0;
    int m_rowHeight = 0;
    RECT m_rcRuler{};
    RECT m_rcHScroll{};
    RECT m_rcVScroll{};
    CString m_message;
    CKeyFR* m_pCurrentKey = nullptr;
    CKeyFR* m_pClickedKey = nullptr;
    CKeyFRArray m_selection;
    int m_groupStartKey = 0;
    int m_segStart = -1;
    int m_segEnd = -1;
    int m_fontHeight = 0;
    int m_currentFrame = 0;
    int m_currentRow = -1;
    int m_currentObject = 0;
    int m_currentLaneRow = -1;
    int m_currentLane = 0;
    int m_playRangeStart = -1;
    int m_playRangeEnd = -1;
    int m_playbackMarker = -1;
    int m_movedCount = 0;
    POINT m_bandStart{};
    POINT m_mousePoint{};
    int m_pressFrame = 0;
    int m_changedInDrag = 0;
    int m_renameObject = 0;
    CArray<int, int> m_savedFrames;
    int m_grabbedFrame = -1;
    int m_anchorFrame = -1;
    int m_stretchMode = 0;
    int m_stretching = 0;
    int m_grabbedIsAnchor = 0;
    int m_locked = 0;
};
