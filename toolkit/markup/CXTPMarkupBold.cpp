/*
 * Registers the Bold tag and gives each new span the font weight 700.
 */
#include "toolkit/markup/CXTPMarkupBold.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupBold::s_pMarkupType =
    new CXTPMarkupType(L"Bold", L"CXTPMarkupBold", &MarkupCreateObject<CXTPMarkupBold>,
                       [] { return CXTPMarkupSpan::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupBold::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupBold::CXTPMarkupBold()
{
    // The type's static set-up comes before the first property is set.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    SetFontWeight(700);
}
