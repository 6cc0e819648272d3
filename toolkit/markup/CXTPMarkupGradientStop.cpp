/*
 * Builds a gradient stop whose colour and offset are kept as dependency property values rather
 * than in plain members. The getters look a value up by its static property pointer, check its
 * type and fall back to 0.
 */
#include "toolkit/markup/CXTPMarkupGradientStop.h"

#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupGradientStop::m_pColorProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGradientStop::m_pOffsetProperty = nullptr;

CXTPMarkupType* const CXTPMarkupGradientStop::s_pMarkupType = new CXTPMarkupType(
    L"GradientStop", L"CXTPMarkupGradientStop", &MarkupCreateObject<CXTPMarkupGradientStop>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupGradientStop::RegisterProperties);

void CXTPMarkupGradientStop::RegisterProperties()
{
    m_pColorProperty = CXTPMarkupDependencyProperty::Register(L"Color", CXTPMarkupColor::s_pMarkupType, s_pMarkupType);
    m_pOffsetProperty =
        CXTPMarkupDependencyProperty::Register(L"Offset", CXTPMarkupDouble::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupGradientStop::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupGradientStop::CXTPMarkupGradientStop(COLORREF clr, double dOffset)
{
    // This has to come before the SetValue calls: both property pointers start out null and get
    // their values in RegisterProperties.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // The top byte becomes the alpha, so 0x800000FF gives full red with an alpha of 0x80.
    SetValue(m_pColorProperty, new CXTPMarkupColor(static_cast<BYTE>(clr >> 24), clr));
    SetValue(m_pOffsetProperty, new CXTPMarkupDouble(dOffset));
}

COLORREF CXTPMarkupGradientStop::GetColor() const
{
    if (m_pColorProperty == nullptr)
        return 0;
    // A value of another type reads like an unset one, since the checked cast then yields null.
    const auto* pColor = static_cast<const CXTPMarkupColor*>(
        MarkupDynamicCast(CXTPMarkupColor::s_pMarkupType, GetValue(m_pColorProperty)));
    return pColor != nullptr ? pColor->GetARGB() : 0;
}

double CXTPMarkupGradientStop::GetOffset() const
{
    if (m_pOffsetProperty == nullptr)
        return 0.0;
    const auto* pOffset = static_cast<const CXTPMarkupDouble*>(
        MarkupDynamicCast(CXTPMarkupDouble::s_pMarkupType, GetValue(m_pOffsetProperty)));
    return pOffset != nullptr ? pOffset->GetValue() : 0.0;
}
