#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
}

HWND CCommonDialog::GetOwnerHwnd() const
{
    HWND hWnd = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// The system dialog ends itself; these only keep the base from ending the
// hook window.
void CCommonDialog::OnOK()
{
}

void CCommonDialog::OnCancel()
{
}
