/*
 * Turns the transparency settings into alpha or into added brightness on WorkImage, and merges two
 * further pictures into it. TranspType picks flat, a computed gradient, a CShapeburst or a texture
 * from the bank; TransparencyValue sets the strength, and TranspFlags inverts the patterns that
 * vary. Some routines also write the new alpha back to the mask, so whatever runs later works with
 * the reduced coverage and the order of the stages matters. Picture rows run bottom first and mask
 * rows top first.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>

#include "core/CMissingTextures.h"
#include "core/CUserPrompt.h"
#include "imaging/CShapeburst.h"
#include "imaging/MulTable.h"
#include "objects/CRenderContext.h"
#include "objects/CTextureBank.h"
#include "objects/ObjectPixels.h"

namespace {

enum TransparencyPattern { PatternFlat, PatternLinear, PatternBilinear, PatternRadial, PatternBurst, PatternTexture };

// A name that matches none of the fixed ones is taken for a texture and ends in a bank lookup. The
// empty name means flat, which is also what a failed lookup leaves behind.
TransparencyPattern PatternOf(const CString& name)
{
    if (name.IsEmpty() || name == L"Flat.tmb")
        return PatternFlat;
    if (name == L"Linear.tmb")
        return PatternLinear;
    if (name == L"Bilinear.tmb")
        return PatternBilinear;
    if (name == L"Radial.tmb")
        return PatternRadial;
    if (name == L"Burst.tmb")
        return PatternBurst;
    return PatternTexture;
}

// The gradient patterns over a W x H picture, rows counted from the bottom
// as the picture is stored.
class GradientPattern
{
public:
    // geometry holds fractions of the picture: entries 0 and 1 are start and end across, 3 and 4
    // start and end down, and 2 is the midpoint. The vertical ones count from the top but rows
    // from the bottom, hence 1 minus the value: 0.25 of 200 rows is row 150.
    GradientPattern(TransparencyPattern kind, const double* geometry, int width, int height, bool invert)
        : m_kind(kind), m_invert(invert)
    {
        m_sx = static_cast<int>(geometry[0] * width);
        m_sy = static_cast<int>((1 - geometry[3]) * height);
        const int ex = static_cast<int>(geometry[1] * width);
        const int ey = static_cast<int>((1 - geometry[4]) * height);
        m_dx = ex - m_sx;
        m_dy = ey - m_sy;
        m_length2 = static_cast<double>(m_dx) * m_dx + static_cast<double>(m_dy) * m_dy;
        m_radius = std::sqrt(m_length2);
        // Keeps At from dividing by zero when start and end coincide. The vertical radius follows
        // the picture's proportions, so a radial pattern is an ellipse in a picture that is not
        // square.
        if (m_radius == 0)
            m_radius = 0.01;
        m_radiusY = width > 0 ? m_radius * height / width : m_radius;
        m_mid = geometry[2] - 0.5;
    }

    double At(int x, int row) const
    {
        double v = 0;
        const double px = x - m_sx;
        const double py = row - m_sy;
        if (m_kind == PatternRadial) {
            const double qx = px / m_radius;
            const double qy = m_radiusY != 0 ? py / m_radiusY : 0;
            v = std::sqrt(qx * qx + qy * qy);
        } else if (m_length2 != 0) {
            // Projects the point onto the line from start to end: for an end 100 to the right, a
            // point 25 to the right gives 2500 / 10000 = 0.25. Behind the start v is negative; the
            // bilinear pattern mirrors it, the linear one clamps it to 0.
            v = (px * m_dx + py * m_dy) / m_length2;
            if (m_kind == PatternBilinear)
                v = std::fabs(v);
        }
        v = std::clamp(v, 0.0, 1.0);
        // Bends the ramp while 0 and 1 stay fixed. A midpoint of 0.75 gives m_mid = 0.25 and turns
        // v = 0.5 into 0.125 + 0.25 = 0.375; a midpoint of 0.25 turns it into 0.625.
        if (m_mid > 0)
            v = v * v * 2 * m_mid + (1 - 2 * m_mid) * v;
        else if (m_mid < 0)
            v = (1 - (1 - v) * (1 - v)) * (-2 * m_mid) + (1 + 2 * m_mid) * v;
        v = std::clamp(v, 0.0, 1.0);
        return m_invert ? 1 - v : v;
    }

private:
    TransparencyPattern m_kind;
    bool m_invert;
    int m_sx, m_sy, m_dx, m_dy;
    double m_length2, m_radius, m_radiusY, m_mid;
};

// Scales a share by the strength: 0.5 at strength 102 becomes 0.2, while 255 passes v through
// unchanged.
double AmountOf(double v, int strength)
{
    return strength > 254 ? v : v * strength / 255;
}

BYTE ClampByte(double v)
{
    return static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255));
}

} // namespace

// forAlpha decides two things: the texture may be enlarged by the render scale, and a missing file
// is recorded without asking the user. A miss clears TranspType, so PatternOf returns flat from
// then on. texture.pixels may point into texture.scaled, so the buffer has to outlive its use.
bool CDrawObject::FetchTransparencyTexture(TextureBuffer& texture, bool forAlpha)
{
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    if (bank == nullptr)
        return false;
    CString missing;
    texture.pixels = bank->FetchLibraryTexture(TranspType, 1, L"TR", texture.width, texture.height, missing);
    if (texture.pixels == nullptr) {
        if (!forAlpha)
            CUserPrompt::Ask(L"This file uses missing transparent texture: " + missing +
                             L"\nThe texture was not saved to the project file\nand it is also missing in the "
                             L"subfirectory Transp.");
        CMissingTextures::AddTransparency(missing);
        TranspType.Empty();
        return false;
    }
    if (forAlpha && RenderScale > 1 && TranspTextureUpsample) {
        // The scaling has to come before the sizes are multiplied, because it needs the source
        // size.
        texture.scaled = ScalePixels(texture.pixels, texture.width, texture.height, 3, texture.width * RenderScale,
                                     texture.height * RenderScale);
        texture.width *= RenderScale;
        texture.height *= RenderScale;
        texture.pixels = texture.scaled.data();
    }
    return texture.width > 0 && texture.height > 0;
}

// Alpha becomes the mask value times the share that stays visible. When a texture cannot be
// fetched, the method returns with alpha and mask untouched.
void CDrawObject::ApplyTransparencyToAlpha(BYTE* mask)
{
    if (mask == nullptr || WorkImage.IsEmpty())
        return;
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    const int s = std::clamp(TransparencyValue, 0, 255);
    const TransparencyPattern kind = PatternOf(TranspType);
    if (kind == PatternBurst) {
        CShapeburst burst;
        burst.ShadeMask(WorkImage.GetBits(), mask, w, h, 6, s, 1, TranspFlags != 0);
        return;
    }
    TextureBuffer texture;
    if (kind == PatternTexture && !FetchTransparencyTexture(texture, true))
        return;
    const GradientPattern gradient(kind, TranspGeometry, w, h, TranspFlags != 0);
    BYTE* bits = WorkImage.GetBits();
    for (int row = 0; row < h; ++row) {
        BYTE* pixel = bits + static_cast<size_t>(row) * w * 4;
        BYTE* maskRow = mask + static_cast<size_t>(h - 1 - row) * w;
        for (int x = 0; x < w; ++x, pixel += 4) {
            const int m = maskRow[x];
            if (kind == PatternFlat) {
                pixel[3] = s == 255 ? 0 : g_mul8Table[m][255 - s];
            } else if (kind == PatternTexture) {
                const BYTE* t = texture.pixels +
                                (static_cast<size_t>(row % texture.height) * texture.width + x % texture.width) * 3;
                double v = (t[0] + t[1] + t[2]) / 765.0;
                if (TranspFlags)
                    v = 1 - v;
                // A texel sum of 153 gives v = 0.2, so at full strength a mask value of 200 leaves
                // alpha 160. This branch also stores the result in the mask; the flat and gradient
                // branches do not.
                pixel[3] = ClampByte((1 - AmountOf(v, s)) * m);
                maskRow[x] = pixel[3];
            } else {
                pixel[3] = ClampByte((1 - AmountOf(gradient.At(x, row), s)) * m);
            }
        }
    }
}

// Lightens the colours instead of reducing coverage: the loop adds the same amount to blue, green
// and red, stops at 255 and leaves alpha alone. A texture grey of 200 at s = 128 adds 100. Flat
// transparency has no effect here.
void CDrawObject::ApplyTransparencyToColor(BYTE* mask)
{
    if (mask == nullptr || WorkImage.IsEmpty())
        return;
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    const int s = std::clamp(TransparencyValue, 0, 255);
    const TransparencyPattern kind = PatternOf(TranspType);
    if (kind == PatternFlat)
        return;
    if (kind == PatternBurst) {
        CShapeburst burst;
        burst.ShadeMask(WorkImage.GetBits(), mask, w, h, 6, s, 0, TranspFlags != 0);
        return;
    }
    TextureBuffer texture;
    if (kind == PatternTexture && !FetchTransparencyTexture(texture, false))
        return;
    const GradientPattern gradient(kind, TranspGeometry, w, h, TranspFlags != 0);
    BYTE* bits = WorkImage.GetBits();
    for (int row = 0; row < h; ++row) {
        BYTE* pixel = bits + static_cast<size_t>(row) * w * 4;
        for (int x = 0; x < w; ++x, pixel += 4) {
            int amount;
            if (kind == PatternTexture) {
                const BYTE* t = texture.pixels +
                                (static_cast<size_t>(row % texture.height) * texture.width + x % texture.width) * 3;
                int v = (t[0] + t[1] + t[2]) / 3;
                if (TranspFlags)
                    v = 255 - v;
                amount = v * s / 256;
            } else {
                amount = ClampByte(AmountOf(gradient.At(x, row), s) * 255);
            }
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<BYTE>(std::min(255, pixel[c] + amount));
        }
    }
}

// Replaces the colours with those of Image, stretched to WorkImage's size if they differ, and
// combines its alpha with the mask.
void CDrawObject::ApplyImageLayer(BYTE* mask, int xray)
{
    if (Type == OBJ_BITMAPC || Image.IsEmpty() || WorkImage.IsEmpty() || mask == nullptr)
        return;
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    std::vector<BYTE> scaled;
    const BYTE* source = Image.GetBits();
    if (Image.m_nWidth != w || Image.m_nHeight != h) {
        scaled = ScalePixels(source, Image.m_nWidth, Image.m_nHeight, 4, w, h);
        source = scaled.data();
    }
    BYTE* bits = WorkImage.GetBits();
    for (int row = 0; row < h; ++row) {
        BYTE* pixel = bits + static_cast<size_t>(row) * w * 4;
        const BYTE* image = source + static_cast<size_t>(row) * w * 4;
        BYTE* maskRow = mask + static_cast<size_t>(h - 1 - row) * w;
        for (int x = 0; x < w; ++x, pixel += 4, image += 4) {
            pixel[0] = image[0];
            pixel[1] = image[1];
            pixel[2] = image[2];
            int alpha = image[3];
            const int m = maskRow[x];
            // In this mode alpha below 250 is divided by 25, so 200 becomes 8, while 250 and above
            // stay. The result is scaled by the mask and written back to it. Otherwise the smaller
            // of mask and alpha wins and the mask is kept.
            if (xray) {
                if (alpha < 250)
                    alpha /= 25;
                pixel[3] = static_cast<BYTE>(alpha * m / 255);
                maskRow[x] = pixel[3];
            } else {
                pixel[3] = static_cast<BYTE>(std::min(m, alpha));
            }
        }
    }
}

// The layer's alpha works as an eraser: 255 clears a pixel, 0 keeps it, and 51 turns an alpha of
// 200 into 160. The product starts from pixel[3] and not from the mask, so alpha must be in place
// before this runs; the mask then takes over the result.
void CDrawObject::ApplyLayerImage(BYTE* mask)
{
    if (LayerImage.IsEmpty() || WorkImage.IsEmpty() || mask == nullptr)
        return;
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (WorkImage.m_nWidth != w || WorkImage.m_nHeight != h)
        return;
    std::vector<BYTE> scaled;
    const BYTE* layer = LayerImage.GetBits();
    if (LayerImage.m_nWidth != w || LayerImage.m_nHeight != h) {
        scaled = ScalePixels(layer, LayerImage.m_nWidth, LayerImage.m_nHeight, 4, w, h);
        layer = scaled.data();
    }
    BYTE* bits = WorkImage.GetBits();
    for (int row = 0; row < h; ++row) {
        BYTE* pixel = bits + static_cast<size_t>(row) * w * 4;
        const BYTE* l = layer + static_cast<size_t>(row) * w * 4;
        BYTE* maskRow = mask + static_cast<size_t>(h - 1 - row) * w;
        for (int x = 0; x < w; ++x, pixel += 4, l += 4) {
            pixel[3] = static_cast<BYTE>((1 - l[3] / 255.0) * pixel[3]);
            maskRow[x] = pixel[3];
        }
    }
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageTranspToAlpha(CRenderContext& rc)
{
    ApplyTransparencyToAlpha(rc.MaskData());
}

void CDrawObject::StageTranspToColor(CRenderContext& rc)
{
    ApplyTransparencyToColor(rc.MaskData());
}

void CDrawObject::StageXRayLayer(CRenderContext& rc)
{
    ApplyImageLayer(rc.MaskData(), 1);
}

void CDrawObject::StageTranspLayer(CRenderContext& rc)
{
    ApplyLayerImage(rc.MaskData());
}
