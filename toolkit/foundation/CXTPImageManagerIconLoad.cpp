// Loaders of bitmaps (BMP and PNG, from resources and files) and of alpha icons.
#include "toolkit/foundation/CXTPImageManagerIcon.h"

#include <olectl.h>

#include <cstring>
#include <vector>

#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"
#include "toolkit/foundation/CXTPGraphicBitmapPng.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/DAVFindResourceModule.h"
#include "toolkit/foundation/DAVIconEntryBits.h"
#include "toolkit/foundation/DAVLoadResourceBytes.h"

namespace {
// These are the first four of the eight bytes of a PNG signature, enough to tell it from a BMP,
// which starts with "BM".
const BYTE kPngSignature[4] = {0x89, 'P', 'N', 'G'};
const WCHAR kPngResourceType[] = L"PNG";

// The first bytes of a file (fewer when it is shorter); empty when it cannot be read.
std::vector<BYTE> ReadFileHead(LPCTSTR lpszFileName, UINT nCount)
{
    std::vector<BYTE> bytes;
    CFile file;
    if (lpszFileName == nullptr || !file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite))
        return bytes;
    try {
        bytes.resize(nCount);
        // Read returns the count it got, so the second resize cuts the vector down for a shorter
        // file.
        bytes.resize(file.Read(bytes.data(), nCount));
    } catch (CException* e) {
        // A read error ends as an empty result, the same as a file that cannot be opened.
        e->Delete();
        bytes.clear();
    }
    return bytes;
}

bool StartsWithPngSignature(const BYTE* pData, size_t nSize)
{
    // The size is tested before the compare, so short or empty data is never read past its end.
    return pData != nullptr && nSize >= sizeof(kPngSignature) &&
           std::memcmp(pData, kPngSignature, sizeof(kPngSignature)) == 0;
}

// The bit count of a BMP file's info header, after its 14-byte file header.
WORD FileBitCount(const std::vector<BYTE>& head)
{
    // The field lies at 14 + 14 = 28 and takes two bytes, low byte first, so 30 bytes are needed.
    // The 0 for a shorter head matches no real depth.
    if (head.size() < 30)
        return 0;
    return static_cast<WORD>(head[28] | (head[29] << 8));
}

// An OLE picture rendered on the button face into a 32-bit section.
HBITMAP LoadOlePicture(LPCTSTR lpszFileName)
{
    IPicture* pPicture = nullptr;
    if (FAILED(::OleLoadPicturePath(const_cast<LPOLESTR>(lpszFileName), nullptr, 0, 0, IID_IPicture,
                                    reinterpret_cast<void**>(&pPicture))) ||
        pPicture == nullptr)
        return nullptr;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    pPicture->get_Width(&hmWidth);
    pPicture->get_Height(&hmHeight);
    HDC hScreen = ::GetDC(nullptr);
    // OLE sizes are in hundredths of a millimetre, 2540 to the inch: a width of 2540 at 96 dpi
    // gives 96 pixels.
    const int cx = ::MulDiv(hmWidth, ::GetDeviceCaps(hScreen, LOGPIXELSX), 2540);
    const int cy = ::MulDiv(hmHeight, ::GetDeviceCaps(hScreen, LOGPIXELSY), 2540);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(nullptr, cx, cy);
    if (hBitmap != nullptr) {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // The background is painted before Render, so transparent parts of the picture show the
        // button face.
        const RECT rc = {0, 0, cx, cy};
        ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        // The source starts at its last row with a negative height because OLE pictures measure
        // upwards from the bottom. Without this the result would be upside down.
        pPicture->Render(hDC, 0, 0, cx, cy, 0, hmHeight - 1, hmWidth, -hmHeight, nullptr);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
    }
    pPicture->Release();
    return hBitmap;
}
} // namespace

BOOL CXTPImageManagerIcon::IsPngBitmapResource(HMODULE hModule, LPCTSTR lpszResourceName)
{
    const DAV_RESOURCE_BYTES bytes = DAVLoadResourceBytes(hModule, lpszResourceName, kPngResourceType);
    return StartsWithPngSignature(bytes.pData, bytes.nSize);
}

BOOL CXTPImageManagerIcon::IsPngBitmapFile(LPCTSTR lpszFileName)
{
    const std::vector<BYTE> head = ReadFileHead(lpszFileName, sizeof(kPngSignature));
    return StartsWithPngSignature(head.data(), head.size());
}

BOOL CXTPImageManagerIcon::IsAlphaBitmapResource(HMODULE hModule, LPCTSTR lpszResourceName)
{
    // A PNG has to be decoded to learn whether it has alpha, while for a bitmap resource the bit
    // count in the header decides.
    if (IsPngBitmapResource(hModule, lpszResourceName)) {
        CXTPGraphicBitmapPng png;
        return png.LoadFromResource(hModule, ::FindResourceW(hModule, lpszResourceName, kPngResourceType)) &&
               png.IsAlpha();
    }
    const DAV_RESOURCE_BYTES bytes = DAVLoadResourceBytes(hModule, lpszResourceName, RT_BITMAP);
    if (bytes.nSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER bih;
    // A bitmap resource starts directly with the info header, without the 14-byte file header that
    // FileBitCount has to skip.
    std::memcpy(&bih, bytes.pData, sizeof(bih));
    return bih.biBitCount == 32;
}

BOOL CXTPImageManagerIcon::IsAlphaBitmapFile(LPCTSTR lpszFileName)
{
    if (IsPngBitmapFile(lpszFileName)) {
        CXTPGraphicBitmapPng png;
        return png.LoadFromFile(lpszFileName) && png.IsAlpha();
    }
    // An unreadable or short file has bit count 0 here and so gives FALSE.
    return FileBitCount(ReadFileHead(lpszFileName, 30)) == 32;
}

HBITMAP CXTPImageManagerIcon::LoadBitmapFromResource(LPCTSTR lpszResourceName, BOOL* pbAlphaBitmap)
{
    // The PNG form is looked for first. The FindResourceW check tells whether the module returned
    // really holds it; if not, the module is searched again for a plain bitmap of that name.
    HMODULE hModule = DAVFindResourceModule(lpszResourceName, kPngResourceType);
    if (::FindResourceW(hModule, lpszResourceName, kPngResourceType) == nullptr)
        hModule = DAVFindResourceModule(lpszResourceName, RT_BITMAP);
    return LoadBitmapFromResource(hModule, lpszResourceName, pbAlphaBitmap);
}

HBITMAP CXTPImageManagerIcon::LoadBitmapFromResource(HMODULE hModule, LPCTSTR lpszResourceName, BOOL* pbAlphaBitmap)
{
    // Cleared up front, so the failure paths below leave FALSE with the caller.
    if (pbAlphaBitmap != nullptr)
        *pbAlphaBitmap = FALSE;
    if (IsPngBitmapResource(hModule, lpszResourceName)) {
        CXTPGraphicBitmapPng png;
        if (!png.LoadFromResource(hModule, ::FindResourceW(hModule, lpszResourceName, kPngResourceType)))
            return nullptr;
        if (pbAlphaBitmap != nullptr)
            *pbAlphaBitmap = png.IsAlpha();
        // Detach passes the handle to the caller before png is destroyed at the end of the block.
        return static_cast<HBITMAP>(png.Detach());
    }
    const DAV_RESOURCE_BYTES bytes = DAVLoadResourceBytes(hModule, lpszResourceName, RT_BITMAP);
    if (bytes.nSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, bytes.pData, sizeof(bih));
    // 32-bit pixels are copied into a section by LoadAlphaBitmap, since LoadImageW without a
    // section flag may convert them to the display format and lose the alpha bytes.
    if (bih.biBitCount == 32) {
        HBITMAP hBitmap = LoadAlphaBitmap(hModule, lpszResourceName);
        if (hBitmap != nullptr && pbAlphaBitmap != nullptr)
            *pbAlphaBitmap = TRUE;
        return hBitmap;
    }
    return static_cast<HBITMAP>(::LoadImageW(hModule, lpszResourceName, IMAGE_BITMAP, 0, 0, 0));
}

HBITMAP CXTPImageManagerIcon::LoadAlphaBitmap(HMODULE hModule, LPCTSTR lpszResourceName)
{
    const DAV_RESOURCE_BYTES bytes = DAVLoadResourceBytes(hModule, lpszResourceName, RT_BITMAP);
    if (bytes.nSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, bytes.pData, sizeof(bih));
    if (bih.biBitCount != 32 || bih.biWidth <= 0 || bih.biHeight == 0)
        return nullptr;
    // Computed in 64 bits, as 65536 x 65536 x 4 would overflow 32. Rows of 32-bit pixels need no
    // padding. A negative height marks top-down rows and counts by its absolute value.
    const ULONGLONG nImageSize = static_cast<ULONGLONG>(bih.biWidth) *
                                 static_cast<ULONGLONG>(bih.biHeight < 0 ? -bih.biHeight : bih.biHeight) * 4;
    // The resource must hold the whole picture, or the copy below would read past its end.
    if (sizeof(BITMAPINFOHEADER) + nImageSize > bytes.nSize)
        return nullptr;
    bih.biSize = sizeof(BITMAPINFOHEADER);
    // With BI_RGB, CreateDIBSection expects no colour masks after the header. The local bih has
    // none behind it to read.
    bih.biCompression = BI_RGB;
    bih.biSizeImage = static_cast<DWORD>(nImageSize);
    void* pBits = nullptr;
    HBITMAP hBitmap =
        ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&bih), DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    // The section keeps the sign of the height, so rows are copied in their stored order whether
    // bottom-up or top-down.
    std::memcpy(pBits, bytes.pData + sizeof(BITMAPINFOHEADER), static_cast<size_t>(nImageSize));
    return hBitmap;
}

HBITMAP CXTPImageManagerIcon::LoadBitmapFromFile(LPCTSTR lpszFileName, BOOL* pbAlphaBitmap)
{
    if (pbAlphaBitmap != nullptr)
        *pbAlphaBitmap = FALSE;
    // 30 bytes serve both tests below, the PNG signature and the BMP bit count. A file that cannot
    // be read ends here without trying the OLE loader.
    const std::vector<BYTE> head = ReadFileHead(lpszFileName, 30);
    if (head.empty())
        return nullptr;
    if (StartsWithPngSignature(head.data(), head.size())) {
        CXTPGraphicBitmapPng png;
        if (!png.LoadFromFile(lpszFileName))
            return nullptr;
        if (pbAlphaBitmap != nullptr)
            *pbAlphaBitmap = png.IsAlpha();
        return static_cast<HBITMAP>(png.Detach());
    }
    // A 32-bit file is loaded as a section so that its pixels, alpha included, are kept as stored.
    const BOOL bAlpha = FileBitCount(head) == 32;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, lpszFileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | (bAlpha ? LR_CREATEDIBSECTION : 0)));
    if (hBitmap != nullptr) {
        if (pbAlphaBitmap != nullptr)
            *pbAlphaBitmap = bAlpha;
        return hBitmap;
    }
    // Files that LoadImageW refuses, such as JPEG or GIF, are tried as OLE pictures. They are
    // drawn on an opaque background, and the alpha flag stays FALSE.
    return LoadOlePicture(lpszFileName);
}

HBITMAP CXTPImageManagerIcon::LoadAlphaIcon(LPCTSTR lpszFileName, int nWidth)
{
    CFile file;
    if (lpszFileName == nullptr || !file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    std::vector<DAV_ICON_FILE_ENTRY> entries;
    if (!DAVReadIconFileEntries(&file, entries))
        return nullptr;
    for (const DAV_ICON_FILE_ENTRY& entry : entries) {
        // A width of 0 accepts the first usable 32-bit entry; 32 passes over a 16 pixel entry and
        // goes on to the next.
        if (entry.wBitCount != 32 || (nWidth != 0 && entry.cx != nWidth))
            continue;
        std::vector<BYTE> bytes;
        // An entry that cannot be read does not end the search, nor does one whose bitmap cannot
        // be created.
        if (!DAVReadIconFileEntryBytes(&file, entry, bytes))
            continue;
        if (HBITMAP hBitmap = DAVCreateAlphaSectionFromIconEntry(bytes.data(), static_cast<DWORD>(bytes.size())))
            return hBitmap;
    }
    return nullptr;
}
