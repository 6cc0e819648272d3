#pragma once
// Small pictures for the animated GIF tests, built in the test.
#include <windows.h>

#include <vector>

#include "imaging/CISImageEx.h"

// A 24-bit picture whose pixel (x, y) has the colour fill(x, y) (a COLORREF).
template <typename Fill>
void MakePicture(CISImageEx& image, int width, int height, Fill fill)
{
    image.Create(width, height, 24);
    BYTE* p = image.GetBits();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            const COLORREF c = fill(x, y);
            p[0] = GetRValue(c);
            p[1] = GetGValue(c);
            p[2] = GetBValue(c);
        }
    }
}

// The picture as the encoder's quantiser sees it: R, G, B, A.
inline std::vector<BYTE> As32(const CISImageEx& image)
{
    CISImageEx copy;
    copy.CopyFrom(image);
    copy.ConvertTo32();
    const BYTE* p = copy.GetBits();
    return std::vector<BYTE>(p, p + 4 * copy.m_width * copy.m_height);
}
