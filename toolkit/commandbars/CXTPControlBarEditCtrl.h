#pragma once
#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

class CXTPControl;
class CXTPControlTextEntry;

// The edit window of a text control on a bar (edit box or editable combo):
// hands focus, typing, Enter and clicks to its owner control, and shows
// every message to the bar's tooltip context so tooltips work over it.
class CXTPControlBarEditCtrl : public CXTPCommandBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlBarEditCtrl)
public:
    CXTPControlBarEditCtrl() = default;

    // Applies the owner's text colours as the window's default format.
    void UpdateCharFormat();

protected:
    // The owner, or null once it is gone.
    CXTPControlTextEntry* GetEntry() const { return m_pEntry; }
    CXTPControl* GetOwner() const;
    void SetEntry(CXTPControlTextEntry* pEntry) { m_pEntry = pEntry; }
    // Called before the context menu of a right click is shown.
    virtual void OnBeforeContextMenu() {}
    // TRUE when the owner hears of the focus after the window took it.
    virtual BOOL IsOwnerFocusedLate() const { return FALSE; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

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

private:
    CXTPControlTextEntry* m_pEntry = nullptr;
};
