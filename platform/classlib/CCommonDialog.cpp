/*
 * Lets one callback, shared by the whole process, answer common dialogs in place of the system,
 * and finds the window that should own them.
 */
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CWinApp.h"
#include <utility>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace {

CCommonDialog::Redirect& RedirectSlot()
{
    static CCommonDialog::Redirect redirect;
    return redirect;
}

} // namespace

CCommonDialog::Redirect CCommonDialog::SetRedirect(Redirect redirect)
{
    // The old redirect is handed back so that a caller can restore it afterwards.
    return std::exchange(RedirectSlot(), std::move(redirect));
}

BOOL CCommonDialog::Redirected(INT_PTR& nResult)
{
    if (!RedirectSlot())
        return FALSE;
    nResult = RedirectSlot()(*this);
    return TRUE;
}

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
    // A child window cannot own a dialog, so climb to the first window without WS_CHILD. The
    // result is null when there is neither a parent nor a main window.
    while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// The system dialog ends itself; these only keep the base from ending the
// hook window.
void CCommonDialog::OnOK() {}

void CCommonDialog::OnCancel() {}
