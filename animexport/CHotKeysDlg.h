#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "HotKeys": the capture hot-key settings. Least form: only the choice to show
// the hot keys and help in the main window, given in and read back after OK;
// the five key rows and their settings come with the capture subsystem.
class CHotKeysDlg : public CDialog
{
public:
    explicit CHotKeysDlg(CWnd* pParent = nullptr);

    int m_bShowHelp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
