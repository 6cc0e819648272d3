#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/C2PassScale.h"
#include "objects/CDrawObject.h"

// 120 x 120 pixels of red, green, blue, top row first: the document scaled
// down (never up) with its proportions, centred on grey.
void CZelkoraDoc::FillPreview(BYTE* buffer)
{
    constexpr int kSide = 120;
    if (buffer == nullptr)
        return;
    CDIBSection picture;
    RenderDocument(picture, FALSE, BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    int width = picture.m_nWidth;
    int height = picture.m_nHeight;
    if (width > kSide || height > kSide) {
        const double f = std::max(width / static_cast<double>(kSide), height / static_cast<double>(kSide));
        const int newWidth = std::max(1, static_cast<int>(width / f));
        const int newHeight = std::max(1, static_cast<int>(height / f));
        std::vector<BYTE> scaled(static_cast<size_t>(newWidth) * newHeight * 4);
        C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
        scaler.Scale(picture.GetBits(), static_cast<UINT>(width), static_cast<UINT>(height), scaled.data(),
                     static_cast<UINT>(newWidth), static_cast<UINT>(newHeight));
        picture.SetFromBGRA(scaled.data(), newWidth, newHeight);
        width = newWidth;
        height = newHeight;
    }
    picture.Sharpen(40);
    const int left = (kSide - width) / 2;
    const int bottom = (kSide - height) / 2;
    const BYTE* bits = picture.GetBits();
    BYTE* out = buffer;
    for (int r = 0; r < kSide; ++r) {
        const int row = kSide - 1 - r - bottom; // picture rows are stored bottom first
        for (int x = 0; x < kSide; ++x, out += 3) {
            const int column = x - left;
            if (row < 0 || row >= height || column < 0 || column >= width) {
                out[0] = out[1] = out[2] = 128;
                continue;
            }
            const BYTE* p = bits + (static_cast<size_t>(row) * width + column) * 4;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        }
    }
}

// The preview taken now, while the package pictures are whole; the next
// project save writes it instead of rendering one.
void CZelkoraDoc::CapturePreview()
{
    if (PreviewBuffer == nullptr)
        PreviewBuffer = new BYTE[kPreviewSize];
    FillPreview(PreviewBuffer);
}
