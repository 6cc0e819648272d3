// Kodak Photo CD image packs: the three smaller resolutions, which are stored
// uncompressed at fixed places; the larger ones are not read.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

// The file is a run of 2048-byte sectors. The second holds the image pack
// information, whose signature and rotation are all that is read of it.
constexpr size_t kSector = 0x800;
constexpr size_t kRotationAt = 0xE02;
constexpr char kSignature[] = "PCD_IPI";

struct Resolution
{
    size_t firstSector;
    UINT32 width;
    UINT32 height;
};
// Base/16, Base/4 and Base, the steps 1 to 3 callers ask for.
constexpr Resolution kResolutions[] = {{4, 192, 128}, {23, 384, 256}, {96, 768, 512}};

// PhotoYCC: luma up to 1.402 times reference white (highlights) in steps of
// 1.402 / 255; chroma B' - Y about 156 and R' - Y about 137, at 111.40 and
// 135.64 steps a unit. The whole stored range is spread over 0..255.
constexpr double kBluePerStep = 255.0 / 1.402 / 111.40;
constexpr double kRedPerStep = 255.0 / 1.402 / 135.64;

void YccToRgb(double luma, double c1, double c2, BYTE* rgb)
{
    const double blue = kBluePerStep * (c1 - 156);
    const double red = kRedPerStep * (c2 - 137);
    rgb[0] = ClampByte(luma + red + 0.5);
    rgb[1] = ClampByte(luma - (0.114 * blue + 0.299 * red) / 0.587 + 0.5);
    rgb[2] = ClampByte(luma + blue + 0.5);
}

// Where the stored pixel (x, y) of a w x h picture lands in the picture turned
// by `quarters` quarter turns counter-clockwise.
size_t TurnedIndex(UINT32 x, UINT32 y, UINT32 w, UINT32 h, UINT32 quarters)
{
    switch (quarters) {
    case 1:
        return size_t(w - 1 - x) * h + y;
    case 2:
        return size_t(h - 1 - y) * w + (w - 1 - x);
    case 3:
        return size_t(x) * h + (h - 1 - y);
    default:
        return size_t(y) * w + x;
    }
}

// Each pair of rows is stored as two rows of luma, then one row of C1 and one
// of C2 at half the width: chroma has one sample for each 2 x 2 pixels, sited
// on the even pixel, and the pixels between are interpolated.
void DecodePack(const BYTE* pack, const Resolution& r, UINT32 quarters, BYTE* out)
{
    const UINT32 w = r.width, h = r.height, cw = w / 2, ch = h / 2;
    const size_t pairBytes = size_t(w) * 3;
    auto chroma = [&](UINT32 plane, UINT32 cx, UINT32 cy) { return pack[cy * pairBytes + 2 * w + plane * cw + cx]; };
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* luma = pack + (y / 2) * pairBytes + (y & 1) * w;
        const UINT32 cy0 = y / 2, cy1 = (y & 1) && cy0 + 1 < ch ? cy0 + 1 : cy0;
        for (UINT32 x = 0; x < w; ++x) {
            const UINT32 cx0 = x / 2, cx1 = (x & 1) && cx0 + 1 < cw ? cx0 + 1 : cx0;
            double c[2];
            for (UINT32 plane = 0; plane < 2; ++plane)
                c[plane] = (chroma(plane, cx0, cy0) + chroma(plane, cx1, cy0) + chroma(plane, cx0, cy1) +
                            chroma(plane, cx1, cy1)) /
                           4.0;
            YccToRgb(luma[x], c[0], c[1], out + TurnedIndex(x, y, w, h, quarters) * 3);
        }
    }
}

HGLOBAL ReadPack(ISSource& source, const Resolution& r, UINT32* width, UINT32* height)
{
    // Everything read must be in the file: the information sector and the
    // whole picture, which is never larger than 576 kB.
    const int64_t start = source.Tell();
    const size_t packBytes = size_t(r.width) * r.height * 3 / 2;
    const int64_t end = start + int64_t(r.firstSector * kSector + packBytes);
    if (start < 0 || source.Size() < end)
        return Fail(IS_ERR_FILEREAD, HGLOBAL(nullptr));
    BYTE head[kRotationAt + 1];
    if (source.Read(head, sizeof head) != sizeof head || memcmp(head + kSector, kSignature, sizeof kSignature - 1))
        return Fail(IS_ERR_FILEREAD, HGLOBAL(nullptr));
    const UINT32 quarters = head[kRotationAt] & 3;
    std::vector<BYTE> pack(packBytes);
    if (!source.Seek(start + int64_t(r.firstSector * kSector), 0) || source.Read(pack.data(), packBytes) != packBytes)
        return Fail(IS_ERR_FILEREAD, HGLOBAL(nullptr));
    GlobalBlock block;
    if (!block.Allocate(size_t(r.width) * r.height * 3, false))
        return HGLOBAL(nullptr);
    DecodePack(pack.data(), r, quarters, block.Bytes());
    const bool upright = quarters % 2 == 0;
    if (width)
        *width = upright ? r.width : r.height;
    if (height)
        *height = upright ? r.height : r.width;
    SetError(IS_ERR_OK);
    return block.Release();
}

} // namespace

HGLOBAL _is6_ReadPCD(HISSRC source, UINT32* width, UINT32* height, UINT32 resolutionStep, UINT32)
{
    if (!source || resolutionStep < 1 || resolutionStep > 3)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    return Guarded(HGLOBAL(nullptr),
                   [&] { return ReadPack(*source, kResolutions[resolutionStep - 1], width, height); });
}
