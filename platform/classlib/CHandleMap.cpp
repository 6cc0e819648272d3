/*
 * Finds or makes the wrapper object for a handle. FromHandle looks in the permanent map, then in
 * the temporary one, and only then creates a wrapper and stores it, so repeated calls give the
 * same object until DeleteTemp runs.
 */
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CObject.h"
#include "platform/classlib/CWnd.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CGdiObject.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CImageList.h"

CHandleMap::~CHandleMap()
{
    // Permanent wrappers are left alone, since the map does not own them.
    DeleteTemp();
}

CObject* CHandleMap::FromHandle(HANDLE h)
{
    if (h == nullptr)
        return nullptr;
    if (CObject* p = LookupPermanent(h))
        return p;
    if (CObject* p = LookupTemporary(h))
        return p;
    CObject* p = m_pfnNew(h);
    m_temporary[h] = p;
    return p;
}

CObject* CHandleMap::LookupPermanent(HANDLE h) const
{
    auto it = m_permanent.find(h);
    return it != m_permanent.end() ? it->second : nullptr;
}

CObject* CHandleMap::LookupTemporary(HANDLE h) const
{
    auto it = m_temporary.find(h);
    return it != m_temporary.end() ? it->second : nullptr;
}

void CHandleMap::SetPermanent(HANDLE h, CObject* pObject)
{
    // An earlier entry for the same handle is replaced, and the object it named is not told.
    m_permanent[h] = pObject;
}

void CHandleMap::RemoveHandle(HANDLE h)
{
    // Temporary wrappers stay until idle time: a caller may still hold one.
    m_permanent.erase(h);
}

void CHandleMap::DeleteTemp()
{
    // The member map is emptied before the loop, so a wrapper destructor that reaches it cannot
    // disturb the iteration.
    auto temporary = std::move(m_temporary);
    m_temporary.clear();
    for (auto& entry : temporary) {
        m_pfnDetach(entry.second);
        delete entry.second;
    }
}

void AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}
