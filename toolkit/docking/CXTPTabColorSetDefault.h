#pragma once
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The plain system-colour set (colour ids 0, 1 and every id without a set
// of its own): a checkerboard selected state tab, black spreadsheet tab
// lines, and navigate buttons drawn raised when hot and sunken when pressed.
class CXTPTabColorSetDefault : public CXTPTabPaintManagerColorSet
{
public:
    void ReloadMetrics() override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;
};
