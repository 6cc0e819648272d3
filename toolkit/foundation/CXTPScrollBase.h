#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"

class CWnd;
class CXTPScrollBarPaintManager;

// The scroll bar of a windowless control: turns a rectangle and a scroll
// range into arrow, track and thumb geometry, hit-tests points and runs the
// modal mouse loop that repeats arrow and page clicks and drags the thumb,
// reporting through the standard scroll codes (SB_LINEUP .. SB_ENDSCROLL).
// Timers of the owner's window: 23345 repeats, 23346 animates.
class CXTPScrollBase
{
public:
    enum {
        xtpHitNone = 0,
        xtpHitUpArrow = 60,
        xtpHitDownArrow,
        xtpHitPageUp,
        xtpHitPageDown,
        xtpHitThumb,
        xtpHitEndZone
    };
    enum { kRepeatTimer = 23345, kAnimationTimer = 23346 };

    struct SCROLLBARTRACKINFO;

    // The geometry; along-axis values run left to right or top to bottom.
    struct SCROLLBARPOSINFO
    {
        int posMin = 0;
        int posMax = 0;
        int page = 0;
        int pos = 0;
        int pxTop = 0; // along-axis start of the bar
        int pxBottom = 0; // along-axis end
        int pxLeft = 0; // cross-axis start
        int pxRight = 0; // cross-axis end
        int cpxThumb = 0; // thumb length
        int pxUpArrow = 0; // end of the first arrow
        int pxDownArrow = 0; // start of the second arrow
        int pxStart = 0; // thumb start where the current drag began
        int pxThumbBottom = 0; // thumb end
        int pxThumbTop = 0; // thumb start
        int pxPopup = 0; // end-zone start, 0 = none
        int cpx = 0; // track length (the thumb's travel)
        int pxMin = 0; // track start
        RECT rc = {};
        int ht = 0; // hot part
        BOOL fVert = TRUE;
        BOOL fSizebox = FALSE;
        SCROLLBARTRACKINFO* pSBTrack = nullptr;
    };

    // Exists only while the mouse loop runs.
    struct SCROLLBARTRACKINFO
    {
        BOOL fHitOld = FALSE; // the pointer is over the part being repeated
        RECT rcTrack = {}; // that part, or the drag rectangle
        UINT cmdSB = static_cast<UINT>(-1);
        UINT_PTR hTimerSB = 0;
        int dpxThumb = 0; // drag offset
        int pxOld = 0; // last thumb coordinate
        int posOld = 0; // last reported position
        int posNew = 0; // position at the drag's start
        BOOL bTrackThumb = FALSE;
        BOOL bEnded = FALSE;
        SCROLLBARPOSINFO* pSBInfo = nullptr;
        HWND hWnd = nullptr;
    };

    CXTPScrollBase() = default;
    virtual ~CXTPScrollBase();

    CXTPScrollBase(const CXTPScrollBase&) = delete;
    CXTPScrollBase& operator=(const CXTPScrollBase&) = delete;

    virtual CWnd* GetOwnerWindow() const = 0;
    virtual BOOL IsScrollEnabled() const = 0;
    virtual CXTPScrollBarPaintManager* GetScrollBarPainter() const = 0;
    virtual CRect GetScrollRect() const = 0;
    virtual void QueryScrollInfo(SCROLLINFO* pScrollInfo) = 0;
    virtual void InvalidateScrollBar() = 0;
    virtual void OnAnimationTimer() {}
    virtual void OnScroll(UINT nSBCode, int nPos) = 0;
    virtual void ComputeGeometry(const CRect& rc, SCROLLBARPOSINFO* pSBInfo, const SCROLLINFO* pScrollInfo);

    void UpdateGeometry();
    int HitTest(CPoint point) const;
    void TrackMouse(HWND hWnd, CPoint point, SCROLLBARPOSINFO* pSBInfo, BOOL bThumbJump);
    static int PositionFromCoordinate(const SCROLLBARPOSINFO* pSBInfo, int px);

    // Part pressed in the mouse loop / hot while idle.
    BOOL IsPartPressed(int nHit) const;
    BOOL IsPartHot(int nHit) const;
    // The part code pressed in the mouse loop / hot while idle, else 0.
    int GetPressedPart() const
    {
        return m_spi.pSBTrack != nullptr && (m_spi.pSBTrack->bTrackThumb || m_spi.pSBTrack->fHitOld) ? m_spi.ht : 0;
    }
    int GetHotPart() const { return m_spi.pSBTrack == nullptr ? m_spi.ht : 0; }

    SCROLLBARPOSINFO m_spi;
    CObject* m_pAuxiliary = nullptr; // the owner's, freed with the scroll base
    int m_nStyle = 0; // the owner's look: 6 dark gallery, 7 slider colours, 9 dark flat colours
    BOOL m_bAnimating = FALSE;
    int m_nRepeatDelay = 0;

private:
    void TrackBox(SCROLLBARTRACKINFO* pTrack, UINT nMessage, CPoint point);
    void TrackThumb(SCROLLBARTRACKINFO* pTrack, UINT nMessage, WPARAM wParam, CPoint point);
    void RepeatTick(SCROLLBARTRACKINFO* pTrack);
    void EndTracking(SCROLLBARTRACKINFO* pTrack);
    int GetPainterFixedThumb() const;
};
