#pragma once
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/markup/CXTPMarkupControl.h"

class CXTPWinThemeWrapper;

// The scroll bar a scroll viewer shows for each direction it scrolls. It lays
// out, hit-tests and draws itself like the system's bars and, while the left
// button is held on it, runs a message loop of its own that repeats arrow
// and page presses and drags the thumb. Every action goes to the viewer as a
// standard scroll code (SB_LINEUP .. SB_ENDSCROLL).
class CXTPMarkupScrollBar : public CXTPMarkupControl
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    using GEOMETRY = CXTPScrollBase::SCROLLBARPOSINFO;
    using TRACKINFO = CXTPScrollBase::SCROLLBARTRACKINFO;

    enum { orientationHorizontal = 0, orientationVertical = 1 };
    enum { kRepeatTimer = CXTPScrollBase::kRepeatTimer };
    enum {
        hitNone = 0,
        hitFirstArrow = 60,
        hitSecondArrow = 61,
        hitPageBefore = 62,
        hitPageAfter = 63,
        hitThumb = 64,
        hitPopupZone = 65,
        hitNoPart = -2
    };

    CXTPMarkupScrollBar();
    ~CXTPMarkupScrollBar() override;

    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int nOrientation) { m_nOrientation = nOrientation; }

    // Stores only a changed range, page or position, then lays the bar out again.
    void SetScrollInfo(const SCROLLINFO& si);
    const SCROLLINFO& GetScrollInfo() const { return m_si; }
    // The range is larger than the page.
    BOOL IsEnabled() const;
    const GEOMETRY& GetGeometry() const { return m_geometry; }
    // While the mouse loop runs; null otherwise.
    const TRACKINFO* GetTrackInfo() const { return m_pTrack; }

    void CalcGeometry(const RECT& rc);
    // The part under a point of the bar's coordinates.
    int HitTest(POINT point) const;
    // Runs the mouse loop for a press at point (bar coordinates) until the
    // button goes up; with bShift a track press drags the thumb's middle there.
    void Track(HWND hWnd, POINT point, BOOL bShift);
    // The delay the repeat timer was last started with.
    UINT GetRepeatDelay() const { return m_nRepeatDelay; }

    // Test seam: repeats are timed from this instead of the system's
    // double-click time; 0 restores the system's.
    static void SetDoubleClickTime(UINT nMilliseconds) { s_nDoubleClickTime = nMilliseconds; }

    void OnMouseLeave(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseEnter(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseMove(CXTPMarkupMouseEventArgs* e) override;
    // The release is taken by the mouse loop.
    void OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    static UINT GetDoubleClickTime();
    int AlongAxis(POINT point) const;
    RECT AxisRect(int nStart, int nEnd) const;
    // The point of a host-window message or of the cursor, in bar coordinates.
    POINT FromHost(POINT point) const;
    POINT CursorPoint(HWND hWnd) const;

    void OnTrackMessage(UINT message, POINT point);
    void OnThumbMessage(UINT message, POINT point);
    void OnRepeatTimer();
    void MoveThumb(int c);
    void EndTracking();
    void SendScroll(int nCommand, int nPos);
    void StartRepeatTimer(UINT nDelay);

    void DrawThemed(HDC hDC, int nPressed, int nHot, BOOL bDisabled, int nThumbStart, int nThumbEnd);
    void DrawClassic(HDC hDC, int nPressed, BOOL bDisabled, int nThumbStart, int nThumbEnd);

    int m_nOrientation = orientationVertical;
    GEOMETRY m_geometry;
    SCROLLINFO m_si;
    TRACKINFO* m_pTrack = nullptr;
    UINT m_nRepeatDelay = 0;
    CXTPWinThemeWrapper* m_pTheme;

    inline static UINT s_nDoubleClickTime = 0;
};
