/*
 * Resolves a font or brush to the GDI object it stands for at the moment: the cache entry's while
 * a reference is held, its own otherwise.
 */
#include "toolkit/foundation/CXTPGdiObject.h"

#include "toolkit/foundation/CXTPCachedGdiObjectReferenceBase.h"

IMPLEMENT_DYNAMIC(CXTPGdiObject, CObject)

CXTPGdiObject::~CXTPGdiObject() = default;

CGdiObject* CXTPGdiObject::GetGdiObject() const
{
    return m_pCachedReference != nullptr ? m_pCachedReference->GetCachedObject() : m_pPrivateObject;
}

HGDIOBJ CXTPGdiObject::GetSafeHandle() const
{
    CGdiObject* pObject = GetGdiObject();
    return pObject != nullptr ? pObject->m_hObject : nullptr;
}

BOOL CXTPGdiObject::DeleteObject()
{
    BOOL bResult = TRUE;
    if (m_pCachedReference != nullptr) {
        bResult = m_pCachedReference->Release();
        m_pCachedReference = nullptr;
    }
    if (m_pPrivateObject != nullptr && m_pPrivateObject->m_hObject != nullptr)
        return m_pPrivateObject->DeleteObject();
    return bResult;
}

void CXTPGdiObject::SetReference(CXTPCachedGdiObjectReferenceBase* pReference)
{
    // The old reference has to be given back before its pointer is overwritten. The new one is
    // adopted without AddRef, because LookupEntry has already counted it.
    DeleteObject();
    m_pCachedReference = pReference;
}
