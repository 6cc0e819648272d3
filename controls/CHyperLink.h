#pragma once
#include <windows.h>
#include <functional>

#include "platform/classlib/CFont.h"
#include "platform/classlib/CStatic.h"
#include "platform/classlib/CToolTipCtrl.h"

// A link label subclassed from a static of a dialog template: it opens its
// target with the shell on a click (press and release on it) or the space
// bar, shows the target in a tooltip, turns purple once opened and takes a
// hand cursor when the system has one. A failed open shows "Can't open
// link:" with the reason.
class CHyperLink : public CStatic
{
public:
    // What opening a target does: the shell's result code (above 32 is
    // success). Tests replace it so that nothing is started.
    using Opener = std::function<INT_PTR(const CString& strTarget)>;
    // Installs an opener (an empty one restores the shell); returns the
    // previous one.
    static Opener SetOpener(Opener opener);

    CHyperLink() = default;
    ~CHyperLink() override;

    void OpenLink();
    // The reason shown for a failed shell result code.
    static CString ErrorText(INT_PTR nCode);
    static HCURSOR GetHandCursor() { return s_hHandCursor; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_bHasFocus = 0;
    int m_bHovering = 0;
    int m_bVisited = 0;
    CString m_strTarget;
    CFont m_font;
    CToolTipCtrl m_tooltip;

protected:
    void PreSubclassWindow() override;
    void SizeToText();
    static void LoadHandCursor();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    static HCURSOR s_hHandCursor;
    static bool s_bHandCursorTried;
};
