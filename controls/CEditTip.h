#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CToolTipCtrl.h"

// A text box subclassed from a dialog template that paints itself on its own
// background colour, turns light yellow from a click until the focus leaves
// (tabbing in keeps the normal colour), can carry a tooltip, and holds the
// mouse capture while the pointer is over it so that it sees it leave.
class CEditTip : public CEdit
{
public:
    CEditTip();
    ~CEditTip() override;

    // A text, a string resource number below 0x10000, or null for none.
    void SetTipText(LPCTSTR lpszText);
    // Creates or destroys the tooltip; 0 when it cannot be created.
    int EnableToolTip(BOOL bOn);
    // Returns the old normal colour; repaints only when the colour changes.
    COLORREF SetBkColor(COLORREF clr);
    virtual void RecreateBrush();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_bClicked = 0;
    int m_bHoverTracking = 1;
    int m_bHovering = 0;
    int m_bActive = 0;
    CToolTipCtrl m_tooltip;
    CString m_strTip;
    CBrush m_brNormal;
    CBrush m_brActive;
    COLORREF m_clrNormal = RGB(208, 208, 192);
    COLORREF m_clrActive = RGB(255, 255, 224);
    COLORREF m_clrText = RGB(0, 0, 0);

protected:
    void CheckPointer(CPoint ptScreen);
    void AddOrUpdateTool();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
