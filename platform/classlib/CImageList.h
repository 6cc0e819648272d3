/*
 * Wraps a comctl32 image list: the inline members pass m_hImageList straight to the matching
 * ImageList_ function and hand back its result unchanged. Images are addressed by zero-based
 * index, and functions that return an index report failure as -1. The accessors lend the handle
 * without giving up ownership.
 */
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/classlib/CObject.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"

class CBitmap;
class CDC;

// Owns a common-controls image list.
class CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    static CImageList* FromHandle(HIMAGELIST hImageList);
    static CImageList* FromHandlePermanent(HIMAGELIST hImageList);
    static void DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(CImageList* pImageList);
    BOOL DeleteImageList();

    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
    BOOL SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
    // Returns the previous colour; CLR_NONE means images are drawn transparently through their
    // masks.
    COLORREF SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
    {
        return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
    }
    BOOL GetIconSize(int* cx, int* cy) const { return ::ImageList_GetIconSize(m_hImageList, cx, cy); }
    // Changing the size also removes the images in the list, so set it before adding any.
    BOOL SetIconSize(int cx, int cy) { return ::ImageList_SetIconSize(m_hImageList, cx, cy); }

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // Index -1 makes ImageList_ReplaceIcon append instead of replace; the list copies the image,
    // so the caller still owns hIcon.
    int Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // Images after nImage move down by one, so indices stored elsewhere must be adjusted; -1
    // removes them all.
    BOOL Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Creates a new icon that the caller must release with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);
    // nOverlay is one-based, and drawing selects it through INDEXTOOVERLAYMASK.
    BOOL SetOverlayImage(int nImage, int nOverlay)
    {
        return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
    }
};
