/*
 * Keeps the run-time description of each markup class and links the descriptions into the shared
 * registry. Constructors run during static initialisation and only record names and function
 * pointers; properties are registered later, through EnsureStaticInit or InitAllMarkupTypes. Base
 * types are reached through a function, because a base's static pointer in another source file may
 * not be set yet when the derived type is constructed.
 */
#include "toolkit/markup/CXTPMarkupType.h"

#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTypeRegistry.h"

CXTPMarkupType* const CXTPMarkupType::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupType", &MarkupCreateObject<CXTPMarkupType>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType::CXTPMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, PFNCREATEOBJECT pfnCreateObject,
                               PFNGETBASETYPE pfnGetBaseType, PFNSTATICINIT pfnStaticInit)
    : m_lpszTag(lpszTag), m_lpszClassName(lpszClassName), m_pfnCreateObject(pfnCreateObject),
      m_pfnGetBaseType(pfnGetBaseType), m_pfnStaticInit(pfnStaticInit)
{
    CXTPMarkupTypeRegistry* pRegistry = CXTPMarkupTypeRegistry::Instance();
    if (lpszTag != nullptr && lpszTag[0] != 0)
        pRegistry->m_mapTags.SetAt(lpszTag, this);
    // Pushes the type on the front of the list: registering A and then B gives B, A.
    m_pNextType = pRegistry->m_pFirstType;
    pRegistry->m_pFirstType = this;
}

CXTPMarkupType::~CXTPMarkupType()
{
    if (m_pDefaultStyle != nullptr)
        m_pDefaultStyle->Release();
}

CXTPMarkupType* CXTPMarkupType::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* CXTPMarkupType::LookupTag(LPCWSTR lpszTag)
{
    CXTPMarkupType* pType = nullptr;
    if (lpszTag == nullptr || !CXTPMarkupTypeRegistry::Instance()->m_mapTags.Lookup(lpszTag, pType))
        return nullptr;
    return pType;
}

CXTPMarkupType* CXTPMarkupType::GetFirstType()
{
    return CXTPMarkupTypeRegistry::Instance()->m_pFirstType;
}

BOOL CXTPMarkupType::IsDerivedFrom(const CXTPMarkupType* pType, const CXTPMarkupType* pBaseType)
{
    // The walk starts at the type itself, so a type counts as derived from itself. A null pType
    // gives FALSE.
    for (; pType != nullptr; pType = pType->GetBaseType()) {
        if (pType == pBaseType)
            return TRUE;
    }
    return FALSE;
}

void CXTPMarkupType::EnsureStaticInit(CXTPMarkupType* pType)
{
    if (pType == nullptr || pType->m_bStaticInitialized)
        return;
    CXTPMarkupType* pBaseType = pType->GetBaseType();
    if (pBaseType != nullptr && !pBaseType->m_bStaticInitialized)
        EnsureStaticInit(pBaseType);
    // Set before the initialiser runs, so that an initialiser which leads back to this type
    // returns at once instead of recursing without end.
    pType->m_bStaticInitialized = TRUE;
    if (pType->m_pfnStaticInit != nullptr)
        pType->m_pfnStaticInit();
}

CXTPMarkupObject* CXTPMarkupType::CreateObject(CXTPMarkupContext* pContext) const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject(pContext) : nullptr;
}

void CXTPMarkupType::SetDefaultStyle(CXTPMarkupObject* pStyle)
{
    if (m_pDefaultStyle != nullptr)
        m_pDefaultStyle->Release();
    m_pDefaultStyle = pStyle;
    // Seals the new default if it is a style; any other object, or null, is stored as it is.
    if (auto* pDefault = dynamic_cast<CXTPMarkupStyle*>(pStyle))
        pDefault->Seal();
}

CXTPMarkupObject* CXTPMarkupType::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    // The string is taken as a tag. Types without a tag are not in the map, so their class names
    // give null here.
    CXTPMarkupType* pType = LookupTag(pString->GetBuffer());
    // The caller receives a reference of its own, as it would for a newly created object.
    if (pType != nullptr)
        pType->AddRef();
    return pType;
}

void InitAllMarkupTypes()
{
    CXTPMarkupTypeRegistry* pRegistry = CXTPMarkupTypeRegistry::Instance();
    if (pRegistry->m_bAllInitialized)
        return;
    pRegistry->m_bAllInitialized = TRUE;
    // List order does not matter, because EnsureStaticInit goes to the base types first and skips
    // those already done.
    for (CXTPMarkupType* pType = pRegistry->m_pFirstType; pType != nullptr; pType = pType->GetNextType())
        CXTPMarkupType::EnsureStaticInit(pType);
}
