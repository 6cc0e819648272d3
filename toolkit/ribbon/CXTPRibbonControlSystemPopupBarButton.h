#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A button of the bottom row of the system menu ("Options", "Exit"):
// measured as a toolbar button and drawn by the ribbon painter while it
// sits in a CXTPRibbonSystemPopupBar, a plain button anywhere else.
class CXTPRibbonControlSystemPopupBarButton : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarButton)
public:
    BOOL IsSystemPopupButton() const;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // 22 x 22, DPI-scaled.
    CSize GetButtonSize() const override;
    // 16 x 16 at every DPI.
    CSize GetIconSize() const override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
