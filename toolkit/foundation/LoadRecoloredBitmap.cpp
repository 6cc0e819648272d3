/*
 * Recolours a 16-colour bitmap by editing a copy of its colour table and leaving the pixel indices
 * alone; GDI applies the new colours while drawing into the screen-compatible bitmap.
 * LoadMappedToolbarIcons passes the result to the image manager under the toolbar's id.
 */
#include "toolkit/foundation/LoadRecoloredBitmap.h"

#include <cstring>

#include "platform/classlib/CBitmap.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/DAVFindResourceModule.h"
#include "toolkit/foundation/DAVLoadResourceBytes.h"

namespace {
struct PALETTE_MAPPING
{
    COLORREF clrFrom;
    COLORREF clrTo;
};

// Matches are exact: RGB(192, 192, 192) becomes RGB(205, 198, 187), but RGB(191, 192, 192) stays.
const PALETTE_MAPPING kToolbarPalette[] = {
    {RGB(0, 128, 0), RGB(0, 151, 94)},     {RGB(255, 0, 0), RGB(255, 87, 42)},
    {RGB(128, 0, 0), RGB(213, 79, 74)},    {RGB(0, 0, 255), RGB(58, 123, 252)},
    {RGB(0, 0, 128), RGB(1, 81, 205)},     {RGB(128, 128, 128), RGB(149, 147, 145)},
    {RGB(128, 128, 0), RGB(228, 167, 8)},  {RGB(192, 192, 192), RGB(205, 198, 187)},
    {RGB(255, 255, 0), RGB(255, 218, 33)},
};

constexpr int kColorCount = 16;
} // namespace

HBITMAP LoadRecoloredBitmap(UINT nIDResource)
{
    if (nIDResource == 0)
        return nullptr;
    LPCWSTR lpszName = MAKEINTRESOURCEW(nIDResource);
    HMODULE hModule = DAVFindResourceModule(lpszName, RT_BITMAP);
    const DAV_RESOURCE_BYTES bytes =
        hModule != nullptr ? DAVLoadResourceBytes(hModule, lpszName, RT_BITMAP) : DAV_RESOURCE_BYTES();
    const BYTE* pData = bytes.pData;
    const DWORD nSize = bytes.nSize;
    // The pixels are taken to start after a full table: 40 + 16 * 4 = 104 bytes.
    const DWORD nHeaderSize = sizeof(BITMAPINFOHEADER) + kColorCount * sizeof(RGBQUAD);
    // A missing module or resource has size 0 and ends here, before pData is read.
    if (nSize < nHeaderSize)
        return nullptr;

    // BITMAPINFO declares room for one colour only; this has the same layout with all 16.
    struct
    {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[kColorCount];
    } info;
    std::memcpy(&info, pData, nHeaderSize);
    const BITMAPINFOHEADER& bih = info.bmiHeader;
    if (bih.biSize != sizeof(BITMAPINFOHEADER) || bih.biBitCount != 4 || bih.biCompression != BI_RGB ||
        bih.biWidth <= 0 || bih.biHeight == 0)
        return nullptr;
    // A negative height means top-down rows; the target needs the plain count, while info keeps
    // the sign for StretchDIBits.
    const LONG cy = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    // Rows are padded to 4 bytes: 18 pixels are 72 bits, which round up to 3 DWORDs, 12 bytes.
    const ULONGLONG nStride = ((static_cast<ULONGLONG>(bih.biWidth) * 4 + 31) / 32) * 4;
    if (nHeaderSize + nStride * cy > nSize)
        return nullptr;

    const COLORREF clrMask = DAVGetImageManager()->GetMaskColor();
    for (RGBQUAD& entry : info.bmiColors) {
        const COLORREF clr = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
        // A changed mask colour would no longer match the one the image manager holds.
        if (clr == clrMask)
            continue;
        for (const PALETTE_MAPPING& mapping : kToolbarPalette) {
            if (clr == mapping.clrFrom) {
                entry.rgbRed = GetRValue(mapping.clrTo);
                entry.rgbGreen = GetGValue(mapping.clrTo);
                entry.rgbBlue = GetBValue(mapping.clrTo);
                // Stops at the first match, so a replaced colour is not mapped a second time.
                break;
            }
        }
    }

    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, bih.biWidth, cy);
    if (hBitmap != nullptr) {
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // The old object is selected back before the DC goes, so the returned bitmap is free for
        // use in other DCs.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::StretchDIBits(hDC, 0, 0, bih.biWidth, cy, 0, 0, bih.biWidth, cy, pData + nHeaderSize,
                        reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
    }
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

BOOL LoadMappedToolbarIcons(UINT nIDToolBar)
{
    HBITMAP hBitmap = LoadRecoloredBitmap(nIDToolBar);
    if (hBitmap == nullptr)
        return 0;
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    return DAVGetImageManager()->SetIcons(nIDToolBar, bitmap, 0);
}
