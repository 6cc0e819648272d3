#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPBitmapDC.h"

class CDC;
class CXTPImageManager;
class CXTPImageManagerIconImage;
class CXTPImageManagerResource;

// One image's place in a shared strip.
struct DAV_IMAGERESOURCE_INFO
{
    BOOL bAlpha; // premultiplied 32-bit pixels, else an icon with its mask
    RECT rc; // left = x offset, top 0, the image's size
    CXTPImageManagerResource* pResource; // the owning strip
};

// Every image of one size of a manager, packed side by side into one
// bottom-up 32-bit colour strip and one monochrome mask strip of the same
// width, so that thousands of icons cost two GDI bitmaps. The strips widen by
// one image for each new slice (old pixels copied over) and never narrow;
// freed slices are reused, the last freed first, and when every slice is
// free both strips are deleted. Each operation on pixels holds the strip's
// own lock, so a strip may be drawn from any thread.
class CXTPImageManagerResource
{
public:
    CXTPImageManagerResource(CXTPImageManager* pImageManager, CSize szIcon);
    virtual ~CXTPImageManagerResource();

    CXTPImageManagerResource(const CXTPImageManagerResource&) = delete;
    CXTPImageManagerResource& operator=(const CXTPImageManagerResource&) = delete;

    // A new slice holding the image (of the strip's size), or null.
    DAV_IMAGERESOURCE_INFO* AddImage(const CXTPImageManagerIconImage& image);
    DAV_IMAGERESOURCE_INFO* AllocBitmap();
    void FreeImage(DAV_IMAGERESOURCE_INFO* pInfo);
    // The slice as an alpha section or an icon that the target owns.
    void CopyImage(CXTPImageManagerIconImage& image, DAV_IMAGERESOURCE_INFO* pInfo);
    void DrawImage(CDC* pDC, DAV_IMAGERESOURCE_INFO* pInfo, CPoint pt, CSize szIcon, BOOL bDrawComposited);
    CSize GetExtent() const { return m_szIcon; }
    void RemoveAll();

    HBITMAP GetBitmap() const { return m_hbmpImage; }
    HBITMAP GetMaskBitmap() const { return m_hbmpMask; }
    int GetAllocatedWidth() const { return m_nAllocWidth; }
    INT_PTR GetUsedCount() const { return m_arrAlloc.GetSize(); }
    INT_PTR GetFreeCount() const { return m_arrFree.GetSize(); }

private:
    void DrawImageComposited(CDC* pDC, DAV_IMAGERESOURCE_INFO* pInfo, CPoint pt, CSize szIcon);
    void CopyRows(const BYTE* pSource, int nLeft);

    HBITMAP m_hbmpImage = nullptr;
    HBITMAP m_hbmpMask = nullptr;
    CXTPBitmapDC m_dc;
    LPBYTE m_pBits = nullptr;
    CXTPImageManager* m_pImageManager;
    CSize m_szIcon;
    int m_nAllocWidth = 0;
    CArray<DAV_IMAGERESOURCE_INFO*, DAV_IMAGERESOURCE_INFO*> m_arrAlloc;
    CArray<DAV_IMAGERESOURCE_INFO*, DAV_IMAGERESOURCE_INFO*> m_arrFree;
    CRITICAL_SECTION m_cs;
};
