/*
 * Collects setters while markup is built, then flattens them with those of the base style into one
 * table of values. AddContent and AssignProperty validate setters and triggers as they arrive,
 * turning property names into property objects and values into the property's type, so that later
 * steps can compare and copy without a builder. Seal fills the table once, and GetStyleValue reads
 * it only after that. Triggers stay outside the table: ActivateTriggers tests them against an
 * element on demand.
 */
#include "toolkit/markup/CXTPMarkupStyle.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupProperties.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pResourcesProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pTargetTypeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pBasedOnProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pTriggersProperty = nullptr;

CXTPMarkupType* const CXTPMarkupStyle::s_pMarkupType = new CXTPMarkupType(
    L"Style", L"CXTPMarkupStyle", &MarkupCreateObject<CXTPMarkupStyle>, [] { return CXTPMarkupObject::s_pMarkupType; },
    &CXTPMarkupStyle::RegisterProperties);

void CXTPMarkupStyle::RegisterProperties()
{
    // Setter and trigger types come first because validation looks values up through the static
    // property pointers of the setter class.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupSetter::s_pMarkupType);
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupTrigger::s_pMarkupType);
    m_pResourcesProperty = CXTPMarkupDependencyProperty::Register(
        L"Resources", CXTPMarkupResourceDictionary::s_pMarkupType, s_pMarkupType);
    m_pTargetTypeProperty =
        CXTPMarkupDependencyProperty::Register(L"TargetType", CXTPMarkupType::s_pMarkupType, s_pMarkupType);
    m_pBasedOnProperty = CXTPMarkupDependencyProperty::Register(L"BasedOn", s_pMarkupType, s_pMarkupType);
    m_pTriggersProperty =
        CXTPMarkupDependencyProperty::Register(L"Triggers", CXTPMarkupTriggerCollection::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupStyle::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupStyle::CXTPMarkupStyle() : m_pSetters(new CXTPMarkupSetterCollection())
{
    // A style made in code (a type's default style) may come before any context.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // The collection only points back at the style, and the destructor clears that pointer before
    // it gives up its reference, since someone else may still hold the collection.
    m_pSetters->SetLogicalParent(this);
}

CXTPMarkupStyle::~CXTPMarkupStyle()
{
    m_pSetters->SetLogicalParent(nullptr);
    m_pSetters->Release();
    if (m_pSealedValues != nullptr)
        m_pSealedValues->Release();
}

CXTPMarkupResourceDictionary* CXTPMarkupStyle::GetResources() const
{
    return static_cast<CXTPMarkupResourceDictionary*>(
        MarkupDynamicCast(CXTPMarkupResourceDictionary::s_pMarkupType, LookupValue(m_pResourcesProperty)));
}

CXTPMarkupType* CXTPMarkupStyle::GetTargetType() const
{
    return static_cast<CXTPMarkupType*>(
        MarkupDynamicCast(CXTPMarkupType::s_pMarkupType, LookupValue(m_pTargetTypeProperty)));
}

CXTPMarkupStyle* CXTPMarkupStyle::GetBasedOn() const
{
    return static_cast<CXTPMarkupStyle*>(MarkupDynamicCast(s_pMarkupType, LookupValue(m_pBasedOnProperty)));
}

CXTPMarkupTriggerCollection* CXTPMarkupStyle::GetTriggers() const
{
    return static_cast<CXTPMarkupTriggerCollection*>(
        MarkupDynamicCast(CXTPMarkupTriggerCollection::s_pMarkupType, LookupValue(m_pTriggersProperty)));
}

CXTPMarkupProperties* CXTPMarkupStyle::GetSealedValues()
{
    // The table can exist before the style is sealed, so its presence does not show that its
    // values are complete.
    if (m_pSealedValues == nullptr)
        m_pSealedValues = new CXTPMarkupProperties(nullptr);
    return m_pSealedValues;
}

void CXTPMarkupStyle::Seal()
{
    if (m_bSealed)
        return;
    // The table is made before the base is sealed so that a cycle finds an empty table and not a
    // null one. With A based on B and B on A, sealing A seals B, B's call back into A returns at
    // once, B copies A's still empty table and adds its own setters, and A then copies B's.
    CXTPMarkupProperties* pValues = GetSealedValues();
    SetLogicalParent(nullptr);
    // Guards a BasedOn cycle: the style counts as sealed while its base seals.
    m_bSealed = TRUE;
    if (CXTPMarkupStyle* pBase = GetBasedOn()) {
        pBase->Seal();
        // Base values go in before the style's own setters, which can then replace them. A style
        // that names itself as its base has nothing to copy.
        if (pBase->m_pSealedValues != nullptr && pBase != this)
            pValues->CopyFrom(pBase->m_pSealedValues);
    }
    for (int i = 0; i < m_pSetters->GetCount(); ++i) {
        const CXTPMarkupSetter* pSetter = m_pSetters->GetSetter(i);
        CXTPMarkupDependencyProperty* pProperty = pSetter->GetSetterProperty();
        CXTPMarkupObject* pValue = pSetter->GetSetterValue();
        // A setter without a resolved property or without a value is passed over, so a value from
        // the base style for that property stays.
        if (pProperty == nullptr || pValue == nullptr)
            continue;
        // The setter keeps its own reference; the one added here is for the table.
        pValue->AddRef();
        pValues->Set(pProperty, pValue);
    }
}

CXTPMarkupObject* CXTPMarkupStyle::GetStyleValue(const CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty)
{
    // The sealed flag is tested besides the table because GetSealedValues can create the table
    // early. The pointer returned carries no added reference.
    if (pStyle == nullptr || !pStyle->m_bSealed || pStyle->m_pSealedValues == nullptr)
        return nullptr;
    return pStyle->m_pSealedValues->Get(pProperty);
}

namespace {

// Setters and triggers share the Property and Value properties.
void ValidatePropertyAndValue(const CXTPMarkupStyle* pStyle, CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pSetter)
{
    static const wchar_t kBoth[] = L"Must specify both Property and Value for Setter.";
    CXTPMarkupObject* pPropertyValue = pSetter->LookupValue(CXTPMarkupSetter::m_pPropertyProperty);
    // The code after each ThrowError call relies on it not returning.
    if (pPropertyValue == nullptr)
        CXTPMarkupBuilder::ThrowError(kBoth);
    // Property may already be a property object, as after an earlier validation or when set in
    // code; only a text needs to be resolved.
    auto* pProperty = static_cast<CXTPMarkupDependencyProperty*>(
        MarkupDynamicCast(CXTPMarkupDependencyProperty::s_pMarkupType, pPropertyValue));
    if (pProperty == nullptr) {
        const auto* pName =
            static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pPropertyValue));
        if (pName == nullptr)
            CXTPMarkupBuilder::ThrowError(kBoth);
        // Without a style there is no target type to search, so the name has to be resolvable with
        // a null type.
        pProperty = CXTPMarkupDependencyProperty::Resolve(pStyle != nullptr ? pStyle->GetTargetType() : nullptr,
                                                          pName->GetBuffer());
        if (pProperty == nullptr)
            CXTPMarkupBuilder::ThrowError(L"Cannot find the Style Property '%ls'", pName->GetBuffer());
        // The setter takes a reference of its own to the resolved property. Storing it replaces
        // the name, and Seal and ActivateTriggers then work with the object.
        pProperty->AddRef();
        pSetter->SetValue(CXTPMarkupSetter::m_pPropertyProperty, pProperty);
    }
    CXTPMarkupObject* pValue = pSetter->LookupValue(CXTPMarkupSetter::m_pValueProperty);
    if (pValue == nullptr)
        CXTPMarkupBuilder::ThrowError(kBoth);
    // Conversion needs the resolved property because the property's type decides what the text
    // means. A value already of that type is kept as it is.
    if (!pValue->IsMarkupKindOf(pProperty->GetPropetyType()))
        pSetter->SetValue(CXTPMarkupSetter::m_pValueProperty, pBuilder->ConvertValue(pProperty, pValue));
}

} // namespace

void CXTPMarkupStyle::ValidateSetter(const CXTPMarkupStyle* pStyle, CXTPMarkupBuilder* pBuilder,
                                     CXTPMarkupSetter* pSetter)
{
    ValidatePropertyAndValue(pStyle, pBuilder, pSetter);
}

void CXTPMarkupStyle::ValidateTrigger(const CXTPMarkupStyle* pStyle, CXTPMarkupBuilder* pBuilder,
                                      CXTPMarkupTrigger* pTrigger)
{
    ValidatePropertyAndValue(pStyle, pBuilder, pTrigger);
    // The setters inside a trigger resolve their names against the same style, and therefore
    // against the same target type, as the style's own setters.
    if (const CXTPMarkupSetterCollection* pSetters = pTrigger->GetSetters()) {
        for (int i = 0; i < pSetters->GetCount(); ++i)
            ValidateSetter(pStyle, pBuilder, pSetters->GetSetter(i));
    }
}

BOOL CXTPMarkupStyle::ActivateTriggers(CXTPMarkupInputElement* pElement, const CXTPMarkupStyle* pStyle,
                                       CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    if (pStyle == nullptr)
        return FALSE;
    BOOL bActivated = FALSE;
    const CXTPMarkupStyle* pBase = pStyle->GetBasedOn();
    // The base goes first for the same reason as the list order below: triggers of the derived
    // style end up later in the active list and win over those of the base.
    if (pBase != nullptr && pBase != pStyle)
        bActivated = ActivateTriggers(pElement, pBase, pProperty, pValue);
    const CXTPMarkupTriggerCollection* pTriggers = pStyle->GetTriggers();
    if (pTriggers == nullptr)
        return bActivated;
    // In list order, so that of two triggers activated together the later
    // one in the style is the later one in the active list and wins.
    for (int i = 0; i < pTriggers->GetCount(); ++i) {
        CXTPMarkupTrigger* pTrigger = pTriggers->GetTrigger(i);
        CXTPMarkupDependencyProperty* pTriggerProperty = pTrigger->GetTriggerProperty();
        const CXTPMarkupObject* pTriggerValue = pTrigger->GetTriggerValue();
        if (pTriggerProperty == nullptr || pTriggerValue == nullptr)
            continue;
        const CXTPMarkupObject* pTested = nullptr;
        // A null property asks for a full test, with the current value fetched for each trigger.
        // With a property given, say one that has just changed to pValue, triggers on other
        // properties are skipped and pValue is compared directly, without reading the element.
        if (pProperty == nullptr)
            pTested = pElement->GetValue(pTriggerProperty);
        else if (pTriggerProperty == pProperty)
            pTested = pValue;
        else
            continue;
        // The trigger's value is the one asked to compare, so a null tested value is passed to its
        // IsEqual as an argument and needs no check here.
        if (pTriggerValue->IsEqual(pTested)) {
            pElement->AddActiveTrigger(pTrigger);
            bActivated = TRUE;
        }
    }
    return bActivated;
}

void CXTPMarkupStyle::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    auto* pSetter = static_cast<CXTPMarkupSetter*>(MarkupDynamicCast(CXTPMarkupSetter::s_pMarkupType, pContent));
    if (pSetter == nullptr) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    // Validation comes before the append, so a setter that raises a build error does not get into
    // the collection.
    ValidateSetter(this, pBuilder, pSetter);
    // The content's reference stays with the caller; the collection gets this one.
    pSetter->AddRef();
    m_pSetters->Add(pSetter);
}

void CXTPMarkupStyle::AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                     CXTPMarkupObject* pValue)
{
    // Triggers are checked here, before the base class stores them, while the builder needed for
    // conversion is at hand. A value that is no trigger collection goes on to the base class
    // untouched.
    if (pProperty == m_pTriggersProperty) {
        if (const auto* pTriggers = static_cast<const CXTPMarkupTriggerCollection*>(
                MarkupDynamicCast(CXTPMarkupTriggerCollection::s_pMarkupType, pValue))) {
            for (int i = 0; i < pTriggers->GetCount(); ++i)
                ValidateTrigger(this, pBuilder, pTriggers->GetTrigger(i));
        }
    }
    CXTPMarkupObject::AssignProperty(pBuilder, pProperty, pValue);
}
