#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CSliderCtrl.h"
#include "platform/classlib/CStringArray.h"

class CDC;

// A horizontal value control in the dark style over a trackbar of a dialog
// template. It keeps its own range and position and paints everything; the
// native trackbar underneath only answers its page and line sizes, focus and
// timer messages. Five looks by style: 0 plain, 1 six pages with a page
// selector, 2 a bar of blocks, 3 a stepper with text labels, 4 a bar with two
// push zones. Changes reach the parent as posted WM_HSCROLL (trackbar codes,
// the position in the high word); wheel and stepper gestures end with
// TB_ENDTRACK after eleven ticks of timer 0 (80 ms each).
class CBlackSlider : public CSliderCtrl
{
public:
    enum { styleBar = 0, stylePaged = 1, styleBlocks = 2, styleStepper = 3, styleZones = 4 };
    enum { timerEndTrack = 0, kEndTrackPeriod = 80, kEndTrackTicks = 10 };

    CBlackSlider();
    ~CBlackSlider() override;

    virtual void NotifyParent(int nCode);
    virtual int GetMax() const { return m_nMax; }
    virtual int GetMin() const { return m_nMin; }
    virtual void SetMin(int nMin) { m_nMin = nMin; }
    virtual void SetMax(int nMax) { m_nMax = nMax; }
    virtual void SetRange(int nMin, int nMax, int nStyle);
    virtual int GetValue() const;
    virtual void SetValue(int nValue, BOOL bKeepPage = FALSE);

    void AddTickLabel(LPCTSTR lpszText, int nValue);
    void SetTickLabel(LPCTSTR lpszText, int nIndex);
    CString GetTickLabel(int nIndex) const;

    int GetSliderStyle() const { return m_nStyle; }
    int GetPosition() const { return m_nPos; }
    int GetPage() const { return m_nPage; }
    int GetDragState() const { return m_nDrag; }
    int GetEndTrackTicks() const { return m_nEndTicks; }
    int GetHoveredTick() const { return m_nHoverTick; }
    int GetLeftZoneWidth() const { return m_nLeftZone; }
    int GetRightZoneWidth() const { return m_nRightZone; }

    // Owner settings, read at every paint and input.
    BOOL m_bShowFocus = FALSE;
    CArray<int, int> m_arrTicks; // 10000 or more / -10000 or less: a marked tick
    BOOL m_bSingleBlock = FALSE;
    CString m_strCaption;
    BOOL m_bCenterFill = FALSE;
    BOOL m_bStepNotify = FALSE;
    BOOL m_bUnclamped = FALSE;
    float m_fRelativeScale = 1.0f;
    BOOL m_bRelative = FALSE;
    COLORREF m_clrAccent = RGB(86, 152, 223);
    BOOL m_bEnabled = TRUE;
    CWnd* m_pBuddy = nullptr;
    BOOL m_bDecimalText = FALSE;
    double m_dTextFactor = 1.0;
    int m_nTextOffset = 0;
    int m_nDecimals = 2;

protected:
    void UpdatePos(int nValue, BOOL bKeepPage);
    BOOL PosFromPoint(CPoint point);
    BOOL DragRelative(CPoint point);
    BOOL HandleWheel(short zDelta, CPoint ptScreen);
    int TickHitTest(CPoint point) const;
    int ZoneFromPoint(CPoint point) const;
    int PageWidth() const;
    void Redraw();

    // The track of styles 0 and 1: its right end and the values it shows.
    struct Track
    {
        int right;
        int lo;
        int hi;
    };
    Track GetTrack() const;
    int TrackX(const Track& track, int nValue) const;

    void DrawBar(CDC* pDC, const CRect& rcClient, int nShownPos);
    void DrawThumbwheel(CDC* pDC, const CRect& rcClient);
    void DrawBlocks(CDC* pDC, const CRect& rcClient, int nShownPos);
    void DrawStepper(CDC* pDC, const CRect& rcClient, int nShownPos);
    void DrawZones(CDC* pDC, const CRect& rcClient);
    CString LabelOrDefault(int nIndex, LPCTSTR lpszDefault) const;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    int m_nStyle = styleBar;
    int m_nPage = 0;
    int m_nHoverTick = -1;
    bool m_bPressed = false;
    CStringArray m_arrLabels;
    int m_nLeftZone = 0;
    int m_nRightZone = 0;
    CPoint m_ptPress;
    CPoint m_ptLast;
    int m_nDrag = 0;
    BOOL m_bChanged = FALSE;
    int m_nPressValue = 0;
    BOOL m_bFocus = FALSE;
    int m_nEndTicks = 0;
    int m_nPos = 255;
    int m_nMax = 255;
    int m_nMin = 0;
    BOOL m_bLeaveTracking = FALSE;
    CArray<int, int> m_arrLabelValues;
};
