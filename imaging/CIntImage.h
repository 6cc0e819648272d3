#pragma once
#include <windows.h>

// A plane of signed 16-bit samples with three interleaved channels: channel c
// of pixel (x, y) at (y * width + x) * channels + c, rows in source order.
class CIntImage
{
public:
    CIntImage();
    virtual ~CIntImage();

    // 1 on success, 0 (and no buffer) when the samples cannot be allocated.
    int Create(int width, int height);
    void Free();

    // Bytes 0..2 of packed 3- or 4-byte pixels into channels 0..2.
    void ReadPixels24(const BYTE* pixels, int width, int height);
    void ReadPixels32(const BYTE* pixels, int width, int height);
    // Samples clamped to 0..255 into bytes 0..2; byte 3 of 4-byte pixels stays.
    // Nothing is written unless the size matches the plane's.
    void WritePixels24(BYTE* pixels, int width, int height) const;
    void WritePixels32(BYTE* pixels, int width, int height) const;

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetChannels() const { return m_nChannels; }
    short* GetData() const { return m_pData; }

protected:
    void ReadPixels(const BYTE* pixels, int width, int height, int bytesPerPixel);
    void WritePixels(BYTE* pixels, int width, int height, int bytesPerPixel) const;

    short* m_pData;
    int m_nWidth;
    int m_nHeight;
    int m_nChannels;

private:
    CIntImage(const CIntImage&) = delete;
    CIntImage& operator=(const CIntImage&) = delete;
};
