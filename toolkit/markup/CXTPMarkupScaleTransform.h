#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A scaling by ScaleX and ScaleY about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupScaleTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetScaleX() const { return GetDouble(m_pScaleXProperty); }
    double GetScaleY() const { return GetDouble(m_pScaleYProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }

    static CXTPMarkupDependencyProperty* m_pScaleXProperty;
    static CXTPMarkupDependencyProperty* m_pScaleYProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();
};
