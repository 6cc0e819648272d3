/*
 * Implements the point value: its type object, exact comparison and conversion from text.
 * ConvertFrom reads two numbers from a string object, scales them if the property being converted
 * for asks for it, and returns a new point.
 */
#include "toolkit/markup/CXTPMarkupPoint.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupPoint::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupPoint", &MarkupCreateObject<CXTPMarkupPoint>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupPoint::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupPoint::IsEqual(const CXTPMarkupObject* pObject) const
{
    // Types must match exactly; a point never equals an object of a derived type. Coordinates are
    // then compared without a tolerance.
    if (pObject == nullptr || pObject->GetType() != GetType())
        return FALSE;
    const auto* pPoint = static_cast<const CXTPMarkupPoint*>(pObject);
    return pPoint->x == x && pPoint->y == y;
}

CXTPMarkupObject* CXTPMarkupPoint::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    LPCWSTR lpszCursor = pString->GetBuffer();
    double dx = 0;
    double dy = 0;
    // Both reads move the same cursor, so x must come first. If either fails, the result is null
    // and no partial point is made.
    if (!CXTPMarkupBuilder::ReadNumber(lpszCursor, &dx, L',', FALSE) ||
        !CXTPMarkupBuilder::ReadNumber(lpszCursor, &dy, 0, TRUE))
        return nullptr;
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const CXTPMarkupDependencyProperty* pTarget = GetConversionTarget();
    // Scaling needs both a context and a target property. Each axis has its own flag, so a
    // property flagged only for horizontal DPI gets x scaled and y as written.
    if (pContext != nullptr && pTarget != nullptr) {
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagHorzDpiSensible)
            dx = pContext->ScaleX(dx);
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagVertDpiSensible)
            dy = pContext->ScaleY(dy);
    }
    return new CXTPMarkupPoint(dx, dy);
}
