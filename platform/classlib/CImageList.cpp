/*
 * Manages an image list handle together with the map entry that leads from it back to its wrapper.
 * The Create overloads obtain a handle and end in Attach, which refuses null, so a failed Win32
 * call comes back as FALSE. DeleteImageList and the destructor release the handle through Detach.
 * Adding, replacing and drawing forward to the ImageList_ functions with handles taken from the
 * wrappers.
 */
#include "platform/classlib/CImageList.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CHandleMap.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

CObject* NewTempImageList(HANDLE h)
{
    CImageList* p = new CImageList;
    p->m_hImageList = static_cast<HIMAGELIST>(h);
    return p;
}

void DetachTempImageList(CObject* p)
{
    // With the handle cleared, the destructor's DeleteImageList returns early and the list itself
    // survives.
    static_cast<CImageList*>(p)->m_hImageList = nullptr;
}

CHandleMap& ImageListMap()
{
    // Each thread builds its own map on first use.
    thread_local CHandleMap* pMap = new CHandleMap(NewTempImageList, DetachTempImageList);
    return *pMap;
}

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(ImageListMap().FromHandle(hImageList));
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(ImageListMap().LookupPermanent(hImageList));
}

void CImageList::DeleteTempMap()
{
    ImageListMap().DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    // Only the object registered for the handle removes the entry; a temporary wrapper merely lets
    // go of its handle.
    if (h != nullptr && ImageListMap().LookupPermanent(h) == this)
        ImageListMap().RemoveHandle(h);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // cx is the width of one image, and the count follows from the bitmap: 64 pixels wide with cx
    // 16 gives four images. Pixels of colour crMask become transparent.
    return Attach(::ImageList_LoadImageW(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    // The duplicate has a handle of its own, so each object can destroy its list independently.
    // pImageList must not be null.
    return Attach(::ImageList_Duplicate(pImageList->m_hImageList));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach runs before the destroy call, so the map no longer leads here once the handle is
    // invalid.
    return ::ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The images are copied into the list, so the caller keeps its bitmaps. The result is the
    // index of the first new image, or -1 on failure.
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                           pbmMask != nullptr ? static_cast<HBITMAP>(pbmMask->GetSafeHandle()) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    // The mask is derived from the pixels that have colour crMask, so no second bitmap is needed.
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                               pbmMask != nullptr ? static_cast<HBITMAP>(pbmMask->GetSafeHandle()) : nullptr);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    // A zero width or height in sz draws the image to its full extent in that direction.
    return ::ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
