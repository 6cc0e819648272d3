/*
 * Collects the value of a property element while the builder feeds it children through AddContent.
 * A child of the property's type, or a string, becomes the value itself and replaces an earlier
 * one. A child of another kind goes into the current value, or into a container created from the
 * property's type when there is none yet. Both object pointers own a reference, which the
 * destructor gives back.
 */
#include "toolkit/markup/CXTPMarkupObjectProperty.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupObjectProperty::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupObjectProperty", &MarkupCreateObject<CXTPMarkupObjectProperty>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupObjectProperty::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupObjectProperty::~CXTPMarkupObjectProperty()
{
    if (m_pValue != nullptr)
        m_pValue->Release();
    if (m_pPendingObject != nullptr)
        m_pPendingObject->Release();
}

void CXTPMarkupObjectProperty::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr)
        return;
    CXTPMarkupType* pValueType = m_pProperty->GetPropetyType();
    if (pContent->IsMarkupKindOf(pValueType) || pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        // Referencing the new value before releasing the old one keeps it alive when both are the
        // same object.
        pContent->AddRef();
        if (m_pValue != nullptr)
            m_pValue->Release();
        m_pValue = pContent;
        return;
    }
    if (m_pValue != nullptr) {
        m_pValue->AddContent(pBuilder, pContent);
        return;
    }
    // The property's own type collects the children (a collection or a
    // dictionary the markup does not name).
    CXTPMarkupContext* pContext = pBuilder->GetMarkupContext();
    // Held in the member until its AddContent returns, so that the destructor still releases it if
    // that call throws.
    m_pPendingObject =
        pContext != nullptr ? pContext->CreateMarkupObject(pValueType) : pValueType->CreateObject(nullptr);
    if (m_pPendingObject == nullptr) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    m_pPendingObject->SetConversionTarget(m_pProperty);
    m_pPendingObject->AddContent(pBuilder, pContent);
    m_pValue = m_pPendingObject;
    m_pPendingObject = nullptr;
}
