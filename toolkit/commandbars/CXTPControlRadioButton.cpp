/*
 * Turns Space into a keyboard click and leaves other keys to the hook's caller.
 */
#include "toolkit/commandbars/CXTPControlRadioButton.h"

IMPLEMENT_SERIAL(CXTPControlRadioButton, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

BOOL CXTPControlRadioButton::OnHookKeyDown(UINT nChar, LPARAM /*lParam*/)
{
    if (nChar != VK_SPACE)
        return FALSE;
    OnClick(TRUE);
    return TRUE;
}
