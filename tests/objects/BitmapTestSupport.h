#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/support/FakeUserPrompt.h"

// B, G, R, A of a stored picture's pixel (x, y), y counted from the top.
inline BYTE* PixelAt(const CDIBSection& picture, int x, int y)
{
    return picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
}

// A bitmap object with its outer top-left at (x, y) whose w x h picture
// takes pixel(x, y) (y from the top) as its colour and alpha(x, y) as its
// alpha; it is placed and rendered as a new bitmap object is.
inline std::unique_ptr<CDrawObject> MakeBitmapObject(int x, int y, int w, int h,
                                                     std::function<COLORREF(int, int)> pixel,
                                                     std::function<BYTE(int, int)> alpha = nullptr)
{
    auto object = std::make_unique<CDrawObject>();
    object->Image.Create(w, h);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            BYTE* p = PixelAt(object->Image, column, row);
            const COLORREF c = pixel(column, row);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = alpha ? alpha(column, row) : 255;
        }
    object->InitAsBitmap(POINT{x, y});
    return object;
}

inline std::unique_ptr<CDrawObject> MakeFlatBitmap(int x, int y, int w, int h, COLORREF colour, BYTE alpha = 255)
{
    return MakeBitmapObject(
        x, y, w, h, [colour](int, int) { return colour; }, [alpha](int, int) { return alpha; });
}

// Answers every prompt of the objects with one button and keeps the texts.
class MessageBoxAnswer : public ScopedUserPrompt
{
public:
    explicit MessageBoxAnswer(int answer = IDOK) : ScopedUserPrompt(answer) {}
    std::vector<CString>& texts = prompt.texts;
};
