#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

// A small pop-up with one or two lines of text in the system's tooltip
// colours, shown near the pointer. Shown at once (ShowNow) or after the
// pointer rests 500 ms (ShowAfterHover, timer 2); then watched every 100 ms
// (timer 3) and hidden when the pointer leaves a square of +-5 pixels or
// after 21 ticks. With the roll-out flag a hidden bubble unrolls from one
// pixel high, 3 pixels every 8 ms (timer 1). All bubbles share one window
// class, one font and its line height for the life of the process.
class CBubble : public CWnd
{
public:
    enum { timerRollOut = 1, timerHover = 2, timerWatch = 3 };

    CBubble();
    ~CBubble() override;

    virtual BOOL Create(CWnd* pOwner);
    virtual int GetLineHeight() const;
    virtual void Hide();
    virtual BOOL IsCreated() const { return m_bCreated; }
    virtual void SetFontSize(int nSize) { m_nFontSize = nSize; }
    virtual void Show(CPoint point, LPCTSTR lpszText);
    BOOL DestroyWindow() override;

    void ShowNow(LPCTSTR lpszText);
    void ShowAfterHover(LPCTSTR lpszText);

    BOOL IsShown() const { return m_bShown; }
    BOOL IsArmed() const { return m_bArmed; }
    int GetCurrentHeight() const { return m_nCurHeight; }
    const CString& GetTipText() const { return m_strText; }
    static HFONT GetSharedFont();

    BOOL m_bRollOut = FALSE;

protected:
    BOOL PointerNear(CPoint ptCursor) const;
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    BOOL m_bShown = FALSE;
    int m_nFontSize = -8;
    BOOL m_bCreated = FALSE;
    int m_nFullHeight = 0;
    int m_nWidth = 0;
    int m_nCurHeight = 0;
    int m_nTicks = 0;
    CString m_strText;
    CPoint m_ptPointer;
    CPoint m_ptAnchor;
    BOOL m_bArmed = FALSE;
    int m_nTextHeight = 0; // measured height of one line at the last WM_SETTEXT
};
