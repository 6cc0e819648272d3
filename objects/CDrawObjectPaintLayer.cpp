/*
 * Lays a paper texture and pen strokes over an object's rendered WorkImage and can give its drop
 * shadow the same paper. Strokes go first into a separate layer of which only the alpha is used,
 * as ink; a pixel loop then blends the paper into WorkImage and puts the ink on top. Both stage
 * methods lead into the same render method and differ only in the paper and pen switches they
 * pass. A pen or first paper that cannot be loaded is noted as missing and its name cleared, so a
 * render can change the object's settings.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/CMissingTextures.h"
#include "imaging/CGaussianRecBlur.h"
#include "objects/CRenderContext.h"
#include "objects/CTextureBank.h"
#include "objects/ObjectPixels.h"

namespace {

// A brush or paper picture for one render: bank pixels (3 bytes, R, G, B,
// rows top first), or a scaled copy of them.
struct PaintTexture
{
    // Points into the bank's memory until Resize, then into scaled; a resized texture must
    // therefore not be copied.
    const BYTE* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::vector<BYTE> scaled;

    bool IsLoaded() const { return pixels != nullptr && width > 0 && height > 0; }
    void Resize(int newWidth, int newHeight)
    {
        // Scaled into a local first, because pixels may already point into scaled, which must stay
        // intact while it is read.
        std::vector<BYTE> copy = ScalePixels(pixels, width, height, 3, newWidth, newHeight);
        scaled.swap(copy);
        pixels = scaled.data();
        width = newWidth;
        height = newHeight;
    }
};

// A texture of the paint layer: the bank's copy, else the file of the NPR
// library folder under the sub-folder; missingName is set when neither exists.
PaintTexture FetchPaintTexture(const CString& name, const wchar_t* folder, const wchar_t* category,
                               CString& missingName)
{
    PaintTexture texture;
    // The bank is used without a null check, so callers test haveBank first.
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    texture.pixels = bank->FindTexture(name, texture.width, texture.height, category);
    if (texture.pixels == nullptr)
        texture.pixels =
            bank->FetchLibraryTexture(CString(folder) + name, 8, category, texture.width, texture.height, missingName);
    // A texture without a usable size counts as not loaded, so the modulo in paperPos never
    // divides by zero.
    if (!texture.IsLoaded())
        texture.pixels = nullptr;
    return texture;
}

// Only 1 and 3 switch the part on; 2 is off like 0.
bool IsNPRSwitchOn(int value)
{
    return value == 1 || value == 3;
}

// The brush variant (start channel) an object picks from a three-variant brush.
int BrushVariant(const CString& brush, const CString& key)
{
    // Only names ending in .pn0, in either case, have variants; other brushes use variant 0.
    if (brush.GetLength() < 4 || brush.Right(4).CompareNoCase(L".pn0") != 0 || key.IsEmpty())
        return 0;
    // Characters 1 to 3 of the key are summed and character 0 is skipped, so a given key gets the
    // same variant at each render. Key "A124" gives 49 + 50 + 52 = 151, and 151 % 3 = 1.
    int sum = 0;
    for (int i = 1; i <= 3 && i < key.GetLength(); ++i)
        sum += static_cast<BYTE>(key[i]);
    return sum % 3;
}

// How many further paper stages a name asks for.
int PaperStageCount(const CString& paper)
{
    // The search starts at index 4 and minds case. "wood.pt1" gives 2 further stages, "wood.pn1"
    // gives 1.
    if (paper.Find(L".pt1", 4) >= 0)
        return 2;
    if (paper.Find(L".pn1", 4) >= 0)
        return 1;
    return 0;
}

// Swaps the last character for the digit, so "wood.pt1" with '2' becomes "wood.pt2"; the name must
// not be empty.
CString PaperStageName(const CString& paper, wchar_t digit)
{
    return paper.Left(paper.GetLength() - 1) + CString(digit);
}

// The picture shrunk about its centre by margin pixels on every side; a side
// that would fall below 2 keeps its size.
void ShrinkIntoMargin(CDIBSection& picture, int margin)
{
    const int W = picture.m_nWidth;
    const int H = picture.m_nHeight;
    // Each side is judged alone: width 100 with margin 10 becomes 80, while a height of 20 would
    // fall to 0 and so stays 20.
    const int w = W - 2 * margin >= 2 ? W - 2 * margin : W;
    const int h = H - 2 * margin >= 2 ? H - 2 * margin : H;
    if (w == W && h == H)
        return;
    // The small copy is taken before the picture is cleared, which leaves a transparent rim round
    // it.
    const std::vector<BYTE> small = ScalePixels(picture.GetBits(), W, H, 4, w, h);
    const int ox = (W - w) / 2;
    const int oy = (H - h) / 2;
    std::memset(picture.GetBits(), 0, static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(picture.GetBits() + (static_cast<size_t>(y + oy) * W + ox) * 4,
                    small.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
}

void ScalePicture(CDIBSection& picture, int width, int height)
{
    // The pixels are scaled before Create gives the picture its new size, since they are read from
    // the old one.
    const std::vector<BYTE> scaled =
        ScalePixels(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, 4, width, height);
    picture.Create(width, height);
    std::memcpy(picture.GetBits(), scaled.data(), scaled.size());
}

// The stroke colour of the tinted pen: the pixel's colour with its luminance
// pushed by the coverage k (1: darkened toward the ink, 2: the reverse).
void TintedStroke(const BYTE* p, int k, int mode, int* stroke)
{
    const int red = p[2];
    const int green = p[1];
    const int blue = p[0];
    // The JPEG luma and chroma weights, with chroma centred on 0 instead of 128. Only the luma is
    // changed below; the chroma is added back as it was.
    const double Y = 0.299 * red + 0.587 * green + 0.114 * blue;
    const double Cb = -0.16874 * red - 0.33126 * green + 0.5 * blue;
    const double Cr = 0.5 * red - 0.41869 * green - 0.08131 * blue;
    const int L = static_cast<int>(Y);
    int q;
    // In mode 1 q rises with k and in mode 2 it falls. For L = 100, mode 1 gives 0 at k = 0, 100
    // at k = 128 and 200 at k = 255; for L = 200 it runs from 145 to 255.
    if (L <= 127)
        q = mode == 1 ? (2 * k * L) / 255 : (2 * L * (255 - k)) / 255;
    else
        q = mode == 1 ? 255 + (2 * (L - 255) * (255 - k)) / 255 : 255 + (2 * k * (L - 255)) / 255;
    stroke[2] = std::clamp(q + static_cast<int>(1.402 * Cr), 0, 255);
    stroke[1] = std::clamp(q - static_cast<int>(0.34414 * Cb + 0.71414 * Cr), 0, 255);
    stroke[0] = std::clamp(q + static_cast<int>(1.772 * Cb), 0, 255);
}

} // namespace

// The inset is cut to whole pixels: a BevelWidth of 5 gives 7 for the outline bevel and 2 for the
// feather. An open outline has none.
int CDrawObject::GetBrushInset() const
{
    if (BevelType == BEVEL_OUTLINE && Outline.m_closed)
        return static_cast<int>(BevelWidth * 1.5);
    if (BevelType == BEVEL_FEATHER && Outline.m_closed)
        return static_cast<int>(BevelWidth * 0.5);
    return 0;
}

// The outline margin at the picture's scale (the paint layer of a scaled
// text is larger than the work picture), at least 1.
int CDrawObject::GetStrokeMargin(const CDIBSection& picture) const
{
    const int outerWidth = Box.m_widthInt + Box.m_border2;
    int margin = GetOutlineMargin();
    // With an outer width of 200 and a margin of 10, a picture 500 wide gets a margin of 25.
    if (outerWidth > 0 && picture.m_nWidth != outerWidth)
        margin = static_cast<int>(static_cast<double>(margin) * picture.m_nWidth / outerWidth);
    if (margin < 1 || picture.m_nWidth - 2 * margin <= 0 || picture.m_nHeight - 2 * margin <= 0)
        margin = 1;
    return margin;
}

// L and N are the brush's width and height. The strokes are laid out in the rectangle that lies m
// pixels inside the picture on every side.
void CDrawObject::StrokeOutline(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant)
{
    if (picture.IsEmpty() || brush == nullptr)
        return;
    const int m = GetStrokeMargin(picture);
    Outline.RenderBrushStrokes(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, m, m, picture.m_nWidth - 2 * m,
                               picture.m_nHeight - 2 * m, GetBrushInset(), brush, L, N, overlapEnds, variant);
}

void CDrawObject::StrokePath(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant)
{
    if (picture.IsEmpty() || brush == nullptr)
        return;
    const int m = GetStrokeMargin(picture);
    // The extent is stored in Path, so it has to be set before the strokes are rendered.
    Path.m_drawExtent = PathProgress;
    Path.RenderBrushStrokes(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, m, m, picture.m_nWidth - 2 * m,
                            picture.m_nHeight - 2 * m, GetBrushInset(), brush, L, N, overlapEnds, variant);
}

// Every part is stroked (the ink is the picture's alpha); strokes are then
// kept only near what the work picture covers, so the holes of a combined
// shape lose the strokes of their outside.
void CDrawObject::StrokeParts(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant)
{
    if (picture.IsEmpty() || brush == nullptr)
        return;
    const int W = picture.m_nWidth;
    const int H = picture.m_nHeight;
    const int m = GetStrokeMargin(picture);
    Path.m_drawExtent = PathProgress;
    const int parts = Path.GetPartCount() + 1;
    for (int part = 0; part < parts; ++part)
        Path.RenderPartBrushStrokes(picture.GetBits(), W, H, m, m, W - 2 * m, H - 2 * m, GetBrushInset(), brush, L, N,
                                    overlapEnds, variant, part);
    // The cover is read pixel for pixel, so the strokes stay unclipped when WorkImage has another
    // size than the layer.
    if (WorkImage.IsEmpty() || WorkImage.m_nWidth != W || WorkImage.m_nHeight != H)
        return;
    std::vector<BYTE> cover(static_cast<size_t>(W) * H);
    WorkImage.GetChannel(cover.data(), 3);
    // Blurring by half the brush height spreads the cover outward, so strokes that straddle the
    // edge survive.
    const UINT radius = static_cast<UINT>(std::max(N / 2, 0));
    CGaussianRecBlur().StackBlurPlane(cover.data(), static_cast<UINT>(W), static_cast<UINT>(H), radius, radius);
    BYTE* p = picture.GetBits() + 3;
    for (size_t i = 0; i < cover.size(); ++i, p += 4) {
        const int b = cover[i];
        // Squaring makes the limit steep: a blurred cover of 16 or more keeps the ink whole, while
        // 8 keeps 64/255 of it, turning alpha 200 into 50.
        p[0] = static_cast<BYTE>(*p * std::min(255, b * b) / 255);
    }
}

// Works in place on WorkImage and ShadowImage. The result is 0 whether or not anything was
// painted.
int CDrawObject::RenderPaintLayer(int paperSwitch, int penSwitch)
{
    if (IsXRay() || IsSparkle() || PackageLength >= 1 || WorkImage.IsEmpty())
        return 0;
    bool penWanted = IsNPRSwitchOn(NPR_Pen_on) && penSwitch != 0;
    if (penWanted && FBF_ID != 0 && Path.GetCount() < 14 && SubType == 0)
        penWanted = false;

    const int scale = std::max(RenderScale, 1);
    const double d = GetTextNPRScale();
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    const int W2 = static_cast<int>(W * d);
    const int H2 = static_cast<int>(H * d);
    // WorkImage is enlarged before the layer is made, so that both share one size and the same
    // byte offset serves both below.
    if (d > 1)
        ScalePicture(WorkImage, W2, H2);
    CDIBSection layer;
    layer.Create(W2, H2);

    // The pen: brush strokes along the shape.
    if (NPRPen == L"None.jpg")
        NPRPen.Empty();
    PaintTexture brush;
    // Without the application's bank the names stay for a later render.
    const bool haveBank = CTextureBank::GetApplicationBank() != nullptr;
    if (!NPRPen.IsEmpty() && Type != OBJ_BITMAPC && BevelType != BEVEL_FEATHER && penWanted && haveBank) {
        CString missing;
        brush = FetchPaintTexture(NPRPen, L"Brushes\\", L"BRS", missing);
        if (!brush.IsLoaded()) {
            CMissingTextures::AddTransparency(missing);
            // With the name cleared, later renders go without the pen and do not look for the file
            // again.
            NPRPen.Empty();
        }
    }
    if (brush.IsLoaded()) {
        double s = NPRPenSize;
        // Sizes are taken back to scale 1 first: a 600 by 300 picture with pen size 0.5 gives 900
        // / 600 * 0.5 = 0.75.
        if (NPRChangeWithSize)
            s = ((H2 / scale) + (W2 / scale)) / 600.0 * s;
        // The cap comes before the render scale, so an enlarged render may still enlarge the
        // brush. Size 0.75 at RenderScale 2 gives 1.5, and a 400 by 40 brush becomes 800 by 60.
        s = std::min(s, 1.0);
        if (RenderScale > 1)
            s *= RenderScale;
        if (s != 1)
            brush.Resize(std::max(1, brush.width * scale), std::max(1, static_cast<int>(brush.height * s)));
    }
    if (brush.IsLoaded() && BevelType != BEVEL_3DBALL) {
        const int variant = BrushVariant(NPRPen, Key);
        if (Type == OBJ_BEZIER)
            StrokeOutline(layer, brush.pixels, brush.width, brush.height, NPROverlapEnds, variant);
        else if (Type == OBJ_POLYNOME && CombineMode > 1)
            StrokeParts(layer, brush.pixels, brush.width, brush.height, NPROverlapEnds, variant);
        else if (Type == OBJ_POLYNOME)
            StrokePath(layer, brush.pixels, brush.width, brush.height, NPROverlapEnds, variant);
        if (LiquifyMap != nullptr && (NPRTextOn & 2) != 0) {
            std::vector<LiquifyEntry> resampled;
            const LiquifyEntry* map = LiquifyMap;
            // The map must match the layer's size, so a map of another size is resampled into a
            // temporary one and LiquifyMap stays untouched.
            if (LiquifyWidth != W2 || LiquifyHeight != H2) {
                resampled.resize(static_cast<size_t>(W2) * H2);
                ResampleLiquifyMap(resampled.data(), W2, H2);
                map = resampled.data();
            }
            std::vector<BYTE> alpha(static_cast<size_t>(W2) * H2);
            for (int y = 0; y < H2; ++y) {
                // The plane runs opposite to the layer's rows: its row 0 is read from layer row H2
                // - 1.
                const BYTE* p = layer.GetBits() + static_cast<size_t>(H2 - 1 - y) * W2 * 4 + 3;
                for (int x = 0; x < W2; ++x, p += 4)
                    alpha[static_cast<size_t>(y) * W2 + x] = *p;
            }
            WarpPlane(map, alpha.data(), W2, H2);
            layer.SetAlphaFromPlane(alpha.data());
        }
        // This must follow the stroking, because StrokeParts clips against the unshrunk WorkImage.
        // A brush 40 high moves the fill in by 11 pixels a side.
        if (NPRShakeTexture == 0)
            ShrinkIntoMargin(WorkImage, brush.height / 4 + 1);
    }

    // The paper, in up to three tone stages.
    if (NPRPaper == L"None.jpg")
        NPRPaper.Empty();
    PaintTexture paper[3];
    if (!NPRPaper.IsEmpty() && IsNPRSwitchOn(NPR_Fill_on) && paperSwitch != 0 && haveBank) {
        CString missing;
        paper[0] = FetchPaintTexture(NPRPaper, L"Paper\\", L"PPR", missing);
        if (!paper[0].IsLoaded()) {
            CMissingTextures::AddTransparency(missing);
            NPRPaper.Empty();
        } else if (NPRMultistage) {
            const int stages = PaperStageCount(NPRPaper);
            // The digit is '1' + i, so "wood.pt1" goes on to "wood.pt2" and "wood.pt3".
            for (int i = 1; i <= stages; ++i) {
                // A stage that cannot be had ends the stages.
                paper[i] = FetchPaintTexture(PaperStageName(NPRPaper, static_cast<wchar_t>(L'1' + i)), L"Paper\\",
                                             L"PPR", missing);
                if (!paper[i].IsLoaded())
                    break;
            }
        }
        if (RenderScale > 1 && NPRUpsample)
            for (PaintTexture& stage : paper)
                if (stage.IsLoaded())
                    stage.Resize(stage.width * RenderScale, stage.height * RenderScale);
    }

    // Paper and pen onto every pixel, the paper anchored to the canvas.
    const bool hasPaper = paper[0].IsLoaded();
    // The absolute value keeps the sums below from going negative, where % would give an index
    // before the texture.
    const int left = std::abs(Box.m_leftInt);
    const int top = std::abs(Box.m_topInt);
    // Tiles the texture in both directions. For one 200 wide and 100 high, x 250 and row 130 give
    // (30 * 200 + 50) * 3 = 18150. Call it for loaded textures only.
    auto paperPos = [&](const PaintTexture& t, int x, int row) {
        return static_cast<int>((static_cast<size_t>(row % t.height) * t.width + x % t.width) * 3);
    };
    // Blue first, to match the picture's byte order.
    const int pen[3] = {GetBValue(NPRPenColor), GetGValue(NPRPenColor), GetRValue(NPRPenColor)};
    BYTE* bits = WorkImage.GetBits();
    const BYTE* ink = layer.GetBits();
    for (int k = 0; k < H2; ++k) {
        for (int x = 0; x < W2; ++x) {
            const int at = (k * W2 + x) * 4;
            BYTE* p = bits + at;
            if (hasPaper) {
                const PaintTexture& second = paper[1];
                const PaintTexture& third = paper[2];
                // The paper goes on before the ink, so the strokes cover it and a tinted stroke
                // takes its colour from the papered pixel.
                BlendPaintPixel(bits, at, paper[0].pixels, paperPos(paper[0], left + x, top + k),
                                second.IsLoaded() ? second.pixels : nullptr,
                                second.IsLoaded() ? paperPos(second, left + x, top + k) : 0,
                                third.IsLoaded() ? third.pixels : nullptr,
                                third.IsLoaded() ? paperPos(third, left + x, top + k) : 0, NPRFillStrength);
            }
            const int cover = std::clamp(static_cast<int>(ink[at + 3] * NPRPenStrength), 0, 255);
            // The ink adds to the alpha, so strokes show even where the fill is transparent.
            p[3] = static_cast<BYTE>(std::min(255, p[3] + cover));
            // 0 inks with the pen colour, while 1 and 2 tint the pixel's own colour; other values
            // change only the alpha.
            if (UseFColor == 0 && cover > 0) {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<BYTE>((p[c] * (255 - cover) + cover * pen[c]) >> 8);
            } else if ((UseFColor == 1 || UseFColor == 2) && cover >= 1) {
                int stroke[3];
                TintedStroke(p, cover, UseFColor, stroke);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<BYTE>((cover * stroke[c] + p[c] * (255 - cover)) >> 8);
            }
        }
    }

    // The drop shadow painted with the same paper.
    if (HasDropEffect() && !ShadowImage.IsEmpty()) {
        const int sw = ShadowImage.m_nWidth;
        const int sh = ShadowImage.m_nHeight;
        const int drop[3] = {GetBValue(DropColor), GetGValue(DropColor), GetRValue(DropColor)};
        BYTE* shadow = ShadowImage.GetBits();
        for (int k = 0; k < sh; ++k) {
            for (int x = 0; x < sw; ++x) {
                const int at = (k * sw + x) * 4;
                BYTE* p = shadow + at;
                if (NPRShadowPaint)
                    p[3] = static_cast<BYTE>(std::min(255, 4 * p[3]));
                if (hasPaper && NPRUsePaperShadow) {
                    // Only the first paper is used, at full strength and anchored to the shadow's
                    // own corner instead of the canvas.
                    BlendPaintPixel(shadow, at, paper[0].pixels, paperPos(paper[0], x, k), nullptr, 0, nullptr, 0, 1.0);
                    // The blended colour serves only to get this grey: lighter paper thins the
                    // shadow. Grey 55 turns alpha 128 into 128 * 200 >> 8 = 100, then the drop
                    // colour replaces the blend.
                    const int grey = static_cast<int>((p[0] + p[1] + p[2]) / 3.0);
                    p[3] = static_cast<BYTE>((p[3] * (255 - grey)) >> 8);
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<BYTE>(drop[c]);
                }
            }
        }
    }

    // A scaled text goes back to its size, sharpened.
    if (d > 1) {
        // Sharpening grows with the scale: d = 2 gives 0.7, and from 3.5 on it stays at 1.
        ScalePicture(WorkImage, W, H);
        CGaussianRecBlur().StackSharpen32(WorkImage.GetBits(), static_cast<UINT>(W), static_cast<UINT>(H), 1, 1,
                                          std::min(1.0, 0.2 * d + 0.3));
    }
    return 0;
}

// ---------------------------------------------------------------- stages

void CDrawObject::StagePaintLayerUnder(CRenderContext&)
{
    // Paper without pen.
    RenderPaintLayer(1, 0);
}

void CDrawObject::StagePaintLayer(CRenderContext&)
{
    // The pen is always asked for, the paper only while PaintLayerOn is off.
    RenderPaintLayer(PaintLayerOn ? 0 : 1, 1);
}
