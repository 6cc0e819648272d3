#include "objects/CDrawObject.h"

#include <algorithm>
#include <vector>

#include "objects/CRenderContext.h"
#include "objects/ObjectPixels.h"

namespace {

bool IsUnitRect(const double* rect)
{
    return rect[0] == 0 && rect[1] == 0 && rect[2] == 1 && rect[3] == 1;
}

// Copies (or scales) 4-byte pixels of width x height into the picture.
void FitPixelsInto(CDIBSection& target, const BYTE* pixels, int width, int height)
{
    const int W = target.m_nWidth;
    const int H = target.m_nHeight;
    if (width == W && height == H) {
        std::copy(pixels, pixels + static_cast<size_t>(W) * H * 4, target.GetBits());
        return;
    }
    if (W <= 0 || H <= 0 || width <= 0 || height <= 0)
        return;
    // Straight into the picture: a scaled copy of a large picture costs as much again.
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(pixels, static_cast<UINT>(width), static_cast<UINT>(height), target.GetBits(), static_cast<UINT>(W),
                 static_cast<UINT>(H));
}

} // namespace

void CDrawObject::RenderBitmapPicture(BYTE* mask, int live)
{
    if (mask == nullptr || WorkImage.IsEmpty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;

    // A package or a clone with a placement of its own is drawn through it.
    const bool placed = LayerOffsetX != 0 || LayerOffsetY != 0 || LayerScaleX != 1 || LayerScaleY != 1 ||
                        LayerZoom != 1 || LayerFlags[0] != 0 || LayerFlags[1] != 0 || LayerFlags[2] != 0;
    if ((PackageLength > 0 || LinkSource != 0) && placed) {
        PlaceImage(mask, WorkImage, true);
    } else if (Image.IsEmpty()) {
        // A light placeholder with a grey diagonal; alpha and mask stay.
        BYTE* p = WorkImage.GetBits();
        for (int row = 0; row < H; ++row)
            for (int column = 0; column < W; ++column, p += 4) {
                const bool diagonal = column == row;
                p[0] = diagonal ? 128 : 255;
                p[1] = diagonal ? 128 : 255;
                p[2] = diagonal ? 128 : static_cast<BYTE>((p[2] / 2) | 128);
            }
        return;
    } else {
        const CDIBSection* source = &Image;
        CDIBSection stretched;
        if (!IsUnitRect(RevealRect)) {
            stretched.CopyFrom(&Image);
            StretchImageNineSlice(stretched.m_nWidth, stretched.m_nHeight, stretched, live != 0);
            source = &stretched;
        }
        const int w = source->m_nWidth;
        const int h = source->m_nHeight;
        if (Path.m_hasEnvelope) {
            // The warp splats source pixels: an enlarged source leaves no
            // holes. Its rows are made one at a time; a whole enlarged copy
            // of a large picture would cost more than the warp.
            const int f = std::max(2, 600 / std::max(w, 1));
            CDIBSection canvas;
            canvas.Create(w, h);
            canvas.FillColor(RGB(255, 255, 255));
            Path.WarpBitmapEnlarged(canvas.GetBits(), source->GetBits(), w, h, f);
            FitPixelsInto(WorkImage, canvas.GetBits(), w, h);
        } else if (BitmapAngle != 0) {
            int rw = w;
            int rh = h;
            const std::vector<BYTE> rotated = RotatePixels(source->GetBits(), rw, rh, BitmapAngle);
            if (!rotated.empty())
                FitPixelsInto(WorkImage, rotated.data(), rw, rh);
        } else {
            FitPixelsInto(WorkImage, source->GetBits(), w, h);
        }
        // The mask takes the picture's alpha (top row first).
        for (int y = 0; y < H; ++y) {
            const BYTE* row = WorkImage.GetBits() + static_cast<size_t>(H - 1 - y) * W * 4;
            BYTE* maskRow = mask + static_cast<size_t>(y) * W;
            for (int x = 0; x < W; ++x)
                maskRow[x] = row[x * 4 + 3];
        }
    }
    if (HasPaintableLayer()) {
        if (LayerSharpen > 0)
            WorkImage.Sharpen(LayerSharpen);
        if (LayerDetail > 0)
            WorkImage.BoostDetail(LayerDetail);
    }
}

void CDrawObject::StageBitmapPicture(CRenderContext& rc)
{
    RenderBitmapPicture(rc.MaskData(), rc.live);
}

void CDrawObject::StagePlaceImage(CRenderContext& rc)
{
    // The layer shows over the fill; the shape keeps its own mask.
    PlaceImage(rc.MaskData(), WorkImage, false);
}
