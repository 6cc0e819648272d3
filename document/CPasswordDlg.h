#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Production Locked": asks for the password of a project whose notes carry
// one. It only collects the typed text, which its edit never shows in clear;
// the project reader compares it.
class CPasswordDlg : public CDialog
{
public:
    explicit CPasswordDlg(CWnd* pParent = nullptr);

    CString m_password;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
