/*
 * Registers the brush key's type with a class name but no tag, and reports it from GetType.
 */
#include "toolkit/markup/CXTPMarkupBrushKey.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupBrushKey::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupBrushKey", &MarkupCreateObject<CXTPMarkupBrushKey>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupBrushKey::GetType() const
{
    return s_pMarkupType;
}
