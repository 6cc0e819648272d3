#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupBar.h"

// A sub-menu page that opens from the commands column of the system menu:
// beside the column, level with the top of the menu's client area and as
// tall as that area inside the menu's borders.
class CXTPRibbonSystemPopupBarPage : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPRibbonSystemPopupBarPage)
public:
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

private:
    // The system menu the owning control sits in, or null.
    CXTPPopupBar* GetSystemPopupBar() const;
};
