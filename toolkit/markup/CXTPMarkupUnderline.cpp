/*
 * Gives the Underline element its type object and its one difference from a plain span: the
 * constructor switches the underline decoration on.
 */
#include "toolkit/markup/CXTPMarkupUnderline.h"

#include "toolkit/markup/CXTPMarkupType.h"

// The base type is fetched through a lambda because static initialisation order between source
// files is not fixed.
CXTPMarkupType* const CXTPMarkupUnderline::s_pMarkupType =
    new CXTPMarkupType(L"Underline", L"CXTPMarkupUnderline", &MarkupCreateObject<CXTPMarkupUnderline>,
                       [] { return CXTPMarkupSpan::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupUnderline::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupUnderline::CXTPMarkupUnderline()
{
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    SetTextDecorations(decorationUnderline);
}
