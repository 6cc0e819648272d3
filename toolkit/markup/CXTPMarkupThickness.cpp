#include "toolkit/markup/CXTPMarkupThickness.h"

#include <cwchar>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupThickness::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupThickness", &MarkupCreateObject<CXTPMarkupThickness>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

namespace {

enum Unit { unitPixel, unitPoint, unitInch, unitCentimetre, unitMillimetre };

struct UnitName
{
    LPCWSTR lpszSuffix;
    Unit unit;
    LPCWSTR lpszPattern;
};

const UnitName g_units[] = {
    {L"pt", unitPoint, L"%ipt, %ipt, %ipt, %ipt"},
    {L"in", unitInch, L"%iin, %iin, %iin, %iin"},
    {L"cm", unitCentimetre, L"%icm, %icm, %icm, %icm"},
    {L"mm", unitMillimetre, L"%imm, %imm, %imm, %imm"},
};

// The unit the last two characters name; pixels for a text of two or fewer.
const UnitName* FindUnit(LPCWSTR lpszText, size_t nLength)
{
    if (nLength <= 2)
        return nullptr;
    for (const UnitName& entry : g_units) {
        if (_wcsicmp(lpszText + nLength - 2, entry.lpszSuffix) == 0)
            return &entry;
    }
    return nullptr;
}

int ToPixels(int nValue, Unit unit)
{
    switch (unit) {
    case unitPoint:
        return ::MulDiv(nValue, 96, 72);
    case unitInch:
        return nValue * 96;
    case unitCentimetre:
        return static_cast<int>(nValue * 37.79528);
    case unitMillimetre:
        return static_cast<int>(nValue * 3.779528);
    default:
        return nValue;
    }
}

} // namespace

CXTPMarkupThickness::CXTPMarkupThickness(int nThickness)
    : m_nLeft(nThickness), m_nTop(nThickness), m_nRight(nThickness), m_nBottom(nThickness)
{}

CXTPMarkupThickness::CXTPMarkupThickness(int nHorizontal, int nVertical)
    : m_nLeft(nHorizontal), m_nTop(nVertical), m_nRight(nHorizontal), m_nBottom(nVertical)
{}

CXTPMarkupThickness::CXTPMarkupThickness(int nLeft, int nTop, int nRight, int nBottom)
    : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom)
{}

CXTPMarkupType* CXTPMarkupThickness::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupThickness::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (pObject == nullptr || !pObject->IsMarkupKindOf(s_pMarkupType))
        return FALSE;
    const auto* pOther = static_cast<const CXTPMarkupThickness*>(pObject);
    return pOther->m_nLeft == m_nLeft && pOther->m_nTop == m_nTop && pOther->m_nRight == m_nRight &&
           pOther->m_nBottom == m_nBottom;
}

CXTPMarkupObject* CXTPMarkupThickness::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    LPCWSTR lpszText = pString->GetBuffer();
    const size_t nLength = wcslen(lpszText);
    const UnitName* pUnit = FindUnit(lpszText, nLength);
    const Unit unit = pUnit != nullptr ? pUnit->unit : unitPixel;
    int values[4] = {};
    if (wcschr(lpszText, L',') == nullptr) {
        // Decimal only: a leading zero is no octal mark here.
        const int nValue = ToPixels(static_cast<int>(wcstol(lpszText, nullptr, 10)), unit);
        values[0] = values[1] = values[2] = values[3] = nValue;
    } else {
        // "%i" takes 0x and octal; the comma must follow the number directly.
        LPCWSTR lpszPattern = pUnit != nullptr ? pUnit->lpszPattern : L"%i, %i, %i, %i";
        if (swscanf(lpszText, lpszPattern, &values[0], &values[1], &values[2], &values[3]) != 4)
            return nullptr;
        for (int& nValue : values)
            nValue = ToPixels(nValue, unit);
    }
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    const CXTPMarkupDependencyProperty* pTarget = GetConversionTarget();
    if (pContext != nullptr && pTarget != nullptr) {
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagHorzDpiSensible) {
            values[0] = pContext->ScaleX(values[0]);
            values[2] = pContext->ScaleX(values[2]);
        }
        if (pTarget->GetFlags() & CXTPMarkupPropertyMetadata::flagVertDpiSensible) {
            values[1] = pContext->ScaleY(values[1]);
            values[3] = pContext->ScaleY(values[3]);
        }
    }
    return new CXTPMarkupThickness(values[0], values[1], values[2], values[3]);
}

CRect CXTPMarkupThickness::DeflateRect(const RECT& rc, const CXTPMarkupThickness* pThickness)
{
    if (pThickness == nullptr)
        return CRect(rc);
    const int nLeft = rc.left + pThickness->m_nLeft;
    const int nTop = rc.top + pThickness->m_nTop;
    int nWidth = rc.right - rc.left - pThickness->m_nLeft - pThickness->m_nRight;
    int nHeight = rc.bottom - rc.top - pThickness->m_nTop - pThickness->m_nBottom;
    if (nWidth < 0)
        nWidth = 0;
    if (nHeight < 0)
        nHeight = 0;
    return CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

CXTPMarkupThickness* CXTPMarkupThickness::GetSharedZeroThickness()
{
    // Kept for the life of the process.
    static CXTPMarkupThickness* const s_pZero = new CXTPMarkupThickness(0);
    s_pZero->AddRef();
    return s_pZero;
}
