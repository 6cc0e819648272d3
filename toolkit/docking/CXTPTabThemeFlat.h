#pragma once
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Flat tabs (appearance id 6): every tab filled by its state and framed in
// the frame-border colour, the selected one reaching one pixel into the
// page; the header and page come from the colour set.
class CXTPTabThemeFlat : public CXTPTabPaintManagerTheme
{
public:
    CXTPTabThemeFlat();

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 2; }
};
