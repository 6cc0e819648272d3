#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CComboBox.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CStringArray.h"

// A short-lived drop-down list that a control places over one of its cells.
// Constructed with new, it creates itself as child 103 of the parent, opens
// its list and takes the focus; when it loses the focus it sends the parent
// WM_INPLACE_LIST_END with the selected index (-1 for none) unless Escape
// cancelled it, and closes. Enter, Escape and choosing an entry give the
// focus back to the parent. It deletes itself when its window is destroyed;
// if creation fails the object has no window and the caller deletes it.
class CInPlaceComboBox : public CComboBox
{
public:
    enum { kControlId = 103, kListHeight = 200 };
    enum { stateNormal = 1, stateHot = 2, stateDropped = 3 };

    CInPlaceComboBox(CWnd* pParent, const CRect& rect, const CStringArray& items, int nSelect);
    ~CInPlaceComboBox() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Paints the border ring and the drop button for a state.
    virtual void DrawFrame(CDC* pDC, int nState);

    BOOL m_bCancelled = FALSE;
    CBrush m_brBack;
    COLORREF m_clrBack = RGB(203, 207, 218);
    int m_nButtonWidth = 0;
    CFont m_font;
    CString m_strInitial;

protected:
    int GetFrameState() const;
    void FocusParent();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCloseUp();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bAutoDelete = false;
};
