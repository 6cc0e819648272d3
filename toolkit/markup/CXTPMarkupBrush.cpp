/*
 * Registers the brush base type, which has no tag, and converts colour texts to solid brushes.
 */
#include "toolkit/markup/CXTPMarkupBrush.h"

#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupBrush::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupBrush", &MarkupCreateObject<CXTPMarkupBrush>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupBrush::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupObject* CXTPMarkupBrush::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    COLORREF clr = 0;
    // Anything but a string, or a text that is no colour, gives null and leaves the error to the
    // caller.
    if (pString == nullptr || !CXTPMarkupColor::Parse(pString->GetBuffer(), &clr))
        return nullptr;
    // The top byte is the alpha: 0x80 there gives 128.
    return new CXTPMarkupSolidColorBrush(static_cast<BYTE>(clr >> 24), clr);
}
