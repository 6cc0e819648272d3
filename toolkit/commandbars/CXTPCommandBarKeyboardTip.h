#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

class CCmdTarget;
class CXTPCommandBars;

// A small borderless window over a control (or a toolbar) showing the
// letters that select it from the keyboard. The command bars create, letter,
// place and destroy the tips (CXTPCommandBars::ShowKeyboardTips); the window
// shows its tip text as its window text, is disabled when its target is, and
// lets the mouse through.
class CXTPCommandBarKeyboardTip : public CWnd
{
    DECLARE_DYNCREATE(CXTPCommandBarKeyboardTip)
public:
    // Alignment bits of the anchor point.
    enum { davTipAlignCenterX = 1, davTipAlignRight = 2, davTipAlignCenterY = 4, davTipAlignBottom = 8 };

    CXTPCommandBarKeyboardTip() = default;
    // ptAnchor: bar client coordinates for a control target, screen
    // coordinates for a bar target.
    CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget, LPCTSTR lpszCaption, CPoint ptAnchor,
                              int nAlign, BOOL bEnabled);

    CString m_strTip;
    CString m_strCaption;
    CString m_strPrefix;
    CCmdTarget* m_pTarget = nullptr;
    CPoint m_pt;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    CXTPCommandBars* m_pCommandBars = nullptr;
    int m_nAlign = 0;
    BOOL m_bExplicit = FALSE;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
