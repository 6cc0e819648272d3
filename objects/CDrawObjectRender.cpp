/*
 * Renders one object into its WorkImage as a chain of stages that share a CRenderContext. Render
 * does the outer work: size reduction, wait cursor, timing and the turning of allocation failures
 * into MFC exceptions. RenderSteps inside it decides from the object's settings which stages run
 * and in what order, and RunStage looks each one up in a table and calls it. The shape travels as
 * rc.mask, one byte per pixel, until a stage turns it into the picture's alpha; effects, opacity
 * and crop then work on the finished picture. Stages read what earlier ones left in rc, WorkImage
 * and the object, so their order matters.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "core/CUserDiffData.h"
#include "imaging/CFBFLibrary.h"
#include "imaging/CGaussianRecBlur.h"
#include "objects/CKeptPicture.h"
#include "objects/CRenderContext.h"
#include "objects/RenderStage.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

const double kIdentityRect[4] = {0, 0, 1, 1};

// The comparison is exact: a rectangle off by the smallest fraction already counts as a real crop
// or reveal and gets its stage.
bool IsIdentityRect(const double* rect)
{
    return std::equal(rect, rect + 4, kIdentityRect);
}

// These names never reach RS_TextureFetch. CString compares with case, so "linear gradient.tmb"
// would be fetched like an ordinary texture.
bool IsBuiltInTexture(const CString& name)
{
    return name.IsEmpty() || name == L"No Texture.bmp" || name == L"Linear Gradient.tmb" ||
           name == L"Radial Gradient.tmb" || name == L"Burst Gradient.tmb";
}

// The box an over-large object renders in, for the time of one render.
class RenderBoxScope
{
public:
    RenderBoxScope(C2DBox& box, int reduction) : m_box(box), m_saved(box)
    {
        if (reduction > 1)
            m_box = CKeptPicture::ReducedBox(box, reduction);
    }
    // Runs on an exception too, so the reduced size cannot outlive the render.
    ~RenderBoxScope() { m_box = m_saved; }
    RenderBoxScope(const RenderBoxScope&) = delete;
    RenderBoxScope& operator=(const RenderBoxScope&) = delete;

private:
    C2DBox& m_box;
    C2DBox m_saved;
};

// The shape mask's room, kept on each thread from one render to the next: a
// large buffer made anew costs a page fault for every 4 KB of it. Larger
// rooms are let go after the render.
constexpr size_t kKeptMaskBytes = 4u << 20;

class KeptMaskScope
{
public:
    // Swapping hands over the buffer without copying or allocating. What it holds is left over
    // from an earlier render, which is why RenderSteps assigns every byte before the mask is used.
    explicit KeptMaskScope(std::vector<BYTE>& mask) : m_mask(mask) { m_mask.swap(Room()); }
    ~KeptMaskScope()
    {
        std::vector<BYTE>& room = Room();
        room.swap(m_mask);
        // Clearing would keep the memory, so the swap with an empty temporary is what really frees
        // it. A 3000 x 2000 mask (6,000,000 bytes) is let go, a 1000 x 1000 one stays.
        if (room.capacity() > kKeptMaskBytes)
            std::vector<BYTE>().swap(room);
    }
    KeptMaskScope(const KeptMaskScope&) = delete;
    KeptMaskScope& operator=(const KeptMaskScope&) = delete;

private:
    static std::vector<BYTE>& Room()
    {
        // One buffer per thread, so the swaps need no lock.
        thread_local std::vector<BYTE> room;
        return room;
    }
    std::vector<BYTE>& m_mask;
};

// Renders run on several threads during playback.
unsigned NextRenderSerial()
{
    // The increment returns the new value, so the first serial is 1 and two threads cannot draw
    // the same one until the counter wraps.
    static std::atomic<unsigned> serial{0};
    return ++serial;
}

} // namespace

void CDrawObject::RenderStub(int mode, void* progress, int live)
{
    Render(mode, progress, live);
}

void CDrawObject::Render(int mode, void* progress, int live)
{
    (void)progress;
    // Mega-Render asks for its full magnified size on purpose.
    const int reduction = RenderScale == 1 ? CKeptPicture::Reduction(Box) : 1;
    // Thrown before the cursor and the box are touched, so there is nothing to undo.
    if (reduction > CKeptPicture::kMaxReduction)
        AfxThrowMemoryException();
    const DWORD start = ::GetTickCount();
    // The time of the previous render serves as the forecast for this one. Live renders never show
    // the cursor, which is why the live branch below can return without taking it back.
    const bool waitCursor = RenderTime > 200 && live == 0;
    if (waitCursor)
        AfxDoWaitCursor(1);
    RenderSerial = NextRenderSerial();
    CRenderContext rc;
    // Declared after rc so that it is destroyed first, while rc.mask still exists to be swapped
    // back.
    const KeptMaskScope keptMask(rc.mask);
    rc.mode = mode;
    rc.live = live;
    try {
        // Lives inside the try block, so Box has its full size again before a handler runs.
        RenderBoxScope scope(Box, reduction);
        RenderSteps(rc);
    } catch (const std::bad_alloc&) {
        if (waitCursor)
            AfxDoWaitCursor(-1);
        AfxThrowMemoryException();
    } catch (...) {
        if (waitCursor)
            AfxDoWaitCursor(-1);
        throw;
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms.
    RenderTime = static_cast<double>(static_cast<DWORD>(::GetTickCount() - start));
    if (live) {
        // One live render slower than 16 ms switches FastRender off. Mode 2 does not count,
        // because RenderSteps leaves early there and its time says little about a full render.
        if (rc.mode != 2 && RenderTime > 16)
            FastRender = 0;
        return;
    }
    if (waitCursor)
        AfxDoWaitCursor(-1);
}

// A table entry without a function is logged and otherwise skipped.
void CDrawObject::RunStage(int stage, CRenderContext& rc)
{
    const RenderStageEntry& entry = CRenderStageTable::Get(stage);
    LogRenderStage(entry.name);
    if (entry.run != nullptr)
        (this->*entry.run)(rc);
}

void CDrawObject::RenderSteps(CRenderContext& rc)
{
    // A negative size becomes 0, which leaves the mask empty; stages that take its address have to
    // cope with that.
    rc.width = std::max(Box.m_widthInt + Box.m_border2, 0);
    rc.height = std::max(Box.m_heightInt + Box.m_border2, 0);
    // Starts fully covered, so an object for which no mask is drawn fills its whole box. The cast
    // comes before the multiplication to keep the product out of int range trouble.
    rc.mask.assign(static_cast<size_t>(rc.width) * rc.height, 255);
    // A picture of the right size is reused with its old pixels still in it.
    if (WorkImage.IsEmpty() || WorkImage.m_nWidth != rc.width || WorkImage.m_nHeight != rc.height)
        WorkImage.Create(rc.width, rc.height);
    const bool swatch = IsSwatchText();
    const bool bitmap = Type == OBJ_BITMAPC;
    // The paint-style layer: off for texts that do not ask for it.
    rc.paintLayer = IsNPREnabled() && !(IsTextPath() && (NPRTextOn & 1) == 0);

    if (swatch)
        RunStage(RS_SwatchType, rc);

    // Shape and fill.
    if (bitmap) {
        RunStage(RS_BitmapPicture, rc);
    } else {
        RunStage(RS_ShapeMask, rc);
        if (!IsIdentityRect(RevealRect))
            RunStage(RS_RevealStretch, rc);
        RunStage(DovuzAType != 0 ? RS_GeneratedTexture : RS_FillColor, rc);
        if (swatch)
            RunStage(RS_SwatchBox, rc);
    }
    // Comes after the fill because the grey replaces it, and before the textures, which are to
    // land on the grey.
    if (BevelType == BEVEL_BUMP)
        RunStage(RS_BumpGrey, rc);
    if (BevelType == BEVEL_OUTLINE)
        RunStage(RS_Outlining, rc);

    // Texture.
    if (IsBuiltInTexture(sTextureName)) {
        if (sTextureName == L"Linear Gradient.tmb")
            RunStage(RS_LinearGradient, rc);
        else if (sTextureName == L"Radial Gradient.tmb")
            RunStage(RS_RadialGradient, rc);
        else if (sTextureName == L"Burst Gradient.tmb")
            RunStage(RS_BurstFill, rc);
        // The order differs between the branches: a built-in gradient is laid down before
        // RS_MultiGradient, a fetched texture after it.
        RunStage(RS_MultiGradient, rc);
    } else {
        RunStage(RS_MultiGradient, rc);
        RunStage(RS_TextureFetch, rc);
        // A texture that was not found leaves textureApplied alone, so the relief stage below has
        // nothing to work on and is passed over.
        if (rc.textureFound) {
            rc.textureApplied = true;
            const bool keepBankTexture = FBF_ID == 0 && (NPRTextOn & 8) != 0 && rc.paintLayer;
            if (!keepBankTexture)
                RunStage(RS_TextureMapping, rc);
        }
    }
    if (Bump3D && rc.textureApplied && LightsOn == 0)
        RunStage(RS_TextureRelief, rc);
    if (BevelType == BEVEL_FEATHER)
        RunStage(RS_Feather, rc);

    // The short render ends here with shape, fill, texture and alpha. It gets no warp, layers,
    // shadow, opacity or crop, and Rendered is not set.
    if (rc.mode == 2) {
        RunStage(RS_BaseAlpha, rc);
        return;
    }

    // Liquify.
    if (LiquifyMap != nullptr) {
        RunStage(RS_LiquifyMap, rc);
        RunStage(RS_MaskWarp, rc);
    }
    if (!rc.paintLayer) {
        // The object owns this array. Setting the pointer to null keeps the next render from
        // deleting it again.
        delete[] PaintLayerCache;
        PaintLayerCache = nullptr;
    }
    if (bitmap && LiquifyMap != nullptr)
        RunStage(RS_ImageWarp, rc);
    // Emptied once both the mask and the image warp have had their turn.
    rc.liquify.clear();

    // Paint-style preparation of the mask.
    if (rc.paintLayer && !IsXRay() && !bitmap) {
        if (HasDropEffect()) {
            // The copy must be taken before the mask is shaken and blurred, so that the shadow
            // starts from the plain shape. StageDropMask prefers this copy whenever it is not
            // empty.
            RunStage(RS_ShadowSource, rc);
            if (NPRShakeShadow)
                RunStage(RS_ShakeShadow, rc);
        }
        if (NPRShakeTexture && PaintLayerOn == 0)
            RunStage(RS_ShakeMask, rc);
        if (NPRBlurTexture > 1)
            RunStage(RS_BlurMask, rc);
    }

    // Layers.
    if (IsXRay()) {
        if (!Image.IsEmpty())
            RunStage(RS_XRayLayer, rc);
    } else if (!bitmap && !Image.IsEmpty()) {
        if (rc.paintLayer && PaintLayerOn)
            RunStage(RS_PaintLayerUnder, rc);
        RunStage(RS_PlaceImage, rc);
        if (PaintLayerOn) {
            if (LayerSharpen > 0)
                RunStage(RS_LayerSharpen, rc);
            if (LayerDetail > 0)
                RunStage(RS_LayerDetail, rc);
        }
    }

    // Transparency.
    if (TransparencyValue > 0) {
        // With TTLayerTransp the alpha is left to RS_TranspToAlpha and the mask is not applied as
        // a separate step; otherwise the mask becomes the alpha after the colours are done.
        if (TTLayerTransp) {
            RunStage(RS_TranspToAlpha, rc);
        } else {
            RunStage(RS_TranspToColor, rc);
            RunStage(RS_MaskToAlpha, rc);
        }
    } else if (!IsXRay()) {
        RunStage(RS_MaskToAlpha, rc);
    }
    if (!LayerImage.IsEmpty())
        RunStage(RS_TranspLayer, rc);

    // Effects.
    if (IsBorderLens() && LensEnvFlag == 1)
        RunStage(RS_LensEnvironment, rc);
    if (OutlineType > 0)
        RunStage(RS_OutlineEffect, rc);
    RunStage(RS_Bevel, rc);
    if ((bitmap || PackageLength > 0) && HasPerspective())
        RunStage(RS_Perspective, rc);
    // Has to follow the alpha stages, because without a kept mask copy BuildShadow reads the
    // silhouette from WorkImage's alpha, and precede the clearing of rc.mask.
    if (HasDropEffect() || IsSparkle() || (IsBorderLens() && LensShadow > 0))
        RunStage(RS_DropMask, rc);
    if (LightsOn)
        RunStage(RS_Lights, rc);
    // The name is emptied in the object itself, so the change outlasts the render.
    if (SurfaceTexture == L"None.jpg")
        SurfaceTexture.Empty();
    if (SurfaceStrength > 0 && !SurfaceTexture.IsEmpty()) {
        RunStage(RS_SurfaceFetch, rc);
        if (rc.surfaceFound)
            RunStage(RS_SurfaceTexture, rc);
    }
    RunStage(RS_ColorCorrection, rc);

    // No later stage may count on the mask. Clearing keeps the memory for the next render; an
    // over-large buffer is freed now rather than held through the remaining stages.
    rc.mask.clear();
    if (rc.mask.capacity() > kKeptMaskBytes)
        rc.mask.shrink_to_fit();
    rc.shadowSource.clear();
    rc.shadowSource.shrink_to_fit();
    Rendered = 1;

    if (rc.paintLayer && PackageLength < 1 && (!bitmap || ((NPRTextOn & 16) != 0 && LinkSource == 0)))
        RunStage(RS_PaintLayer, rc);

    // Opacity, with the ghost display of animated objects.
    rc.opacity = GlobalOpacity;
    if (GhostOpacity < 1 && ObjectId != 0) {
        // The two opacities multiply: GlobalOpacity 200 with GhostOpacity 0.5 gives 100.
        rc.opacity = static_cast<int>(rc.opacity * GhostOpacity);
        rc.ghost = true;
    }
    // 254 and 255 pass as opaque and save a walk over the pixels.
    if (rc.opacity < 254)
        RunStage(RS_Opacity, rc);
    if (!IsIdentityRect(CropRect))
        RunStage(RS_Crop, rc);
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageSwatchType(CRenderContext&)
{
    // Makes RenderSteps choose RS_FillColor over RS_GeneratedTexture further on. The object keeps
    // the 0 afterwards.
    DovuzAType = 0;
}

// Chooses a mask builder, tries the kept mask first and draws a new one only when the inputs have
// changed. Transparency ends as 1 when a mask shapes the object and 0 when the full box stands.
void CDrawObject::StageShapeMask(CRenderContext& rc)
{
    BYTE* mask = rc.mask.empty() ? nullptr : rc.mask.data();
    int builder = -1;
    // The ball bevel wins over the object's type, so a path with that bevel is masked as a ball.
    if (BevelType == BEVEL_3DBALL)
        builder = MaskBall;
    else if (Type == OBJ_BEZIER)
        builder = MaskOutline;
    else if (Type == OBJ_POLYNOME)
        builder = MaskPath;
    if (builder < 0) {
        Transparency = 0;
        return;
    }
    // The same shape gives the same mask: a new colour or effect need not draw it again.
    const CShapeMaskCache::Inputs inputs = ShapeMaskInputs(builder);
    if (ShapeMaskKept.Take(inputs, Path, Outline, rc.mask)) {
        // Taking the kept mask skips the path builder, so the path's drawn extent is set here.
        if (builder == MaskPath)
            Path.m_drawExtent = PathProgress;
        Transparency = 1;
        return;
    }
    const int quality = MaskQuality;
    // Zeroed so that the builders can report through it: anything but 0 afterwards marks a flawed
    // mask.
    MaskQuality = 0;
    BOOL built = FALSE;
    if (builder == MaskBall)
        built = BuildBallMask(mask);
    else if (builder == MaskOutline)
        built = BuildOutlineMask(mask);
    else
        built = IsCombined() ? BuildCombinedMask(mask) : BuildPathMask(mask);
    // A mask that lost a part to a failed drawing surface is not kept.
    if (built && MaskQuality == 0 && mask != nullptr)
        ShapeMaskKept.Keep(inputs, Path, Outline, rc.mask);
    else
        ShapeMaskKept.Clear();
    // The earlier value returns only if the builders reported nothing; a report of theirs stays.
    if (MaskQuality == 0)
        MaskQuality = quality;
    Transparency = built ? 1 : 0;
}

void CDrawObject::StageFillColor(CRenderContext&)
{
    WorkImage.FillColor(FillColor);
}

void CDrawObject::StageBumpGrey(CRenderContext&)
{
    WorkImage.FillColor(0x808080);
}

void CDrawObject::StageFeather(CRenderContext& rc)
{
    FeatherMask(rc.mask.empty() ? nullptr : rc.mask.data(), rc.width, rc.height);
}

void CDrawObject::StageBaseAlpha(CRenderContext& rc)
{
    WorkImage.SetAlpha(255);
    StageMaskToAlpha(rc);
}

void CDrawObject::StageMaskLiquify(CRenderContext& rc)
{
    // A map that already has the render's size is not resampled, and rc.liquify is left as it was.
    if (LiquifyWidth == rc.width && LiquifyHeight == rc.height)
        return;
    rc.liquify.resize(static_cast<size_t>(rc.width) * rc.height);
    if (!rc.liquify.empty())
        ResampleLiquifyMap(rc.liquify.data(), rc.width, rc.height);
}

void CDrawObject::StageShadowSource(CRenderContext& rc)
{
    rc.shadowSource = rc.mask;
}

void CDrawObject::StageBlurMask(CRenderContext& rc)
{
    if (rc.mask.empty())
        return;
    CGaussianRecBlur blur;
    blur.StackBlurPlane(rc.mask.data(), static_cast<UINT>(rc.width), static_cast<UINT>(rc.height),
                        static_cast<UINT>(NPRBlurTexture), static_cast<UINT>(NPRBlurTexture));
}

void CDrawObject::StageLayerSharpen(CRenderContext&)
{
    WorkImage.Sharpen(LayerSharpen);
}

void CDrawObject::StageLayerDetail(CRenderContext&)
{
    WorkImage.BoostDetail(LayerDetail);
}

void CDrawObject::StageMaskToAlpha(CRenderContext& rc)
{
    if (!rc.mask.empty())
        WorkImage.SetAlphaFromPlane(rc.mask.data());
}

void CDrawObject::ScaleAlpha(CDIBSection& picture, int opacity, bool ghost)
{
    if (picture.IsEmpty())
        return;
    BYTE* p = picture.GetBits();
    const size_t count = static_cast<size_t>(picture.m_nWidth) * picture.m_nHeight;
    for (size_t i = 0; i < count; ++i, p += 4) {
        // The result is cut down, not rounded: alpha 200 at opacity 128 gives 100.39, stored as
        // 100. Opacity must lie in 0 to 255 for the result to fit a byte.
        p[3] = static_cast<BYTE>(p[3] * opacity / 255.0);
        if (ghost) {
            // Bytes run blue, green, red, alpha, so a ghost turns plain blue and keeps just its
            // alpha as shape.
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
        }
    }
}

void CDrawObject::StageOpacity(CRenderContext& rc)
{
    ScaleAlpha(WorkImage, rc.opacity, rc.ghost);
    // The shadow fades by the same factor but keeps its own colour, even for a ghost.
    if (DropType > NO_EFFECT)
        ScaleAlpha(ShadowImage, rc.opacity, false);
}

void CDrawObject::StageCrop(CRenderContext& rc)
{
    if (WorkImage.IsEmpty())
        return;
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    // The fractions become pixel positions, and both edges are kept. At width 200 with 0.25 and
    // 0.75, columns 50 to 150 stay; a right edge of 1 gives 200, beyond the last column, so
    // nothing is lost there.
    const int left = static_cast<int>(w * CropRect[0]);
    const int top = static_cast<int>(h * CropRect[1]);
    const int right = static_cast<int>(w * CropRect[2]);
    const int bottom = static_cast<int>(h * CropRect[3]);
    (void)rc;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom first; y counts from the top.
        BYTE* row = WorkImage.GetBits() + static_cast<size_t>(h - 1 - y) * w * 4;
        const bool rowOut = y < top || y > bottom;
        for (int x = 0; x < w; ++x)
            if (rowOut || x < left || x > right)
                row[x * 4 + 3] = 0;
    }
}
