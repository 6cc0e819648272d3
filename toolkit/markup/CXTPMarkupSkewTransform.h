#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A skew by AngleX and AngleY degrees about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupSkewTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetAngleX() const { return GetDouble(m_pAngleXProperty); }
    double GetAngleY() const { return GetDouble(m_pAngleYProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }

    static CXTPMarkupDependencyProperty* m_pAngleXProperty;
    static CXTPMarkupDependencyProperty* m_pAngleYProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();
};
