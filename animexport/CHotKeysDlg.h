#pragma once
#include "app/CCaptureHotKeys.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "HotKeys": the five capture hot keys (Region, Window, Full Screen, Repeat
// Last, Show Interface), each as CTRL, SHIFT, ALT and Windows check boxes and
// a key text, read from the settings when it opens and stored by OK, and the
// choice to show the hot keys and help in the main window.
class CHotKeysDlg : public CDialog
{
public:
    enum { kKeyCount = CCaptureHotKeys::kKeyCount };
    explicit CHotKeysDlg(CWnd* pParent = nullptr);

    int m_bShowHelp;
    CCaptureHotKeys m_keys;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
