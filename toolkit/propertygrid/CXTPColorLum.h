#pragma once
#include "toolkit/propertygrid/CXTPColorBase.h"

// The Custom page's luminance bar for the current hue and saturation
// (white at the top, black at the bottom) with an arrow at the chosen
// luminance right of it.
class CXTPColorLum : public CXTPColorBase
{
    DECLARE_DYNAMIC(CXTPColorLum)
public:
    CXTPColorLum() = default;

    void UpdateFromPoint(CPoint point) override;
    void SetHueSat(double dHue, double dSat) override;
    int GetPartId() const override { return 2; }
    void Paint(CDC* pDC) override;
    void SetLum(double dLum);
    // The gradient's rectangle in client coordinates.
    CRect GetBarRect() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
};
