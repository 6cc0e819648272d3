/*
 * Changes only the bar gripper, asking the base's DrawDockedGripper for two bars.
 */
#include "toolkit/themes/CXTPVisualStudio6Theme.h"

CSize CXTPVisualStudio6Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    return DrawDockedGripper(pDC, pBar, bDraw, 2);
}
