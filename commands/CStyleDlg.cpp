#include "commands/CStyleDlg.h"

CStyleDlg::CStyleDlg() = default;

CStyleDlg::~CStyleDlg() = default;

BOOL CStyleDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD, pParentWnd);
}
