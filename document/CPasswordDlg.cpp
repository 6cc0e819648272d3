/*
 * Shows the password prompt; the exchange copies the typed text into m_password on OK.
 */
#include "document/CPasswordDlg.h"

#include "resources/Resource.h"

CPasswordDlg::CPasswordDlg(CWnd* pParent) : CDialog(IDD_PASSWORD, pParent) {}

void CPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD_TEXT, m_password);
}
