/*
 * Builds, copies and measures one drawable object, leaving its pictures to Render. The object owns
 * its sub-pictures, package bytes, liquify map and paint cache through raw pointers, so the code
 * that replaces one must free the old one. Copies go through CObjectFields, where a field set
 * decides what moves; CopyAttributes adds the button looks and a render. The rectangle and anchor
 * code starts from Box's whole-pixel edges, widened by its border.
 */
#include "objects/CDrawObject.h"
#include "objects/CDefaultFontScope.h"
#include "objects/CObjectFields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

IMPLEMENT_DYNCREATE(CDrawObject, CObject)

namespace {

// The untouched corners in the order of TransformCorners: four x values, then four y values,
// giving (0,0), (1,0), (0,1) and (1,1).
const float kUnitCorners[8] = {0, 1, 0, 1, 0, 0, 1, 1};

} // namespace

CDrawObject::CDrawObject()
    : LiquifyMap(nullptr), LiquifyWidth(0), LiquifyHeight(0), SurfaceStrength(200), SurfaceScale(0.5), SurfaceRelief(0),
      BumpStrength(200), BumpScale(0.5), BumpFlags(0), LensCache(0, 0, 0, 0), LensFlareDirty(1), LensFlareFrame(0),
      TranspFlags(0), Reserved1(0), ObjectId(0), FBF_ID(0), FBF_stretchy(1), FBFLoop(1), FBFReverse(0), FBFSpeed(1.0),
      FBFPremultiplied(0), TextureMissing(0), PathProgress(1000), GhostOpacity(1.0), FBFTime(0), AnimationFrame(0),
      ShakeMapAmount(0), PaintLayerCache(nullptr), LinkId(0), LinkSource(0), RenderScale(1), TextureUpsample(0),
      SurfaceUpsample(0), NPRUpsample(0), TranspTextureUpsample(0), MaskQuality(0), LayerScaleY(1.0), LayerScaleX(1.0),
      LayerOffsetX(0), LayerOffsetY(0), LayerFlags{0, 0, 0}, LayerZoom(1.0), CombineMode(0), ColorCorrection{1, 1, 1},
      MixingMode(MODE_NORMAL), LightsOn(0), OutlineSoft(0), OutlineSoftness(0.5), OutlineColor1(0x000000),
      OutlineColor2(0xFFFFFF), OutlineColor3(0xFF0000), OutlineType(0), OutlineWidth(20), OutlineAngle(0),
      LayerSharpen(0), LayerDetail(0), LinkMirrorV(0), LinkMirrorH(0), PaintLayerOn(0), PackageData(nullptr),
      PackageLength(0), PackageHeader{0, 0}, LensEnvFlag(0), LensShadow(0), BitmapWidth(0), BitmapHeight(0),
      BitmapAngle(0), RotationAngle(0),
      GlobalOpacity(255), TranspGeometry{0, 1.0, 0.5, 0.5, 0.5, 0}, PendingRect{0, 0, 0, 0}, PendingRectSet(0),
      FillColor(0x0000FF), BackColor(0xFF0000), Transparency(0), TextureTransp(0), AntiAlias(3), GradientAngle(0),
      Rendered(0), BevelType(NOBEVEL), BevelWidth(8), BevelIntensity(75), BevelAngle(135), Type(OBJ_SQUARE),
      SubType(OBJ_PLAIN), ColorFill(255), Grain(0), F_B(0), TransparencyValue(0), TranspAngle(0), TTLayerTransp(1),
      TextBold(0), TextItalic(0), TextOption(0), FontSize(20.0),
      TextAlign(0), CropRect{0, 0, 1, 1}, RevealRect{0, 0, 1, 1}, RevealSoftness(0.33), DropType(NO_EFFECT),
      DropOffset(3), DropAngle(45), DropWidth(2), DropWidthExact(2.0), DropIntensity(200), DropColor(0x000000),
      SubPicture1(nullptr), SubPicture2(nullptr), SubPicture3(nullptr), ViewFlag1(0), ViewFlag2(0), BitmapPaintOff(0),
      Unselectable(0), ButtonState1(0), ButtonState2(0), ButtonSingle(0), ButtonShown(0), ButtonExtra(0),
      ShadowMargin(10), LightVector{-0.6476, -0.52906, 0.54827}, DovuzAType(0), DovuzADNA{2334, 243, 243}, Bump3D(0),
      BumpInt(40), OpenLineSize(6), TextureScaleX(1.0), TextureScaleY(1.0), TextureAngle(0), TextureAngleY(0),
      TextureOffsetX(0), TextureOffsetY(0), TextureFlags{0, 0}, TexturePerspDist(1.0), TexturePerspAngle(0),
      Reserved3(0), Hidden(0), Lock(0), NPR_Fill_on(0), NPR_Pen_on(0), NPRPenStrength(0.7f), NPRFillStrength(1.0f),
      NPRPenSize(1.0f), NPRPaperMode(COLORWASH), NPRShakeTexture(1), NPRShakeShadow(1), NPRShadowPaint(0),
      NPRUsePaperShadow(1), NPRPenColor(0), UseFColor(0), NPRFrameSkip(0), NPRTextOn(1), NPROverlapEnds(0),
      NPRShakeCoef(100), NPRBlurTexture(0), NPRReserved(0), m_NPRUseLayertransp(1), NPRChangeWithSize(0),
      NPRMultistage(0), NPRMultiStageCoef(0), SourceCrop{0, 0, 10000, 10000}, SourceOption(0), RenderTime(200),
      Anchor(-1, -1), AnchorOrigin(0, 0), FastRender(1)
{
    std::memcpy(TransformCorners, kUnitCorners, sizeof(TransformCorners));
    Key = MakeObjectKey();
    // Outside a CDefaultFontScope this reads the settings for each object made, so code that makes
    // many should open a scope first.
    CDefaultFontScope::Load(Font);
}

// Deleting a look runs this destructor on it too, so nested looks go with their owner; null
// pointers need no test.
CDrawObject::~CDrawObject()
{
    delete SubPicture1;
    delete SubPicture2;
    delete SubPicture3;
    delete[] PackageData;
    delete[] LiquifyMap;
    delete[] PaintLayerCache;
}

CString CDrawObject::MakeObjectKey()
{
    return MakeRandomKey(12, 1);
}

void CDrawObject::FreeLiquifyMap()
{
    delete[] LiquifyMap;
    LiquifyMap = nullptr;
    LiquifyWidth = 0;
    LiquifyHeight = 0;
}

// Frees the old map first, so the source must be another object. A source without a usable map
// leaves this one without a map.
void CDrawObject::CopyLiquifyMap(const CDrawObject& source)
{
    FreeLiquifyMap();
    if (source.LiquifyMap == nullptr || source.LiquifyWidth <= 0 || source.LiquifyHeight <= 0)
        return;
    // Multiplied as size_t, since the product of two int sizes can exceed int: 50000 x 50000 is
    // 2,500,000,000.
    const size_t count = static_cast<size_t>(source.LiquifyWidth) * static_cast<size_t>(source.LiquifyHeight);
    LiquifyMap = new (std::nothrow) LiquifyEntry[count];
    if (LiquifyMap == nullptr)
        AfxThrowMemoryException();
    std::memcpy(LiquifyMap, source.LiquifyMap, count * sizeof(LiquifyEntry));
    // Set only once the entries are in place; if the allocation throws, the object has a null map
    // with zero sizes.
    LiquifyWidth = source.LiquifyWidth;
    LiquifyHeight = source.LiquifyHeight;
}

void CDrawObject::CopyFrom(const CDrawObject& other)
{
    if (&other == this)
        return;
    CObjectFields::Copy(*this, other, ObjectField::kCopy);
    // The bitmap size follows the picture now held, whatever size fields were copied.
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
}

void CDrawObject::CopyAttributeFields(const CDrawObject& source, BOOL withLiquify)
{
    CObjectFields::Copy(*this, source, ObjectField::kAttribute);
    if (withLiquify && source.LiquifyMap != nullptr)
        CObjectFields::Copy(*this, source, ObjectField::kAttributeWithMap);
}

// The order matters: this object takes the source's style first, because each new look starts as a
// copy of the restyled object and then takes the style of the source's look.
void CDrawObject::CopyAttributes(const CDrawObject* source, BOOL withLiquify)
{
    if (source == nullptr || source == this)
        return;
    CopyAttributeFields(*source, withLiquify);
    // The looks of states 1 and 2: this object's shape in the source's style.
    struct Look
    {
        int sourceState;
        const CDrawObject* sourceLook;
        int* state;
        CDrawObject** slot;
    } looks[] = {
        {source->ButtonState1, source->SubPicture1, &ButtonState1, &SubPicture1},
        {source->ButtonState2, source->SubPicture2, &ButtonState2, &SubPicture2},
    };
    for (Look& look : looks) {
        // A skipped look leaves this object's own look and state as they were; a single-frame
        // source skips both.
        if (!look.sourceState || look.sourceLook == nullptr || source->ButtonSingle)
            continue;
        *look.state = 1;
        CDrawObject* made = new CDrawObject;
        made->CopyFrom(*this);
        made->CopyAttributeFields(*look.sourceLook, withLiquify);
        // The old look is freed only after the new one is finished, since the object that holds it
        // is the source of that copy.
        delete *look.slot;
        *look.slot = made;
    }
    RefreshSwatchText();
    Render(0, nullptr, 0);
}

// The old buffer is freed before the copy, so data must not point into PackageData. A zero or
// negative length empties the package.
void CDrawObject::SetPackageData(const BYTE* data, int length)
{
    delete[] PackageData;
    PackageData = nullptr;
    PackageLength = length > 0 ? length : 0;
    if (data != nullptr && length > 0) {
        PackageData = new (std::nothrow) BYTE[static_cast<size_t>(length)];
        if (PackageData == nullptr) {
            // Reset before throwing, so that IsPackage, which looks only at the length, does not
            // report a package without bytes.
            PackageLength = 0;
            AfxThrowMemoryException();
        }
        std::memcpy(PackageData, data, static_cast<size_t>(length));
    }
}

// Only the pair (-1, -1) means no anchor; a point such as (-1, 5) counts as one.
BOOL CDrawObject::HasAnchor() const
{
    return !(Anchor.x == -1 && Anchor.y == -1);
}

// Call this before moving the box: it records the outer corner from which TrackAnchor measures the
// shift.
void CDrawObject::SaveAnchorOrigin()
{
    AnchorOrigin = CPoint(Box.m_leftInt - Box.m_border, Box.m_topInt - Box.m_border);
}

// Moves the anchor along with the box. If the outer corner went from (10, 20) to (15, 18), an
// anchor at (50, 50) becomes (55, 48). The origin is not updated here, so a second call without
// SaveAnchorOrigin would add the same shift again.
void CDrawObject::TrackAnchor()
{
    if (!HasAnchor())
        return;
    Anchor.x += Box.m_leftInt - Box.m_border - AnchorOrigin.x;
    Anchor.y += Box.m_topInt - Box.m_border - AnchorOrigin.y;
}

void CDrawObject::SetAntiAlias(int level)
{
    AntiAlias = level;
    Render(0, nullptr, 0);
}

// Stores the colour without rendering, unlike SetAntiAlias and SetOpenLineSize; the picture
// changes at the next render.
void CDrawObject::SetFillColor(COLORREF color)
{
    FillColor = color;
}

void CDrawObject::SetOpenLineSize(int width)
{
    OpenLineSize = width;
    Render(0, nullptr, 0);
}

void CDrawObject::SetPendingRect(int x, int y, int width, int height)
{
    // Kept normalised: a negative extent moves the corner instead.
    if (width < 0) {
        // For example, x = 100 with width = -30 becomes x = 70 with width = 30.
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    PendingRect = {x, y, width, height};
    PendingRectSet = 1;
}

// Only outlines and paths that are not text have nodes to hit; other kinds give -1.
int CDrawObject::HitTestNode(POINT point) const
{
    if (Type == OBJ_BEZIER) {
        const int index = Outline.HitTestNode(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, 0);
        return index >= 0 ? index : -1;
    }
    if (Type == OBJ_POLYNOME && !IsTextPath())
        return Path.HitTestNode(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, 0);
    return -1;
}

CRect CDrawObject::GetOuterRect() const
{
    return CRect(Box.m_leftInt - Box.m_border, Box.m_topInt - Box.m_border, Box.m_rightInt + Box.m_border,
                 Box.m_bottomInt + Box.m_border);
}

// Grows a rectangle to cover the shadow too. With an outer box (0, 0, 100, 50) passed as rect,
// angle 45, offset 3, margin 10 and scale 1, both shifts are 2.12 cut to 2; the shadow becomes
// (-8, -8, 112, 62), and the last two-pixel border gives (-10, -10, 114, 64).
CRect CDrawObject::AddShadowExtent(const CRect& rect) const
{
    if (DropType <= NO_EFFECT)
        return rect;
    const double angle = DropAngle * 3.14159265358979323846 / 180.0;
    int dx = static_cast<int>(std::cos(angle) * DropOffset * RenderScale);
    int dy = static_cast<int>(std::sin(angle) * DropOffset * RenderScale);
    // The sun shadow reaches five more pixels right and down, multiplied by the render scale like
    // the other distances.
    if (IsSunShadow()) {
        dx += 5 * RenderScale;
        dy += 5 * RenderScale;
    }
    CRect shadow = GetOuterRect();
    shadow.OffsetRect(dx, dy);
    shadow.InflateRect(ShadowMargin * RenderScale, ShadowMargin * RenderScale);
    CRect result;
    result.UnionRect(&rect, &shadow);
    result.InflateRect(2 * RenderScale, 2 * RenderScale);
    return result;
}

// A swatch is a text path whose text begins with the four characters #SW#.
BOOL CDrawObject::IsSwatchText() const
{
    return IsTextPath() && Text.Left(4) == L"#SW#";
}

// Outlines carry a closed flag and paths a stroke-only flag; the other kinds count as closed.
BOOL CDrawObject::IsClosedShape() const
{
    if (Type == OBJ_BEZIER)
        return Outline.m_closed != 0;
    if (Type == OBJ_POLYNOME)
        return Path.m_strokeOnly == 0;
    return TRUE;
}

BOOL CDrawObject::IsNPREnabled() const
{
    // Only 1 and 3 count as on, so a nonzero test would not do; either the pen or the fill is
    // enough.
    auto on = [](int v) { return v == 1 || v == 3; };
    return on(NPR_Pen_on) || on(NPR_Fill_on);
}

BOOL CDrawObject::HasPerspective() const
{
    // Exact comparison works because the constructor copies these same constants; the slightest
    // change of one corner counts as perspective.
    for (int i = 0; i < 8; ++i)
        if (TransformCorners[i] != kUnitCorners[i])
            return TRUE;
    return FALSE;
}
