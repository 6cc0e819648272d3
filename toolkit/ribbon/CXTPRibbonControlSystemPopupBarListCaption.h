#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// The bold caption row of a list in the system menu ("Recent Documents"),
// 300 x 27, underlined by the ribbon painter's two recent-list edge lines.
class CXTPRibbonControlSystemPopupBarListCaption : public CXTPControl
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarListCaption)
public:
    CXTPRibbonControlSystemPopupBarListCaption();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
