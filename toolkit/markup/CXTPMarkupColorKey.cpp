/*
 * Registers the runtime type of the system colour key, so that type checks and creation by type
 * work for it.
 */
#include "toolkit/markup/CXTPMarkupColorKey.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupColorKey::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupColorKey", &MarkupCreateObject<CXTPMarkupColorKey>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupColorKey::GetType() const
{
    return s_pMarkupType;
}
