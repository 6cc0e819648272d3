#include "toolkit/commandbars/CXTPShortcutManager.h"

IMPLEMENT_DYNAMIC(CXTPShortcutManager, CXTPCmdTarget)

int CXTPShortcutManager::DisableShortcuts(BOOL bDisable)
{
    const int nDelta = bDisable ? 1 : -1;
    m_nDisableShortcuts += nDelta;
    return nDelta;
}

BOOL CXTPShortcutManager::FindShortcutText(int /*nId*/, CString& strShortcut)
{
    strShortcut.Empty();
    return FALSE;
}
