#pragma once
#include <windows.h>

#include "platform/classlib/CEdit.h"

class CXTPCommandBar;
class CXTPControl;

// The child edit window of a text-entry control on a bar: a rich-edit
// window in plain-text mode when the system has one, else an EDIT window.
// The owner controls keep its text in a cache, so the window may be
// destroyed and made again at any placement.
class CXTPCommandBarEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CXTPCommandBarEditCtrl)
public:
    CXTPCommandBarEditCtrl() = default;

    // A child of pParentBar with dwStyle; control id 0.
    virtual BOOL CreateEdit(DWORD dwStyle, CWnd* pParentBar);
    // The window text (UTF-16 through EM_GETTEXTEX with rich edit 2.0+).
    void GetWindowText(CString& strText) const;
    // Writes strText; clearing the old text first is not a user edit.
    void SetTextSilently(const CString& strText);
    BOOL IsSettingText() const { return m_bSettingText; }
    BOOL IsImeComposing() const { return m_bComposing; }
    // In a ribbon caption the window paints with opaque alpha (glass).
    void SetInRibbonCaption(BOOL bInCaption) { m_bInRibbonCaption = bInCaption; }
    BOOL IsInRibbonCaption() const { return m_bInRibbonCaption; }
    // Cut, copy and paste availability; every other id is enabled.
    BOOL IsCommandEnabled(UINT nID) const;
    // Editing keys (Backspace, Page Up..Delete, Ctrl+C/V/X/Z) run through
    // the window's dialog-message processing; TRUE when processed.
    BOOL ProcessKey(UINT nChar, LPARAM lParam);
    // The cut/copy/paste menu at point (client coordinates), run to its
    // end; FALSE (nothing shown) when the application has no ID_EDIT_CUT
    // string.
    virtual BOOL ShowContextMenu(CXTPControl* pOwner, CPoint point);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnImeEndComposition(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    BOOL m_bComposing = FALSE;
    BOOL m_bInRibbonCaption = FALSE;
    BOOL m_bSettingText = FALSE;
};
