#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPCachedGdiObjectReferenceBase.h"

// A cache entry holding its GDI object (TGdiObject: CFont or CBrush) and its
// descriptor (TDescriptor, the key). TCache names the owning cache type.
template <class TDescriptor, class TGdiObject, class TCache>
class CXTPCachedGdiObjectReference : public CXTPCachedGdiObjectReferenceBase
{
public:
    CXTPCachedGdiObjectReference(TCache* pCache, HGDIOBJ hObject, const TDescriptor& descriptor)
        : CXTPCachedGdiObjectReferenceBase(pCache, &m_object, &m_descriptor), m_descriptor(descriptor)
    {
        // Not registered in the thread's handle map: the entry may be
        // released on another thread than the one that made it.
        m_object.m_hObject = hObject;
    }
    ~CXTPCachedGdiObjectReference() override { DeleteGdiObject(); }

    BOOL DeleteGdiObject() override
    {
        if (m_object.m_hObject == nullptr)
            return TRUE;
        HGDIOBJ hObject = m_object.m_hObject;
        m_object.m_hObject = nullptr;
        return ::DeleteObject(hObject);
    }

private:
    TGdiObject m_object;
    TDescriptor m_descriptor;
};
