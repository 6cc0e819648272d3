#pragma once
#include <windows.h>

#include "platform/classlib/CStatic.h"

class CDC;

// The mouse and focus handling shared by the Custom page's hue/saturation
// field and luminance bar: a press captures the mouse and moves the marker,
// moves with the button down follow, a double click moves the marker and
// reports 0x274A (lParam the point) to the owner (else the parent); every
// marker change reports the colour there as 0x2742 (lParam the control).
class CXTPColorBase : public CStatic
{
    DECLARE_DYNAMIC(CXTPColorBase)
public:
    // Which of the two has the focus: 0 none, 1 the field, 2 the bar.
    static int& FocusedPart();

    CXTPColorBase() = default;

    void Init();
    virtual void UpdateFromPoint(CPoint point) = 0;
    virtual void SetHueSat(double dHue, double dSat) = 0;
    // 1 for the field, 2 for the bar.
    virtual int GetPartId() const = 0;
    virtual void Paint(CDC* pDC) = 0;

    double GetHue() const { return m_dHue; }
    double GetSat() const { return m_dSat; }
    double GetLum() const { return m_dLum; }
    CPoint GetMarker() const { return m_ptMarker; }

    BOOL m_bInitOnSubclass = TRUE;

protected:
    void NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The background behind the control: the parent's static brush, else
    // nullptr.
    HBRUSH GetParentBrush(CDC* pDC);

    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    double m_dLum = 0.5;
    double m_dSat = 0;
    double m_dHue = 0;
    CPoint m_ptMarker;
};
