/*
 * Ties the dialog's text control to m_text, which the data exchange carries in both directions.
 */
#include "commands/CCapturedTextDlg.h"

#include "platform/classlib/classlib_windows.h"
#include "resources/CaptureResource.h"

CCapturedTextDlg::CCapturedTextDlg(CWnd* parent) : CDialog(IDD_CAPTURED_TEXT, parent) {}

void CCapturedTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CAPTURED_TEXT, m_text);
}
