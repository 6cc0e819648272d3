#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A rotation by Angle degrees about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupRotateTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetAngle() const { return GetDouble(m_pAngleProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }

    static CXTPMarkupDependencyProperty* m_pAngleProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();
};
