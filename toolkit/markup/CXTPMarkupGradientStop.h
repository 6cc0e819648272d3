#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// One colour of a gradient at an offset along its axis.
class CXTPMarkupGradientStop : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupGradientStop() = default;
    // clr is 0xAABBGGRR.
    CXTPMarkupGradientStop(COLORREF clr, double dOffset);

    // 0xAABBGGRR; 0 when unset.
    COLORREF GetColor() const;
    // 0.0 when unset.
    double GetOffset() const;

    static CXTPMarkupDependencyProperty* m_pColorProperty;
    static CXTPMarkupDependencyProperty* m_pOffsetProperty;
    static void RegisterProperties();
};
