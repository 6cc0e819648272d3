#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CControlBar.h"

// The vertical ruler along the left of a document window: a control bar 20
// pixels wide, refreshed through the horizontal ruler. Its painting, mouse
// mark and guideline drags come with the canvas drawing.
class CRulerBarV : public CControlBar
{
public:
    explicit CRulerBarV(int unused = 1);
    ~CRulerBarV() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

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
    DECLARE_MESSAGE_MAP()
};
