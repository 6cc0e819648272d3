/*
 * Holds an image as signed 16-bit samples, so that values may leave the byte range between reading
 * and writing. Reading widens the bytes into the buffer, resizing it when the size differs, and
 * writing clamps the samples back into bytes of a matching size. Both treat pixel rows as packed,
 * with no padding between them.
 */
#include "imaging/CIntImage.h"

#include <new>

CIntImage::CIntImage() : m_pData(nullptr), m_nWidth(0), m_nHeight(0), m_nChannels(3) {}

CIntImage::~CIntImage()
{
    Free();
}

void CIntImage::Free()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

int CIntImage::Create(int width, int height)
{
    // The old samples go first, so a failed call leaves an empty 0 by 0 plane, not the previous
    // picture. New samples are not initialised.
    Free();
    if (width < 0 || height < 0)
        return 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * m_nChannels;
    m_pData = new (std::nothrow) short[count];
    if (m_pData == nullptr)
        return 0;
    m_nWidth = width;
    m_nHeight = height;
    return 1;
}

void CIntImage::ReadPixels(const BYTE* pixels, int width, int height, int bytesPerPixel)
{
    if (m_nChannels != 3)
        return;
    // A buffer of the right size is reused. Create's result is not tested here because a failure
    // shows as a null m_pData below.
    if (m_pData == nullptr || width != m_nWidth || height != m_nHeight)
        Create(width, height);
    if (m_pData == nullptr || pixels == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    short* out = m_pData;
    const BYTE* in = pixels;
    // A step of 4 passes over the fourth byte, which is not kept.
    for (size_t i = 0; i < count; ++i, in += bytesPerPixel, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
}

void CIntImage::ReadPixels24(const BYTE* pixels, int width, int height)
{
    ReadPixels(pixels, width, height, 3);
}

void CIntImage::ReadPixels32(const BYTE* pixels, int width, int height)
{
    ReadPixels(pixels, width, height, 4);
}

void CIntImage::WritePixels(BYTE* pixels, int width, int height, int bytesPerPixel) const
{
    if (pixels == nullptr || m_pData == nullptr || width != m_nWidth || height != m_nHeight || height <= 0)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    const short* in = m_pData;
    BYTE* out = pixels;
    for (size_t i = 0; i < count; ++i, out += bytesPerPixel, in += m_nChannels) {
        for (int c = 0; c < 3; ++c) {
            // A sample of -5 is written as 0 and one of 300 as 255; a plain cast would wrap them.
            const int v = in[c];
            out[c] = static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
}

void CIntImage::WritePixels24(BYTE* pixels, int width, int height) const
{
    WritePixels(pixels, width, height, 3);
}

void CIntImage::WritePixels32(BYTE* pixels, int width, int height) const
{
    WritePixels(pixels, width, height, 4);
}
