#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridOffice2003Theme.h"

// Theme 8: light blue panels and orange-lit buttons (built-in colours: no style
// resource is loaded).
class CXTPPropertyGridOffice2007Theme : public CXTPPropertyGridOffice2003Theme
{
public:
    explicit CXTPPropertyGridOffice2007Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintInplaceButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton) override;
};
