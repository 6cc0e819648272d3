#pragma once
#include <windows.h>

// A light 32-bit picture for previews: B, G, R, A bytes, rows of 4 x width
// bytes, bottom row first, with a header that lets it be drawn straight from
// its pixels. Pixel blocks are malloc'ed; AttachPixels takes such a block.
class CQuickBitmap
{
public:
    CQuickBitmap();
    virtual ~CQuickBitmap();

    void Free();
    void Create(int width, int height);
    void Clear();
    void AttachPixels(BYTE* pBits, int width, int height);
    void CopyFrom(const CQuickBitmap& other);
    void Fill(COLORREF color, int alpha);

    // Buffers of width x height pixels; see each for its byte and row order.
    void SetFromBGRA(const BYTE* pBuffer, int width, int height);
    void SetFromRGB(const BYTE* pBuffer, int width, int height);
    void SetFromAlphaAsGrey(const BYTE* pBuffer, int width, int height);
    void SetFromBGRAOverChecker(const BYTE* pBuffer, int width, int height);
    void SetFromBGRAFlippedOverChecker(const BYTE* pBuffer, int width, int height, int cellSize);
    void CompositeOverChecker(int cellsAcross);
    void FillChecker(int cellSize, COLORREF color1, COLORREF color2);
    void SetAlphaFromPlane(const BYTE* pPlane, int width, int height);
    void Resize(int width, int height);

    void Draw(HDC hdc, int x, int y);
    int StretchDraw(HDC hdc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc);
    void DrawFitted(HDC hdc, int x, int y, int width, int height);

    BOOL IsValid() const { return m_pBits != nullptr && m_nWidth > 0 && m_nHeight > 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BYTE* GetBits() const { return m_pBits; }

    BITMAPINFOHEADER* m_pHeader;
    BYTE* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nBitDepth;

protected:
    void ComposeOverGreyChecker(const BYTE* pBuffer, int cellSize, bool flipped);

private:
    CQuickBitmap(const CQuickBitmap&) = delete;
    CQuickBitmap& operator=(const CQuickBitmap&) = delete;
};
