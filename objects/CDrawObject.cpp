#include "core/CSettings.h"
#include "objects/CDrawObject.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

IMPLEMENT_DYNCREATE(CDrawObject, CObject)

namespace {

const float kUnitCorners[8] = {0, 1, 0, 1, 0, 0, 1, 1};

// The font of new text objects, from the user's "Font" settings.
void LoadDefaultFont(LOGFONTW& font)
{
    std::memset(&font, 0, sizeof(font));
    font.lfHeight = CSettings::GetInt(L"Font", L"Height", 20);
    font.lfWidth = CSettings::GetInt(L"Font", L"Width", 0);
    font.lfEscapement = CSettings::GetInt(L"Font", L"Escape", 0);
    font.lfOrientation = CSettings::GetInt(L"Font", L"Orient", 0);
    font.lfWeight = CSettings::GetInt(L"Font", L"Weight", 400);
    font.lfItalic = static_cast<BYTE>(CSettings::GetInt(L"Font", L"Italic", 0));
    font.lfPitchAndFamily = 32;
    // A face name that does not fit the record keeps the default face.
    CString name = CSettings::GetString(L"Font", L"Name", L"Arial");
    if (name.GetLength() > LF_FACESIZE - 1)
        name = L"Arial";
    wcsncpy(font.lfFaceName, name, LF_FACESIZE - 1);
}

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
    LoadDefaultFont(Font);
}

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

void CDrawObject::CopyLiquifyMap(const CDrawObject& source)
{
    FreeLiquifyMap();
    if (source.LiquifyMap == nullptr || source.LiquifyWidth <= 0 || source.LiquifyHeight <= 0)
        return;
    const size_t count = static_cast<size_t>(source.LiquifyWidth) * static_cast<size_t>(source.LiquifyHeight);
    LiquifyMap = new (std::nothrow) LiquifyEntry[count];
    if (LiquifyMap == nullptr)
        AfxThrowMemoryException();
    std::memcpy(LiquifyMap, source.LiquifyMap, count * sizeof(LiquifyEntry));
    LiquifyWidth = source.LiquifyWidth;
    LiquifyHeight = source.LiquifyHeight;
}

void CDrawObject::CopyFrom(const CDrawObject& other)
{
    if (&other == this)
        return;
    CopyLiquifyMap(other);
    std::memcpy(TransformCorners, other.TransformCorners, sizeof(TransformCorners));
    SurfaceStrength = other.SurfaceStrength;
    SurfaceScale = other.SurfaceScale;
    SurfaceRelief = other.SurfaceRelief;
    SurfaceTexture = other.SurfaceTexture;
    BumpStrength = other.BumpStrength;
    BumpScale = other.BumpScale;
    BumpTexture = other.BumpTexture;
    BumpFlags = other.BumpFlags;
    Gradient.Copy(other.Gradient);
    TranspFlags = other.TranspFlags;
    FBF_ID = other.FBF_ID;
    FBF_stretchy = other.FBF_stretchy;
    FBFLoop = other.FBFLoop;
    FBFReverse = other.FBFReverse;
    FBFSpeed = other.FBFSpeed;
    FBFPremultiplied = other.FBFPremultiplied;
    PathProgress = other.PathProgress;
    // An empty picture is copied as empty: the copy must not keep its own.
    if (other.Image.IsEmpty())
        Image.MakeEmpty();
    else
        Image.CopyFrom(&other.Image);
    LinkId = other.LinkId;
    LinkSource = other.LinkSource;
    LayerScaleY = other.LayerScaleY;
    LayerScaleX = other.LayerScaleX;
    LayerOffsetX = other.LayerOffsetX;
    LayerOffsetY = other.LayerOffsetY;
    std::memcpy(LayerFlags, other.LayerFlags, sizeof(LayerFlags));
    LayerZoom = other.LayerZoom;
    if (other.LayerImage.IsEmpty())
        LayerImage.MakeEmpty();
    else
        LayerImage.CopyFrom(&other.LayerImage);
    std::memcpy(ColorCorrection, other.ColorCorrection, sizeof(ColorCorrection));
    MixingMode = other.MixingMode;
    Lights.Copy(other.Lights);
    LightsOn = other.LightsOn;
    OutlineSoft = other.OutlineSoft;
    OutlineSoftness = other.OutlineSoftness;
    OutlineColor1 = other.OutlineColor1;
    OutlineColor2 = other.OutlineColor2;
    OutlineColor3 = other.OutlineColor3;
    OutlineType = other.OutlineType;
    OutlineWidth = other.OutlineWidth;
    OutlineAngle = other.OutlineAngle;
    LayerSharpen = other.LayerSharpen;
    LayerDetail = other.LayerDetail;
    LinkMirrorV = other.LinkMirrorV;
    LinkMirrorH = other.LinkMirrorH;
    PaintLayerOn = other.PaintLayerOn;
    SetPackageData(other.PackageData, other.PackageLength);
    PackageHeader = other.PackageHeader;
    LensEnvFlag = other.LensEnvFlag;
    LensShadow = other.LensShadow;
    BitmapWidth = other.BitmapWidth;
    BitmapHeight = other.BitmapHeight;
    BitmapAngle = other.BitmapAngle;
    GlobalOpacity = other.GlobalOpacity;
    std::memcpy(TranspGeometry, other.TranspGeometry, sizeof(TranspGeometry));
    Outline.Copy(other.Outline);
    Path.Copy(other.Path);
    PendingRect = other.PendingRect;
    PendingRectSet = other.PendingRectSet;
    FillColor = other.FillColor;
    BackColor = other.BackColor;
    Transparency = other.Transparency;
    TextureTransp = other.TextureTransp;
    AntiAlias = other.AntiAlias;
    GradientAngle = other.GradientAngle;
    Rendered = other.Rendered;
    BevelType = other.BevelType;
    BevelWidth = other.BevelWidth;
    BevelIntensity = other.BevelIntensity;
    BevelAngle = other.BevelAngle;
    Type = other.Type;
    SubType = other.SubType;
    sTextureName = other.sTextureName;
    ColorFill = other.ColorFill;
    Grain = other.Grain;
    F_B = other.F_B;
    TransparencyValue = other.TransparencyValue;
    TranspType = other.TranspType;
    TranspAngle = other.TranspAngle;
    TTLayerTransp = other.TTLayerTransp;
    Text = other.Text;
    TextBold = other.TextBold;
    TextItalic = other.TextItalic;
    TextOption = other.TextOption;
    FontSize = other.FontSize;
    TextAlign = other.TextAlign;
    Font = other.Font;
    std::memcpy(CropRect, other.CropRect, sizeof(CropRect));
    std::memcpy(RevealRect, other.RevealRect, sizeof(RevealRect));
    RevealSoftness = other.RevealSoftness;
    DropType = other.DropType;
    DropOffset = other.DropOffset;
    DropAngle = other.DropAngle;
    DropWidth = other.DropWidth;
    DropWidthExact = other.DropWidthExact;
    DropIntensity = other.DropIntensity;
    DropColor = other.DropColor;
    Unselectable = other.Unselectable;
    ShadowMargin = other.ShadowMargin;
    KindName = other.KindName;
    SourceFile = other.SourceFile;
    std::memcpy(LightVector, other.LightVector, sizeof(LightVector));
    DovuzAType = other.DovuzAType;
    std::memcpy(DovuzADNA, other.DovuzADNA, sizeof(DovuzADNA));
    Bump3D = other.Bump3D;
    BumpInt = other.BumpInt;
    OpenLineSize = other.OpenLineSize;
    TextureScaleX = other.TextureScaleX;
    TextureScaleY = other.TextureScaleY;
    TextureAngle = other.TextureAngle;
    TextureAngleY = other.TextureAngleY;
    TextureOffsetX = other.TextureOffsetX;
    TextureOffsetY = other.TextureOffsetY;
    std::memcpy(TextureFlags, other.TextureFlags, sizeof(TextureFlags));
    TexturePerspDist = other.TexturePerspDist;
    TexturePerspAngle = other.TexturePerspAngle;
    Reserved3 = other.Reserved3;
    Hidden = other.Hidden;
    Lock = other.Lock;
    NPR_Fill_on = other.NPR_Fill_on;
    NPR_Pen_on = other.NPR_Pen_on;
    NPRPen = other.NPRPen;
    NPRPaper = other.NPRPaper;
    NPRPenStrength = other.NPRPenStrength;
    NPRFillStrength = other.NPRFillStrength;
    NPRPenSize = other.NPRPenSize;
    NPRPaperMode = other.NPRPaperMode;
    NPRShakeTexture = other.NPRShakeTexture;
    NPRShakeShadow = other.NPRShakeShadow;
    NPRShadowPaint = other.NPRShadowPaint;
    NPRUsePaperShadow = other.NPRUsePaperShadow;
    NPRPenColor = other.NPRPenColor;
    UseFColor = other.UseFColor;
    NPRFrameSkip = other.NPRFrameSkip;
    NPRTextOn = other.NPRTextOn;
    NPROverlapEnds = other.NPROverlapEnds;
    NPRShakeCoef = other.NPRShakeCoef;
    NPRBlurTexture = other.NPRBlurTexture;
    NPRReserved = other.NPRReserved;
    m_NPRUseLayertransp = other.m_NPRUseLayertransp;
    NPRChangeWithSize = other.NPRChangeWithSize;
    NPRMultistage = other.NPRMultistage;
    NPRMultiStageCoef = other.NPRMultiStageCoef;
    std::memcpy(SourceCrop, other.SourceCrop, sizeof(SourceCrop));
    SourceOption = other.SourceOption;
    Anchor = other.Anchor;
    AnchorOrigin = other.AnchorOrigin;
    Box = other.Box;
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
}

void CDrawObject::CopyAttributeFields(const CDrawObject& source, BOOL withLiquify)
{
    if (withLiquify && source.LiquifyMap != nullptr)
        CopyLiquifyMap(source);
    std::memcpy(TransformCorners, source.TransformCorners, sizeof(TransformCorners));
    SurfaceStrength = source.SurfaceStrength;
    SurfaceScale = source.SurfaceScale;
    SurfaceRelief = source.SurfaceRelief;
    SurfaceTexture = source.SurfaceTexture;
    BumpStrength = source.BumpStrength;
    BumpScale = source.BumpScale;
    BumpTexture = source.BumpTexture;
    BumpFlags = source.BumpFlags;
    Gradient.Copy(source.Gradient);
    TranspFlags = source.TranspFlags;
    FBF_ID = source.FBF_ID;
    FBF_stretchy = source.FBF_stretchy;
    FBFLoop = source.FBFLoop;
    FBFReverse = source.FBFReverse;
    FBFSpeed = source.FBFSpeed;
    FBFPremultiplied = source.FBFPremultiplied;
    PathProgress = source.PathProgress;
    LayerScaleY = source.LayerScaleY;
    LayerScaleX = source.LayerScaleX;
    LayerOffsetX = source.LayerOffsetX;
    LayerOffsetY = source.LayerOffsetY;
    std::memcpy(LayerFlags, source.LayerFlags, sizeof(LayerFlags));
    LayerZoom = source.LayerZoom;
    std::memcpy(ColorCorrection, source.ColorCorrection, sizeof(ColorCorrection));
    MixingMode = source.MixingMode;
    Lights.Copy(source.Lights);
    LightsOn = source.LightsOn;
    OutlineSoft = source.OutlineSoft;
    OutlineSoftness = source.OutlineSoftness;
    OutlineColor1 = source.OutlineColor1;
    OutlineColor2 = source.OutlineColor2;
    OutlineColor3 = source.OutlineColor3;
    OutlineType = source.OutlineType;
    OutlineWidth = source.OutlineWidth;
    OutlineAngle = source.OutlineAngle;
    LayerSharpen = source.LayerSharpen;
    LayerDetail = source.LayerDetail;
    LinkMirrorV = source.LinkMirrorV;
    LinkMirrorH = source.LinkMirrorH;
    LensEnvFlag = source.LensEnvFlag;
    LensShadow = source.LensShadow;
    BitmapAngle = source.BitmapAngle;
    GlobalOpacity = source.GlobalOpacity;
    std::memcpy(TranspGeometry, source.TranspGeometry, sizeof(TranspGeometry));
    FillColor = source.FillColor;
    BackColor = source.BackColor;
    Transparency = source.Transparency;
    TextureTransp = source.TextureTransp;
    GradientAngle = source.GradientAngle;
    BevelType = source.BevelType;
    BevelWidth = source.BevelWidth;
    BevelIntensity = source.BevelIntensity;
    BevelAngle = source.BevelAngle;
    sTextureName = source.sTextureName;
    ColorFill = source.ColorFill;
    Grain = source.Grain;
    F_B = source.F_B;
    TransparencyValue = source.TransparencyValue;
    TranspType = source.TranspType;
    TranspAngle = source.TranspAngle;
    TTLayerTransp = source.TTLayerTransp;
    DropType = source.DropType;
    DropOffset = source.DropOffset;
    DropAngle = source.DropAngle;
    DropWidth = source.DropWidth;
    DropWidthExact = source.DropWidthExact;
    DropIntensity = source.DropIntensity;
    DropColor = source.DropColor;
    ButtonState1 = source.ButtonState1;
    ButtonState2 = source.ButtonState2;
    ButtonSingle = source.ButtonSingle;
    ButtonExtra = source.ButtonExtra;
    ShadowMargin = source.ShadowMargin;
    DovuzAType = source.DovuzAType;
    std::memcpy(DovuzADNA, source.DovuzADNA, sizeof(DovuzADNA));
    Bump3D = source.Bump3D;
    BumpInt = source.BumpInt;
    OpenLineSize = source.OpenLineSize;
    TextureScaleX = source.TextureScaleX;
    TextureScaleY = source.TextureScaleY;
    TextureAngle = source.TextureAngle;
    TextureAngleY = source.TextureAngleY;
    TextureOffsetX = source.TextureOffsetX;
    TextureOffsetY = source.TextureOffsetY;
    std::memcpy(TextureFlags, source.TextureFlags, sizeof(TextureFlags));
    TexturePerspDist = source.TexturePerspDist;
    TexturePerspAngle = source.TexturePerspAngle;
    Anchor = source.Anchor;
    AnchorOrigin = source.AnchorOrigin;
}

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
        if (!look.sourceState || look.sourceLook == nullptr || source->ButtonSingle)
            continue;
        *look.state = 1;
        CDrawObject* made = new CDrawObject;
        made->CopyFrom(*this);
        made->CopyAttributeFields(*look.sourceLook, withLiquify);
        delete *look.slot;
        *look.slot = made;
    }
    RefreshSwatchText();
    Render(0, nullptr, 0);
}

void CDrawObject::SetPackageData(const BYTE* data, int length)
{
    delete[] PackageData;
    PackageData = nullptr;
    PackageLength = length > 0 ? length : 0;
    if (data != nullptr && length > 0) {
        PackageData = new (std::nothrow) BYTE[static_cast<size_t>(length)];
        if (PackageData == nullptr) {
            PackageLength = 0;
            AfxThrowMemoryException();
        }
        std::memcpy(PackageData, data, static_cast<size_t>(length));
    }
}

BOOL CDrawObject::HasAnchor() const
{
    return !(Anchor.x == -1 && Anchor.y == -1);
}

void CDrawObject::SaveAnchorOrigin()
{
    AnchorOrigin = CPoint(Box.m_leftInt - Box.m_border, Box.m_topInt - Box.m_border);
}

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

CRect CDrawObject::AddShadowExtent(const CRect& rect) const
{
    if (DropType <= 0)
        return rect;
    const double angle = DropAngle * 3.14159265358979323846 / 180.0;
    int dx = static_cast<int>(std::cos(angle) * DropOffset * RenderScale);
    int dy = static_cast<int>(std::sin(angle) * DropOffset * RenderScale);
    if (DropType == EFF_SUNSHADOW) {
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

BOOL CDrawObject::IsSwatchText() const
{
    return IsTextPath() && Text.Left(4) == L"#SW#";
}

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
    auto on = [](int v) { return v == 1 || v == 3; };
    return on(NPR_Pen_on) || on(NPR_Fill_on);
}

BOOL CDrawObject::HasPerspective() const
{
    for (int i = 0; i < 8; ++i)
        if (TransformCorners[i] != kUnitCorners[i])
            return TRUE;
    return FALSE;
}
