#pragma once
#include "platform/classlib/classlib.h"

// A second 32-bit bitmap with the CDIBSection pixel layout (B, G, R, A, bottom
// row first, no row padding, straight alpha), its allocation behind virtual
// operations, a 2 x 2 placeholder when empty and an uncompressed archive form.
class CDIBSection2 : public CObject
{
public:
    CDIBSection2();
    ~CDIBSection2() override;

    void Serialize(CArchive& ar) override;
    virtual void Reset();
    virtual void Draw(HDC dc, int x, int y);
    virtual int DrawRect(HDC dc, POINT point, const RECT& source);
    // Takes a zero-filled width x height buffer; depth and flag are accepted and ignored.
    virtual void Create(int width, int height, int depth = 32, int flag = 0);
    virtual void Free();

    void Recreate(int width, int height, int depth = 32, int flag = 0);
    void MakeEmpty();
    int IsEmpty() const { return m_bEmpty; }
    void CopyFrom(const CDIBSection2* source);
    void FillColor(COLORREF color);
    void Resize(int width, int height);
    int StretchDraw(HDC dc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc);

    BITMAPINFOHEADER* m_pHeader;
    BYTE* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_bEmpty;
    int m_nBitCount;

private:
    void ReleaseBuffers();
    CDIBSection2(const CDIBSection2&) = delete;
    CDIBSection2& operator=(const CDIBSection2&) = delete;
};
