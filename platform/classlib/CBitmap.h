/*
 * Wraps an HBITMAP held in the base class's m_hObject. The loaders and creators pass a GDI handle
 * to Attach and return its result, while the other methods hand m_hObject straight to GDI, so they
 * need a bitmap to be attached first.
 */
#pragma once
#include "platform/classlib/CGdiObject.h"
#include "platform/classlib/CSize.h"

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    /* With a null instance LoadBitmapW looks among the system's predefined bitmaps, not in a
       module. */
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap))); }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits)
    {
        return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
    }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
    {
        return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits));
    }
    /* The dimensions are a note kept with the bitmap, in units of 0.1 millimetre; the pixel size
       does not change. Returns the previous values, or 0 by 0 if the call fails. */
    CSize SetBitmapDimension(int nWidth, int nHeight)
    {
        SIZE size = {};
        ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
        return CSize(size);
    }
    CSize GetBitmapDimension() const
    {
        SIZE size = {};
        ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
        return CSize(size);
    }
};
