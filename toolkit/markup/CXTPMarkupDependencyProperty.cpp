/*
 * Creates dependency properties, numbers them and finds them again by name. Register and
 * RegisterAttached build the object and pass it to RegisterCommon, which fills it in and files it
 * in the from-name map under its name and owner type. AddOwner files the same object under another
 * type. Lookups start in Resolve or FindByName and climb from a type through its bases.
 */
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"

#include <cwchar>
#include <string>

#include "toolkit/markup/CXTPMarkupPropertyFromNameMap.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupTypeRegistry.h"

CXTPMarkupType* const CXTPMarkupDependencyProperty::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupDependencyProperty", &MarkupCreateObject<CXTPMarkupDependencyProperty>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupDependencyProperty::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupDependencyProperty::~CXTPMarkupDependencyProperty()
{
    delete m_pMetadata;
}

void CXTPMarkupDependencyProperty::SetMetadata(CXTPMarkupPropertyMetadata* pMetadata)
{
    // The property owns its metadata: the earlier object is deleted here, the last one by the
    // destructor.
    delete m_pMetadata;
    m_pMetadata = pMetadata;
}

DWORD CXTPMarkupDependencyProperty::GetFlags() const
{
    return m_pMetadata != nullptr ? m_pMetadata->m_dwFlags : 0;
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::Register(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                                     CXTPMarkupType* pOwnerType,
                                                                     CXTPMarkupPropertyMetadata* pMetadata)
{
    auto* pProperty = new CXTPMarkupDependencyProperty();
    RegisterCommon(pProperty, lpszName, pPropertyType, pOwnerType, FALSE);
    pProperty->SetMetadata(pMetadata);
    return pProperty;
}

// Differs from Register just in the attached flag.
CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::RegisterAttached(LPCWSTR lpszName,
                                                                             CXTPMarkupType* pPropertyType,
                                                                             CXTPMarkupType* pOwnerType,
                                                                             CXTPMarkupPropertyMetadata* pMetadata)
{
    auto* pProperty = new CXTPMarkupDependencyProperty();
    RegisterCommon(pProperty, lpszName, pPropertyType, pOwnerType, TRUE);
    pProperty->SetMetadata(pMetadata);
    return pProperty;
}

void CXTPMarkupDependencyProperty::RegisterCommon(CXTPMarkupDependencyProperty* pProperty, LPCWSTR lpszName,
                                                  CXTPMarkupType* pPropertyType, CXTPMarkupType* pOwnerType,
                                                  BOOL bAttached)
{
    // Only the pointer is stored, so the name must outlive the property; string literals do.
    pProperty->m_lpszName = lpszName;
    pProperty->m_pPropertyType = pPropertyType;
    pProperty->m_bAttached = bAttached;
    pProperty->m_pOwnerType = pOwnerType;
    // The counter is shared by the properties of all types, so an index is unique across them:
    // with the count at 12, this property gets 12 and the next one 13. Events don't use up a
    // number.
    if (!pProperty->IsEvent())
        pProperty->m_nIndex = CXTPMarkupTypeRegistry::Instance()->m_nPropertyCount++;
    // The map takes over the creation reference.
    CXTPMarkupPropertyFromNameMap::Instance()->Set(lpszName, pOwnerType, pProperty);
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::AddOwner(CXTPMarkupType* pOwnerType)
{
    // The map takes over one reference per entry, so a second entry needs its own. Index, metadata
    // and GetOwnerType stay those of the first registration.
    AddRef();
    CXTPMarkupPropertyFromNameMap::Instance()->Set(m_lpszName, pOwnerType, this);
    return this;
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::Resolve(CXTPMarkupType* pType, LPCWSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    // "Grid.Row" splits at the first dot into the tag "Grid" and the name "Row", and pType plays
    // no part. An unknown tag gives null, without a fallback to pType.
    const wchar_t* pDot = wcschr(lpszName, L'.');
    if (pDot == nullptr)
        return FindByName(pType, lpszName);
    const std::wstring strOwner(lpszName, pDot);
    CXTPMarkupType* pOwner = CXTPMarkupType::LookupTag(strOwner.c_str());
    return pOwner != nullptr ? FindByName(pOwner, pDot + 1) : nullptr;
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::FindByName(CXTPMarkupType* pType, LPCWSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    // "x:Name" is searched as "Name". For an empty name the first comparison fails at the
    // terminator, so the second character isn't read.
    if (lpszName[0] == L'x' && lpszName[1] == L':')
        lpszName += 2;
    const CXTPMarkupPropertyFromNameMap* pMap = CXTPMarkupPropertyFromNameMap::Instance();
    // The nearest type is asked first, so a property registered on a derived type hides one of the
    // same name on its base.
    for (; pType != nullptr; pType = pType->GetBaseType()) {
        CXTPMarkupDependencyProperty* pProperty = pMap->Lookup(lpszName, pType);
        if (pProperty != nullptr)
            return pProperty;
    }
    return nullptr;
}
