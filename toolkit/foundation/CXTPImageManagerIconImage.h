#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"

class CDC;
class CXTPImageManager;
struct DAV_IMAGERESOURCE_INFO;

// One picture of an icon state: an icon handle, a 32-bit alpha bitmap
// (straight alpha until GetBits premultiplies it once), or a slice of a
// shared strip of its owner manager. Clearing gives back what the image
// owns. The extent follows the content and is kept when the image is
// cleared; an image whose extent is (0, 0) counts as empty.
class CXTPImageManagerIconImage
{
public:
    CXTPImageManagerIconImage() = default;
    CXTPImageManagerIconImage(HICON hIcon, BOOL bUseResources, BOOL bDoNotOwn = FALSE);
    explicit CXTPImageManagerIconImage(HBITMAP hBitmap, BOOL bDoNotOwn = FALSE);
    ~CXTPImageManagerIconImage();

    CXTPImageManagerIconImage(const CXTPImageManagerIconImage&) = delete;
    CXTPImageManagerIconImage& operator=(const CXTPImageManagerIconImage&) = delete;

    void Attach(HICON hIcon, BOOL bDoNotOwn = FALSE);
    void SetBitmap(HBITMAP hBitmap, BOOL bDoNotOwn = FALSE);
    // Keeps a private copy of a 32-bit bitmap.
    void CopyBitmap(HBITMAP hBitmap);
    // Into the owner manager's strip when both use resources, else as
    // copied handles.
    void Copy(const CXTPImageManagerIconImage& image);
    void Clear();

    BOOL IsEmpty() const;
    BOOL IsAlpha() const;
    CSize GetExtent() const { return m_szIcon; }
    HICON GetIcon() const { return m_hIcon; }
    // The own bitmap, else the strip's colour bitmap.
    HBITMAP GetBitmap() const;
    // The premultiplied pixels of an alpha bitmap (made once), or null.
    LPBYTE GetBits();
    DAV_IMAGERESOURCE_INFO* GetResourceInfo() const { return m_pResourceInfo; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }
    BOOL IsUseResources() const { return m_bUseResources; }
    void SetUseResources(BOOL bUseResources) { m_bUseResources = bUseResources; }
    BOOL IsOwnHandles() const { return m_bOwnHandles; }

    // From a group icon (bGroup) or an icon resource. nMatch: 0 exact size,
    // 1 smallest not smaller, 2 largest not larger. TRUE when not empty.
    BOOL LoadIcon(HMODULE hModule, LPCTSTR lpszResourceName, CSize size, BOOL bGroup = TRUE, int nMatch = 0);
    // The same from the module that holds the resource.
    BOOL LoadIcon(LPCTSTR lpszResourceName, CSize size, BOOL bGroup = TRUE, int nMatch = 0);

    void Draw(CDC* pDC, CPoint pt, CSize szIcon, BOOL bDrawComposited = FALSE);
    // A new icon (the caller's) scaled for the screen from nReferenceDpi (0 = 96).
    HICON CreateScaledIcon(int nReferenceDpi = 0) const;

    // Premultiplied pixels come with the bitmap (read from a store of them).
    void SetPremultipliedBits(LPBYTE pBits) { m_pBits = pBits; }

private:
    void UpdateExtent();
    BOOL LoadIconEntry(HMODULE hModule, LPCTSTR lpszResourceName, CSize size);

    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
    LPBYTE m_pBits = nullptr;
    BOOL m_bOwnHandles = FALSE;
    CXTPImageManager* m_pImageManager = nullptr;
    DAV_IMAGERESOURCE_INFO* m_pResourceInfo = nullptr;
    CSize m_szIcon;
    BOOL m_bUseResources = TRUE;
};
