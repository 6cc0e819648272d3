#pragma once
#include <windows.h>
#include <richedit.h>

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

class CXTPControl;

// The edit window of a text control on a bar (edit box or editable combo):
// hands focus, typing, Enter and clicks to its owner control. The owner's
// text-specific calls go through the hooks below.
class CXTPControlBarEditCtrl : public CXTPCommandBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlBarEditCtrl)
public:
    CXTPControlBarEditCtrl() = default;

    // Applies the owner's text colours as the window's default format.
    void UpdateCharFormat();

    // The owner's text cache: the window (which may be null) is read back
    // only after its text changed.
    static CString ReadText(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale);
    static void WriteText(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale, const CString& strText);
    // Swaps the hint shown in place of an empty text for a new one.
    static void ReplaceHint(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale, CString& strHint,
                            LPCTSTR lpszHint);
    // Grey text while disabled or showing the hint.
    static CHARFORMAT2W OwnerCharFormat(BOOL bEnabled, BOOL bShowsHint);

protected:
    // The owner control, or null once it is gone.
    virtual CXTPControl* GetOwner() const = 0;
    virtual CHARFORMAT2W GetOwnerCharFormat() = 0;
    virtual void OwnerSetFocus(CWnd* pOldWnd) = 0;
    virtual void OwnerKillFocus() = 0;
    // Keeps the window's text in the owner's cache.
    virtual void OwnerCacheText() = 0;
    virtual void OwnerMarkTextStale() = 0;
    virtual void OwnerEditChanged() = 0;
    // Called before the context menu of a right click is shown.
    virtual void OnBeforeContextMenu() {}
    // TRUE when the owner hears of the focus after the window took it.
    virtual BOOL IsOwnerFocusedLate() const { return FALSE; }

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
};
