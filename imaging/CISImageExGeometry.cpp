// Cropping, pasting into a sprite strip and the frame-similarity test of CISImageEx.
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <cstring>

namespace {
// The wrapper's own answer for an empty size.
constexpr UINT32 kNothingToDo = 2;
} // namespace

// Keeps the top-left corner by copying its rows into a temporary image, which then goes back
// through CopyFrom, so this image is untouched if the temporary cannot be created. A call without
// pixels is a bad parameter here, while Crop reports success for it.
UINT32 CISImageEx::CropTopLeft(int width, int height)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    width = std::min(width, static_cast<int>(m_width));
    height = std::min(height, static_cast<int>(m_height));
    // This test comes before the depth test, so a zero or negative size gives this answer at other
    // depths too.
    if (width <= 0 || height <= 0)
        return kNothingToDo;
    if (m_bpp != 24)
        return IS_ERR_BADPARAM;
    CISImageEx temp;
    if (temp.Create(width, height, 24) != IS_ERR_OK)
        return IS_ERR_BADPARAM;
    // Rows of the temporary are written back to back, width * 3 bytes apart, while the source is
    // stepped by its own BytesPerRow().
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(temp.GetBits() + rowBytes * y, GetBits() + static_cast<size_t>(y) * BytesPerRow(), rowBytes);
    return CopyFrom(temp);
}

UINT32 CISImageEx::Crop(int width, int height, BOOL centreVertically)
{
    if (!HasPixels())
        return IS_ERR_OK;
    width = std::min(width, static_cast<int>(m_width));
    height = std::min(height, static_cast<int>(m_height));
    if (width <= 0 || height <= 0)
        return kNothingToDo;
    // Rows of other depths are not 3 bytes a pixel.
    if (m_bpp != 24)
        return IS_ERR_DEPTH;
    // Cutting 100 rows to 40 starts at 50 - 20 = 30 and keeps rows 30 to 69. Only rows are
    // centred; columns are taken from the left edge.
    const int firstRow = centreVertically && height < m_height ? m_height / 2 - height / 2 : 0;
    CISImageEx temp;
    if (temp.Create(width, height, 24) != IS_ERR_OK)
        return IS_ERR_BADPARAM;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const int row = std::min(firstRow + y, m_height - 1);
        std::memcpy(temp.GetBits() + rowBytes * y, GetBits() + static_cast<size_t>(row) * BytesPerRow(), rowBytes);
    }
    return CopyFrom(temp) == IS_ERR_OK ? IS_ERR_OK : IS_ERR_MEM;
}

UINT32 CISImageEx::PasteAtColumn(const CISImageEx& source, int index)
{
    if (!HasPixels() || !source.HasPixels() || m_bpp != 24 || source.m_bpp != 24)
        return IS_ERR_BADPARAM;
    // The index counts whole source widths, multiplied in 64 bits so that a large index cannot
    // overflow. With index 2, a source 100 wide and a strip 250 wide, columns 200 to 249 are
    // written and the source's right half is cut off.
    const long long left = static_cast<long long>(index) * source.m_width;
    const long long from = std::max(left, 0LL);
    const long long to = std::min(left + source.m_width, static_cast<long long>(m_width));
    const int rows = std::min(source.m_height, m_height);
    // An index that lands wholly outside the strip, negative ones included, is a success that
    // writes nothing.
    if (from >= to)
        return IS_ERR_OK;
    const size_t bytes = static_cast<size_t>(to - from) * 3;
    for (int y = 0; y < rows; ++y)
        std::memcpy(
            GetBits() + static_cast<size_t>(y) * BytesPerRow() + static_cast<size_t>(from) * 3,
            source.GetBits() + static_cast<size_t>(y) * source.BytesPerRow() + static_cast<size_t>(from - left) * 3,
            bytes);
    return IS_ERR_OK;
}

int CISImageEx::IsSimilar(const CISImageEx& other, int maxDifferences) const
{
    if (!HasPixels() || !other.HasPixels() || m_width != other.m_width || m_height != other.m_height ||
        m_bpp != other.m_bpp)
        return 0;
    // Colour pixels compare R, G, B (alpha is left out); smaller depths
    // compare their whole pixel, so no byte beyond a row is read.
    const int pixelBytes = m_bpp / 8;
    // A 32-bit pixel compares 3 of its 4 bytes, a 16-bit one 2 and an 8-bit one its single index;
    // palettes are not compared.
    const int compared = std::min(pixelBytes, 3);
    const int stride = BytesPerRow();
    int count = 0;
    for (int y = 0; y < m_height; ++y) {
        const BYTE* a = GetBits() + static_cast<size_t>(y) * stride;
        const BYTE* b = other.GetBits() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < m_width; ++x) {
            bool differs;
            if (m_bpp == 1) {
                // The leftmost pixel is the top bit: x = 10 is byte 1, mask 0x20.
                const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
                differs = ((a[x >> 3] ^ b[x >> 3]) & mask) != 0;
            } else {
                differs = std::memcmp(a + static_cast<size_t>(x) * pixelBytes, b + static_cast<size_t>(x) * pixelBytes,
                                      static_cast<size_t>(compared)) != 0;
            }
            // Stops at the first difference over the limit; exactly maxDifferences still counts as
            // similar.
            if (differs && ++count > maxDifferences)
                return 0;
        }
    }
    return count <= maxDifferences ? 1 : 0;
}
