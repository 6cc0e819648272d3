#pragma once
#include <windows.h>

#include "platform/classlib/CToolBar.h"

// The toolbar of a toolbar dialog: its buttons are updated through the
// dialog's own update handlers, and it has no docking, so it stays where
// the dialog puts it.
class CSmartToolbar : public CToolBar
{
public:
    CSmartToolbar() = default;

    // 0 hides the bar; 1 puts it along the top without gripper; otherwise
    // the CBRS_ALIGN_ bits of the value, with a gripper.
    void SetAlignment(int nAlignment);

    int m_nAlignment = 0;
    CWnd* m_pOwnerDialog = nullptr;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
