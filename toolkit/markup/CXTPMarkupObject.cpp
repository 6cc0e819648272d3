/*
 * Implements the common base of markup objects: reference counting, property values, name search
 * and the links to script and source. A read goes from LookupValue, which derived classes extend,
 * to the logical parents for inherited properties and last to the metadata default. A write stores
 * the value, compares it with the one in effect before, and on a change runs the property's
 * callback here and, for an inherited property, down the child tree. Values handed to SetValue
 * give up their reference, while those returned by GetValue get no extra one.
 */
#include "toolkit/markup/CXTPMarkupObject.h"

#include <objbase.h>
#include <cwchar>

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupExtension.h"
#include "toolkit/markup/CXTPMarkupProperties.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupObject::m_pNameProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupObject::m_pKeyProperty = nullptr;

CXTPMarkupType* const CXTPMarkupObject::s_pMarkupType =
    new CXTPMarkupType(nullptr, L"CXTPMarkupObject", &MarkupCreateObject<CXTPMarkupObject>, nullptr,
                       &CXTPMarkupObject::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupObject, CDispatchMapSource)
END_DISPATCH_MAP()

void CXTPMarkupObject::RegisterProperties()
{
    m_pNameProperty = CXTPMarkupDependencyProperty::Register(L"Name", CXTPMarkupString::s_pMarkupType,
                                                             CXTPMarkupObject::s_pMarkupType);
    m_pKeyProperty = CXTPMarkupDependencyProperty::Register(L"Key", CXTPMarkupObject::s_pMarkupType,
                                                            CXTPMarkupObject::s_pMarkupType);
}

// COM initialisation is counted per thread and its result is kept for the destructor, so an object
// has to be destroyed on the thread that created it.
CXTPMarkupObject::CXTPMarkupObject() : m_pComInit(new HRESULT(::CoInitialize(nullptr)))
{
    EnableAutomation();
    m_arrExtensions.SetSize(0, 10);
}

CXTPMarkupObject::~CXTPMarkupObject()
{
    // The node is a COM object, so it must be released before the CoUninitialize below.
    if (m_pSourceNode != nullptr)
        m_pSourceNode->Release();
    delete[] m_lpszTag;
    // Returns the references taken by AddExtension.
    for (INT_PTR i = 0; i < m_arrExtensions.GetSize(); ++i)
        m_arrExtensions[i]->Release();
    m_arrExtensions.RemoveAll();
    if (m_pProperties != nullptr)
        m_pProperties->Release();
    // Only a successful initialisation is ours to balance.
    if (*m_pComInit == S_OK || *m_pComInit == S_FALSE)
        ::CoUninitialize();
    delete m_pComInit;
}

CXTPMarkupType* CXTPMarkupObject::GetType() const
{
    return s_pMarkupType;
}

DWORD CXTPMarkupObject::AddRef()
{
    return InternalAddRef();
}

DWORD CXTPMarkupObject::Release()
{
    // A count already at zero is left alone rather than taken below it.
    if (m_dwRef == 0)
        return 0;
    return InternalRelease();
}

void CXTPMarkupObject::OnFinalRelease()
{
    // This happens here and not in the destructor because there the overrides of derived classes
    // would no longer be reached. The context is read before it is cleared, and is told while the
    // object is still whole.
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr) {
        SetMarkupContext(nullptr);
        pContext->OnObjectFinalRelease(this);
    }
    delete this;
}

CXTPMarkupObject* CXTPMarkupObject::LookupValue(CXTPMarkupDependencyProperty* pProperty) const
{
    // The property store is created by the first SetValue that needs it; until then the object has
    // no own values.
    return m_pProperties != nullptr ? m_pProperties->Get(pProperty) : nullptr;
}

UINT CXTPMarkupObject::HashValue() const
{
    // On a 64-bit build the upper half of the address is lost, so different objects can share a
    // hash.
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(this));
}

BOOL CXTPMarkupObject::IsEqual(const CXTPMarkupObject* pObject) const
{
    // Identity is the default; a value type such as CXTPMarkupInt overrides it, and SetValue
    // relies on it to recognise an unchanged value.
    return pObject == this;
}

LPCWSTR CXTPMarkupObject::GetClassName() const
{
    const CXTPMarkupType* pType = GetType();
    // The result is never null, so it can go straight into a message.
    return pType != nullptr && pType->GetClassName() != nullptr ? pType->GetClassName() : L"";
}

void CXTPMarkupObject::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pContent));
    // The base class takes no content; text gets a message of its own that quotes it.
    if (pString != nullptr)
        CXTPMarkupBuilder::ThrowError(L"Cannot convert the string '%ls' into a '%ls' object", pString->GetBuffer(),
                                      GetClassName());
    CXTPMarkupBuilder::ThrowError(L"Cannot add content to an object of type '%ls'", GetClassName());
}

void CXTPMarkupObject::AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                      CXTPMarkupObject* pValue)
{
    // A value of another type is converted first, so the builder may not be null on this path. The
    // converted object's reference goes to SetValue, hence no AddRef.
    if (pValue != nullptr && !pValue->IsMarkupKindOf(pProperty->GetPropetyType())) {
        SetValue(pProperty, pBuilder->ConvertValue(pProperty, pValue));
        return;
    }
    // The builder keeps its own reference.
    if (pValue != nullptr)
        pValue->AddRef();
    SetValue(pProperty, pValue);
}

CXTPMarkupObject* CXTPMarkupObject::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* /*pObject*/) const
{
    return nullptr;
}

void CXTPMarkupObject::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                         CXTPMarkupObject* pNewValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    // Having no metadata or no callback is normal and means nobody needs to be told.
    if (pMetadata == nullptr || pMetadata->m_pfnPropertyChanged == nullptr)
        return;
    CXTPMarkupPropertyChangedEventArgs args{pProperty, pOldValue, pNewValue};
    pMetadata->m_pfnPropertyChanged(this, &args);
}

CXTPMarkupObject* CXTPMarkupObject::GetValue(CXTPMarkupDependencyProperty* pProperty) const
{
    if (pProperty == nullptr)
        return nullptr;
    CXTPMarkupObject* pValue = LookupValue(pProperty);
    if (pValue != nullptr)
        return pValue;
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata == nullptr)
        return nullptr;
    if (pMetadata->m_dwFlags & CXTPMarkupPropertyMetadata::flagInherited) {
        for (const CXTPMarkupObject* pParent = m_pLogicalParent; pParent != nullptr;
             pParent = pParent->m_pLogicalParent) {
            // Parents are asked with LookupValue rather than GetValue, because a near parent's
            // default would otherwise hide a value set farther up.
            pValue = pParent->LookupValue(pProperty);
            if (pValue != nullptr)
                return pValue;
        }
    }
    // Can be null, when the property has no default.
    return pMetadata->m_pDefaultValue;
}

// Takes over the caller's reference to pValue, also when the value is rejected. Null removes the
// own value, after which GetValue falls back to the other sources.
void CXTPMarkupObject::SetValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    if (pProperty == nullptr) {
        if (pValue != nullptr)
            pValue->Release();
        return;
    }
    if (pValue == nullptr && (m_pProperties == nullptr || m_pProperties->Get(pProperty) == nullptr))
        return; // no own value to remove: nothing changes
    if (pValue != nullptr) {
        if (!pValue->IsMarkupKindOf(pProperty->GetPropetyType())) {
            // Rejected: the caller's reference is dropped, nothing changes.
            pValue->Release();
            return;
        }
        if (m_pProperties == nullptr)
            m_pProperties = new CXTPMarkupProperties(this);
    }
    // The old value stays alive until everyone has been told.
    CXTPMarkupAutoPtr oldValue(GetValue(pProperty));
    if (oldValue != nullptr)
        oldValue->AddRef();
    // Must be worked out before the store changes. Setting 5 over 5 still stores the new object,
    // but nobody is notified.
    const BOOL bUnchanged = (oldValue == nullptr && pValue == nullptr) ||
                            (oldValue != nullptr && pValue != nullptr && pValue->IsEqual(oldValue));
    if (m_pProperties != nullptr) {
        m_pProperties->Set(pProperty, pValue);
        if (pValue != nullptr)
            pValue->OnAttachedAsValue(pProperty, this);
    }
    if (bUnchanged)
        return;
    // Read again rather than taken from pValue, since after a removal an inherited or default
    // value may now apply.
    CXTPMarkupObject* pNewValue = GetValue(pProperty);
    OnPropertyChanged(pProperty, oldValue, pNewValue);
    if (pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited)
        NotifyInheritedChange(pProperty, oldValue, pNewValue);
}

// Returns the object that supplies the value, not the value itself; null means that at most the
// default applies.
const CXTPMarkupObject* CXTPMarkupObject::LookupValueOrInherited(CXTPMarkupDependencyProperty* pProperty) const
{
    if (pProperty == nullptr)
        return nullptr;
    if (LookupValue(pProperty) != nullptr)
        return this;
    if (!(pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited))
        return nullptr;
    for (const CXTPMarkupObject* pParent = m_pLogicalParent; pParent != nullptr; pParent = pParent->m_pLogicalParent) {
        if (pParent->LookupValue(pProperty) != nullptr)
            return pParent;
    }
    return nullptr;
}

void CXTPMarkupObject::NotifyInheritedChange(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                             CXTPMarkupObject* pNewValue)
{
    const int nCount = GetChildCount();
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupObject* pChild = GetChild(i);
        if (pChild == nullptr)
            continue;
        // The test guards only the callback. The walk also goes through children of other kinds,
        // because a descendant below them may be of the owner type.
        if (pChild->IsMarkupKindOf(pProperty->GetOwnerType()))
            pChild->OnPropertyChanged(pProperty, pOldValue, pNewValue);
        pChild->NotifyInheritedChange(pProperty, pOldValue, pNewValue);
    }
}

BOOL CXTPMarkupObject::IsMarkupKindOf(const CXTPMarkupType* pType) const
{
    return CXTPMarkupType::IsDerivedFrom(GetType(), pType);
}

// Searches depth first, starting with the object itself, so with duplicate names the first in
// child order wins. The comparison is case-sensitive.
CXTPMarkupObject* CXTPMarkupObject::FindName(LPCWSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    const auto* pName = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, GetValue(m_pNameProperty)));
    if (pName != nullptr && wcscmp(pName->GetBuffer(), lpszName) == 0)
        return this;
    const int nCount = GetChildCount();
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupObject* pChild = GetChild(i);
        CXTPMarkupObject* pFound = pChild != nullptr ? pChild->FindName(lpszName) : nullptr;
        if (pFound != nullptr)
            return pFound;
    }
    return nullptr;
}

void CXTPMarkupObject::AddExtension(CXTPMarkupExtension* pExtension)
{
    if (pExtension == nullptr)
        return;
    // Adding the same extension twice stores it twice, each entry with its own reference.
    pExtension->AddRef();
    m_arrExtensions.Add(pExtension);
}

void CXTPMarkupObject::SetSourceNode(IUnknown* pNode)
{
    // The new node gains its reference before the old one loses its own, so setting the same node
    // again cannot destroy it.
    if (pNode != nullptr)
        pNode->AddRef();
    if (m_pSourceNode != nullptr)
        m_pSourceNode->Release();
    m_pSourceNode = pNode;
}

void CXTPMarkupObject::SetTagText(LPCWSTR lpszTag)
{
    delete[] m_lpszTag;
    m_lpszTag = nullptr;
    if (lpszTag == nullptr)
        return;
    const size_t nLength = wcslen(lpszTag);
    m_lpszTag = new WCHAR[nLength + 1];
    // The extra character is the terminating null, copied along with the text.
    wmemcpy(m_lpszTag, lpszTag, nLength + 1);
}

CXTPMarkupObject* MarkupDynamicCast(const CXTPMarkupType* pType, CXTPMarkupObject* pObject)
{
    // The test uses the markup type records and accepts null, so callers can follow it with a
    // static_cast. No reference is added.
    return pObject != nullptr && pObject->IsMarkupKindOf(pType) ? pObject : nullptr;
}

CXTPMarkupObject* MarkupObjectFromDispatch(IDispatch* pDispatch, BOOL bAddRef)
{
    if (pDispatch == nullptr)
        return nullptr;
    // A dispatch pointer that belongs to anything but a markup object ends in the exception below,
    // whereas a null one just gives null.
    auto* pObject = dynamic_cast<CXTPMarkupObject*>(CXTPCmdTarget::FromUnknown(pDispatch));
    if (pObject == nullptr)
        AfxThrowOleException(E_INVALIDARG);
    if (bAddRef)
        pObject->AddRef();
    return pObject;
}
