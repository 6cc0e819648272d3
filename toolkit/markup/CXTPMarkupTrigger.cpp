/*
 * Stores a trigger's condition and its setters as dependency properties and reads them back with
 * type checks. Property and Value are the setter's own properties with this class added as an
 * owner, while Setters is registered here. The class does not evaluate the condition; it only
 * hands out the parts.
 */
#include "toolkit/markup/CXTPMarkupTrigger.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pPropertyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pValueProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pSettersProperty = nullptr;

CXTPMarkupType* const CXTPMarkupTrigger::s_pMarkupType = new CXTPMarkupType(
    L"Trigger", L"CXTPMarkupTrigger", &MarkupCreateObject<CXTPMarkupTrigger>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupTrigger::RegisterProperties);

void CXTPMarkupTrigger::RegisterProperties()
{
    // The setter's static property pointers are null until its initialiser has run, and AddOwner
    // is called through them next. Initialisation order between unrelated types is not fixed, so
    // it is forced here.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupSetter::s_pMarkupType);
    m_pPropertyProperty = CXTPMarkupSetter::m_pPropertyProperty->AddOwner(s_pMarkupType);
    m_pValueProperty = CXTPMarkupSetter::m_pValueProperty->AddOwner(s_pMarkupType);
    m_pSettersProperty =
        CXTPMarkupDependencyProperty::Register(L"Setters", CXTPMarkupSetterCollection::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupTrigger::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupTrigger::CXTPMarkupTrigger(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    // A trigger can be built in code before its type is initialised, and SetValue needs the
    // property pointers.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // SetValue takes over a reference. The caller hands over the one on pValue but keeps its own
    // on pProperty, so one is added here.
    if (pProperty != nullptr)
        pProperty->AddRef();
    SetValue(m_pPropertyProperty, pProperty);
    SetValue(m_pValueProperty, pValue);
}

CXTPMarkupDependencyProperty* CXTPMarkupTrigger::GetTriggerProperty() const
{
    return static_cast<CXTPMarkupDependencyProperty*>(
        MarkupDynamicCast(CXTPMarkupDependencyProperty::s_pMarkupType, LookupValue(m_pPropertyProperty)));
}

CXTPMarkupObject* CXTPMarkupTrigger::GetTriggerValue() const
{
    return LookupValue(m_pValueProperty);
}

CXTPMarkupSetterCollection* CXTPMarkupTrigger::GetSetters() const
{
    return static_cast<CXTPMarkupSetterCollection*>(
        MarkupDynamicCast(CXTPMarkupSetterCollection::s_pMarkupType, LookupValue(m_pSettersProperty)));
}

CXTPMarkupSetterCollection* CXTPMarkupTrigger::GetOrCreateSetters()
{
    CXTPMarkupSetterCollection* pSetters = GetSetters();
    if (pSetters == nullptr) {
        pSetters = new CXTPMarkupSetterCollection();
        // The store takes over the reference from new, so the returned pointer is borrowed and
        // callers must not release it.
        SetValue(m_pSettersProperty, pSetters);
    }
    return pSetters;
}
