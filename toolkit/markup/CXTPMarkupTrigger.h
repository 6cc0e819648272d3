#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupSetterCollection;

// A property condition of a style: while the element's Property equals
// Value, the trigger's Setters apply.
class CXTPMarkupTrigger : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupTrigger() = default;
    // Takes over the value's reference.
    CXTPMarkupTrigger(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // The resolved property, or null while Property is unset or still a name.
    CXTPMarkupDependencyProperty* GetTriggerProperty() const;
    // The Value (borrowed), or null.
    CXTPMarkupObject* GetTriggerValue() const;
    // Null when the trigger has no setters yet.
    CXTPMarkupSetterCollection* GetSetters() const;
    // Created on first use.
    CXTPMarkupSetterCollection* GetOrCreateSetters();

    static CXTPMarkupDependencyProperty* m_pPropertyProperty;
    static CXTPMarkupDependencyProperty* m_pValueProperty;
    static CXTPMarkupDependencyProperty* m_pSettersProperty;
    static void RegisterProperties();
};
