#pragma once
#include <windows.h>
#include "platform/classlib/CToolBar.h"

class CXTPPropertyGrid;

// The grid's sort toolbar: the buttons "Categorized" and "Alphabetical".
// Paints through a buffer filled with the button face, fills its custom-draw
// background with the brush the grid's parent gives for static controls,
// and shows every message to the grid's tooltip context first.
class CXTPPropertyGridToolBar : public CToolBar
{
public:
    CXTPPropertyGrid* m_pGrid = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnPaint();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
