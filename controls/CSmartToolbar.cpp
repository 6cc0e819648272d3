/*
 * Turns an alignment value into the bar's visibility and docking style, and on an idle update runs
 * the buttons' update handlers against the owner dialog.
 */
#include "controls/CSmartToolbar.h"

BEGIN_MESSAGE_MAP(CSmartToolbar, CToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CSmartToolbar::SetAlignment(int nAlignment)
{
    m_nAlignment = nAlignment;
    if (nAlignment == 0)
        ModifyStyle(WS_VISIBLE, 0);
    else
        ModifyStyle(0, WS_VISIBLE);
    const DWORD dwStyle = GetBarStyle();
    if (nAlignment == 1)
        SetBarStyle((dwStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_GRIPPER)) | CBRS_ALIGN_TOP);
    else if (nAlignment != 0)
        SetBarStyle((dwStyle & ~0xFF00u) | (static_cast<DWORD>(nAlignment) & CBRS_ALIGN_ANY) | CBRS_GRIPPER);
}

LRESULT CSmartToolbar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden bar, or one whose owner is not set yet, keeps its button states.
    if (IsVisible() && m_pOwnerDialog != nullptr)
        UpdateButtons(m_pOwnerDialog, static_cast<BOOL>(wParam));
    return 0;
}
