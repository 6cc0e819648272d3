#pragma once
#include <windows.h>

#include "platform/classlib/CGdiObject.h"
#include "platform/classlib/CObject.h"

class CXTPCachedGdiObjectReferenceBase;

// A font or brush that shares its GDI object through a process cache: it
// holds one reference to a cache entry, or (without one) its own object.
class CXTPGdiObject : public CObject
{
    DECLARE_DYNAMIC(CXTPGdiObject)
public:
    ~CXTPGdiObject() override = 0;

    CGdiObject* GetGdiObject() const;
    HGDIOBJ GetSafeHandle() const;
    // Lets go of the cache reference and deletes the own object; returns that
    // result, or TRUE when there was nothing.
    BOOL DeleteObject();
    // The key of the cache entry in use, or null.
    virtual const void* GetDescriptor() const = 0;

protected:
    explicit CXTPGdiObject(CGdiObject* pPrivateObject) : m_pPrivateObject(pPrivateObject) {}
    // Releases the current reference, then keeps pReference (may be null).
    void SetReference(CXTPCachedGdiObjectReferenceBase* pReference);

    CXTPCachedGdiObjectReferenceBase* m_pCachedReference = nullptr;
    CGdiObject* m_pPrivateObject;
};
