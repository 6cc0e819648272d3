#pragma once
#include <windows.h>

#include "controls/CMacProgressCtrl.h"
#include "platform/classlib/CDialog.h"

// "Rendering Package Objects": the modeless window that the rebuild of a
// compacted project shows while it makes the package pictures again, with
// the number of the package in work, a looping animation and a progress bar
// over the members of the package. It opens centred on the desktop.
class CPackBuildDlg : public CDialog
{
public:
    CPackBuildDlg();
    ~CPackBuildDlg() override;

    BOOL Create(CWnd* pParent);
    void SetNumber(int number);
    // The bar runs from 0 to count - 1.
    void SetRange(int count);
    // Waiting window messages are handled first.
    void SetPos(int pos);

    // Handles the window messages waiting in this thread's queue.
    static void PumpMessages();

    CMacProgressCtrl m_bar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
