#pragma once
#include <windows.h>

#include "platform/classlib/CStatic.h"

// A section heading subclassed from a static of a dialog template: a band
// (reddish with SS_CENTER, else the band colour) with its text in white bold
// letters, centred whatever the style.
class CHeadStatic : public CStatic
{
public:
    CHeadStatic() = default;

    COLORREF m_clrBand = RGB(86, 152, 233);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
