/*
 * Holds one picture as an icon handle, an alpha bitmap or a slice of an image manager's strip, and
 * loads, copies, measures and draws it. Setters and loaders go through Clear first, then store the
 * new handle, its ownership flag and the extent that UpdateExtent derives from it. Copy chooses
 * between a strip slice and private handles, so the owner manager has to be set before Copy for a
 * strip to be used. Draw prefers the slice, then the icon, then the bitmap, whose pixels GetBits
 * premultiplies on first use.
 */
#include "toolkit/foundation/CXTPImageManagerIconImage.h"

#include <climits>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerResource.h"
#include "toolkit/foundation/DAVFindResourceModule.h"
#include "toolkit/foundation/DAVIconEntryBits.h"
#include "toolkit/foundation/DAVLoadResourceBytes.h"

CXTPImageManagerIconImage::CXTPImageManagerIconImage(HICON hIcon, BOOL bUseResources, BOOL bDoNotOwn)
{
    m_bUseResources = bUseResources;
    Attach(hIcon, bDoNotOwn);
}

CXTPImageManagerIconImage::CXTPImageManagerIconImage(HBITMAP hBitmap, BOOL bDoNotOwn)
{
    SetBitmap(hBitmap, bDoNotOwn);
}

CXTPImageManagerIconImage::~CXTPImageManagerIconImage()
{
    Clear();
}

void CXTPImageManagerIconImage::Attach(HICON hIcon, BOOL bDoNotOwn)
{
    // Taking the handle held already must not destroy it first.
    if (hIcon != nullptr && hIcon == m_hIcon)
        m_hIcon = nullptr;
    // Clear decides by the old m_bOwnHandles whether to destroy the old handles, so it has to run
    // before the flag is overwritten below.
    Clear();
    m_hIcon = hIcon;
    m_bOwnHandles = !bDoNotOwn;
    UpdateExtent();
}

void CXTPImageManagerIconImage::SetBitmap(HBITMAP hBitmap, BOOL bDoNotOwn)
{
    // As in Attach, the bitmap already held is forgotten first so that Clear cannot delete it.
    if (hBitmap != nullptr && hBitmap == m_hBitmap)
        m_hBitmap = nullptr;
    Clear();
    m_hBitmap = hBitmap;
    m_bOwnHandles = !bDoNotOwn;
    UpdateExtent();
}

void CXTPImageManagerIconImage::CopyBitmap(HBITMAP hBitmap)
{
    Clear();
    m_hBitmap = CXTPImageManager::CopyAlphaBitmap(hBitmap);
    m_bOwnHandles = TRUE;
    UpdateExtent();
}

void CXTPImageManagerIconImage::Copy(const CXTPImageManagerIconImage& image)
{
    // Clear below would free the source's handles before they were copied.
    if (&image == this)
        return;
    Clear();
    if (m_pImageManager != nullptr && !image.IsEmpty() && m_pImageManager->IsUseResources() && image.m_bUseResources) {
        CXTPImageManagerResource* pResource = m_pImageManager->GetResource(image.GetExtent());
        if (pResource != nullptr) {
            // A slice is first turned into private handles: the temporary has no owner manager, so
            // its Copy takes the other branch. AddImage then gets an image with handles of its
            // own.
            if (image.m_pResourceInfo != nullptr) {
                CXTPImageManagerIconImage temporary;
                temporary.Copy(image);
                m_pResourceInfo = pResource->AddImage(temporary);
            } else {
                m_pResourceInfo = pResource->AddImage(image);
            }
        }
    } else {
        if (image.m_hIcon != nullptr)
            m_hIcon = ::CopyIcon(image.m_hIcon);
        if (image.m_hBitmap != nullptr) {
            LPBYTE pBits = nullptr;
            m_hBitmap = CXTPImageManager::CopyAlphaBitmap(image.m_hBitmap, &pBits);
            // The copied pixels count as premultiplied when the source's were. Otherwise m_pBits
            // stays null and a later GetBits premultiplies the copy.
            m_pBits = image.m_pBits != nullptr && m_hBitmap != nullptr ? pBits : nullptr;
        }
        if (image.m_pResourceInfo != nullptr)
            image.m_pResourceInfo->pResource->CopyImage(*this, image.m_pResourceInfo);
    }
    m_bUseResources = image.m_bUseResources;
    // The extent is taken over from the source and not measured again.
    m_szIcon = image.m_szIcon;
    m_bOwnHandles = TRUE;
}

void CXTPImageManagerIconImage::Clear()
{
    // Borrowed handles are merely forgotten. A slice goes back to the resource it came from,
    // through FreeImage.
    if (m_bOwnHandles) {
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        if (m_pResourceInfo != nullptr)
            m_pResourceInfo->pResource->FreeImage(m_pResourceInfo);
    }
    m_hIcon = nullptr;
    m_hBitmap = nullptr;
    // These pixels go with m_hBitmap, so the pointer must not outlive that handle.
    m_pBits = nullptr;
    m_pResourceInfo = nullptr;
    m_bOwnHandles = FALSE;
}

BOOL CXTPImageManagerIconImage::IsEmpty() const
{
    // Clear leaves m_szIcon as it was, so the extent alone cannot tell that the content is gone.
    if (m_hIcon == nullptr && m_hBitmap == nullptr && m_pResourceInfo == nullptr)
        return TRUE;
    return m_szIcon.cx == 0 && m_szIcon.cy == 0;
}

BOOL CXTPImageManagerIconImage::IsAlpha() const
{
    return m_hBitmap != nullptr || (m_pResourceInfo != nullptr && m_pResourceInfo->bAlpha);
}

HBITMAP CXTPImageManagerIconImage::GetBitmap() const
{
    // The handle is lent: an owning image deletes it in Clear, and GetBits may replace it.
    if (m_hBitmap != nullptr)
        return m_hBitmap;
    return m_pResourceInfo != nullptr ? m_pResourceInfo->pResource->GetBitmap() : nullptr;
}

LPBYTE CXTPImageManagerIconImage::GetBits()
{
    // The early return keeps the pixels from being multiplied twice: a colour of 200 at alpha 128
    // becomes about 100, and a second pass would make it about 50.
    if (m_pBits != nullptr)
        return m_pBits;
    if (m_hBitmap == nullptr)
        return nullptr;
    LPBYTE pBits = nullptr;
    // The new bitmap is made before Clear, because it is read from the current one. On failure the
    // image stays unchanged. On success it owns the result even if the earlier bitmap was
    // borrowed.
    HBITMAP hPremultiplied = CXTPImageManager::PreMultiplyBitmap(m_hBitmap, nullptr, &pBits);
    if (hPremultiplied == nullptr)
        return nullptr;
    Clear();
    m_hBitmap = hPremultiplied;
    m_pBits = pBits;
    m_bOwnHandles = TRUE;
    UpdateExtent();
    return m_pBits;
}

void CXTPImageManagerIconImage::UpdateExtent()
{
    if (m_pResourceInfo != nullptr) {
        m_szIcon = m_pResourceInfo->pResource->GetExtent();
    } else if (m_hIcon != nullptr) {
        m_szIcon = CXTPImageManager::GetIconSize(m_hIcon);
    } else if (m_hBitmap != nullptr) {
        // Zeroed first, so a failing GetObjectW gives the extent (0, 0) and the image counts as
        // empty.
        BITMAP bm = {};
        ::GetObjectW(m_hBitmap, sizeof(bm), &bm);
        m_szIcon = CSize(bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight);
    } else {
        m_szIcon = CSize(0, 0);
    }
}

BOOL CXTPImageManagerIconImage::LoadIconEntry(HMODULE hModule, LPCTSTR lpszResourceName, CSize size)
{
    const DAV_RESOURCE_BYTES bytes = DAVLoadResourceBytes(hModule, lpszResourceName, RT_ICON);
    if (bytes.pData == nullptr)
        return FALSE;
    // An alpha entry becomes a bitmap and ignores the size asked for; its extent is that of the
    // bitmap. Other entries become icons created at size.
    if (DAVIsAlphaIconEntry(bytes.pData, bytes.nSize)) {
        HBITMAP hBitmap = DAVCreateAlphaSectionFromIconEntry(bytes.pData, bytes.nSize);
        if (hBitmap == nullptr)
            return FALSE;
        SetBitmap(hBitmap);
        return TRUE;
    }
    HICON hIcon = ::CreateIconFromResourceEx(const_cast<PBYTE>(bytes.pData), bytes.nSize, TRUE, 0x00030000, size.cx,
                                             size.cy, LR_DEFAULTCOLOR);
    if (hIcon == nullptr)
        return FALSE;
    Attach(hIcon);
    return TRUE;
}

BOOL CXTPImageManagerIconImage::LoadIcon(HMODULE hModule, LPCTSTR lpszResourceName, CSize size, BOOL bGroup, int nMatch)
{
    const DAV_RESOURCE_BYTES group =
        bGroup ? DAVLoadResourceBytes(hModule, lpszResourceName, RT_GROUP_ICON) : DAV_RESOURCE_BYTES();
    // Without group data, either because bGroup is off or none was found, the name is tried as a
    // single icon resource.
    if (group.pData == nullptr) {
        LoadIconEntry(hModule, lpszResourceName, size);
        return !IsEmpty();
    }
    std::vector<DAV_GROUP_ICON_ENTRY> entries;
    if (!DAVReadGroupIconEntries(group.pData, group.nSize, entries))
        return FALSE;

    // The start values lie beyond usable sizes, so the first entry that fits replaces them.
    CSize szBest = nMatch == 1 ? CSize(INT_MAX, INT_MAX) : CSize(INT_MIN, INT_MIN);
    WORD wBestID = 0;
    bool bFound = false;
    // Entries are walked from last to first and compared strictly, so of two equal sizes the later
    // one in the group wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const int cx = it->cx, cy = it->cy;
        const WORD wID = it->wID;
        if (nMatch == 0) {
            // When an entry of the right size fails to load, the search goes on with the earlier
            // ones.
            if (cx == size.cx && cy == size.cy && LoadIconEntry(hModule, MAKEINTRESOURCEW(wID), CSize(cx, cy)))
                return !IsEmpty();
        } else if (nMatch == 1) {
            // With 16, 24 and 32 pixel squares and a request for 20, 32 is taken first and then
            // replaced by 24. Mode 2 below would pick 16.
            if (cx >= size.cx && cy >= size.cy && cx < szBest.cx && cy < szBest.cy) {
                szBest = CSize(cx, cy);
                wBestID = wID;
                bFound = true;
            }
        } else if (nMatch == 2) {
            if (cx <= size.cx && cy <= size.cy && cx > szBest.cx && cy > szBest.cy) {
                szBest = CSize(cx, cy);
                wBestID = wID;
                bFound = true;
            }
        }
    }
    // Also reached when nMatch is none of 0, 1 and 2, since no branch then sets bFound.
    if (!bFound)
        return FALSE;
    LoadIconEntry(hModule, MAKEINTRESOURCEW(wBestID), szBest);
    return !IsEmpty();
}

BOOL CXTPImageManagerIconImage::LoadIcon(LPCTSTR lpszResourceName, CSize size, BOOL bGroup, int nMatch)
{
    HMODULE hModule = DAVFindResourceModule(lpszResourceName, bGroup ? RT_GROUP_ICON : RT_ICON);
    return LoadIcon(hModule, lpszResourceName, size, bGroup, nMatch);
}

void CXTPImageManagerIconImage::Draw(CDC* pDC, CPoint pt, CSize szIcon, BOOL bDrawComposited)
{
    if (pDC == nullptr || IsEmpty())
        return;
    if (m_pResourceInfo != nullptr) {
        m_pResourceInfo->pResource->DrawImage(pDC, m_pResourceInfo, pt, szIcon, bDrawComposited);
        return;
    }
    if (m_hIcon != nullptr) {
        // An image without an owner asks the shared manager whether the target is mirrored.
        CXTPImageManager* pManager = m_pImageManager != nullptr ? m_pImageManager : DAVGetImageManager();
        if (pManager->IsDrawReverted(pDC)) {
            // Starting at the right edge with a negative width flips the icon within the same
            // area: x 10 and width 16 become x 26 and width -16.
            pt.x += szIcon.cx;
            szIcon.cx = -szIcon.cx;
        }
        if (bDrawComposited)
            CXTPImageManager::DrawIconComposited(pDC, pt, szIcon, m_hIcon);
        else
            ::DrawIconEx(pDC->m_hDC, pt.x, pt.y, m_hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    // GetBits may replace m_hBitmap with its premultiplied form, so it has to run before the
    // handle is passed on below.
    if (GetBits() == nullptr)
        return;
    // An unscaled picture above the top edge is cut to its visible rows. With y -4 and height 16,
    // 12 rows are drawn at y 0 from source row 4. The heights must match so that target and source
    // rows correspond one to one.
    if (pt.y < 0 && szIcon.cy == m_szIcon.cy) {
        const int nVisible = m_szIcon.cy + pt.y;
        if (nVisible <= 0)
            return;
        CXTPImageManager::DrawAlphaBitmap(pDC, m_hBitmap, CPoint(pt.x, 0), CSize(szIcon.cx, nVisible), CPoint(0, -pt.y),
                                          CSize(m_szIcon.cx, nVisible));
        return;
    }
    CXTPImageManager::DrawAlphaBitmap(pDC, m_hBitmap, pt, szIcon, CPoint(0, 0), m_szIcon);
}

HICON CXTPImageManagerIconImage::CreateScaledIcon(int nReferenceDpi) const
{
    // Bitmaps and strip slices give null here, as the scaling works from an icon handle.
    if (m_hIcon == nullptr)
        return nullptr;
    const int nWidth = DAVGetDpiHelper()->ScaleX(m_szIcon.cx, nReferenceDpi == 0 ? 96 : nReferenceDpi);
    return CXTPImageManager::ScaleIcon(m_hIcon, m_szIcon, nWidth);
}
