#pragma once
#include <windows.h>

#include "controls/CMacProgressCtrl.h"
#include "platform/classlib/CDialog.h"

// A small modeless window with a progress bar and a percentage text, driven
// step by step by long operations on the user-interface thread. It disables
// its owner (the top-level window of the given parent, else the main
// window) while it is up and enables it again on every way out: a failed
// creation, DestroyWindow, or destruction with the window still up. An
// owner that was already disabled is left as it was.
class CProgressDlg : public CDialog
{
public:
    explicit CProgressDlg(UINT nCaptionId = 0);
    ~CProgressDlg() override;

    BOOL Create(CWnd* pParent = nullptr);
    BOOL DestroyWindow() override;
    void SetRange(int nLower, int nUpper);
    int SetPos(int nPos);

    HWND m_hWndOwner = nullptr;
    BOOL m_bOwnerDisabled = FALSE;
    CString m_strCaption; // replaces the title after creation when not empty
    CMacProgressCtrl m_bar;
    UINT m_nCaptionId;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;

protected:
    void UpdatePercent();
    void EnableOwner();
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
