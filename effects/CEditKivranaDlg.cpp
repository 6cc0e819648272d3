/*
 * Binds the link control to m_link and gives it its target, which has to wait until the base
 * OnInitDialog has run the exchange that attaches the control.
 */
#include "effects/CEditKivranaDlg.h"

#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CEditKivranaDlg, CDialogEx)

CEditKivranaDlg::CEditKivranaDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CEditKivranaDlg::~CEditKivranaDlg() = default;

void CEditKivranaDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIVRANA_LINK, m_link);
}

BOOL CEditKivranaDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_link.SetTarget(kProductPage);
    return TRUE;
}
