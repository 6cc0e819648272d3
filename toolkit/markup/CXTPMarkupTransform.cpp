#include "toolkit/markup/CXTPMarkupTransform.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRenderTransform.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

CXTPMarkupType* const CXTPMarkupTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupTransform", &MarkupCreateObject<CXTPMarkupTransform>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupTransform::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupGdiPlusTransformationMatrix* CXTPMarkupTransform::TransformMatrix(
    CXTPMarkupGdiPlusTransformationMatrix* /*pMatrix*/)
{
    return nullptr;
}

double CXTPMarkupTransform::GetDouble(CXTPMarkupDependencyProperty* pProperty) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupDouble*>(MarkupDynamicCast(CXTPMarkupDouble::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : 0.0;
}

CXTPMarkupDependencyProperty* CXTPMarkupTransform::RegisterDouble(LPCWSTR lpszName, CXTPMarkupType* pOwner,
                                                                  DWORD dwFlags)
{
    return CXTPMarkupDependencyProperty::Register(
        lpszName, CXTPMarkupDouble::s_pMarkupType, pOwner,
        dwFlags != 0 ? new CXTPMarkupPropertyMetadata(nullptr, dwFlags) : nullptr);
}

void CXTPMarkupTransform::SetDouble(CXTPMarkupDependencyProperty* pProperty, double dValue)
{
    SetValue(pProperty, new CXTPMarkupDouble(dValue));
}

void CXTPMarkupTransform::OnAttachedAsValue(CXTPMarkupDependencyProperty* /*pProperty*/, CXTPMarkupObject* pOwner)
{
    m_pOwner = pOwner;
}

void CXTPMarkupTransform::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                            CXTPMarkupObject* pNewValue)
{
    const auto* pHolder = static_cast<const CXTPMarkupRenderTransform*>(
        MarkupDynamicCast(CXTPMarkupRenderTransform::s_pMarkupType, m_pOwner));
    auto* pElement = pHolder != nullptr ? static_cast<CXTPMarkupUIElement*>(MarkupDynamicCast(
                                              CXTPMarkupUIElement::s_pMarkupType, pHolder->GetOwner()))
                                        : nullptr;
    if (pElement != nullptr)
        pElement->InvalidateMeasure();
    CXTPMarkupObject::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}
