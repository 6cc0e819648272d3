#pragma once
#include <windows.h>

#include "platform/classlib/CImageList.h"
#include "platform/classlib/CSliderCtrl.h"
#include "platform/classlib/CStringArray.h"

class CDC;

// A colour chooser over a trackbar of a dialog template. At the left edge a
// swatch shows the first colour and opens the system colour dialog when
// clicked; below it an optional second swatch and a picker cell. To the
// right a colour field (hue across, lightness down), or a picture with two
// arrow buttons, from which a press and drag picks a colour: the left button
// the first colour, the right button the second. Changes reach the parent
// as posted WM_VSCROLL: TB_ENDTRACK at the end of every gesture and, with
// the pick-notify flag, TB_THUMBPOSITION at every pick of the first colour.
class CColorSelect : public CSliderCtrl
{
public:
    CColorSelect();
    ~CColorSelect() override;

    virtual void NotifyParent(int nCode);
    virtual void Reserved() {}

    void EnableControl(BOOL bEnable);
    void SetSingleSwatch();

    int m_nPickMode = 0; // 0 none, 1 first colour, 2 second colour
    int m_nNotifyValue = 0; // the high word of every notification
    COLORREF m_clrFirst = RGB(255, 255, 255);
    COLORREF m_clrSecond = RGB(0, 0, 0);
    CImageList m_glyphs;
    BOOL m_bGlyphsLoaded = FALSE;
    BOOL m_bPicked = FALSE; // the picker cell was clicked
    BOOL m_bGlyphActive = FALSE; // glyph 1
    BOOL m_bGlyphHolding = FALSE; // glyph 2, before glyph 1
    BOOL m_bSingleSwatch = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPictureMode = FALSE;
    int m_nPicture = 0;
    BYTE m_bPickNotify = FALSE;
    BYTE* m_pPicture = nullptr; // 3 bytes per pixel, R, G, B, top row first
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    CStringArray m_arrPictures;
    HBITMAP m_hSkin = nullptr; // owned
    int m_nSkinWidth = 0;
    int m_nSkinHeight = 0;
    CRect m_rcFirst{0, 0, 20, 15};
    CRect m_rcSecond{0, 17, 20, 32};
    CRect m_rcPicker{0, 35, 20, 50};
    BOOL m_bPickerPressed = FALSE;
    HCURSOR m_hSwatchCursor = nullptr;
    HCURSOR m_hFieldCursor = nullptr;
    HCURSOR m_hPickerCursor = nullptr;
    CPoint m_ptMouse;

    // Steps through the picture names with wrap-around and shows that picture.
    void ShowPicture(int nIndex);

protected:
    void PickAt(CPoint point);
    BOOL InColourArea(CPoint point) const;
    BOOL InArrowColumn(CPoint point) const;
    BOOL SetCursorForPoint();
    void ChooseColour(COLORREF& clr, const CRect& rcSwatch);
    void SwapColours();
    void DrawSwatch(CDC* pDC, const CRect& rect, COLORREF clr);
    void DrawColourField(CDC* pDC, int nHeight, int nColumns);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
