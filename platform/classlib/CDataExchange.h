#pragma once
#include <windows.h>

class CWnd;

// The state of one UpdateData pass: its direction and the control being
// exchanged, so that a failed validation can put the focus back on it.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members (and validate)
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control with this id; throws when the dialog has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the pass: focus back on the last control, then a CUserException.
    [[noreturn]] void Fail();
};
