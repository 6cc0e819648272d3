/*
 * Gives a control a single child element, held as the value of its Content property and nowhere
 * else. Markup adds the child through AddContent, which refuses a second one and turns text into
 * an element; C++ code uses SetContent and automation goes to the property itself. The visual tree
 * methods report the child straight from the property, so there is no second copy to keep in step.
 */
#include "toolkit/markup/CXTPMarkupContentControl.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

namespace {

// Yields an empty string in place of null, because the result is passed to a %ls format and
// pContent can be null there.
LPCWSTR ClassNameOf(const CXTPMarkupObject* pObject)
{
    const CXTPMarkupType* pType = pObject != nullptr ? pObject->GetType() : nullptr;
    return pType != nullptr && pType->GetClassName() != nullptr ? pType->GetClassName() : L"";
}

} // namespace

CXTPMarkupDependencyProperty* CXTPMarkupContentControl::m_pContentProperty = nullptr;

CXTPMarkupType* const CXTPMarkupContentControl::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupContentControl", &MarkupCreateObject<CXTPMarkupContentControl>,
    [] { return CXTPMarkupControl::s_pMarkupType; }, &CXTPMarkupContentControl::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupContentControl, CXTPMarkupControl)
    DISP_PROPERTY_GET_ID(L"Content", 600, OleGetContent)
    DISP_PROPERTY_PUT_ID(L"Content", 600, OleSetContent)
END_DISPATCH_MAP()

void CXTPMarkupContentControl::RegisterProperties()
{
    // The converter lets values of other types, such as text, be set where an element is expected.
    // A change of content can change the size of the control, hence the measure flag.
    m_pContentProperty = CXTPMarkupDependencyProperty::Register(
        L"Content", CXTPMarkupUIElement::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupConverter::ConvertContent, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupContentControl::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupUIElement* CXTPMarkupContentControl::GetContent() const
{
    // An unset value, or one that is not an element, comes back as null.
    return static_cast<CXTPMarkupUIElement*>(
        MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetValue(m_pContentProperty)));
}

void CXTPMarkupContentControl::SetContent(CXTPMarkupUIElement* pContent)
{
    SetValue(m_pContentProperty, pContent);
}

void CXTPMarkupContentControl::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    // The check comes before any conversion, so a refused second child creates nothing. SetContent
    // itself has no such check and replaces the content.
    if (GetContent() != nullptr) {
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.", ClassNameOf(this),
            ClassNameOf(pContent), ClassNameOf(this));
    }
    if (pContent != nullptr && pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        // The converted element is new and its reference passes to SetContent, so no AddRef is
        // needed, unlike for the borrowed element below.
        SetContent(static_cast<CXTPMarkupUIElement*>(CXTPMarkupConverter::ConvertContent(pBuilder, pContent, nullptr)));
        return;
    }
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
            ClassNameOf(pContent), ClassNameOf(this));
    }
    // The caller keeps its reference, and SetContent takes one over.
    pContent->AddRef();
    SetContent(static_cast<CXTPMarkupUIElement*>(pContent));
}

BOOL CXTPMarkupContentControl::HasContent() const
{
    return GetContent() != nullptr;
}

int CXTPMarkupContentControl::GetVisualChildrenCount() const
{
    return GetContent() != nullptr ? 1 : 0;
}

CXTPMarkupVisual* CXTPMarkupContentControl::GetVisualChild(int nIndex) const
{
    // Index 0 without content also gives null, in line with a count of 0.
    return nIndex == 0 ? GetContent() : nullptr;
}

LPDISPATCH CXTPMarkupContentControl::OleGetContent()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pContentProperty));
}

void CXTPMarkupContentControl::OleSetContent(LPDISPATCH pContent)
{
    // Goes straight to the property, so the one-child rule of AddContent does not apply:
    // automation may replace existing content.
    MarkupAutomation::SetValueDispatch(this, m_pContentProperty, pContent);
}
