#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A shift by X and Y. The drawing devices that can transform complete it.
class CXTPMarkupTranslateTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetX() const { return GetDouble(m_pXProperty); }
    double GetY() const { return GetDouble(m_pYProperty); }

    static CXTPMarkupDependencyProperty* m_pXProperty;
    static CXTPMarkupDependencyProperty* m_pYProperty;
    static void RegisterProperties();
};
