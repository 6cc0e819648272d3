#pragma once
#include <windows.h>

#include "controls/CBlackXYSliderModel.h"
#include "platform/classlib/CWnd.h"

// A two-dimensional slider pad as a child window over a placeholder control.
// Dragging moves the point relative to the pad (a drag across the whole pad
// covers the whole range; a press alone does not move it) and tells the
// parent by WM_HSCROLL: TB_THUMBTRACK at every step, TB_ENDTRACK at the
// release; posted, or sent with the synchronous flag.
class CBlackXYSlider : public CWnd, public CBlackXYSliderModel
{
public:
    enum { kControlId = 123456 };

    CBlackXYSlider();
    ~CBlackXYSlider() override;

    BOOL CreateOver(CWnd* pParent, CWnd* pPlaceholder);
    void SetXY(int x, int y);
    int GetX() const { return m_nX; }
    // Renders the picture at the client size.
    void RenderPicture();

    CWnd* m_pHost = nullptr;
    BOOL m_bDragging = FALSE;
    CPoint m_ptLast;

protected:
    void Notify(int nCode);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
