#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

class CXTPControlComboBox;

// The edit window of an editable combo box: hands focus, typing, Enter and
// clicks to its combo.
class CXTPControlComboBoxEditCtrl : public CXTPCommandBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlComboBoxEditCtrl)
public:
    CXTPControlComboBoxEditCtrl() = default;

    CXTPControlComboBox* GetOwnerControl() const { return m_pControl; }
    void SetOwnerControl(CXTPControlComboBox* pControl) { m_pControl = pControl; }
    // Applies the combo's text colours as the window's default format.
    void UpdateCharFormat();

    // Posted by the shell auto-complete watcher when its drop-down shows.
    static constexpr UINT kAutoSuggestShown = 0x2872;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnEnableWindow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAutoSuggestShown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnForwardsToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEditChange();
    DECLARE_MESSAGE_MAP()

    CXTPControlComboBox* m_pControl = nullptr;
};
