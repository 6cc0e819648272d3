#pragma once
#include <windows.h>

#include "imaging/CQuickBitmap.h"
#include "platform/classlib/CWnd.h"

class CDC;

// An HSV colour chooser: a hue ring around a saturation/value square, with
// a swatch and the RGB and hexadecimal values below the wheel. The wheel is
// as large as the shorter side of the window and centred horizontally. At
// the end of every drag it posts WM_VSCROLL (TB_ENDTRACK, lParam: its
// window) to its parent; nothing is sent while dragging.
class CColorWheelCtrl : public CWnd
{
public:
    CColorWheelCtrl();
    ~CColorWheelCtrl() override;

    BOOL Create(CWnd* pParent);
    void SetColor(COLORREF clr);
    COLORREF GetColor();

    // Integer HSV: hue in degrees 0..359, saturation and value 0..255.
    static COLORREF HsvToColor(int nHue, int nSaturation, int nValue);
    static void ColorToHsv(COLORREF clr, int& nHue, int& nSaturation, int& nValue);
    // The ring's HSV with h, s and v in 0..1 (h = 1 counts as 0).
    static COLORREF HsvToRgb(double h, double s, double v);

    CPoint m_ptSquareMarker{0, 0};
    CPoint m_ptRingMarker{0, 0};
    int m_nRingMarkerRadius = 0;
    int m_nOuterRadius = 0;
    int m_nInnerRadius = 0;
    int m_nDragMode = 0; // 0 none, 1 the square, 2 the ring
    CRect m_rcOldColor;
    CRect m_rcSwatch;
    CRect m_rcText;
    CQuickBitmap m_ring;
    CQuickBitmap m_square;
    int m_nWheelSize = 0;
    int m_nHue = 0;
    int m_nSaturation = 255;
    int m_nValue = 255;
    COLORREF m_clrBackground = RGB(240, 240, 240);
    COLORREF m_clrColor = CLR_INVALID;

    // The square's place in the client area.
    CRect GetSquareRect() const;
    CPoint GetWheelCenter() const;

protected:
    // Follows the client size: the ring when the wheel size changed, the
    // rectangles below it and the markers.
    void UpdateLayout();
    void BuildWheel();
    void BuildSquare();
    void UpdateMarkers();
    void Track(CPoint point);
    void DrawTexts(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
