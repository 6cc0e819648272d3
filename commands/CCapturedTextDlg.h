#pragma once
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"

// "Captured Text": the text of the window a window capture picked.
class CCapturedTextDlg : public CDialog
{
public:
    explicit CCapturedTextDlg(CWnd* parent = nullptr);

    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
