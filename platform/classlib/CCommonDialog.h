#pragma once
#include <windows.h>
#include <commdlg.h>
#include <functional>
#include "platform/classlib/CDialog.h"

// Base of the system's common dialogs (file, colour, font, print): DoModal
// runs the system's dialog instead of a template of ours.
class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr);
    ~CCommonDialog() override = default;

    // While a redirect is set, DoModal asks it instead of showing the system's
    // dialog: it fills the dialog's structure as a user would and answers IDOK
    // or IDCANCEL. Tests answer the common dialogs this way, as they answer
    // message boxes. An empty redirect restores the real dialogs; the
    // previous one is returned.
    using Redirect = std::function<INT_PTR(CCommonDialog& dialog)>;
    static Redirect SetRedirect(Redirect redirect);

protected:
    // True when a redirect answered; its answer is in nResult.
    BOOL Redirected(INT_PTR& nResult);
    // The owner window of the system dialog: the parent's top-level window,
    // or the application's main window.
    HWND GetOwnerHwnd() const;
    void OnOK() override;
    void OnCancel() override;
};
