#include "animexport/CHotKeysDlg.h"

#include "resources/Resource.h"

CHotKeysDlg::CHotKeysDlg(CWnd* pParent) : CDialog(IDD_HOTKEYS, pParent), m_bShowHelp(0) {}

void CHotKeysDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_HOTKEYS_SHOW_HELP, m_bShowHelp);
}
