/*
 * Turns colour text into a packed value with alpha in the top byte and red in the lowest. Parse
 * does the work for both ways in: ConvertFrom makes a new colour object from a string object, and
 * AddContent fills an existing one from the text inside its element. Text that does not parse
 * gives null from the first and goes to the base class from the second.
 */
#include "toolkit/markup/CXTPMarkupColor.h"

#include <cwchar>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupColor::s_pMarkupType = new CXTPMarkupType(
    L"Color", L"CXTPMarkupColor", &MarkupCreateObject<CXTPMarkupColor>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupColor::GetType() const
{
    return s_pMarkupType;
}

namespace {

// Exactly two hex digits at p.
BOOL ReadHexByte(LPCWSTR p, unsigned* pValue)
{
    // Stops at the first character that is not a hex digit, so a terminating zero ends the read
    // before anything past it is touched. "8f" gives 8 * 16 + 15 = 143.
    unsigned nValue = 0;
    for (int i = 0; i < 2; ++i) {
        const WCHAR ch = p[i];
        unsigned nDigit = 0;
        if (ch >= L'0' && ch <= L'9')
            nDigit = static_cast<unsigned>(ch - L'0');
        else if (ch >= L'a' && ch <= L'f')
            nDigit = static_cast<unsigned>(ch - L'a' + 10);
        else if (ch >= L'A' && ch <= L'F')
            nDigit = static_cast<unsigned>(ch - L'A' + 10);
        else
            return FALSE;
        nValue = nValue * 16 + nDigit;
    }
    *pValue = nValue;
    return TRUE;
}

} // namespace

BOOL CXTPMarkupColor::Parse(LPCWSTR lpszValue, COLORREF* pColor)
{
    if (lpszValue == nullptr || pColor == nullptr)
        return FALSE;
    // Without a leading # the whole text is looked up as a colour name.
    if (lpszValue[0] != L'#')
        return CXTPMarkupBuilder::LookupColorName(lpszValue, pColor);
    const size_t nLength = wcslen(lpszValue);
    if (nLength != 7 && nLength != 9)
        return FALSE;
    // Parts are alpha, red, green, blue. Seven characters carry no alpha, so reading starts at
    // part 1 and alpha stays 0xFF. "#FF8000" fills red FF, green 80 and blue 00, and packs to
    // 0xFF0080FF; "#80FF8000" gives 0x800080FF.
    unsigned nParts[4] = {0xFF, 0, 0, 0};
    const int nFirst = nLength == 9 ? 0 : 1;
    for (int i = nFirst; i < 4; ++i) {
        if (!ReadHexByte(lpszValue + 1 + 2 * (i - nFirst), &nParts[i]))
            return FALSE;
    }
    *pColor = (nParts[0] << 24) | (nParts[3] << 16) | (nParts[2] << 8) | nParts[1];
    return TRUE;
}

BOOL CXTPMarkupColor::IsEqual(const CXTPMarkupObject* pObject) const
{
    // The types must be identical, not merely related, before the cast; alpha takes part in the
    // comparison.
    return pObject != nullptr && pObject->GetType() == GetType() &&
           static_cast<const CXTPMarkupColor*>(pObject)->m_clr == m_clr;
}

CXTPMarkupObject* CXTPMarkupColor::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    COLORREF clr = 0;
    if (pString == nullptr || !Parse(pString->GetBuffer(), &clr))
        return nullptr;
    // The new object is returned with its first reference, which goes to the caller.
    auto* pColor = new CXTPMarkupColor();
    pColor->m_clr = clr;
    return pColor;
}

void CXTPMarkupColor::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pContent));
    COLORREF clr = 0;
    if (pString != nullptr && Parse(pString->GetBuffer(), &clr)) {
        m_clr = clr;
        return;
    }
    CXTPMarkupObject::AddContent(pBuilder, pContent);
}
