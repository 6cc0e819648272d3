/*
 * Fills WorkImage with a texture and shades it. StageTextureFetch leaves a library picture or an
 * animation frame in the render context, StageTextureMapping passes it to MapTexture or MapFrame,
 * and both send their texels through BlendTexel, which can also thin the mask. StageTextureRelief
 * uses the picture as its own height map, and the surface stages mix a second texture into it.
 * Fetching has to come before mapping, since pixels, sizes and byte counts travel through the
 * context. Picture rows are stored bottom first, mask rows top first.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CAppServices.h"
#include "core/CMissingTextures.h"
#include "core/CUserDiffData.h"
#include "imaging/CFBFLibrary.h"
#include "imaging/MulTable.h"
#include "objects/CRenderContext.h"
#include "objects/CTextureBank.h"
#include "objects/CTextureFactory.h"
#include "objects/ObjectPixels.h"

namespace {

const double kDegree = 3.1415926535897932 / 180;

// C++ gives a remainder the sign of the dividend, so -1 % 10 is -1 and the correction makes it 9.
// size must be positive.
inline int WrapIndex(int value, int size)
{
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The bilinear mix of four wrapped texels of a w x h buffer of 3-byte
// pixels (R, G, B); whole positions take the texel itself.
void SampleWrapped(const BYTE* rgb, int w, int h, double x, double y, int ox, int oy, BYTE* out)
{
    // floor keeps the fraction from 0 up to 1 left of the origin too: x = -0.25 gives cell -1 and
    // fx = 0.75, where a cast would give cell 0 and a negative fraction.
    const double fx0 = std::floor(x);
    const double fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0);
    const int iy = static_cast<int>(fy0);
    const double fx = x - fx0;
    const double fy = y - fy0;
    const int c0 = WrapIndex(ox + ix, w);
    const int r0 = WrapIndex(oy + iy, h);
    const BYTE* p00 = rgb + (static_cast<size_t>(r0) * w + c0) * 3;
    if (fx == 0 && fy == 0) {
        out[0] = p00[0];
        out[1] = p00[1];
        out[2] = p00[2];
        return;
    }
    // The neighbours wrap as well, so the last column of a tile blends into its first.
    const int c1 = WrapIndex(ox + ix + 1, w);
    const int r1 = WrapIndex(oy + iy + 1, h);
    const BYTE* p10 = rgb + (static_cast<size_t>(r0) * w + c1) * 3;
    const BYTE* p01 = rgb + (static_cast<size_t>(r1) * w + c0) * 3;
    const BYTE* p11 = rgb + (static_cast<size_t>(r1) * w + c1) * 3;
    for (int c = 0; c < 3; ++c) {
        const double top = p00[c] + (p10[c] - p00[c]) * fx;
        const double bottom = p01[c] + (p11[c] - p01[c]) * fx;
        out[c] = static_cast<BYTE>(top + (bottom - top) * fy);
    }
}

} // namespace

BOOL CDrawObject::HasCustomTexture() const
{
    // The gradient names count as no custom texture. So does the empty name, which
    // StageTextureFetch leaves behind when the bank lacks a texture.
    return sTextureName.IsEmpty() || sTextureName == L"No Texture.bmp" || sTextureName == L"Linear Gradient.tmb" ||
                   sTextureName == L"Radial Gradient.tmb" || sTextureName == L"Burst Gradient.tmb"
               ? 0
               : 1;
}

// The colour rule of the texture mappings: t is the texel (R, G, B), pixel
// the work picture's (B, G, R, A); maskByte may be null.
void CDrawObject::BlendTexel(const BYTE* t, BYTE* pixel, BYTE* maskByte, bool allowCopy, bool textureTransp) const
{
    const int k = ColorFill;
    const int g = (t[0] + t[1] + t[2]) / 3;
    const int texel[3] = {t[2], t[1], t[0]}; // in the picture's B, G, R order
    // Grain uses the texel's brightness and ignores its colour. The grey g, scaled by k, pulls the
    // pixel towards BackColor when F_B is set and towards white otherwise: pixel 100, g = 128 and
    // k = 255 give n = 127 and 255 - 155 * 127 / 255 = 178.
    if (Grain) {
        const int gk = g * k / 255;
        const int n = 255 - gk;
        const int back[3] = {GetBValue(BackColor), GetGValue(BackColor), GetRValue(BackColor)};
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<BYTE>(F_B ? (pixel[c] * n + back[c] * gk) >> 8 : 255 - ((255 - pixel[c]) * n / 255));
    } else if (allowCopy && k == 255) {
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<BYTE>(texel[c]);
    } else {
        // kk and 255 - kk serve as table indices, so k is clamped to keep both within 0 to 255.
        // The min stops a sum above 255 from wrapping round in the byte.
        const int kk = std::clamp(k, 0, 255);
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<BYTE>(std::min(255, g_mul8Table[texel[c]][kk] + g_mul8Table[pixel[c]][255 - kk]));
    }
    // A bright texel makes the object more transparent: g = 200 and k = 255 take (200 * 255) >> 8
    // = 199 from the mask, so 255 drops to 56.
    if (textureTransp && maskByte != nullptr)
        *maskByte = static_cast<BYTE>(std::max(0, *maskByte - ((g * k) >> 8)));
}

// Works backwards from the picture: each pixel's position goes through perspective, scale and
// rotation, in that order, and the result is looked up in the texture with the offsets added. No
// pixel is left out this way, and a larger scale divides the position and so enlarges the texture.
void CDrawObject::MapTexture(const BYTE* rgb, int w, int h, bool textureTransp, BYTE* mask)
{
    if (rgb == nullptr || w <= 0 || h <= 0 || WorkImage.IsEmpty())
        return;
    std::vector<BYTE> scaled;
    if (RenderScale > 1 && TextureUpsample) {
        // scaled owns the pixels that rgb points at from here on, so it has to live until the
        // loops end.
        scaled = ScalePixels(rgb, w, h, 3, w * RenderScale, h * RenderScale);
        rgb = scaled.data();
        w *= RenderScale;
        h *= RenderScale;
    }
    // These corrections are written back to the members and outlast the call. A zero scale would
    // divide by zero further down.
    if (TextureScaleX == 0)
        TextureScaleX = 0.001;
    if (TextureScaleY == 0)
        TextureScaleY = 0.001;
    if (TexturePerspAngle < 0)
        TexturePerspAngle = 0;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    const float ca = static_cast<float>(std::cos((360 - TextureAngle) * kDegree));
    const float sa = static_cast<float>(std::sin((360 - TextureAngle) * kDegree));
    const float cb = static_cast<float>(std::cos(TextureAngleY * kDegree));
    const float sb = static_cast<float>(std::sin(TextureAngleY * kDegree));
    const double e = TexturePerspAngle;
    // turn is the angle within its quarter, and the quarters starting at 0 and 180 use its
    // complement: 30 gives f = 60, while 120 gives f = 30. cf and sf then weigh the horizontal
    // against the vertical distance.
    const int turn = static_cast<int>(e + 90) % 90;
    const int f = ((e >= 0 && e < 90) || (e >= 180 && e < 270)) ? 90 - turn : turn;
    const double cf = std::cos(f * kDegree);
    const double sf = std::sin(f * kDegree);
    const double sx = std::fabs(TextureScaleX);
    const double sy = std::fabs(TextureScaleY);
    // Starting at w minus the offset moves the texture right by the offset: with w = 100 and an
    // offset of 30, x = 30 samples column 100, which wraps to 0.
    int ox = w - TextureOffsetX;
    if (ox < 0)
        ox += w;
    int oy = h - TextureOffsetY;
    if (oy < 0)
        oy += h;
    // bx and by mark the middle of the texture tile at its offset, the pivot of the rotation. dx
    // and dy hold it in place: with both scales 1, the point (bx, by) comes out of the rotation as
    // (bx, by). They are divided by the scale because they are added after scaling.
    const int hx = W / 2;
    const int hy = H / 2;
    const int bx = hx + TextureOffsetX - (W - w) / 2;
    const int by = hy + TextureOffsetY - (H - h) / 2;
    const double dy = (sb * bx + by - cb * by) / sy;
    const double dx = (bx - ca * bx - sa * by) / sx;
    const double p = TexturePerspDist;
    const bool perspective = p != 1;
    const bool scale = sx != 1 || sy != 1;
    const bool rotate = TextureAngle != 0 || TextureAngleY != 0;

    BYTE* bits = WorkImage.GetBits();
    BYTE texel[3];
    for (int y = 0; y < H; ++y) {
        BYTE* pixel = bits + static_cast<size_t>(H - 1 - y) * W * 4;
        BYTE* maskRow = mask != nullptr ? mask + static_cast<size_t>(y) * W : nullptr;
        for (int x = 0; x < W; ++x, pixel += 4) {
            double X = x;
            double Y = y;
            if (perspective) {
                double M = static_cast<double>(y) / H;
                // N grows towards the top and P towards the left. The branches below swap one or
                // both for the opposite side, so that f from 0 to 90 can serve the other quarters.
                double N = 1 - M;
                const double O = static_cast<double>(x) / W;
                double P = 1 - O;
                if (e != 0 && !(e >= 270 && e <= 360)) {
                    if (e >= 90 && e <= 180) {
                        N = M;
                        P = O;
                    } else if (e > 0 && e < 90) {
                        P = O;
                    } else if (e >= 180 && e < 270) {
                        N = M;
                    } else if (e > 360) {
                        N = 0;
                        P = 0;
                    }
                }
                // s tells how fast the texture is walked through. For e = 0, f is 90 and N alone
                // counts, so p = 0.5 gives s = 2 in the top row, 1 / 0.75 = 1.33 halfway down and
                // nearly 1 at the bottom: the texture looks smaller towards the top. p = 1 would
                // give 1 throughout, so that case skips this step.
                const double s = 1 / (1 - (cf * P + sf * N) * (1 - p));
                X = (x - (hx + TextureOffsetX)) * s;
                Y = (y - (hy + TextureOffsetY)) * s;
            }
            if (scale) {
                X /= sx;
                Y /= sy;
            }
            if (rotate) {
                const double rx = ca * X + sa * Y + dx;
                const double ry = cb * Y - sb * X + dy;
                X = rx;
                Y = ry;
            }
            SampleWrapped(rgb, w, h, X, Y, ox, oy, texel);
            BlendTexel(texel, pixel, maskRow != nullptr ? maskRow + x : nullptr, true, textureTransp);
        }
    }
}

// The frame at the size it is mapped with: stretched over the box or tiled
// at its own size, enlarged by the render scale when asked.
std::vector<BYTE> CDrawObject::PrepareFrame(const BYTE* pixels, int& w, int& h, int bytes, bool outerSize) const
{
    const int factor = (TextureUpsample && RenderScale > 1) ? RenderScale : 1;
    int tw = w * factor;
    int th = h * factor;
    if (FBF_stretchy) {
        tw = (outerSize ? Box.m_widthInt + Box.m_border2 : Box.m_widthInt) * factor;
        th = (outerSize ? Box.m_heightInt + Box.m_border2 : Box.m_heightInt) * factor;
    }
    // w and h return the size of the pixels handed back, and the caller has to index with them. A
    // target size of zero or less falls back to a copy at the frame's own size.
    const bool resample = (tw != w || th != h || (FBF_stretchy && outerSize)) && tw > 0 && th > 0;
    if (!resample)
        return std::vector<BYTE>(pixels, pixels + static_cast<size_t>(w) * h * bytes);
    std::vector<BYTE> scaled = ScalePixels(pixels, w, h, bytes, tw, th);
    w = tw;
    h = th;
    return scaled;
}

void CDrawObject::MapFrame(const BYTE* pixels, int w, int h, int bytes, bool textureTransp, BYTE* mask)
{
    if (pixels == nullptr || w <= 0 || h <= 0 || WorkImage.IsEmpty())
        return;
    std::vector<BYTE> frame = PrepareFrame(pixels, w, h, bytes, bytes == 4);
    if (frame.empty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    // Offset of the last whole pixel, used to cap index in case the buffer is smaller than w * h *
    // bytes. The empty check has to come first, because this unsigned subtraction would wrap
    // round.
    const size_t last = frame.size() - bytes;
    BYTE* bits = WorkImage.GetBits();
    for (int y = 0; y < H; ++y) {
        BYTE* pixel = bits + static_cast<size_t>(H - 1 - y) * W * 4;
        BYTE* maskRow = mask != nullptr ? mask + static_cast<size_t>(y) * W : nullptr;
        for (int x = 0; x < W; ++x, pixel += 4) {
            const size_t index = std::min(last, (static_cast<size_t>(y % h) * w + static_cast<size_t>(x % w)) * bytes);
            BYTE texel[3] = {frame[index], frame[index + 1], frame[index + 2]};
            BYTE* maskByte = maskRow != nullptr ? maskRow + x : nullptr;
            if (bytes == 4) {
                const int alpha = frame[index + 3];
                if (FBFPremultiplied == 1)
                    for (int c = 0; c < 3; ++c)
                        texel[c] = static_cast<BYTE>(texel[c] * alpha / 255);
                // The frame's alpha cuts the coverage: mask 200 at alpha 128 becomes 100. That
                // settles transparency, so BlendTexel gets no mask below, and with allowCopy off
                // even a ColorFill of 255 goes through the mixing tables.
                if (maskByte != nullptr) {
                    *maskByte = static_cast<BYTE>(std::min(255, *maskByte * alpha / 255));
                    pixel[3] = *maskByte;
                } else {
                    pixel[3] = static_cast<BYTE>(pixel[3] * alpha / 255);
                }
                BlendTexel(texel, pixel, nullptr, false, false);
            } else {
                BlendTexel(texel, pixel, maskByte, true, textureTransp);
            }
        }
    }
}

void CDrawObject::MapFrameRGB(const BYTE* rgb, int w, int h, bool textureTransp, BYTE* mask)
{
    MapFrame(rgb, w, h, 3, textureTransp, mask);
}

void CDrawObject::MapFrameRGBA(const BYTE* rgba, int w, int h, BYTE* mask)
{
    MapFrame(rgba, w, h, 4, false, mask);
}

// Shades bits as a relief whose heights are in plane. The slopes gx and gy, with a fixed 120 as
// the upright part, form the surface normal; its product with the light vector, divided by its
// length, gives the brightness q. plane must not share memory with bits, because pixels change
// while later ones still need the old heights.
void CDrawObject::EmbossShade(BYTE* bits, const BYTE* plane, int width, int height, double azimuth, double elevation,
                              int depth, int strength, bool square)
{
    if (bits == nullptr || plane == nullptr || width <= 0 || height <= 0)
        return;
    const double az = azimuth * 3.1415926535 / 180;
    const double el = elevation * 3.1415926535 / 180;
    const double kx = std::cos(az) * std::cos(el) * depth;
    const double ky = std::sin(az) * std::cos(el) * depth;
    const double kz = std::sin(el) * depth * 120;
    auto hAt = [&](int r, int c) {
        r = WrapIndex(r, height);
        c = WrapIndex(c, width);
        return static_cast<int>(plane[static_cast<size_t>(r) * width + c]);
    };
    // Row i from the top of the picture.
    auto pixelAt = [&](int i, int j) { return bits + (static_cast<size_t>(height - 1 - i) * width + j) * 4; };
    auto copyColour = [&](BYTE* to, const BYTE* from) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    };
    const int lastRow = height - 1;
    const int lastColumn = width - 1;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const int gy = hAt(i + 1, j) - hAt(i - 1, j) + hAt(i + 1, j - 1) + hAt(i + 1, j + 1) - hAt(i - 1, j - 1) -
                           hAt(i - 1, j + 1);
            const int gx = hAt(i, j - 1) - hAt(i, j + 1) + hAt(i - 1, j - 1) + hAt(i + 1, j - 1) - hAt(i - 1, j + 1) -
                           hAt(i + 1, j + 1);
            // Level ground keeps its colour. The formula would not do that by itself: with the
            // light ApplyTextureRelief passes, a flat point has q = 292 and would brighten.
            if (gx == 0 && gy == 0)
                continue;
            const int n = static_cast<int>(gy * ky + gx * kx + kz);
            // With that same light kx is about -147.7, ky 147.7 and kz 17551. A slope of gx = 0
            // and gy = 160 gives n = 41183 and q = 411, so at strength 50 delta is 78. With gy =
            // -160 n is negative, q is 0 and delta is -127.
            double q =
                n < 0 ? 0 : static_cast<int>(2.0 * n / std::sqrt(static_cast<double>(gx) * gx + gy * gy + 14400));
            if (square)
                q = q * q / 255;
            const int delta = static_cast<int>(static_cast<int>(q - 255) * strength / 100.0);
            if (delta == 0)
                continue;
            BYTE* p = pixelAt(i, j);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::clamp(p[c] + delta, 0, 255));
            // The border takes its inner neighbour's colour.
            if (j == 1)
                copyColour(pixelAt(i, 0), p);
            // The copies follow the shading, so a border pixel loses its own result to its
            // neighbour's. The tests for j > 0 and i > 0 keep a picture one pixel wide or high
            // from reaching outside itself.
            if (j == lastColumn && j > 0)
                copyColour(p, pixelAt(i, j - 1));
            if (i == 1)
                copyColour(pixelAt(0, j), pixelAt(1, j));
            if (i == lastRow && i > 0)
                copyColour(pixelAt(i, j), pixelAt(i - 1, j));
        }
    }
}

// BumpInt's distance from 100 is the strength and its side picks raised or sunken: 40 inverts the
// heights and shades at 60, 160 keeps them and shades at 60 too. At 100 the strength is 0 and no
// pixel changes.
void CDrawObject::ApplyTextureRelief()
{
    if (WorkImage.IsEmpty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    std::vector<BYTE> plane(static_cast<size_t>(W) * H);
    const BYTE* bits = WorkImage.GetBits();
    for (int y = 0; y < H; ++y) {
        const BYTE* p = bits + static_cast<size_t>(H - 1 - y) * W * 4;
        BYTE* out = plane.data() + static_cast<size_t>(y) * W;
        for (int x = 0; x < W; ++x, p += 4) {
            const BYTE v = static_cast<BYTE>((150 * p[1] + 29 * p[0] + 76 * p[2]) >> 8);
            out[x] = BumpInt <= 100 ? static_cast<BYTE>(~v) : v;
        }
    }
    EmbossShade(WorkImage.GetBits(), plane.data(), W, H, 135.0, 35.0, 255, std::abs(BumpInt - 100), false);
}

void CDrawObject::ApplySurfaceTexture(const BYTE* rgb, int w, int h, const BYTE* mask)
{
    if (SurfaceStrength == 0 || rgb == nullptr || w <= 0 || h <= 0 || WorkImage.IsEmpty())
        return;
    std::vector<BYTE> scaled;
    if (RenderScale > 1 && SurfaceUpsample) {
        scaled = ScalePixels(rgb, w, h, 3, w * RenderScale, h * RenderScale);
        rgb = scaled.data();
        w *= RenderScale;
        h *= RenderScale;
    }
    // The lower limit is stored in the member, and it keeps m above zero for the divisions below.
    if (SurfaceScale < 0.2)
        SurfaceScale = 0.2;
    const double m = std::fabs(SurfaceScale);
    const int s = std::clamp(SurfaceStrength, 0, 255);
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    auto maskAt = [&](int x, int y) {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        return static_cast<int>(mask[static_cast<size_t>(y) * W + x]);
    };
    BYTE* bits = WorkImage.GetBits();
    BYTE texel[3];
    for (int y = 0; y < H; ++y) {
        BYTE* pixel = bits + static_cast<size_t>(H - 1 - y) * W * 4;
        for (int x = 0; x < W; ++x, pixel += 4) {
            double X = x;
            double Y = y;
            // The slope of the mask shifts the lookup, so the surface pattern bends near edges and
            // lies still where the mask is level. A gx of 200 moves the sample by 100 rows. maskAt
            // repeats the edge values outside the picture.
            if (SurfaceRelief && mask != nullptr) {
                int gx = 0, gy = 0;
                for (int k = -1; k <= 1; ++k) {
                    gx += maskAt(x + 1, y + k) - maskAt(x - 1, y + k);
                    gy += maskAt(x + k, y + 1) - maskAt(x + k, y - 1);
                }
                if (gx != 0 || gy != 0) {
                    Y = y - std::abs(gx) * 0.5;
                    X = x - std::abs(gy) * 0.5;
                }
            }
            if (m != 1) {
                X /= m;
                Y /= m;
            }
            SampleWrapped(rgb, w, h, X, Y, 0, 0, texel);
            const int t[3] = {texel[2], texel[1], texel[0]};
            for (int c = 0; c < 3; ++c) {
                // A texel value of 128 is neutral. Pixel 100 and texel 178 give v = 150, and s =
                // 128 mixes them to (127 * 100 + 150 * 128) >> 8 = 124.
                const int v = std::clamp(t[c] + pixel[c] - 128, 0, 255);
                pixel[c] = static_cast<BYTE>(((255 - s) * pixel[c] + v * s) >> 8);
            }
        }
    }
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageGeneratedTexture(CRenderContext& rc)
{
    CTextureFactory factory;
    factory.SetTarget(WorkImage.GetBits(), rc.width, rc.height);
    factory.SetParams(DovuzADNA[0], DovuzADNA[1], DovuzADNA[2]);
    // DovuzAType is shifted down by one: type 1 selects kind 0.
    factory.SetKind(DovuzAType - 1);
    factory.Render();
}

void CDrawObject::StageTextureFetch(CRenderContext& rc)
{
    if (FBF_ID != 0) {
        // A frame that cannot be had leaves this render untextured.
        if (CAppServices::m_pFBFLibrary == nullptr)
            return;
        // Adding 0.5 before the cast rounds to the nearest frame: a product of 12.6 gives 13.
        const int frame = static_cast<int>(FBFTime * FBFSpeed + 0.5);
        rc.texture = CAppServices::m_pFBFLibrary->GetFrame(FBF_ID, frame, rc.textureWidth, rc.textureHeight,
                                                           rc.textureBytes, FBFLoop, FBFReverse);
        rc.textureFound = rc.texture != nullptr;
        return;
    }
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    if (bank == nullptr)
        return;
    CString missing;
    rc.texture = bank->FetchLibraryTexture(sTextureName, 0, L"TXT", rc.textureWidth, rc.textureHeight, missing);
    rc.textureBytes = 3;
    rc.textureFound = rc.texture != nullptr;
    if (rc.textureFound)
        return;
    // The missing name is recorded before the member is cleared; from then on HasCustomTexture
    // answers 0 for this object.
    CMissingTextures::Add(missing);
    sTextureName.Empty();
}

// The mapping methods return at once on a null texture, so a fetch that found nothing leaves
// WorkImage as it was. TextureTransp plays no part for four-byte frames, whose own alpha cuts the
// mask.
void CDrawObject::StageTextureMapping(CRenderContext& rc)
{
    if (FBF_ID == 0)
        MapTexture(rc.texture, rc.textureWidth, rc.textureHeight, TextureTransp != 0, rc.MaskData());
    else if (rc.textureBytes == 4)
        MapFrameRGBA(rc.texture, rc.textureWidth, rc.textureHeight, rc.MaskData());
    else
        MapFrameRGB(rc.texture, rc.textureWidth, rc.textureHeight, TextureTransp != 0, rc.MaskData());
}

void CDrawObject::StageTextureRelief(CRenderContext&)
{
    ApplyTextureRelief();
}

void CDrawObject::StageSurfaceFetch(CRenderContext& rc)
{
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    if (bank == nullptr)
        return;
    CString missing;
    rc.surface = bank->FetchLibraryTexture(SurfaceTexture, 5, L"SKN", rc.surfaceWidth, rc.surfaceHeight, missing);
    rc.surfaceFound = rc.surface != nullptr;
    if (rc.surfaceFound)
        return;
    // As with the main texture, a miss clears the name. rc.surface is null then, and
    // ApplySurfaceTexture returns without a change.
    CMissingTextures::Add(missing);
    SurfaceTexture.Empty();
}

void CDrawObject::StageSurfaceTexture(CRenderContext& rc)
{
    ApplySurfaceTexture(rc.surface, rc.surfaceWidth, rc.surfaceHeight, rc.MaskData());
}
