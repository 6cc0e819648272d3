/*
 * Gives extension objects their runtime type, with CXTPMarkupObject as its parent, and reports it
 * through GetType.
 */
#include "toolkit/markup/CXTPMarkupExtension.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupExtension::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupExtension", &MarkupCreateObject<CXTPMarkupExtension>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupExtension::GetType() const
{
    return s_pMarkupType;
}
