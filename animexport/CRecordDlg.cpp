#include "animexport/CRecordDlg.h"

BOOL CRecordDlg::OnHotKeyCommand(UINT id)
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    return id == 33380 || id == 33381;
}
