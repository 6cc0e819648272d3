/*
 * Turns Space into a keyboard click on the inherited button and leaves other keys unhandled.
 */
#include "toolkit/commandbars/CXTPControlCheckBox.h"

IMPLEMENT_SERIAL(CXTPControlCheckBox, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

BOOL CXTPControlCheckBox::OnHookKeyDown(UINT nChar, LPARAM /*lParam*/)
{
    if (nChar != VK_SPACE)
        return FALSE;
    OnClick(TRUE);
    return TRUE;
}
