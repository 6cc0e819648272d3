/*
 * Holds a single transform in one of four properties, chosen by the kind of the child. AddContent
 * picks the property and remembers it in m_pChildProperty, and GetTransformChild reads the value
 * back through that pointer. RegisterProperties has to run first, as AddContent relies on the four
 * static property pointers.
 */
#include "toolkit/markup/CXTPMarkupRenderTransform.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupRotateTransform.h"
#include "toolkit/markup/CXTPMarkupScaleTransform.h"
#include "toolkit/markup/CXTPMarkupSkewTransform.h"
#include "toolkit/markup/CXTPMarkupTranslateTransform.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRenderTransform::m_pRotateTransformProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRenderTransform::m_pScaleTransformProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRenderTransform::m_pTranslateTransformProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRenderTransform::m_pSkewTransformProperty = nullptr;

CXTPMarkupType* const CXTPMarkupRenderTransform::s_pMarkupType = new CXTPMarkupType(
    L"RenderTransform", L"CXTPMarkupRenderTransform", &MarkupCreateObject<CXTPMarkupRenderTransform>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupRenderTransform::RegisterProperties);

void CXTPMarkupRenderTransform::RegisterProperties()
{
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pRotateTransformProperty =
        CXTPMarkupDependencyProperty::Register(L"RotateTransform", CXTPMarkupRotateTransform::s_pMarkupType, pOwner);
    m_pScaleTransformProperty =
        CXTPMarkupDependencyProperty::Register(L"ScaleTransform", CXTPMarkupScaleTransform::s_pMarkupType, pOwner);
    m_pTranslateTransformProperty = CXTPMarkupDependencyProperty::Register(
        L"TranslateTransform", CXTPMarkupTranslateTransform::s_pMarkupType, pOwner);
    m_pSkewTransformProperty =
        CXTPMarkupDependencyProperty::Register(L"SkewTransform", CXTPMarkupSkewTransform::s_pMarkupType, pOwner);
}

CXTPMarkupType* CXTPMarkupRenderTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRenderTransform::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    // m_pChildProperty doubles as the "full" mark. It is tested before the kind, so a second child
    // fails whatever its type.
    if (m_pChildProperty != nullptr) {
        LPCWSTR lpszChild = pContent != nullptr ? pContent->GetType()->GetClassName() : L"";
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.", GetClassName(),
            lpszChild, GetClassName());
    }
    // Built on each call, so it holds the property pointers as registration left them.
    const struct
    {
        CXTPMarkupType* pType;
        CXTPMarkupDependencyProperty* pProperty;
    } kinds[] = {
        {CXTPMarkupRotateTransform::s_pMarkupType, m_pRotateTransformProperty},
        {CXTPMarkupScaleTransform::s_pMarkupType, m_pScaleTransformProperty},
        {CXTPMarkupTranslateTransform::s_pMarkupType, m_pTranslateTransformProperty},
        {CXTPMarkupSkewTransform::s_pMarkupType, m_pSkewTransformProperty},
    };
    CXTPMarkupDependencyProperty* pProperty = nullptr;
    // The first matching row wins. Null content matches none and goes to the base class, which
    // leaves this object still empty.
    for (const auto& kind : kinds) {
        if (pProperty == nullptr && pContent != nullptr && pContent->IsMarkupKindOf(kind.pType))
            pProperty = kind.pProperty;
    }
    if (pProperty == nullptr) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    // SetValue takes over one reference, so one is added here and the caller keeps its own.
    pContent->AddRef();
    SetValue(pProperty, pContent);
    m_pChildProperty = pProperty;
}

// The owner stores this object, so a counted reference back to it would form a cycle.
void CXTPMarkupRenderTransform::OnAttachedAsValue(CXTPMarkupDependencyProperty* /*pProperty*/, CXTPMarkupObject* pOwner)
{
    m_pOwner = pOwner;
}

CXTPMarkupTransform* CXTPMarkupRenderTransform::GetTransformChild() const
{
    // The cast relies on AddContent having matched the child to one of the transform types. A
    // value put straight into one of the four properties is not seen here, because
    // m_pChildProperty stays null.
    return m_pChildProperty != nullptr ? static_cast<CXTPMarkupTransform*>(GetValue(m_pChildProperty)) : nullptr;
}
