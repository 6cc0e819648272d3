/*
 * Clears a bitmap to a zeroed 32-bit picture of the wanted size, in the pixel block it already
 * holds where the rules allow and through Create otherwise. One function asks for an exact size
 * match; the other also takes a larger block and rewrites the size fields and header to fit.
 */
#include "imaging/ReusedPixels.h"

#include <cstring>

void CreateReusingPixels(CDIBSection& bitmap, int width, int height)
{
    // Only plain heap pixels are kept; mapped and system bitmaps go through Create.
    const bool reusable = !bitmap.m_bEmpty && bitmap.m_pBits != nullptr && bitmap.m_pHeader != nullptr &&
                          bitmap.m_hMapping == nullptr && bitmap.m_hBitmap == nullptr && width >= 0 && height >= 0 &&
                          width == bitmap.m_nWidth && height == bitmap.m_nHeight;
    if (!reusable) {
        bitmap.Create(width, height);
        return;
    }
    bitmap.ForgetRuns();
    std::memset(bitmap.m_pBits, 0, static_cast<size_t>(width) * height * 4);
}

void CreateReusingRoom(CDIBSection& bitmap, int width, int height)
{
    const bool plain = !bitmap.m_bEmpty && bitmap.m_pBits != nullptr && bitmap.m_pHeader != nullptr &&
                       bitmap.m_hMapping == nullptr && bitmap.m_hBitmap == nullptr && width > 0 && height > 0 &&
                       bitmap.m_nWidth > 0 && bitmap.m_nHeight > 0;
    const size_t held = plain ? static_cast<size_t>(bitmap.m_nWidth) * static_cast<size_t>(bitmap.m_nHeight) * 4 : 0;
    const size_t wanted = plain ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
    // With 100 x 100 held (40000 bytes), 80 x 80 wants 25600 and reuses the block, while 70 x 70
    // wants 19600, whose double of 39200 falls short, so Create runs.
    if (!plain || wanted > held || wanted * 2 < held) {
        bitmap.Create(width, height);
        return;
    }
    bitmap.ForgetRuns();
    // The next call works out held from these fields, so after shrinking, a request for the former
    // larger size goes through Create.
    bitmap.m_nWidth = width;
    bitmap.m_nHeight = height;
    bitmap.m_pHeader->biWidth = width;
    bitmap.m_pHeader->biHeight = height;
    std::memset(bitmap.m_pBits, 0, wanted);
}
