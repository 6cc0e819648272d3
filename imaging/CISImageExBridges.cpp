// Bridges between CISImageEx and system bitmaps or raw pixel buffers.
#include "imaging/CISImageEx.h"

#include <cstring>

#include "platform/classlib/classlib_windows.h"

namespace {

// Builds a device-independent bitmap in the library, then a device-dependent
// bitmap from it; the intermediate block is freed.
HBITMAP BitmapViaDIB(HGLOBAL dib, HDC hdc)
{
    if (dib == nullptr)
        return nullptr;
    HBITMAP bitmap = nullptr;
    if (const void* packed = ::GlobalLock(dib)) {
        bitmap = _is6_DIBToHBITMAP(packed, hdc);
        ::GlobalUnlock(dib);
    }
    ::GlobalFree(dib);
    return bitmap;
}

} // namespace

UINT32 CISImageEx::FromHBITMAP(HBITMAP hBitmap)
{
    Free();
    if (hBitmap == nullptr)
        return IS_ERR_BADPARAM;
    UINT32 width = 0;
    UINT32 height = 0;
    if (!_is6_GetHBITMAPDimensions(hBitmap, &width, &height))
        return _is6_GetLastError();
    if (Create(static_cast<int>(width), static_cast<int>(height), 24) != IS_ERR_OK)
        return IS_ERR_MEM;
    HDC screen = ::GetDC(nullptr);
    const BOOL copied = _is6_HBITMAPToRGB(hBitmap, screen, GetBits(), width, height, BytesPerRow());
    const UINT32 err = _is6_GetLastError();
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    // Callers look only at whether pixels came: none must come from a failed copy.
    if (!copied) {
        Free();
        return err != IS_ERR_OK ? err : IS_ERR_GETDIBITS;
    }
    return IS_ERR_OK;
}

UINT32 CISImageEx::ToHBITMAP(CBitmap* pBitmap, HPALETTE hPalette, COLORREF background) const
{
    if (!HasPixels() || pBitmap == nullptr)
        return IS_ERR_BADPARAM;
    if (m_bpp != 1 && m_bpp != 8 && m_bpp != 24 && m_bpp != 32)
        return IS_ERR_DEPTH;

    // Transparent pixels are laid over the background first.
    CISImageEx flat;
    if (m_bpp == 32) {
        if (flat.Create(m_width, m_height, 24) != IS_ERR_OK)
            return IS_ERR_MEM;
        flat.Fill(background);
        flat.AlphaBlendFrom(*this, CPoint(0, 0), 0, 1.0);
    }

    _is6_SetHBITMAPCreateMethod(0);
    // A monochrome memory context gives 1-bit images a 1-bit bitmap.
    HDC hdc = m_bpp == 1 ? ::CreateCompatibleDC(nullptr) : ::GetDC(nullptr);
    auto make = [&]() -> HBITMAP {
        switch (m_bpp) {
        case 32:
            return _is6_RGBToHBITMAP(flat.GetBits(), m_width, m_height, flat.BytesPerRow(), hdc, hPalette);
        case 24:
            return _is6_RGBToHBITMAP(GetBits(), m_width, m_height, BytesPerRow(), hdc, hPalette);
        case 8:
            return BitmapViaDIB(
                _is6_8BitToDIB(GetBits(), m_width, m_height, BytesPerRow(), m_palette, m_paletteCount, 0), hdc);
        default:
            return BitmapViaDIB(_is6_1BitToDIB(GetBits(), m_width, m_height, BytesPerRow(), m_palette, 0), hdc);
        }
    };
    HBITMAP bitmap = make();
    // Read the code before the method is reset: that call clears it.
    UINT32 err = _is6_GetLastError();
    if (bitmap == nullptr) {
        _is6_SetHBITMAPCreateMethod(1);
        bitmap = make();
        err = _is6_GetLastError();
        _is6_SetHBITMAPCreateMethod(0);
    }
    if (hdc != nullptr) {
        if (m_bpp == 1)
            ::DeleteDC(hdc);
        else
            ::ReleaseDC(nullptr, hdc);
    }
    if (bitmap == nullptr)
        return err != IS_ERR_OK ? err : IS_ERR_CREATEDIBITMAP;
    pBitmap->DeleteObject();
    pBitmap->Attach(bitmap);
    return err;
}

UINT32 CISImageEx::SetRGB(const BYTE* pBuffer, int width, int height)
{
    if (Create(width, height, 24) != IS_ERR_OK)
        return IS_ERR_MEM;
    if (pBuffer == nullptr) {
        Free();
        return IS_ERR_MEM;
    }
    std::memcpy(GetBits(), pBuffer, ImageBytes());
    return IS_ERR_OK;
}

UINT32 CISImageEx::SetFromDIB32(const BYTE* pBuffer, int width, int height)
{
    m_hasAlpha = false;
    const UINT32 err = Create(width, height, 24);
    if (err != IS_ERR_OK)
        return err;
    if (pBuffer == nullptr) {
        Free();
        return IS_ERR_BADPARAM;
    }
    // Bottom-up B, G, R, A in; top-down R, G, B out.
    for (int i = 0; i < height; ++i) {
        const BYTE* s = pBuffer + static_cast<size_t>(i) * width * 4;
        BYTE* d = GetBits() + static_cast<size_t>(height - 1 - i) * width * 3;
        for (int x = 0; x < width; ++x, s += 4, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    return IS_ERR_OK;
}
