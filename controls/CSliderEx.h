#pragma once
#include <windows.h>

#include "platform/classlib/CSliderCtrl.h"

class CDC;

// A horizontal slider painted over a trackbar of a dialog template: a thin
// track with a value bar, a small thumb, tick marks and an optional value
// label riding above the thumb. The left button drags; arrow and page keys
// step with wrap-around at the ends; a right click opens an in-place editor
// for typing the value. Changes reach the parent as posted WM_HSCROLL with
// the trackbar code in the low word and the value in the high word.
class CSliderEx : public CSliderCtrl
{
public:
    CSliderEx();
    ~CSliderEx() override;

    virtual void NotifyParent(int nCode);
    virtual void Reserved() {}

    void SetValue(int nValue);
    void SetBarColor(COLORREF clr);
    void EnableSlider(BOOL bEnable);
    int GetValue() const { return m_nValue; }
    // The label text for the current value; empty when no label shows.
    CString GetLabelText() const;
    // The thumb's x for the current value.
    int ThumbX() const;

    BYTE m_bReserved = 0;
    BYTE m_bShowLabel = 0;
    BYTE m_bCentred = 0;
    int m_nLabelOffset = 0;
    BYTE m_bLabelWhenIdle = 1;
    double m_dLabelDivisor = 1.0;
    int m_nValueAtEdit = -1;
    BYTE m_bDragging = 0;
    BYTE m_bChanged = 1;
    int m_nValueAtPress = -1;
    int m_nPressGlow = 0;
    int m_bGlowEnabled = 0;
    int m_nMin = 0;
    int m_nMax = 255;
    int m_nValue = 0;
    int m_nLineSize = 1;
    int m_nPageSize = 10;
    int m_nMargin = 6;
    int m_nThumbMode = 0;
    COLORREF m_clrBar = 0x0000FF;
    COLORREF m_clrSecond = 0xFF0000;
    int m_bEnabled = 1;
    HBITMAP m_hBackground = nullptr; // owned
    int m_nBackgroundWidth = 0;
    int m_nBackgroundHeight = 0;

protected:
    void PreSubclassWindow() override;
    BOOL PosFromPoint(CPoint point);
    void Repaint();
    void DrawGlow(CDC* pDC, int nHeight);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEditEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
