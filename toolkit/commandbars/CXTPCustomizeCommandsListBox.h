#pragma once
#include <windows.h>

#include "platform/classlib/CListBox.h"

class CXTPCommandBars;
class CXTPControl;
class CXTPPaintManager;

// The commands list of the customize dialog: each item's data is a control
// of a category (the items have no strings), drawn as the command-bar
// theme draws it in a menu. Pressing the button on a command drags a copy
// of it to a bar; the "New Menu" entry (a popup without controls) is
// cloned first, so that every drop makes a menu of its own.
class CXTPCustomizeCommandsListBox : public CListBox
{
public:
    CXTPCustomizeCommandsListBox() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The height of one item in the theme's menu font.
    int MeasureItemHeight() const;

    CXTPCommandBars* m_pCommandBars = nullptr;
    BOOL m_bDragEnabled = FALSE;

protected:
    CXTPPaintManager* GetPaintManager() const;
    // The list's background, as the theme fills a menu.
    void FillBackground(HDC hDC, const CRect& rc) const;

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
