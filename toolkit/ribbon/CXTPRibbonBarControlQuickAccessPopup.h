#pragma once
#include "toolkit/commandbars/CXTPControlPopup.h"

class CXTPRibbonBar;

// The drop-down button that ends the quick-access toolbar: it opens the
// ribbon's customise menu. It cannot be dragged in customise mode.
class CXTPRibbonBarControlQuickAccessPopup : public CXTPControlPopup
{
    DECLARE_SERIAL(CXTPRibbonBarControlQuickAccessPopup)
public:
    CXTPRibbonBarControlQuickAccessPopup();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL IsCustomizeMovable() const override { return FALSE; }
    BOOL OnSetPopup(BOOL bPopup) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;

    // The ribbon at the root of the bar the control sits on, or null.
    static CXTPRibbonBar* RootRibbonOf(const CXTPControl* pControl);
    // The size shared by the customise and overflow buttons.
    static CSize QuickAccessButtonSize(const CXTPControl* pControl);
};
