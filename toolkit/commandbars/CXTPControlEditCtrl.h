#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

class CXTPControlEdit;

// The edit window of an edit box on a bar: hands focus, typing, Enter and
// clicks to its edit control.
class CXTPControlEditCtrl : public CXTPCommandBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlEditCtrl)
public:
    CXTPControlEditCtrl() = default;

    CXTPControlEdit* GetOwnerControl() const { return m_pControl; }
    void SetOwnerControl(CXTPControlEdit* pControl) { m_pControl = pControl; }
    // Applies the edit control's text colours as the window's default format.
    void UpdateCharFormat();

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnForwardsToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEditChange();
    DECLARE_MESSAGE_MAP()

    CXTPControlEdit* m_pControl = nullptr;
};
