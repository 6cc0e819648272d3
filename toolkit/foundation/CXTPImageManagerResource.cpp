/*
 * Packs pictures of one size side by side into a strip made of a 32-bit bitmap and a one-bit mask.
 * AddImage has AllocBitmap find or add a cell and fills it; DrawImage and CopyImage read the cell
 * through its info, and FreeImage gives it back. Both bitmaps, m_pBits and m_nAllocWidth describe
 * the same strip and must change together. AddImage, FreeImage, CopyImage and DrawImage hold m_cs;
 * the helpers take no lock of their own. Whoever selects a strip bitmap into m_dc restores it
 * afterwards, so that it can be deleted.
 */
#include "toolkit/foundation/CXTPImageManagerResource.h"

#include <cstring>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/CXTPCriticalSectionLock.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"

namespace {
void FillBlack(HDC hDC, const RECT& rc)
{
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}
} // namespace

CXTPImageManagerResource::CXTPImageManagerResource(CXTPImageManager* pImageManager, CSize szIcon)
    : m_pImageManager(pImageManager), m_szIcon(szIcon)
{
    m_dc.CreateCompatibleDC(nullptr);
    ::InitializeCriticalSection(&m_cs);
}

CXTPImageManagerResource::~CXTPImageManagerResource()
{
    // Comes before the critical section is deleted, so no cell or bitmap outlives its lock.
    RemoveAll();
    ::DeleteCriticalSection(&m_cs);
}

void CXTPImageManagerResource::CopyRows(const BYTE* pSource, int nLeft)
{
    // Both pictures are bottom-up: row r goes to row r.
    const size_t nRowBytes = static_cast<size_t>(m_szIcon.cx) * 4;
    // Source rows are one icon wide, target rows the whole strip. With 16-pixel icons in a strip
    // 48 wide, row 2 goes from source byte 2 * 64 = 128 to strip byte 2 * 192 + 128 = 512 for the
    // cell at 32.
    const size_t nStripRowBytes = static_cast<size_t>(m_nAllocWidth) * 4;
    ::GdiFlush();
    for (int r = 0; r < m_szIcon.cy; r++)
        std::memcpy(m_pBits + r * nStripRowBytes + static_cast<size_t>(nLeft) * 4, pSource + r * nRowBytes, nRowBytes);
}

// Answers the cell that now holds the picture, or null for an empty image or one of another size.
// An icon is tried as an alpha picture first and is otherwise drawn as picture plus mask. The info
// stays owned here and is given back through FreeImage.
DAV_IMAGERESOURCE_INFO* CXTPImageManagerResource::AddImage(const CXTPImageManagerIconImage& image)
{
    CXTPCriticalSectionLock lock(&m_cs);
    if (image.IsEmpty() || image.GetExtent() != m_szIcon)
        return nullptr;
    HICON hIcon = image.GetIcon();
    HBITMAP hBitmap = hIcon == nullptr ? image.GetBitmap() : nullptr;
    // A bitmap that already has a resource info is not added again.
    if (hIcon == nullptr && (hBitmap == nullptr || image.GetResourceInfo() != nullptr))
        return nullptr;
    DAV_IMAGERESOURCE_INFO* pInfo = AllocBitmap();
    if (pInfo == nullptr)
        return nullptr;

    if (hIcon != nullptr) {
        if (CXTPImageManager::IsAlphaIconsSupported()) {
            ICONINFO info = {};
            if (::GetIconInfo(hIcon, &info)) {
                int nAlpha = -1;
                LPBYTE pBits = nullptr;
                HBITMAP hPremultiplied = info.hbmColor != nullptr
                                             ? CXTPImageManager::PreMultiplyBitmap(info.hbmColor, &nAlpha, &pBits)
                                             : nullptr;
                if (hPremultiplied != nullptr && nAlpha == 1) {
                    BITMAP bm = {};
                    ::GetObjectW(hPremultiplied, sizeof(bm), &bm);
                    // CopyRows reads exactly one cell's worth of pixels, so a colour bitmap of
                    // another size would be read past its end or out of step.
                    if (bm.bmWidth == m_szIcon.cx && bm.bmHeight == m_szIcon.cy) {
                        CopyRows(pBits, pInfo->rc.left);
                        pInfo->bAlpha = TRUE;
                    }
                }
                if (hPremultiplied != nullptr)
                    ::DeleteObject(hPremultiplied);
                // GetIconInfo hands out copies of both bitmaps, which have to be deleted here
                // whether or not the alpha route worked.
                if (info.hbmColor != nullptr)
                    ::DeleteObject(info.hbmColor);
                if (info.hbmMask != nullptr)
                    ::DeleteObject(info.hbmMask);
                if (pInfo->bAlpha)
                    return pInfo;
            }
        }
        m_dc.SetBitmap(m_hbmpImage);
        // A reused cell still shows its last picture, so it is blacked out first. Black also suits
        // the drawing later: where the icon is transparent the picture stays 0, and XOR with 0
        // leaves the target alone.
        FillBlack(m_dc.m_hDC, pInfo->rc);
        ::DrawIconEx(m_dc.m_hDC, pInfo->rc.left, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
        // In the mask, 0 marks the icon's own pixels and 1 the transparent ones.
        m_dc.SetBitmap(m_hbmpMask);
        FillBlack(m_dc.m_hDC, pInfo->rc);
        ::DrawIconEx(m_dc.m_hDC, pInfo->rc.left, 0, hIcon, 0, 0, 0, nullptr, DI_MASK);
        m_dc.RestoreBitmap();
        pInfo->bAlpha = FALSE;
        return pInfo;
    }

    // Premultiplying keeps the picture; only its form changes.
    LPBYTE pBits = const_cast<CXTPImageManagerIconImage&>(image).GetBits();
    if (pBits == nullptr)
        return nullptr;
    CopyRows(pBits, pInfo->rc.left);
    pInfo->bAlpha = TRUE;
    return pInfo;
}

DAV_IMAGERESOURCE_INFO* CXTPImageManagerResource::AllocBitmap()
{
    // A freed cell is reused before the strip grows. Its rectangle is still right, since cells
    // never move, but its pixels and bAlpha are old until AddImage sets them.
    if (m_arrFree.GetSize() > 0) {
        DAV_IMAGERESOURCE_INFO* pInfo = m_arrFree[m_arrFree.GetSize() - 1];
        m_arrFree.RemoveAt(m_arrFree.GetSize() - 1);
        m_arrAlloc.Add(pInfo);
        return pInfo;
    }
    const int cx = m_szIcon.cx, cy = m_szIcon.cy;
    if (cx <= 0 || cy <= 0)
        return nullptr;
    // The strip grows by one cell at a time, and both new bitmaps are made before the old ones are
    // touched, so a failure leaves the strip and its cells as they were.
    const int nNewWidth = m_nAllocWidth + cx;
    LPBYTE pBits = nullptr;
    HBITMAP hbmImage = CXTPImageManager::Create32BitDIBSection(nullptr, nNewWidth, cy, &pBits);
    HBITMAP hbmMask = ::CreateBitmap(nNewWidth, cy, 1, 1, nullptr);
    if (hbmImage == nullptr || hbmMask == nullptr) {
        if (hbmImage != nullptr)
            ::DeleteObject(hbmImage);
        if (hbmMask != nullptr)
            ::DeleteObject(hbmMask);
        return nullptr;
    }
    if (m_hbmpImage != nullptr) {
        // Rows get longer as the strip widens, so they are copied one by one: from 32 to 48
        // pixels, row 1 moves from byte 128 to byte 192.
        const size_t nOldRow = static_cast<size_t>(m_nAllocWidth) * 4, nNewRow = static_cast<size_t>(nNewWidth) * 4;
        ::GdiFlush();
        for (int r = 0; r < cy; r++)
            std::memcpy(pBits + r * nNewRow, m_pBits + r * nOldRow, nOldRow);
        {
            CXTPCompatibleDC dcMask(nullptr, hbmMask);
            ::DrawStateW(dcMask.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(m_hbmpMask), 0, 0, 0, m_nAllocWidth,
                         cy, DST_BITMAP);
        }
        ::DeleteObject(m_hbmpImage);
        ::DeleteObject(m_hbmpMask);
    }
    m_hbmpImage = hbmImage;
    m_hbmpMask = hbmMask;
    m_pBits = pBits;

    DAV_IMAGERESOURCE_INFO* pInfo = new DAV_IMAGERESOURCE_INFO;
    pInfo->bAlpha = FALSE;
    // The new cell starts where the old strip ended, so this must come before m_nAllocWidth is
    // raised. The second cell of 16 x 16 icons is {16, 0, 32, 16}.
    pInfo->rc = {m_nAllocWidth, 0, m_nAllocWidth + cx, cy};
    pInfo->pResource = this;
    m_arrAlloc.Add(pInfo);
    m_nAllocWidth = nNewWidth;
    return pInfo;
}

// Moves the cell from the used list to the free one. A pointer that is not in use, null included,
// is ignored.
void CXTPImageManagerResource::FreeImage(DAV_IMAGERESOURCE_INFO* pInfo)
{
    CXTPCriticalSectionLock lock(&m_cs);
    for (INT_PTR i = 0; i < m_arrAlloc.GetSize(); i++) {
        if (m_arrAlloc[i] != pInfo)
            continue;
        m_arrAlloc.RemoveAt(i);
        m_arrFree.Add(pInfo);
        // True only when every cell is free: 3 free cells of 16 match a strip of 48. RemoveAll
        // then deletes the infos too, so pInfo must not be used after this call.
        if (m_szIcon.cx * m_arrFree.GetSize() == m_nAllocWidth)
            RemoveAll();
        return;
    }
}

void CXTPImageManagerResource::CopyImage(CXTPImageManagerIconImage& image, DAV_IMAGERESOURCE_INFO* pInfo)
{
    CXTPCriticalSectionLock lock(&m_cs);
    // Cleared first, so the image is left empty when a later step fails.
    image.Clear();
    if (pInfo == nullptr || m_hbmpImage == nullptr)
        return;
    const int cx = m_szIcon.cx, cy = m_szIcon.cy;
    LPBYTE pBits = nullptr;
    HBITMAP hbmColor = CXTPImageManager::Create32BitDIBSection(nullptr, cx, cy, &pBits);
    if (hbmColor == nullptr)
        return;
    const size_t nRow = static_cast<size_t>(cx) * 4, nStripRow = static_cast<size_t>(m_nAllocWidth) * 4;
    ::GdiFlush();
    for (int r = 0; r < cy; r++)
        std::memcpy(pBits + r * nRow, m_pBits + r * nStripRow + static_cast<size_t>(pInfo->rc.left) * 4, nRow);
    // The image takes over hbmColor here, so this way out does not delete it. The icon route below
    // deletes both bitmaps, because CreateIconIndirect makes its own copies.
    if (pInfo->bAlpha) {
        image.SetBitmap(hbmColor);
        image.SetPremultipliedBits(pBits);
        return;
    }
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    if (hbmMask != nullptr) {
        CXTPCompatibleDC dcMask(nullptr, hbmMask);
        m_dc.SetBitmap(m_hbmpMask);
        ::BitBlt(dcMask.m_hDC, 0, 0, cx, cy, m_dc.m_hDC, pInfo->rc.left, 0, SRCCOPY);
        m_dc.RestoreBitmap();
    }
    if (hbmMask != nullptr) {
        // TRUE asks for an icon instead of a cursor, so the two hot spot values do not count.
        ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
        HICON hIcon = ::CreateIconIndirect(&info);
        if (hIcon != nullptr)
            image.Attach(hIcon);
        ::DeleteObject(hbmMask);
    }
    ::DeleteObject(hbmColor);
}

void CXTPImageManagerResource::DrawImage(CDC* pDC, DAV_IMAGERESOURCE_INFO* pInfo, CPoint pt, CSize szIcon,
                                         BOOL bDrawComposited)
{
    CXTPCriticalSectionLock lock(&m_cs);
    if (pDC == nullptr || pDC->m_hDC == nullptr || pInfo == nullptr || m_hbmpImage == nullptr)
        return;
    const CRect rcSource(CPoint(pInfo->rc.left, pInfo->rc.top), m_szIcon);
    // Alpha pictures carry their own transparency and need neither the mask nor the raster
    // operations below.
    if (pInfo->bAlpha) {
        m_dc.SetBitmap(m_hbmpImage);
        CXTPImageManager::AlphaBlend(pDC->m_hDC, CRect(pt, szIcon), m_dc.m_hDC, rcSource);
        m_dc.RestoreBitmap();
        return;
    }
    // Drops surplus rows and columns when shrinking. The default mode would combine them and spoil
    // colours along the edges.
    pDC->SetStretchBltMode(COLORONCOLOR);
    if (bDrawComposited) {
        DrawImageComposited(pDC, pInfo, pt, szIcon);
        return;
    }
    if (m_pImageManager != nullptr && m_pImageManager->IsDrawReverted(pDC)) {
        // A negative width makes StretchBlt mirror the picture, starting from the right edge: x 10
        // with width 16 becomes x 26 with width -16.
        pt.x += szIcon.cx;
        szIcon.cx = -szIcon.cx;
    }
    // A one-bit source is coloured from the target DC: 0 bits take the text colour and 1 bits the
    // background. Black and white make the mask work as all zeros and all ones.
    const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF clrOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    // AND with the mask blackens the icon's pixels and keeps the rest; XOR with the picture then
    // fills in only the black ones. The order matters, as XOR first would mix the colours with the
    // background.
    m_dc.SetBitmap(m_hbmpMask);
    ::SetTextColor(m_dc.m_hDC, RGB(0, 0, 0));
    ::SetBkColor(m_dc.m_hDC, RGB(255, 255, 255));
    ::StretchBlt(pDC->m_hDC, pt.x, pt.y, szIcon.cx, szIcon.cy, m_dc.m_hDC, rcSource.left, rcSource.top, m_szIcon.cx,
                 m_szIcon.cy, SRCAND);
    m_dc.SetBitmap(m_hbmpImage);
    ::StretchBlt(pDC->m_hDC, pt.x, pt.y, szIcon.cx, szIcon.cy, m_dc.m_hDC, rcSource.left, rcSource.top, m_szIcon.cx,
                 m_szIcon.cy, SRCINVERT);
    m_dc.RestoreBitmap();
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

// Draws a masked picture through a temporary 32-bit bitmap that is given an alpha channel, then
// blends it onto the target, because the plain AND and XOR method does not produce usable alpha
// there.
void CXTPImageManagerResource::DrawImageComposited(CDC* pDC, DAV_IMAGERESOURCE_INFO* pInfo, CPoint pt, CSize szIcon)
{
    const int cx = szIcon.cx < 0 ? -szIcon.cx : szIcon.cx, cy = szIcon.cy;
    if (cx == 0 || cy <= 0)
        return;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(m_dc.m_hDC, cx, cy, &pBits);
    if (hBitmap == nullptr)
        return;
    {
        CXTPCompatibleDC dc(nullptr, hBitmap);
        ::SetBkColor(dc.m_hDC, RGB(255, 255, 255));
        ::SetTextColor(dc.m_hDC, RGB(0, 0, 0));
        ::SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
        m_dc.SetBitmap(m_hbmpMask);
        ::StretchBlt(dc.m_hDC, 0, 0, cx, cy, m_dc.m_hDC, pInfo->rc.left, 0, m_szIcon.cx, m_szIcon.cy, SRCCOPY);
        ::GdiFlush();
        DWORD* pPixel = reinterpret_cast<DWORD*>(pBits);
        // Turns the stretched mask into alpha: black, an icon pixel, becomes opaque black, and
        // white becomes fully clear. XOR then adds the colour, so 0xFF000000 with 0x00FF8040 gives
        // 0xFFFF8040. The top byte is left out of the test because GDI does not use it for colour.
        for (size_t i = 0, n = static_cast<size_t>(cx) * cy; i < n; i++)
            pPixel[i] = (pPixel[i] & 0x00FFFFFF) == 0 ? 0xFF000000 : 0;
        m_dc.SetBitmap(m_hbmpImage);
        ::StretchBlt(dc.m_hDC, 0, 0, cx, cy, m_dc.m_hDC, pInfo->rc.left, 0, m_szIcon.cx, m_szIcon.cy, SRCINVERT);
        m_dc.RestoreBitmap();
        ::GdiFlush();
        CXTPImageManager::AlphaBlend(pDC->m_hDC, CRect(pt, CSize(cx, cy)), dc.m_hDC, CRect(0, 0, cx, cy));
    }
    ::DeleteObject(hBitmap);
}

// Deletes the infos of used and free cells alike, so pointers handed out by AddImage are no longer
// valid afterwards.
void CXTPImageManagerResource::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrAlloc.GetSize(); i++)
        delete m_arrAlloc[i];
    for (INT_PTR i = 0; i < m_arrFree.GetSize(); i++)
        delete m_arrFree[i];
    m_arrAlloc.RemoveAll();
    m_arrFree.RemoveAll();
    // A bitmap still selected into a DC cannot be deleted.
    m_dc.RestoreBitmap();
    if (m_hbmpImage != nullptr)
        ::DeleteObject(m_hbmpImage);
    if (m_hbmpMask != nullptr)
        ::DeleteObject(m_hbmpMask);
    m_hbmpImage = nullptr;
    m_hbmpMask = nullptr;
    // With width 0 and no bitmaps, the next AllocBitmap starts a new strip at the left edge and
    // copies nothing.
    m_nAllocWidth = 0;
    m_pBits = nullptr;
}
