#pragma once
#include <windows.h>

// A plain buffer of N bytes a pixel: pixel (x, y) at (y * width + x) * N, no
// row padding, rows in whatever order the user keeps them.
class CQuickBitmapUni
{
public:
    explicit CQuickBitmapUni(int bytesPerPixel);
    virtual ~CQuickBitmapUni();

    void Free();
    void Create(int width, int height);
    // Channels 0, 1, 2 are red, green and blue; both need N >= 3.
    void SetFromBGRA(const BYTE* pBuffer, int width, int height);
    void CopyToBGRA(BYTE* pBuffer, int width, int height) const;

    BOOL IsValid() const { return m_pData != nullptr && m_nWidth > 0 && m_nHeight > 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBytesPerPixel() const { return m_nBytesPerPixel; }
    BYTE* GetData() const { return m_pData; }

    BYTE* m_pData;
    int m_nWidth;
    int m_nHeight;
    int m_nBytesPerPixel;

private:
    CQuickBitmapUni(const CQuickBitmapUni&) = delete;
    CQuickBitmapUni& operator=(const CQuickBitmapUni&) = delete;
};
