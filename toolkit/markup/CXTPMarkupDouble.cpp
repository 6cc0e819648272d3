/*
 * Wraps a double as a markup object and makes one from text. Conversion reads the number first and
 * then scales it if the target property is marked as a horizontal or vertical length.
 */
#include "toolkit/markup/CXTPMarkupDouble.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The parent type is passed as a function, because statics of different source files have no fixed
// initialization order and the parent's pointer could still be null here.
CXTPMarkupType* const CXTPMarkupDouble::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupDouble", &MarkupCreateObject<CXTPMarkupDouble>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupDouble::GetType() const
{
    return s_pMarkupType;
}

// The exact type is compared before the cast, since static_cast checks nothing itself.
BOOL CXTPMarkupDouble::IsEqual(const CXTPMarkupObject* pObject) const
{
    // NaN compares unequal to everything, itself included.
    return pObject != nullptr && pObject->GetType() == GetType() &&
           static_cast<const CXTPMarkupDouble*>(pObject)->m_dValue == m_dValue;
}

CXTPMarkupObject* CXTPMarkupDouble::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    LPCWSTR lpszCursor = pString->GetBuffer();
    double dValue = 0;
    if (!CXTPMarkupBuilder::ReadNumber(lpszCursor, &dValue, 0, TRUE))
        return nullptr;
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const CXTPMarkupDependencyProperty* pTarget = GetConversionTarget();
    // Without a builder, a context or a target property the number stays as written.
    if (pContext != nullptr && pTarget != nullptr) {
        // A property with both flags is scaled once, horizontally.
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagHorzDpiSensible)
            dValue = pContext->ScaleX(dValue);
        else if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagVertDpiSensible)
            dValue = pContext->ScaleY(dValue);
    }
    return new CXTPMarkupDouble(dValue);
}
