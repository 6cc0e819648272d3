/*
 * Gives integers their type record, equality by value and conversion from text, where the property
 * being filled decides whether the number is scaled from markup units to device pixels.
 */
#include "toolkit/markup/CXTPMarkupInt.h"

#include <cwchar>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The base type comes from a function because the order in which statics of different source files
// are initialised is not fixed.
CXTPMarkupType* const CXTPMarkupInt::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupInt", &MarkupCreateObject<CXTPMarkupInt>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupInt::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupInt::IsEqual(const CXTPMarkupObject* pObject) const
{
    // Both types must be identical, which is what makes the downcast valid.
    return pObject != nullptr && pObject->GetType() == GetType() &&
           static_cast<const CXTPMarkupInt*>(pObject)->m_nValue == m_nValue;
}

CXTPMarkupObject* CXTPMarkupInt::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    // Reading stops at the first character that is no digit: "12px" gives 12 and "abc" gives 0, so
    // text never yields null here.
    int nValue = static_cast<int>(wcstol(pString->GetBuffer(), nullptr, 10));
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const CXTPMarkupDependencyProperty* pTarget = GetConversionTarget();
    // Without a context or a target property the number stays unscaled.
    if (pContext != nullptr && pTarget != nullptr) {
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagHorzDpiSensible)
            nValue = pContext->ScaleX(nValue);
        else if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagVertDpiSensible)
            nValue = pContext->ScaleY(nValue);
    }
    return new CXTPMarkupInt(nValue);
}
