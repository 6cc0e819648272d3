/*
 * Turns solid and pattern requests into a LOGBRUSH and passes the entry found in the process brush
 * cache to SetReference.
 */
#include "toolkit/foundation/CXTPBrush.h"

#include "platform/classlib/CBitmap.h"
#include "toolkit/foundation/CXTPBrushCache.h"

IMPLEMENT_DYNAMIC(CXTPBrush, CXTPGdiObject)

CXTPBrush::~CXTPBrush()
{
    DeleteObject();
}

BOOL CXTPBrush::CreateBrushIndirect(const LOGBRUSH& lb)
{
    CXTPCachedBrushReference* pReference = DAVGetBrushCache()->Lookup(&lb);
    SetReference(pReference);
    return pReference != nullptr;
}

BOOL CXTPBrush::CreateSolidBrush(COLORREF clr)
{
    return CreateBrushIndirect(LOGBRUSH{BS_SOLID, clr, 0});
}

BOOL CXTPBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (pBitmap == nullptr || pBitmap->m_hObject == nullptr)
        return FALSE;
    // The bitmap's handle value becomes part of the cache key, so pattern brushes are matched by
    // handle and not by pixels.
    return CreateBrushIndirect(LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pBitmap->m_hObject)});
}

const void* CXTPBrush::GetDescriptor() const
{
    return m_pCachedReference != nullptr ? m_pCachedReference->GetKey() : nullptr;
}
