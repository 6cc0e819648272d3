// Bulk loaders of the image manager: toolbars, bitmap strips, image lists,
// icon resources and .ico files.
#include "toolkit/foundation/CXTPImageManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/classlib/CFile.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/DAVFindResourceModule.h"
#include "toolkit/foundation/DAVIconEntryBits.h"
#include "toolkit/foundation/DAVLoadResourceBytes.h"

namespace {
const LPCWSTR kToolbarResourceType = MAKEINTRESOURCEW(241);

// A toolbar resource: WORD version, width, height, count, then count ids.
constexpr DWORD kToolbarHeaderSize = 8;

WORD ReadWord(const BYTE* p)
{
    // Low byte first, read one byte at a time so that p needs no alignment: 0x34, 0x12 gives
    // 0x1234.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

COLORREF TopLeftPixel(HBITMAP hBitmap)
{
    return CXTPCompatibleDC(nullptr, hBitmap).GetPixel(0, 0);
}

// Pairs the commands (0 .. nCount - 1 without a list) with the images in
// order. A list whose count is not the images' has separators (0 and
// kSkippedID) that take no image. add(nCommand, nImage) answers FALSE to stop.
template <class Add>
BOOL ForEachCommandImage(const UINT* pCommands, int nCount, int nImages, Add add)
{
    // Commands {100, 0, 101} with 2 images pair 100 with image 0 and 101 with image 1. With 3
    // images the counts agree, so command 0 takes image 1 like any other. nImage is not checked
    // against nImages here; the callbacks deal with an index past the end.
    const bool bSkipSeparators = pCommands != nullptr && nCount != nImages;
    int nImage = 0;
    for (int i = 0; i < nCount; i++) {
        const UINT nCommand = pCommands != nullptr ? pCommands[i] : static_cast<UINT>(i);
        if (bSkipSeparators && (nCommand == 0 || nCommand == CXTPImageManager::kSkippedID))
            continue;
        if (!add(nCommand, nImage))
            return FALSE;
        nImage++;
    }
    return TRUE;
}
} // namespace

// On TRUE the caller owns pItems and frees it with delete[]; on FALSE pItems is null and szButton
// is untouched. Zero ids, the separators, are dropped, so nCount can be less than the count in the
// resource.
BOOL CXTPImageManager::LoadToolbar(UINT nIDResToolBar, UINT*& pItems, int& nCount, CSize& szButton)
{
    pItems = nullptr;
    nCount = 0;
    if (nIDResToolBar == 0)
        return FALSE;
    LPCWSTR lpszName = MAKEINTRESOURCEW(nIDResToolBar);
    const DAV_RESOURCE_BYTES bytes =
        DAVLoadResourceBytes(DAVFindResourceModule(lpszName, kToolbarResourceType), lpszName, kToolbarResourceType);
    if (bytes.pData == nullptr || bytes.nSize < kToolbarHeaderSize)
        return FALSE;
    const WORD wItems = ReadWord(bytes.pData + 6);
    // The stored count is checked against the real size before any id is read: 3 ids need 8 + 2 *
    // 3 = 14 bytes. The sum is done in DWORD, where even 65535 ids cannot overflow.
    if (kToolbarHeaderSize + 2 * static_cast<DWORD>(wItems) > bytes.nSize)
        return FALSE;
    szButton = CSize(ReadWord(bytes.pData + 2), ReadWord(bytes.pData + 4));
    // At least one element is allocated, so pItems is not null after success even when the toolbar
    // has no ids.
    pItems = new UINT[wItems > 0 ? wItems : 1];
    for (WORD i = 0; i < wItems; i++) {
        const WORD wID = ReadWord(bytes.pData + kToolbarHeaderSize + 2 * i);
        if (wID != 0)
            pItems[nCount++] = wID;
    }
    return TRUE;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResToolBar, int imageState)
{
    return SetIcons(nIDResToolBar, nIDResToolBar, imageState);
}

BOOL CXTPImageManager::SetIcons(UINT nIDResToolBar, UINT nIDResBitmap, int imageState)
{
    UINT* pItems = nullptr;
    int nCount = 0;
    CSize szButton;
    if (!LoadToolbar(nIDResToolBar, pItems, nCount, szButton))
        return FALSE;
    // Size 0, 0 makes the loader divide the bitmap's width by nCount, so the button size in the
    // toolbar resource plays no part here. The CBitmap form below passes that size on instead.
    const BOOL bResult = SetIconsFromResource(nIDResBitmap, pItems, nCount, CSize(0, 0), imageState);
    delete[] pItems;
    return bResult;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResToolBar, CBitmap& bmpIcons, int imageState)
{
    UINT* pItems = nullptr;
    int nCount = 0;
    CSize szButton;
    if (!LoadToolbar(nIDResToolBar, pItems, nCount, szButton))
        return FALSE;
    const BOOL bResult = SetIcons(bmpIcons, pItems, nCount, szButton, imageState, FALSE);
    delete[] pItems;
    return bResult;
}

BOOL CXTPImageManager::SetIconsFromResource(UINT nIDResBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                            int imageState)
{
    return SetIcons(MAKEINTRESOURCEW(nIDResBitmap), pCommands, nCount, szIcon, imageState);
}

BOOL CXTPImageManager::SetIcons(LPCTSTR lpszResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                int imageState)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(lpszResourceBitmap, &bAlpha);
    if (hBitmap == nullptr)
        return FALSE;
    CBitmap bitmap;
    // The CBitmap now owns the handle and deletes it on return, whatever the call below answers.
    bitmap.Attach(hBitmap);
    return SetIcons(bitmap, pCommands, nCount, szIcon, imageState, bAlpha);
}

BOOL CXTPImageManager::SetIcons(CBitmap& bmpIcons, const UINT* pCommands, int nCount, CSize szIcon, int imageState,
                                BOOL bAlpha)
{
    // Common end of the bitmap loaders. It settles the icon size and count, then cuts the strip in
    // one of two ways: through a masked image list when there is no alpha channel, or into 32-bit
    // sections when there is, since the 24-bit image list would lose the alpha.
    BITMAP bm = {};
    if (bmpIcons.GetSafeHandle() == nullptr || bmpIcons.GetBitmap(&bm) == 0)
        return FALSE;
    // Without a size the strip is shared out evenly: 64 x 16 pixels for 4 commands gives 16 x 16.
    if (szIcon.cx == 0 && szIcon.cy == 0 && nCount > 0)
        szIcon = CSize(bm.bmWidth / nCount, bm.bmHeight);
    // Without a count the width decides: 64 pixels of 16-pixel icons give 4.
    if (nCount == 0 && szIcon.cx > 0)
        nCount = bm.bmWidth / szIcon.cx;
    // Also keeps the division and remainder by szIcon.cx further down from dividing by zero.
    if (szIcon.cx <= 0 || szIcon.cy <= 0)
        return FALSE;

    if (!bAlpha) {
        HIMAGELIST hImageList = ::ImageList_Create(szIcon.cx, szIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (hImageList == nullptr)
            return FALSE;
        // A mask colour of -1 means none was set, and the strip's top left pixel then names the
        // transparent colour.
        const COLORREF clrMask = m_clrMask != static_cast<COLORREF>(-1) ? m_clrMask : TopLeftPixel(bmpIcons);
        ::ImageList_AddMasked(hImageList, bmpIcons, clrMask);
        // The list is only a means of cutting and masking. SetIcons takes separate icons out of
        // it, so it can be destroyed straight after.
        const BOOL bResult = SetIcons(hImageList, pCommands, nCount, szIcon, imageState);
        ::ImageList_Destroy(hImageList);
        return bResult;
    }

    // An alpha strip must divide into whole icons: 64 by 16 passes, 70 by 16 is refused before
    // anything is set.
    if (bm.bmWidth % szIcon.cx != 0)
        return FALSE;
    const int nSections = bm.bmWidth / szIcon.cx;
    std::vector<HBITMAP> sections(static_cast<size_t>(nSections), nullptr);
    if (!SplitBitmap(bmpIcons, nSections, sections.data()))
        return FALSE;
    ForEachCommandImage(pCommands, nCount, nSections, [&](UINT nCommand, int nImage) {
        // Commands beyond the last section get no icon, and the loop goes on. This differs from
        // the image list route, which stops with FALSE at an image it cannot get.
        if (nImage < nSections) {
            CXTPImageManagerIconImage image(sections[static_cast<size_t>(nImage)], TRUE);
            SetIcon(image, nCommand, szIcon, imageState);
        }
        return TRUE;
    });
    for (HBITMAP hSection : sections)
        ::DeleteObject(hSection);
    return TRUE;
}

// Fills pDest with nCount new 32-bit bitmaps of equal width, cut from left to right, which the
// caller must delete. A width that does not divide evenly loses its remainder. When a section
// cannot be made, the ones before it are deleted and their places set to null, so a FALSE answer
// leaves the caller nothing to free.
BOOL CXTPImageManager::SplitBitmap(HBITMAP hbmSource, int nCount, HBITMAP* pDest) const
{
    if (nCount <= 0)
        return FALSE;
    PBITMAPINFO pInfo = nullptr;
    LPVOID pPixels = nullptr;
    UINT nSize = 0;
    if (!GetBitmapBits(nullptr, hbmSource, pInfo, pPixels, nSize))
        return FALSE;
    const int cx = pInfo->bmiHeader.biWidth, cy = pInfo->bmiHeader.biHeight;
    const int cxSection = cx / nCount;
    // The source's header serves for each section, with only the width and the byte size changed.
    BITMAPINFO header = *pInfo;
    header.bmiHeader.biWidth = cxSection;
    header.bmiHeader.biSizeImage = static_cast<DWORD>(cxSection) * cy * 4;
    // More sections than pixels gives a section width of 0, which skips the loop and fails, while
    // the two buffers below are still freed.
    BOOL bResult = cxSection > 0;
    for (int i = 0; bResult && i < nCount; i++) {
        void* pBits = nullptr;
        pDest[i] = ::CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (pDest[i] == nullptr || pBits == nullptr) {
            for (int j = 0; j <= i; j++) {
                if (pDest[j] != nullptr)
                    ::DeleteObject(pDest[j]);
                pDest[j] = nullptr;
            }
            bResult = FALSE;
            break;
        }
        // Four bytes a pixel means rows need no padding. For a source 64 wide in 4 sections, row 1
        // of section 2 starts at pixel 1 * 64 + 2 * 16 = 96, which is byte 384.
        const size_t nRow = static_cast<size_t>(cxSection) * 4;
        for (int r = 0; r < cy; r++)
            std::memcpy(static_cast<BYTE*>(pBits) + r * nRow,
                        static_cast<const BYTE*>(pPixels) +
                            (static_cast<size_t>(r) * cx + static_cast<size_t>(i) * cxSection) * 4,
                        nRow);
    }
    std::free(pInfo);
    std::free(pPixels);
    return bResult;
}

BOOL CXTPImageManager::SetIcons(HIMAGELIST hImageList, const UINT* pCommands, int nCount, CSize szIcon, int imageState)
{
    if (hImageList == nullptr)
        return FALSE;
    const int nImages = ::ImageList_GetImageCount(hImageList);
    if (pCommands == nullptr && nCount == 0)
        nCount = nImages;
    // The first image's rectangle stands for all, as the images of a list share one size.
    if (szIcon.cx == 0 && szIcon.cy == 0 && nCount > 0) {
        IMAGEINFO info = {};
        if (::ImageList_GetImageInfo(hImageList, 0, &info))
            szIcon = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    }
    // Stops at the first image without an icon and answers FALSE; commands handled before that
    // keep their new icons.
    return ForEachCommandImage(pCommands, nCount, nImages, [&](UINT nCommand, int nImage) {
        HICON hIcon = ::ImageList_GetIcon(hImageList, nImage, ILD_NORMAL);
        if (hIcon == nullptr)
            return FALSE;
        {
            // The inner block ends the image object before the icon it was built from is
            // destroyed.
            CXTPImageManagerIconImage image(hIcon, TRUE, TRUE);
            SetIcon(image, nCommand, szIcon, imageState);
        }
        ::DestroyIcon(hIcon);
        return TRUE;
    });
}

BOOL CXTPImageManager::SetIcon(LPCTSTR lpszResourceIcon, UINT nCommand, CSize szIcon, int imageState)
{
    HMODULE hModule = DAVFindResourceModule(lpszResourceIcon, RT_GROUP_ICON);
    // A group resource holds the icon in several sizes and is loaded entry by entry. A name
    // without one is loaded as a single picture of the size asked for.
    if (::FindResourceW(hModule, lpszResourceIcon, RT_GROUP_ICON) != nullptr)
        return SetIconFromIconResource(hModule, lpszResourceIcon, nCommand, szIcon, imageState);
    CXTPImageManagerIconImage image;
    image.LoadIcon(lpszResourceIcon, szIcon, FALSE);
    return SetIcon(image, nCommand, szIcon, imageState);
}

BOOL CXTPImageManager::SetIconFromIconResource(HMODULE hModule, LPCTSTR lpszResourceIcon, UINT nCommand, CSize szIcon,
                                               int imageState)
{
    const DAV_RESOURCE_BYTES group = DAVLoadResourceBytes(hModule, lpszResourceIcon, RT_GROUP_ICON);
    if (group.pData == nullptr) {
        CXTPImageManagerIconImage image;
        image.LoadIcon(hModule, lpszResourceIcon, szIcon, FALSE);
        return SetIcon(image, nCommand, szIcon, imageState);
    }
    std::vector<DAV_GROUP_ICON_ENTRY> entries;
    if (!DAVReadGroupIconEntries(group.pData, group.nSize, entries))
        return FALSE;
    // Size 0, 0 takes in every entry, each set under its own size. Another size picks only exact
    // matches, with no scaling.
    const bool bAll = szIcon.cx == 0 && szIcon.cy == 0;
    for (const DAV_GROUP_ICON_ENTRY& entry : entries) {
        const CSize szEntry(entry.cx, entry.cy);
        if (!bAll && szEntry != szIcon)
            continue;
        CXTPImageManagerIconImage image;
        // The first entry that fails ends the call, but sizes already set stay. The answer is TRUE
        // otherwise, even if no entry had the size asked for.
        if (!image.LoadIcon(hModule, MAKEINTRESOURCEW(entry.wID), szEntry, FALSE))
            return FALSE;
        if (!SetIcon(image, nCommand, szEntry, imageState))
            return FALSE;
    }
    return TRUE;
}

// Reads the file's directory, then each wanted entry's bytes. Unlike the resource loader it passes
// over an entry it cannot read or convert, and it succeeds when at least one icon was set.
BOOL CXTPImageManager::SetIconFromIcoFile(LPCTSTR lpszFileName, UINT nCommand, CSize szIcon, int imageState)
{
    CFile file;
    if (lpszFileName == nullptr || !file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    std::vector<DAV_ICON_FILE_ENTRY> entries;
    if (!DAVReadIconFileEntries(&file, entries))
        return FALSE;
    const bool bAll = szIcon.cx == 0 && szIcon.cy == 0;
    int nAdded = 0;
    for (const DAV_ICON_FILE_ENTRY& entry : entries) {
        if (!bAll && (entry.cx != szIcon.cx || entry.cy != szIcon.cy))
            continue;
        std::vector<BYTE> bytes;
        if (!DAVReadIconFileEntryBytes(&file, entry, bytes))
            continue;
        const DWORD nBytes = static_cast<DWORD>(bytes.size());
        CXTPImageManagerIconImage image;
        // Entries with alpha become a 32-bit bitmap so that their alpha is kept; the others are
        // made into an icon by the system.
        if (DAVIsAlphaIconEntry(bytes.data(), nBytes)) {
            if (HBITMAP hBitmap = DAVCreateAlphaSectionFromIconEntry(bytes.data(), nBytes))
                image.SetBitmap(hBitmap);
        } else if (HICON hIcon = ::CreateIconFromResourceEx(bytes.data(), nBytes, TRUE, 0x00030000, entry.cx, entry.cy,
                                                            LR_DEFAULTCOLOR)) {
            image.Attach(hIcon);
        }
        // The image is still empty when neither conversion worked, and such an entry is not
        // counted.
        if (!image.IsEmpty() && SetIcon(image, nCommand, CSize(entry.cx, entry.cy), imageState))
            nAdded++;
    }
    return nAdded > 0;
}
