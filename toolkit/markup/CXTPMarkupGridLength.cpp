/*
 * Turns markup text into a column or row size and compares two such sizes. ConvertFrom tries the
 * fixed words first, then reads a number whose unit depends on a trailing star, and returns a new
 * object, or null for input it cannot read.
 */
#include "toolkit/markup/CXTPMarkupGridLength.h"

#include <cwchar>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The base type is given as a function, not a value: the order in which statics of different
// source files are initialised is not fixed, so the base's pointer may still be null here.
CXTPMarkupType* const CXTPMarkupGridLength::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupGridLength", &MarkupCreateObject<CXTPMarkupGridLength>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGridLength::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupGridLength::IsEqual(const CXTPMarkupObject* pObject) const
{
    const auto* pOther = static_cast<const CXTPMarkupGridLength*>(
        MarkupDynamicCast(s_pMarkupType, const_cast<CXTPMarkupObject*>(pObject)));
    // The value counts for Auto as well: ConvertFrom gives Auto the value 1, so an Auto length
    // built with another value is not equal to it.
    return pOther != nullptr && pOther->m_dValue == m_dValue && pOther->m_nUnitType == m_nUnitType;
}

CXTPMarkupObject* CXTPMarkupGridLength::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr || pString->GetLength() == 0)
        return nullptr;
    LPCWSTR lpszText = pString->GetBuffer();
    const int nLength = pString->GetLength();
    // Letter case is ignored, but the length must match exactly, so "auto" is accepted while "Auto
    // " goes on to the number reader.
    if (nLength == 4 && _wcsicmp(lpszText, L"Auto") == 0)
        return new CXTPMarkupGridLength(1, unitTypeAuto);
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const BOOL bStar = lpszText[nLength - 1] == L'*';
    // A bare star has no digits to read, so it is handled before ReadNumber and gets weight 1.
    if (bStar && nLength == 1)
        return new CXTPMarkupGridLength(1, unitTypeStar);
    LPCWSTR lpszCursor = lpszText;
    double dValue = 0;
    // For "2*" the star is passed as the character that ends the number; for "40" there is none
    // and 0 is passed.
    if (!CXTPMarkupBuilder::ReadNumber(lpszCursor, &dValue, bStar ? L'*' : 0, TRUE))
        return nullptr;
    // Row heights scale by the horizontal factor too.
    if (pContext != nullptr)
        dValue = pContext->ScaleX(dValue);
    return new CXTPMarkupGridLength(dValue, bStar ? unitTypeStar : unitTypePixel);
}
