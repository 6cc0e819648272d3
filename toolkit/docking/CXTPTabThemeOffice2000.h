#pragma once
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// The default appearance (id 0): raised tabs joined to a raised page frame,
// drawn in the colour set's edge colours for every position (left mirrors
// the top figure; bottom and right keep the dark edge on the far side).
class CXTPTabThemeOffice2000 : public CXTPTabPaintManagerTheme
{
public:
    CXTPTabThemeOffice2000();

    CRect GetHeaderClipBox(CDC* pDC, CXTPTabManager* pTabManager) const override;
    CRect GetClientMargin() const override;
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
