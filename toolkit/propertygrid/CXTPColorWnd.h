#pragma once
#include "platform/classlib/CBitmap.h"
#include "toolkit/propertygrid/CXTPColorBase.h"

// The Custom page's field of all hues (left to right) and saturations
// (bottom to top) at half luminance, with a cross-hair at the chosen point.
class CXTPColorWnd : public CXTPColorBase
{
    DECLARE_DYNAMIC(CXTPColorWnd)
public:
    CXTPColorWnd() = default;

    void UpdateFromPoint(CPoint point) override;
    void SetHueSat(double dHue, double dSat) override;
    int GetPartId() const override { return 1; }
    void Paint(CDC* pDC) override;
    void SetHue(double dHue);
    void SetSat(double dSat);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CBitmap m_bmpGradient;
};
