/*
 * Converts between markup objects and what automation members exchange: dispatch pointers, strings
 * and OLE errors. Bad input ends in a thrown OLE exception, not in a return code.
 */
#include "toolkit/markup/MarkupAutomation.h"

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupObject.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

namespace {

// The scripting runtime's "property cannot be set".
constexpr SCODE kSetNotSupported = static_cast<SCODE>(0x800A017F);

} // namespace

LPDISPATCH MarkupAutomation::GetValueDispatch(CXTPMarkupObject* pValue)
{
    return pValue != nullptr ? pValue->GetIDispatch(TRUE) : nullptr;
}

void MarkupAutomation::SetValueDispatch(CXTPMarkupObject* pOwner, CXTPMarkupDependencyProperty* pProperty,
                                 LPDISPATCH pDispatch)
{
    pOwner->SetValue(pProperty, MarkupObjectFromDispatch(pDispatch, TRUE));
}

CXTPMarkupUIElement* MarkupAutomation::ElementFromDispatch(LPDISPATCH pDispatch)
{
    CXTPMarkupObject* pObject = MarkupObjectFromDispatch(pDispatch, FALSE);
    if (pObject == nullptr)
        return nullptr;
    // The kind must be checked before the static_cast, which verifies nothing itself. The throw
    // comes before AddRef, so a refused object gains no reference.
    if (!pObject->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType))
        AfxThrowOleException(E_INVALIDARG);
    pObject->AddRef();
    return static_cast<CXTPMarkupUIElement*>(pObject);
}

BSTR MarkupAutomation::VariantToText(const VARIANT* pValue)
{
    VARIANT v;
    ::VariantInit(&v);
    // The conversion writes to the local v, so the caller's variant keeps its type and value. A
    // VT_I4 of 5 gives "5".
    if (pValue != nullptr && SUCCEEDED(::VariantChangeType(&v, const_cast<VARIANT*>(pValue), 0, VT_BSTR)) && v.bstrVal != nullptr)
        return v.bstrVal;
    ::VariantClear(&v);
    return ::SysAllocString(L"");
}

void MarkupAutomation::ThrowReadOnly()
{
    AfxThrowOleException(kSetNotSupported);
}
