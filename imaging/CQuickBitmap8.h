#pragma once
#include <windows.h>

// An 8-bit plane (grey or alpha) that follows a 32-bit picture: one byte a
// pixel, rows of exactly width bytes in the picture's row order.
class CQuickBitmap8
{
public:
    CQuickBitmap8();
    virtual ~CQuickBitmap8();

    void Free();
    void Create(int width, int height);
    void CopyFrom(const CQuickBitmap8& other);
    // From and to 32-bit B, G, R, A buffers of the given size.
    void SetFromGray32(const BYTE* pBuffer, int width, int height);
    void SetFromAlpha32(const BYTE* pBuffer, int width, int height);
    void CopyToAlpha32(BYTE* pBuffer, int width, int height) const;
    void Resize(int width, int height);

    BOOL IsValid() const { return m_pData != nullptr && m_nWidth > 0 && m_nHeight > 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BYTE* GetData() const { return m_pData; }

    BYTE* m_pData;
    int m_nWidth;
    int m_nHeight;

private:
    CQuickBitmap8(const CQuickBitmap8&) = delete;
    CQuickBitmap8& operator=(const CQuickBitmap8&) = delete;
};
