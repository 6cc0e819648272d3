#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The tab text colours of the ribbon: a minimised ribbon shows its selected
// tab as selected only while the tab popup is open, and an open backstage
// hides the selection (unless told not to).
class CXTPRibbonTabColorSet : public CXTPTabColorSetOffice2003
{
public:
    void ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem) override;
    // The text colour of the item, before the theme's item-colour conversion.
    COLORREF GetItemTextColor(CXTPTabManagerItem* pItem) const;

    BOOL m_bHideSelectionUnderBackstage = TRUE;
};
