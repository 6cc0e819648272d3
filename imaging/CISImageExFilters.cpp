// Solid fills, alpha blending, overlays and the blur and sharpen filters of CISImageEx.
#include "imaging/CISImageEx.h"

#include <cstring>

namespace {

// The depths the per-channel library calls get here; m_bpp / 8 then gives 3 or 4 bytes a pixel.
bool IsColourDepth(int bpp)
{
    return bpp == 24 || bpp == 32;
}

// 256 entries whose red and green bytes equal their index.
bool HasGreyPalette(const CISImageEx& image)
{
    // The filters mix neighbouring pixel bytes, which makes sense for indices only when an index
    // is also the brightness.
    if (image.m_paletteCount != 256)
        return false;
    for (int i = 0; i < 256; ++i) {
        if (image.m_palette[i].rgbRed != i || image.m_palette[i].rgbGreen != i)
            return false;
    }
    return true;
}

} // namespace

// Gives the whole picture one colour. At 8 bits that is the palette entry closest to it, so the
// shade can differ from the one asked for; the palette is not changed.
UINT32 CISImageEx::Fill(COLORREF color)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    switch (m_bpp) {
    case 1:
        _is6_FillSolidRect1Bit(GetBits(), m_width, m_height, BytesPerRow(), nullptr, color);
        break;
    case 8: {
        HISCOLORMATCH matcher = _is6_CreateColorMatcher(m_palette, m_paletteCount);
        if (matcher == nullptr)
            return _is6_GetLastError();
        const UINT32 index = _is6_FindClosestColor(matcher, GetRValue(color), GetGValue(color), GetBValue(color));
        // The index is already in hand, so the matcher can go before the pixels are set.
        _is6_DestroyColorMatcher(matcher);
        // At one byte a pixel the same index fits each byte, so the whole buffer is filled in one
        // go.
        std::memset(GetBits(), static_cast<int>(index & 0xFF), ImageBytes());
        break;
    }
    case 24:
    case 32:
        _is6_FillSolidRect(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), nullptr, color);
        break;
    default:
        return IS_ERR_DEPTH;
    }
    return IS_ERR_OK;
}

// Works in place with no conversion: 24 and 32 bits may be mixed, as each side passes its own
// bytes a pixel and row length.
UINT32 CISImageEx::AlphaBlendFrom(const CISImageEx& source, CPoint point, int mode, double opacity)
{
    if (!HasPixels() || !source.HasPixels())
        return IS_ERR_BADPARAM;
    if (!IsColourDepth(m_bpp) || !IsColourDepth(source.m_bpp))
        return IS_ERR_DEPTH;
    _is6_AlphaBlendRGBA(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), source.GetBits(), source.m_width,
                        source.m_height, source.m_bpp / 8, source.BytesPerRow(), point.x, point.y, opacity,
                        static_cast<UINT32>(mode));
    return _is6_GetLastError();
}

UINT32 CISImageEx::Overlay(const CISImageEx& source, int x, int y, double opacity)
{
    if (!HasPixels() || !source.HasPixels())
        return IS_ERR_BADPARAM;
    // The source goes over in this image's depth.
    CISImageEx temp;
    UINT32 err = IS_ERR_OK;
    switch (m_bpp) {
    case 1:
        err = source.CopyAs1Bit(temp, 128, 0);
        break;
    case 8:
        err = source.CopyAs8(temp, nullptr, 0);
        break;
    case 24:
    case 32:
        // A 32-bit target also takes a 24-bit copy, since its overlay call below puts RGB over
        // RGBA; the source's alpha channel is not passed on.
        err = source.CopyAs24(temp);
        break;
    default:
        return IS_ERR_DEPTH;
    }
    if (err != IS_ERR_OK)
        return err;
    switch (m_bpp) {
    case 1:
        _is6_Overlay1Bit(GetBits(), m_width, m_height, BytesPerRow(), temp.GetBits(), temp.m_width, temp.m_height,
                         temp.BytesPerRow(), x, y, opacity);
        break;
    case 8:
        _is6_Overlay8Bit(GetBits(), m_width, m_height, BytesPerRow(), m_palette, m_paletteCount, temp.GetBits(),
                         temp.m_width, temp.m_height, temp.BytesPerRow(), temp.m_palette, temp.m_paletteCount, x, y,
                         opacity);
        break;
    case 24:
        _is6_OverlayImage(GetBits(), m_width, m_height, BytesPerRow(), temp.GetBits(), temp.m_width, temp.m_height,
                          temp.BytesPerRow(), 3, x, y, opacity);
        break;
    // Only 32 bits can get here; the first switch has sent away unknown depths.
    default:
        _is6_OverlayRGBOnRGBA(GetBits(), m_width, m_height, BytesPerRow(), temp.GetBits(), temp.m_width, temp.m_height,
                              temp.BytesPerRow(), x, y, opacity);
        break;
    }
    return IS_ERR_OK;
}

// The filter reads from this image and writes to temp, so pixels already changed do not feed into
// their neighbours. A 1-bit image gives IS_ERR_DEPTH, an 8-bit one with a coloured palette
// IS_ERR_BADPARAM.
UINT32 CISImageEx::Blur(int amount)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 8 && !HasGreyPalette(*this))
        return IS_ERR_BADPARAM;
    if (m_bpp != 8 && !IsColourDepth(m_bpp))
        return IS_ERR_DEPTH;
    CISImageEx temp;
    if (temp.Create(m_width, m_height, m_bpp) != IS_ERR_OK)
        return IS_ERR_MEM;
    // The result replaces this image, so palette and attributes have to be in it first.
    temp.CopyPaletteAndAttributes(*this);
    // The amount is a percentage: 50 is passed on as 0.5.
    if (!_is6_BlurImage(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), temp.GetBits(), temp.BytesPerRow(), 3,
                        amount / 100.0, 7))
        return _is6_GetLastError(); // the pixels from before the filter stay
    TakeOver(temp);
    return IS_ERR_OK;
}

// Follows the same course as Blur, but a coloured 8-bit palette gives IS_ERR_DEPTH here.
UINT32 CISImageEx::Sharpen(int amount)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 8 ? !HasGreyPalette(*this) : !IsColourDepth(m_bpp))
        return IS_ERR_DEPTH;
    CISImageEx temp;
    if (temp.Create(m_width, m_height, m_bpp) != IS_ERR_OK)
        return IS_ERR_MEM;
    // Palette only: file type and read resolution become those of a fresh image.
    std::memcpy(temp.m_palette, m_palette, sizeof m_palette);
    temp.m_paletteCount = m_paletteCount;
    if (!_is6_SharpenImage(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), temp.GetBits(), temp.BytesPerRow(),
                           3, amount / 100.0, 7))
        return _is6_GetLastError();
    TakeOver(temp);
    return IS_ERR_OK;
}

// Checks and buffers as in Blur. The library takes amount before radius, the reverse of this
// method's own order, and amount is passed unscaled, not as a percentage.
UINT32 CISImageEx::UnsharpMask(int threshold, double radius, double amount)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 8 && !HasGreyPalette(*this))
        return IS_ERR_BADPARAM;
    if (m_bpp != 8 && !IsColourDepth(m_bpp))
        return IS_ERR_DEPTH;
    CISImageEx temp;
    if (temp.Create(m_width, m_height, m_bpp) != IS_ERR_OK)
        return IS_ERR_MEM;
    temp.CopyPaletteAndAttributes(*this);
    const BOOL done = _is6_UnsharpMaskImage(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), temp.GetBits(),
                                            temp.BytesPerRow(), static_cast<UINT32>(threshold), amount, radius, 7);
    // Read before TakeOver, so that nothing done there can change the error returned.
    const UINT32 err = _is6_GetLastError();
    if (done)
        TakeOver(temp);
    return err;
}
