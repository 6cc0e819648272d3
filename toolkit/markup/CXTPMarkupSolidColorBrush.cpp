/*
 * Stores one colour object in the Color property and serves it in three forms: as the object, as a
 * plain RGB value and as an ARGB number for automation. The setters create a new colour object
 * instead of changing the current one. Readers cope with a missing colour by falling back to
 * black.
 */
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"

#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupSolidColorBrush::m_pColorProperty = nullptr;

CXTPMarkupType* const CXTPMarkupSolidColorBrush::s_pMarkupType = new CXTPMarkupType(
    L"SolidColorBrush", L"CXTPMarkupSolidColorBrush", &MarkupCreateObject<CXTPMarkupSolidColorBrush>,
    [] { return CXTPMarkupBrush::s_pMarkupType; }, &CXTPMarkupSolidColorBrush::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupSolidColorBrush, CXTPMarkupBrush)
    DISP_PROPERTY_GET_ID(L"Color", 100, OleGetColor)
    DISP_PROPERTY_PUT_ID(L"Color", 100, OleSetColor)
END_DISPATCH_MAP()

void CXTPMarkupSolidColorBrush::RegisterProperties()
{
    m_pColorProperty = CXTPMarkupDependencyProperty::Register(L"Color", CXTPMarkupColor::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupSolidColorBrush::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupSolidColorBrush::CXTPMarkupSolidColorBrush(COLORREF clr) : CXTPMarkupSolidColorBrush(0xFF, clr) {}

CXTPMarkupSolidColorBrush::CXTPMarkupSolidColorBrush(BYTE bAlpha, COLORREF clr)
{
    // A brush made in code may come before any context registered the properties.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // Needs the property pointer, which is null until the static initialisation above has run.
    SetValue(m_pColorProperty, new CXTPMarkupColor(bAlpha, clr));
}

CXTPMarkupColor* CXTPMarkupSolidColorBrush::GetColor() const
{
    // A brush made by the default constructor may be asked before registration, hence the test of
    // the pointer. The checked cast turns a value of another type into null.
    return static_cast<CXTPMarkupColor*>(MarkupDynamicCast(
        CXTPMarkupColor::s_pMarkupType, m_pColorProperty != nullptr ? GetValue(m_pColorProperty) : nullptr));
}

COLORREF CXTPMarkupSolidColorBrush::GetSolidColor() const
{
    const CXTPMarkupColor* pColor = GetColor();
    return pColor != nullptr ? pColor->GetRGB() : 0;
}

BOOL CXTPMarkupSolidColorBrush::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (pObject == nullptr || !pObject->IsMarkupKindOf(s_pMarkupType))
        return FALSE;
    // Compares the RGB results, so a brush without a colour equals a black one.
    return static_cast<const CXTPMarkupSolidColorBrush*>(pObject)->GetSolidColor() == GetSolidColor();
}

long CXTPMarkupSolidColorBrush::OleGetColor()
{
    const CXTPMarkupColor* pColor = GetColor();
    // Without a colour this is opaque black, matching the 0 of GetSolidColor but with the alpha
    // byte filled in.
    return static_cast<long>(pColor != nullptr ? pColor->GetARGB() : 0xFF000000);
}

void CXTPMarkupSolidColorBrush::OleSetColor(long nColor)
{
    const auto clr = static_cast<COLORREF>(nColor);
    // A zero top byte counts as opaque, so plain RGB numbers work: 0x0000FF gets alpha 0xFF, while
    // 0x800000FF gets alpha 0x80.
    const BYTE bAlpha = clr < 0x1000000 ? 0xFF : static_cast<BYTE>(clr >> 24);
    SetValue(m_pColorProperty, new CXTPMarkupColor(bAlpha, clr));
}
