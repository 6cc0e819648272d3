/*
 * Converts between B, G, R, A buffers and a packed block with a pixel size fixed at construction,
 * storing red first. Create sizes the block with that pixel size, which Free leaves alone, so the
 * object can be filled again.
 */
#include "imaging/CQuickBitmapUni.h"

#include <cstdlib>
#include <cstring>

#include "imaging/QuickBitmapBlock.h"

CQuickBitmapUni::CQuickBitmapUni(int bytesPerPixel)
    : m_pData(nullptr), m_nWidth(0), m_nHeight(0), m_nBytesPerPixel(bytesPerPixel)
{}

CQuickBitmapUni::~CQuickBitmapUni()
{
    Free();
}

void CQuickBitmapUni::Free()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

void CQuickBitmapUni::Create(int width, int height)
{
    CreateQuickBitmapBlock(m_pData, m_nWidth, m_nHeight, width, height, m_nBytesPerPixel);
}

void CQuickBitmapUni::SetFromBGRA(const BYTE* pBuffer, int width, int height)
{
    // Fewer than three channels would put blue past the pixel.
    if (pBuffer == nullptr || m_nBytesPerPixel < 3)
        return;
    Create(width, height);
    if (!IsValid())
        return;
    const size_t count = static_cast<size_t>(width) * height;
    const BYTE* s = pBuffer;
    BYTE* d = m_pData;
    // Source and target advance by their own pixel sizes: B, G, R = 10, 20, 30 is stored as 30,
    // 20, 10. Bytes past the third are not written here.
    for (size_t n = 0; n < count; ++n, s += 4, d += m_nBytesPerPixel) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
    }
}

// Puts the colours back in B, G, R order and leaves the buffer's alpha bytes as they were. Nothing
// is written unless the sizes match.
void CQuickBitmapUni::CopyToBGRA(BYTE* pBuffer, int width, int height) const
{
    if (pBuffer == nullptr || m_nBytesPerPixel < 3 || !IsValid() || width != m_nWidth || height != m_nHeight)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    const BYTE* s = m_pData;
    BYTE* d = pBuffer;
    for (size_t n = 0; n < count; ++n, s += m_nBytesPerPixel, d += 4) {
        d[2] = s[0];
        d[1] = s[1];
        d[0] = s[2];
    }
}
