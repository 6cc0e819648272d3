/*
 * Registers the LineBreak element as a kind of run and fills each new one with a single line feed,
 * after ensuring the type's static set-up.
 */
#include "toolkit/markup/CXTPMarkupLineBreak.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupLineBreak::s_pMarkupType =
    new CXTPMarkupType(L"LineBreak", L"CXTPMarkupLineBreak", &MarkupCreateObject<CXTPMarkupLineBreak>,
                       [] { return CXTPMarkupRun::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupLineBreak::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupLineBreak::CXTPMarkupLineBreak()
{
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    SetText(L"\n");
}
