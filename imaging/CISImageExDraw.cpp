// Drawing CISImageEx on device contexts.
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/classlib/CMemoryGuard.h"

// Draws stored pixels on a device context at a given position, choosing the library call by pixel
// depth and returning the library's last error as the result. The member functions first refuse an
// image without pixels, then pass its buffer, size and row length on. Drawing a part needs 24-bit
// pixels in rows without padding and goes through the free function, which takes a bare buffer and
// keeps the top left corner.
UINT32 DrawRGB24Part(HDC hdc, const BYTE* pPixels, int imageWidth, int imageHeight, int x, int y, int width, int height,
                     HPALETTE hPalette)
{
    // A null buffer counts as nothing to draw, not as an error.
    if (pPixels == nullptr)
        return IS_ERR_OK;
    // A part larger than the picture is cut: asking for 500 of a 300 pixel wide image draws 300.
    const int w = std::min(width, imageWidth);
    const int h = std::min(height, imageHeight);
    if (w <= 0 || h <= 0)
        return IS_ERR_BADPARAM;
    // The whole picture needs no copy.
    if (w == imageWidth && h == imageHeight) {
        _is6_DrawRGB(hdc, pPixels, imageWidth, imageHeight, 3 * imageWidth, x, y, hPalette);
        return _is6_GetLastError();
    }
    // The library draws whole buffers: copy the part into a packed one.
    const size_t rowBytes = static_cast<size_t>(w) * 3;
    std::vector<BYTE> part;
    if (!CMemoryGuard::Run(false, [&] {
            part.resize(rowBytes * h);
            return true;
        }))
        return IS_ERR_MEM;
    // Source rows are imageWidth * 3 bytes apart, the copied ones w * 3, so each row is moved
    // alone.
    for (int row = 0; row < h; ++row)
        std::memcpy(part.data() + rowBytes * row, pPixels + static_cast<size_t>(row) * imageWidth * 3, rowBytes);
    _is6_DrawRGB(hdc, part.data(), w, h, static_cast<UINT32>(rowBytes), x, y, hPalette);
    return _is6_GetLastError();
}

UINT32 CISImageEx::Draw(HDC hdc, CPoint point, HPALETTE hPalette) const
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    switch (m_bpp) {
    case 32:
        _is6_DrawRGBA(hdc, GetBits(), m_width, m_height, BytesPerRow(), point.x, point.y, 0);
        break;
    case 24:
        _is6_DrawRGB(hdc, GetBits(), m_width, m_height, BytesPerRow(), point.x, point.y, hPalette);
        break;
    case 8:
        _is6_Draw8Bit(hdc, GetBits(), m_width, m_height, BytesPerRow(), m_palette, m_paletteCount, point.x, point.y,
                      hPalette);
        break;
    case 1:
        _is6_Draw1Bit(hdc, GetBits(), m_width, m_height, BytesPerRow(), m_palette, point.x, point.y, hPalette);
        break;
    default:
        break;
    }
    return _is6_GetLastError();
}

UINT32 CISImageEx::DrawRGB24(HDC hdc, CPoint point, HPALETTE hPalette) const
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 24)
        _is6_DrawRGB(hdc, GetBits(), m_width, m_height, BytesPerRow(), point.x, point.y, hPalette);
    return _is6_GetLastError();
}

UINT32 CISImageEx::DrawPart(HDC hdc, int x, int y, int width, int height, HPALETTE hPalette) const
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    // Rows of other depths are not 3 bytes a pixel; reading them as such runs past the buffer.
    if (m_bpp != 24)
        return IS_ERR_DEPTH;
    return DrawRGB24Part(hdc, GetBits(), m_width, m_height, x, y, width, height, hPalette);
}
