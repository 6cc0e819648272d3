/*
 * Ties GDI handles to wrapper objects through a handle map kept per thread. Attach records an
 * object as the permanent wrapper of its handle; DeleteObject and the destructor go through
 * Detach, so the map entry is gone before the handle is freed. FromHandle returns the recorded
 * object or else a temporary wrapper, which DeleteTempMap later deletes without touching the
 * handle.
 */
#include "platform/classlib/CGdiObject.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CPalette.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CRgn.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

CObject* NewTempGdiObject(HANDLE h)
{
    CGdiObject* p;
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        p = new CPen;
        break;
    case OBJ_BRUSH:
        p = new CBrush;
        break;
    case OBJ_FONT:
        p = new CFont;
        break;
    case OBJ_BITMAP:
        p = new CBitmap;
        break;
    case OBJ_REGION:
        p = new CRgn;
        break;
    case OBJ_PAL:
        p = new CPalette;
        break;
    default:
        p = new CGdiObject;
        break;
    }
    p->m_hObject = h;
    return p;
}

void DetachTempGdiObject(CObject* p)
{
    // The wrapper's destructor calls DeleteObject, which does nothing on a null handle, so the GDI
    // object outlives its temporary wrapper.
    static_cast<CGdiObject*>(p)->m_hObject = nullptr;
}

CHandleMap& GdiMap()
{
    thread_local CHandleMap* pMap = new CHandleMap(NewTempGdiObject, DetachTempGdiObject);
    return *pMap;
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return static_cast<CGdiObject*>(GdiMap().FromHandle(hObject));
}

CGdiObject* CGdiObject::FromHandlePermanent(HGDIOBJ hObject)
{
    return static_cast<CGdiObject*>(GdiMap().LookupPermanent(hObject));
}

void CGdiObject::DeleteTempMap()
{
    GdiMap().DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    // Frees the object held so far; a null argument has already returned and leaves that object in
    // place.
    DeleteObject();
    m_hObject = hObject;
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    // A temporary wrapper is not in the permanent map, so this test keeps it from removing another
    // object's entry for the same handle.
    if (hObject != nullptr && GdiMap().LookupPermanent(hObject) == this)
        GdiMap().RemoveHandle(hObject);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}
