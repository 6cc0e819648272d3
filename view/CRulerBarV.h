#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CControlBar.h"

// The vertical ruler along the left of a document window: a control bar 20
// pixels wide. The horizontal ruler hands it the view's geometry and the
// mouse position; it paints the same scale downwards with labels turned to
// run upwards, and a drag out of it to the right starts a vertical guideline.
class CRulerBarV : public CControlBar
{
public:
    explicit CRulerBarV(int unused = 1);
    ~CRulerBarV() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Refreshed through the horizontal ruler.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void DoPaint(CDC* pDC) override;

    // The pointer in canvas units.
    void SetCursorPosition(int x, int y);
    // The canvas rectangle in screen pixels (width and height in canvas
    // units); repaints only when one of the five values changed.
    void SetGeometry(const RECT& canvasRect, double zoom, const RECT& highlight, COLORREF color, int mode);

    CFont m_font;
    CPen m_pen;
    RECT m_canvasRect;
    double m_zoom;
    RECT m_highlight;
    COLORREF m_highlightColor;
    int m_mode;
    BYTE m_dragging;
    POINT m_dragPoint;
    POINT m_mousePos;
    POINT m_lastMark;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
