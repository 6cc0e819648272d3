#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "objects/CDrawObject.h"

// An object whose work picture is W x H of one opaque colour and whose box
// has that outer size, with a shape mask of 255.
struct EffectTarget
{
    std::unique_ptr<CDrawObject> object = std::make_unique<CDrawObject>();
    std::vector<BYTE> mask;
    int width;
    int height;

    EffectTarget(int w, int h, COLORREF colour = RGB(200, 100, 50))
        : mask(static_cast<size_t>(w) * h, 255), width(w), height(h)
    {
        object->Type = OBJ_BEZIER;
        object->Box.SetOuter(0, 0, w, h, 2);
        object->WorkImage.Create(w, h);
        object->WorkImage.FillOpaque(colour);
    }
    // A square of 255 inset by `inset` pixels on every side, 0 around it.
    void SquareMask(int inset)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask[static_cast<size_t>(y) * width + x] =
                    x >= inset && x < width - inset && y >= inset && y < height - inset ? 255 : 0;
    }
    BYTE* Pixel(int x, int y) const { return PixelOf(object->WorkImage, x, y); }

    // B, G, R, A of pixel (x, y) of a picture, y counted from the top.
    static BYTE* PixelOf(const CDIBSection& picture, int x, int y)
    {
        return picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
    }
};

// The sum of one byte (0 blue .. 3 alpha) over a picture.
inline long long ChannelSum(const CDIBSection& picture, int channel)
{
    long long sum = 0;
    const BYTE* p = picture.GetBits();
    for (int i = 0; i < picture.m_nWidth * picture.m_nHeight; ++i)
        sum += p[i * 4 + channel];
    return sum;
}
