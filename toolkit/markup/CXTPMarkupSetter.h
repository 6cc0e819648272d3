#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// One property value of a style or trigger. Property holds a dependency
// property, or the string naming one until the style validates the setter.
class CXTPMarkupSetter : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupSetter() = default;
    // Takes over the value's reference.
    CXTPMarkupSetter(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // The resolved property, or null while Property is unset or still a name.
    CXTPMarkupDependencyProperty* GetSetterProperty() const;
    // The Value (borrowed), or null.
    CXTPMarkupObject* GetSetterValue() const;

    static CXTPMarkupDependencyProperty* m_pPropertyProperty;
    static CXTPMarkupDependencyProperty* m_pValueProperty;
    static void RegisterProperties();
};
