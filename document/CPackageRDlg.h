#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Reload from Package": four picture buttons, each ending the dialog with
// OK and its option (0 keep the current ratio, 1 set the package's ratio,
// 2 reset to the package's size, 3 nothing), and "Reset All" of the texture
// transformations, which the caller sets before and reads after.
class CPackageRDlg : public CDialog
{
public:
    explicit CPackageRDlg(CWnd* pParent = nullptr);
    ~CPackageRDlg() override;

    int m_option = -1;
    BOOL m_resetAll = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnOption(UINT nID);
    DECLARE_MESSAGE_MAP()

    CToolTipCtrl m_tips;
    HBITMAP m_pictures[4] = {};
};
