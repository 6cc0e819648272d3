/*
 * Makes GDI bitmaps from a resource or to suit a device context, and returns what Attach says of
 * the new handle.
 */
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapW(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // Makes the same ordinary bitmap as CreateCompatibleBitmap; it is not discardable.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
