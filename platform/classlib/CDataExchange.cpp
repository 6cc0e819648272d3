/*
 * Looks up the controls of a dialog during a data exchange pass and remembers the last one found,
 * which Fail uses to place the focus before it throws.
 */
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWnd.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Zero means that no control was prepared yet, so only the exception is raised.
    if (m_idLastControl != 0) {
        HWND hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        if (hWndLastControl != nullptr) {
            ::SetFocus(hWndLastControl);
            if (m_bEditLastControl)
                ::SendMessageW(hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}
