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
