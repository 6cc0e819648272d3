#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

class CDC;

// A stack of up to ten named integer values, each shown as a label, its
// number and a drum-like bar that the user drags left or right; the ridges
// turn with the mouse, one degree per pixel. Changes reach the parent as
// posted WM_HSCROLL: TB_THUMBTRACK while dragging (each time the value
// changes) and TB_ENDTRACK at the release, the value in the high word.
class CMultiRoller : public CWnd
{
    DECLARE_DYNCREATE(CMultiRoller)
public:
    enum { kMaxRollers = 10, kRowHeight = 30 };

    CMultiRoller();
    ~CMultiRoller() override;

    // The caller keeps the index within 0..9 and the value in the range.
    void SetRoller(int nIndex, LPCTSTR lpszName, int nValue, int nMin, int nMax);
    BOOL CreateInRect(const RECT& rect, CWnd* pParent);
    int GetValue(int nIndex) const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    CWnd* m_pParent = nullptr;
    int m_nActive = -1;
    CRect m_rcBars[kMaxRollers];
    int m_nValues[kMaxRollers];
    int m_nMins[kMaxRollers];
    int m_nMaxs[kMaxRollers];
    CPoint m_ptPress[kMaxRollers];
    CPoint m_ptCurrent[kMaxRollers];
    CString m_strNames[kMaxRollers];
    CRect m_rcSpare{0, 0, 100, 100};
    int m_nCount = 1;
    BYTE m_bDragging = FALSE;
    int m_nPressValue = -1;
    int m_nRedrawOnRelease = -1;

protected:
    void DrawBar(CDC* pDC, int nIndex, const CRect& rcBar);
    void Notify(int nCode, int nValue);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
