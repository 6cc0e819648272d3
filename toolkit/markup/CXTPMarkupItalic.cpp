/*
 * Registers the Italic element as a kind of span and gives each new one font style 1, once the
 * type's static set-up has been ensured.
 */
#include "toolkit/markup/CXTPMarkupItalic.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupItalic::s_pMarkupType =
    new CXTPMarkupType(L"Italic", L"CXTPMarkupItalic", &MarkupCreateObject<CXTPMarkupItalic>,
                       [] { return CXTPMarkupSpan::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupItalic::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupItalic::CXTPMarkupItalic()
{
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    SetFontStyle(1);
}
