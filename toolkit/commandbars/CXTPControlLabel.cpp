/*
 * Mouse clicks on a movable label in customize mode start a drag; others are ignored.
 */
#include "toolkit/commandbars/CXTPControlLabel.h"

IMPLEMENT_SERIAL(CXTPControlLabel, CXTPControl, 42 | VERSIONABLE_SCHEMA)

void CXTPControlLabel::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (!bKeyboard && IsCustomizeMode() && IsCustomizeMovable())
        OnCustomizeMouseDown(pt);
}
