#pragma once
#include <windows.h>
#include <commdlg.h>
#include "platform/classlib/CDialog.h"

// Base of the system's common dialogs (file, colour, font, print): DoModal
// runs the system's dialog instead of a template of ours.
class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr);
    ~CCommonDialog() override = default;

protected:
    // The owner window of the system dialog: the parent's top-level window,
    // or the application's main window.
    HWND GetOwnerHwnd() const;
    void OnOK() override;
    void OnCancel() override;
};
