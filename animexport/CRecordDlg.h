#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "view/CViewRecorder.h"

// The screen recorder's window. Least form: it takes the recorder hot keys
// (33380 start or pause, 33381 stop) and acts only while its window exists,
// which nothing opens yet; recording comes with the capture subsystem.
class CRecordDlg : public CDialog, public CViewRecorder
{
public:
    CRecordDlg() = default;

    // TRUE when the hot key was one of the recorder's and the window exists.
    BOOL OnHotKeyCommand(UINT id) override;
};
