/*
 * Stores a property and the value to give it as two dependency properties of its own, so a setter
 * can be filled from markup or built in code. The getters read both back, and the property getter
 * answers only once a real property is stored.
 */
#include "toolkit/markup/CXTPMarkupSetter.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupSetter::m_pPropertyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSetter::m_pValueProperty = nullptr;

CXTPMarkupType* const CXTPMarkupSetter::s_pMarkupType = new CXTPMarkupType(
    L"Setter", L"CXTPMarkupSetter", &MarkupCreateObject<CXTPMarkupSetter>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupSetter::RegisterProperties);

void CXTPMarkupSetter::RegisterProperties()
{
    // Registered with the general object type because Property must accept a string as well as a
    // dependency property.
    m_pPropertyProperty =
        CXTPMarkupDependencyProperty::Register(L"Property", CXTPMarkupObject::s_pMarkupType, s_pMarkupType);
    m_pValueProperty = CXTPMarkupDependencyProperty::Register(L"Value", CXTPMarkupObject::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupSetter::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupSetter::CXTPMarkupSetter(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    // A setter made in code (a type's default style) may come before any context.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // SetValue takes over a reference. The value's comes from the caller, but the property stays
    // the caller's, so it needs one of its own.
    if (pProperty != nullptr)
        pProperty->AddRef();
    SetValue(m_pPropertyProperty, pProperty);
    SetValue(m_pValueProperty, pValue);
}

CXTPMarkupDependencyProperty* CXTPMarkupSetter::GetSetterProperty() const
{
    return static_cast<CXTPMarkupDependencyProperty*>(
        MarkupDynamicCast(CXTPMarkupDependencyProperty::s_pMarkupType, LookupValue(m_pPropertyProperty)));
}

CXTPMarkupObject* CXTPMarkupSetter::GetSetterValue() const
{
    return LookupValue(m_pValueProperty);
}
