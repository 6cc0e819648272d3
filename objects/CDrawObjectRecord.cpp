/*
 * Writes a drawing object to an archive and reads it back, in one fixed order of values that
 * storing and loading must share. A base part comes first, then the button looks, which are whole
 * objects passed through the same entry point, then a run of blocks. Each block starts with a
 * marker, and an end marker in its place lets a shorter record stop early. Loading checks box
 * coordinates, border and data lengths, throws an archive exception on bad ones, and finally sizes
 * and draws the object unless told not to.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/CAppServices.h"
#include "imaging/CFBFLibrary.h"
#include "platform/classlib/ArchiveBlob.h"

namespace {

// Blocks carry no number of their own; the reader knows them by position, so a new one can only be
// appended, with this count raised.
constexpr int kBlockCount = 17;
constexpr int kEndMarker = -1;
// Looks are stored one level deep; the extra room is for records of other
// writers. Deeper nesting only comes from damaged data.
constexpr int kMaxLookDepth = 8;
// Nested looks are separate objects, so their depth is counted outside all of them.
int g_lookDepth = 0;

[[noreturn]] void ThrowBadRecord(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

// Edges and sizes far beyond any canvas, yet small enough that the outer
// size, border included, stays well inside an int.
constexpr double kMaxCoordinate = 1 << 28;
// The edge quality the program sets at most (Extreme); the supersampling,
// and with it the masks' memory, grows with its square.
constexpr int kMaxAntiAlias = 6;

bool IsPlausibleCoordinate(double value)
{
    return std::isfinite(value) && std::abs(value) <= kMaxCoordinate;
}

// The program's margin is 12 pixels at the render scale, plus a third of the
// width with a liquify map; a far larger border only comes from damage and
// would size the work picture, and the time to render it, without bound.
bool IsPlausibleBorder(int border, double width, double height)
{
    // A 100 x 300 box allows a border of up to 256 + 150 = 406.
    return border >= 0 && border <= 256 + std::max(std::abs(width), std::abs(height)) / 2;
}

// The depth of nested look records being loaded, kept for one load.
class LookDepthGuard
{
public:
    // The limit is tested before the count goes up: when the constructor throws, the destructor
    // does not run, and the count stays balanced. Eight nested levels load, a ninth throws.
    explicit LookDepthGuard(CArchive& ar)
    {
        if (g_lookDepth >= kMaxLookDepth)
            ThrowBadRecord(ar);
        ++g_lookDepth;
    }
    // Runs during unwinding too, so a failed load does not use up depth for the next one.
    ~LookDepthGuard() { --g_lookDepth; }
    LookDepthGuard(const LookDepthGuard&) = delete;
    LookDepthGuard& operator=(const LookDepthGuard&) = delete;
};

// The LONG fields go out as int and the flags as single bytes; LoadFont reads the same widths in
// the same order.
void StoreFont(CArchive& ar, const LOGFONTW& font)
{
    ar << static_cast<int>(font.lfHeight) << static_cast<int>(font.lfWidth) << static_cast<int>(font.lfEscapement)
       << static_cast<int>(font.lfOrientation) << static_cast<int>(font.lfWeight);
    ar << font.lfItalic << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision
       << font.lfClipPrecision << font.lfQuality << font.lfPitchAndFamily;
    ar << CString(font.lfFaceName);
}

void LoadFont(CArchive& ar, LOGFONTW& font)
{
    int height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    ar >> height >> width >> escapement >> orientation >> weight;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    ar >> font.lfItalic >> font.lfUnderline >> font.lfStrikeOut >> font.lfCharSet >> font.lfOutPrecision >>
        font.lfClipPrecision >> font.lfQuality >> font.lfPitchAndFamily;
    CString face;
    ar >> face;
    // A name that does not fit leaves the face as it was.
    if (face.GetLength() <= LF_FACESIZE - 1) {
        // Zeroing the whole array supplies the terminator, which wcsncpy does not add for a name
        // of LF_FACESIZE - 1 characters.
        std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
        wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    }
}

// The cast keeps all 32 bits, so a colour with the top bit set passes through a negative int and
// back unchanged.
COLORREF ReadColor(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return static_cast<COLORREF>(value);
}

void WriteColor(CArchive& ar, COLORREF color)
{
    ar << static_cast<int>(color);
}

} // namespace

// Serves the object itself and each nested look. Loading writes straight into the members, so an
// exception leaves those read so far changed. A bad_alloc is turned into the class library's
// memory exception, so that callers need not handle both kinds.
void CDrawObject::SerializeObject(CArchive& ar, int skipRender)
{
    if (ar.IsStoring()) {
        StoreRecord(ar);
        return;
    }
    try {
        LoadRecord(ar, skipRender);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

// ---------------------------------------------------------------- storing

void CDrawObject::StoreRecord(CArchive& ar)
{
    // No field names are stored: each value is found by its place and type alone, so a change here
    // needs the same change in LoadRecord.
    ar << KindName << Bump3D << F_B << Grain << Hidden << Lock << TextureTransp << Transparency << TTLayerTransp;
    Outline.Serialize(ar);
    Path.Serialize(ar);
    // Lens flares and x-rays rebuild their picture: only the empty flag goes in.
    if (IsLensFlare() || IsXRay())
        ar << 1;
    else
        Image.Serialize(ar);
    WriteColor(ar, BackColor);
    WriteColor(ar, DropColor);
    WriteColor(ar, FillColor);
    ar << Text << sTextureName << TranspType;
    ar << LightVector[0] << LightVector[1] << LightVector[2];
    ar << TextureScaleX << TextureScaleY << TextureAngle << TextureAngleY;
    ar << BitmapHeight << BitmapWidth << AntiAlias << BevelAngle << BevelIntensity << BevelType << BevelWidth
       << BitmapAngle << BumpInt << DovuzAType << DropAngle << DropIntensity << DropOffset << ShadowMargin << DropType
       << DropWidth;
    ar << DovuzADNA[0] << DovuzADNA[1] << DovuzADNA[2];
    ar << GradientAngle;
    // Kept so that the values after them stay in place. LoadRecord uses the four legacy numbers
    // only when block 8, with the real box, is absent.
    ar << 0 << 0; // legacy outer height and left
    ar << PendingRect.height << PendingRect.x << PendingRect.y << PendingRect.width;
    ar << OpenLineSize << TextureOffsetX << TextureOffsetY << ColorFill;
    ar << 0; // legacy outer top
    ar << TranspAngle << TransparencyValue << Type << SubType;
    ar << 0; // legacy outer width
    StoreFont(ar, Font);
    ar << TextBold << TextItalic << TextOption << FontSize << TextAlign;
    StoreButtonLooks(ar);
    StoreBlocks(ar);
}

void CDrawObject::StoreButtonLooks(CArchive& ar)
{
    // A state whose look is missing could not be read back: it is stored
    // as clear.
    const bool looks = !ButtonSingle;
    // With ButtonSingle 0, ButtonState1 1 and no SubPicture1, a 0 is written, and the reader does
    // not expect a look. With ButtonSingle set no looks are written, and the states go out as they
    // are.
    const int state1 = ButtonState1 && (!looks || SubPicture1 != nullptr) ? ButtonState1 : 0;
    const int state2 = ButtonState2 && (!looks || SubPicture2 != nullptr) ? ButtonState2 : 0;
    ar << state1 << state2 << ButtonSingle;
    if (looks && state1)
        SubPicture1->SerializeObject(ar, 0);
    if (looks && state2)
        SubPicture2->SerializeObject(ar, 0);
    if (looks && (state1 || state2)) {
        // The third look has no state of its own, so a flag says whether it follows.
        if (SubPicture3 != nullptr) {
            ar << 1;
            SubPicture3->SerializeObject(ar, 0);
        } else {
            ar << 0;
        }
    }
    if (state1 || state2)
        ar << ButtonExtra;
    ar << ButtonShown;
}

// Each block opens with 0, a marker that must differ from kEndMarker. The grouping must agree with
// the cases of LoadBlock.
void CDrawObject::StoreBlocks(CArchive& ar)
{
    // Block 1.
    ar << 0;
    ar << BitmapPaintOff << RotationAngle << TextureFlags[0] << TextureFlags[1] << ViewFlag1 << ViewFlag2;
    ar << DropWidthExact << TexturePerspDist << TexturePerspAngle;
    ar << LensShadow << LensEnvFlag;
    // A length without data is stored as 0, so the reader does not expect bytes that were not
    // written.
    const int packageLength = PackageData != nullptr && PackageLength > 0 ? PackageLength : 0;
    ar << packageLength;
    ar << PackageHeader.width << PackageHeader.height;
    if (packageLength > 0) {
        ar.Write(PackageData, static_cast<UINT>(packageLength));
        // The mirror flags are written here and again below when LinkSource is above 0; a record
        // with both carries them twice, and the reader takes them twice.
        ar << LinkMirrorV << LinkMirrorH;
    }
    WriteColor(ar, OutlineColor1);
    WriteColor(ar, OutlineColor2);
    WriteColor(ar, OutlineColor3);
    ar << OutlineType << OutlineWidth << OutlineSoft << OutlineSoftness << OutlineAngle << LightsOn;
    Lights.Serialize(ar);
    // Two settings share one int: detail 3 and sharpen 40 give 3040, split again by division and
    // remainder on loading. Sharpen must stay below 1000.
    ar << LayerDetail * 1000 + LayerSharpen;
    ar << ColorCorrection[0] << ColorCorrection[1] << ColorCorrection[2];
    ar << LinkId << LinkSource;
    if (LinkSource > 0)
        ar << LinkMirrorV << LinkMirrorH;

    // Block 2.
    ar << 0 << MixingMode;

    // Block 3.
    ar << 0 << LayerScaleY << LayerScaleX << LayerFlags[0] << LayerFlags[1] << LayerFlags[2] << LayerZoom
       << LayerOffsetX << LayerOffsetY;

    // Block 4.
    ar << 0 << GlobalOpacity;
    for (double v : TranspGeometry)
        ar << v;
    ar << TranspFlags;
    LayerImage.Serialize(ar);

    // Block 5.
    ar << 0 << SurfaceStrength << SurfaceScale << SurfaceRelief << SurfaceTexture << CombineMode << 0 << PaintLayerOn;

    // Block 6.
    ar << 0 << BumpStrength << BumpScale << BumpTexture << BumpFlags;

    // Block 7.
    ar << 0;
    for (float v : TransformCorners)
        ar << v;

    // Block 8.
    ar << 0 << Box.m_left << Box.m_top << Box.m_right << Box.m_bottom << Box.m_border;

    // Block 9.
    if (LiquifyMap == nullptr) {
        // Sizes without a map would announce entries that cannot be written, so storing resets
        // them in the object itself.
        LiquifyWidth = 0;
        LiquifyHeight = 0;
    }
    ar << 0 << LiquifyWidth << LiquifyHeight;
    if (LiquifyWidth > 0 && LiquifyHeight > 0) {
        const size_t count = static_cast<size_t>(LiquifyWidth) * static_cast<size_t>(LiquifyHeight);
        for (size_t i = 0; i < count; ++i)
            ar << LiquifyMap[i].dx << LiquifyMap[i].dy;
    }
    // Fill alone gives 100, pen alone 10, both 110. Either switch thus lifts the value above 9,
    // the bound by which the reader recognises this form.
    ar << NPR_Fill_on * 100 + NPR_Pen_on * 10;
    ar << NPRPen << NPRPaper;
    ar << NPRPenStrength << NPRFillStrength << NPRPenSize;
    ar << NPRPaperMode << NPRShakeTexture << NPRShakeShadow << NPRShadowPaint << NPRUsePaperShadow << NPRPenColor
       << NPRTextOn << NPROverlapEnds << NPRShakeCoef << NPRBlurTexture << NPRReserved << m_NPRUseLayertransp
       << NPRChangeWithSize << NPRMultistage << NPRMultiStageCoef;

    // Block 10.
    ar << 0 << SourceFile << SourceCrop[0] << SourceCrop[2] << SourceCrop[1] << SourceCrop[3] << SourceOption;

    // Block 11.
    ar << 0;
    Gradient.Serialize(ar);

    // Blocks 12 and 13: obsolete.
    ar << 0 << 0;
    ar << 0 << 0;

    // Block 14.
    ar << 0 << CropRect[0] << CropRect[1] << CropRect[2] << CropRect[3];

    // Block 15.
    ar << 0 << RevealRect[0] << RevealRect[1] << RevealRect[2] << RevealRect[3] << RevealSoftness;

    // Block 16.
    ar << 0 << static_cast<int>(Anchor.x) << static_cast<int>(Anchor.y);

    // Block 17.
    ar << 0 << ObjectId << Unselectable << FBF_ID << FBF_stretchy << FBFLoop << FBFReverse << FBFSpeed
       << FBFPremultiplied << PathProgress << UseFColor << NPRFrameSkip;

    ar << kEndMarker;
}

// ---------------------------------------------------------------- loading

double CDrawObject::ClampDropWidth(double width)
{
    // NaN fails the comparison and becomes 0 as well.
    return width >= 0 ? std::min(width, kMaxDropWidth) : 0.0;
}

// skipRender leaves out only the sizing and drawing at the end; nested looks are loaded with it
// off and go through both.
void CDrawObject::LoadRecord(CArchive& ar, int skipRender)
{
    ar >> KindName >> Bump3D >> F_B >> Grain >> Hidden >> Lock >> TextureTransp >> Transparency >> TTLayerTransp;
    Outline.Serialize(ar);
    Path.Serialize(ar);
    Image.Serialize(ar);
    BackColor = ReadColor(ar);
    DropColor = ReadColor(ar);
    FillColor = ReadColor(ar);
    ar >> Text >> sTextureName >> TranspType;
    ar >> LightVector[0] >> LightVector[1] >> LightVector[2];
    ar >> TextureScaleX >> TextureScaleY >> TextureAngle >> TextureAngleY;
    ar >> BitmapHeight >> BitmapWidth;
    // The picture's real size wins over the stored numbers, which count only when Image is empty.
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    ar >> AntiAlias >> BevelAngle >> BevelIntensity >> BevelType;
    AntiAlias = std::clamp(AntiAlias, 0, kMaxAntiAlias);
    if (IsSubPicture())
        BevelType = NOBEVEL;
    ar >> BevelWidth >> BitmapAngle >> BumpInt >> DovuzAType >> DropAngle >> DropIntensity >> DropOffset >>
        ShadowMargin >> DropType >> DropWidth;
    // A default from the whole-number width; block 1 replaces it with the exact one.
    DropWidthExact = ClampDropWidth(DropWidth);
    ar >> DovuzADNA[0] >> DovuzADNA[1] >> DovuzADNA[2];
    ar >> GradientAngle;
    int outerHeight = 0, outerLeft = 0, outerTop = 0, outerWidth = 0;
    ar >> outerHeight >> outerLeft;
    ar >> PendingRect.height >> PendingRect.x >> PendingRect.y >> PendingRect.width;
    ar >> OpenLineSize >> TextureOffsetX >> TextureOffsetY >> ColorFill;
    ar >> outerTop;
    ar >> TranspAngle >> TransparencyValue >> Type >> SubType;
    ar >> outerWidth;
    LoadFont(ar, Font);
    ar >> TextBold >> TextItalic >> TextOption >> FontSize >> TextAlign;
    LoadButtonLooks(ar);

    // Optional blocks; the transparency geometry of older records comes from
    // the pattern name first, and block 4 overrides it when present.
    bool boxRead = false;
    for (int block = 1; block <= kBlockCount; ++block) {
        int marker = 0;
        ar >> marker;
        // Runs before the end marker is looked at, so a record without any blocks still gets its
        // geometry.
        if (block == 1) {
            if (TranspType == L"Radial.tmb") {
                const double radial[6] = {0.5, 1, 0.5, 0.5, 0.5, 0};
                std::memcpy(TranspGeometry, radial, sizeof(TranspGeometry));
            } else if (TranspType == L"Linear.tmb") {
                const double a = TranspAngle * 3.1415926535 / 180;
                // Angle 0 runs from (0, 0.5) to (1, 0.5) and angle 90 from (0.5, 1) to (0.5, 0), a
                // line through the centre with its middle handle halfway.
                TranspGeometry[0] = 0.5 - std::cos(a) / 2;
                TranspGeometry[1] = 0.5 + std::cos(a) / 2;
                TranspGeometry[2] = 0.5;
                TranspGeometry[3] = 0.5 + std::sin(a) / 2;
                TranspGeometry[4] = 0.5 - std::sin(a) / 2;
            }
        }
        if (marker == kEndMarker)
            break;
        LoadBlock(ar, block);
        if (block == 8)
            boxRead = true;
        // With all blocks present the loop ends before meeting the end marker, so it is taken
        // here. Left unread, it would be mistaken for the next value of whatever follows, such as
        // the parent's data after a look.
        if (block == kBlockCount) {
            int endMarker = 0;
            ar >> endMarker;
        }
    }

    // The writer puts zeros in the outer box numbers, so they may be used only where block 8 is
    // missing. They are held to the same limit as its corners.
    if (!boxRead) {
        for (const int value : {outerLeft, outerTop, outerWidth, outerHeight})
            if (!IsPlausibleCoordinate(value))
                ThrowBadRecord(ar);
        Box.SetOuter(outerLeft, outerTop, outerWidth, outerHeight, GetOutlineMargin());
    }

    if (!skipRender) {
        // Sizing to the size read leaves the edges as read, so that saving
        // an opened project writes what it read.
        SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
        ShowSubpicture(0);
    }
}

// Each condition repeats one from StoreButtonLooks, on the values just read; if one differs, all
// that follows is read out of step.
void CDrawObject::LoadButtonLooks(CArchive& ar)
{
    ar >> ButtonState1 >> ButtonState2 >> ButtonSingle;
    auto loadLook = [&ar](CDrawObject*& slot) {
        LookDepthGuard depth(ar);
        // The new look is complete before the old one is deleted, so an exception frees only the
        // new look, through unique_ptr, and the slot keeps its pointer.
        auto look = std::make_unique<CDrawObject>();
        look->SerializeObject(ar, 0);
        delete slot;
        slot = look.release();
    };
    if (ButtonState1 && !ButtonSingle)
        loadLook(SubPicture1);
    if (ButtonState2 && !ButtonSingle)
        loadLook(SubPicture2);
    if ((ButtonState1 || ButtonState2) && !ButtonSingle) {
        int hasNormal = 0;
        ar >> hasNormal;
        if (hasNormal == 1)
            loadLook(SubPicture3);
    }
    if (ButtonState1 || ButtonState2)
        ar >> ButtonExtra;
    ar >> ButtonShown;
}

// The caller has already taken the marker. False means a block number without a case, and then
// nothing has been read.
bool CDrawObject::LoadBlock(CArchive& ar, int block)
{
    int obsolete = 0;
    switch (block) {
    case 1: {
        ar >> BitmapPaintOff >> RotationAngle >> TextureFlags[0] >> TextureFlags[1] >> ViewFlag1 >> ViewFlag2;
        ar >> DropWidthExact >> TexturePerspDist >> TexturePerspAngle;
        DropWidthExact = ClampDropWidth(DropWidthExact);
        ar >> LensShadow >> LensEnvFlag;
        int length = 0;
        ar >> length;
        // Tested before the length is widened to unsigned, where a negative number would become
        // huge.
        if (length < 0)
            ThrowBadRecord(ar);
        int header[2] = {0, 0};
        // Read as one run of bytes, covering the width and height that StoreBlocks writes one
        // after the other. They are held back until the SetPackageData calls are done, so the
        // values read are what remains.
        ar.EnsureRead(header, sizeof(header));
        SetPackageData(nullptr, 0);
        if (length > 0) {
            std::vector<BYTE> blob = ReadArchiveBlob(ar, static_cast<unsigned long long>(length));
            SetPackageData(blob.data(), length);
            ar >> LinkMirrorV >> LinkMirrorH;
        }
        PackageHeader = {header[0], header[1]};
        OutlineColor1 = ReadColor(ar);
        OutlineColor2 = ReadColor(ar);
        OutlineColor3 = ReadColor(ar);
        ar >> OutlineType >> OutlineWidth >> OutlineSoft >> OutlineSoftness >> OutlineAngle >> LightsOn;
        Lights.Serialize(ar);
        int combined = 0;
        ar >> combined;
        // Sharpen runs 0..100, so a thousand or more carries a detail amount.
        if (combined < 1000) {
            LayerSharpen = combined;
            LayerDetail = 0;
        } else {
            LayerSharpen = combined % 1000;
            LayerDetail = combined / 1000;
        }
        ar >> ColorCorrection[0] >> ColorCorrection[1] >> ColorCorrection[2];
        ar >> LinkId >> LinkSource;
        if (LinkSource > 0)
            ar >> LinkMirrorV >> LinkMirrorH;
        break;
    }
    case 2:
        ar >> MixingMode;
        break;
    case 3:
        ar >> LayerScaleY >> LayerScaleX >> LayerFlags[0] >> LayerFlags[1] >> LayerFlags[2] >> LayerZoom >>
            LayerOffsetX >> LayerOffsetY;
        break;
    case 4:
        ar >> GlobalOpacity;
        for (double& v : TranspGeometry)
            ar >> v;
        ar >> TranspFlags;
        LayerImage.Serialize(ar);
        break;
    case 5:
        ar >> SurfaceStrength >> SurfaceScale >> SurfaceRelief >> SurfaceTexture >> CombineMode >> obsolete >>
            PaintLayerOn;
        break;
    case 6:
        ar >> BumpStrength >> BumpScale >> BumpTexture >> BumpFlags;
        break;
    case 7:
        for (float& v : TransformCorners)
            ar >> v;
        break;
    case 8: {
        double left = 0, top = 0, right = 0, bottom = 0;
        int border = 0;
        ar >> left >> top >> right >> bottom >> border;
        // The corners are checked first, because the border limit is worked out from their
        // differences and would mean nothing with NaN.
        for (const double value : {left, top, right, bottom})
            if (!IsPlausibleCoordinate(value))
                ThrowBadRecord(ar);
        if (!IsPlausibleBorder(border, right - left, bottom - top))
            ThrowBadRecord(ar);
        Box.SetCorners(left, top, right, bottom, border);
        break;
    }
    case 9: {
        int width = 0, height = 0;
        ar >> width >> height;
        if (width < 0 || height < 0)
            ThrowBadRecord(ar);
        FreeLiquifyMap();
        if (width > 0 && height > 0) {
            // One entry per pixel of the outer box: more than a picture of
            // 32-bit pixels could ever have is damage.
            const unsigned long long count = static_cast<unsigned long long>(width) * height;
            // The count was widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits
            // and pass this test.
            if (count > INT_MAX / 4)
                ThrowBadRecord(ar);
            std::vector<BYTE> bytes = ReadArchiveBlob(ar, count * sizeof(LiquifyEntry));
            LiquifyMap = new (std::nothrow) LiquifyEntry[static_cast<size_t>(count)];
            if (LiquifyMap == nullptr)
                AfxThrowMemoryException();
            // The entries are copied as raw bytes, so LiquifyEntry must hold just dx and dy, in
            // that order and without padding, as StoreBlocks writes them one by one.
            std::memcpy(LiquifyMap, bytes.data(), bytes.size());
            // Set only once the map is filled, so the sizes do not announce entries that are not
            // there.
            LiquifyWidth = width;
            LiquifyHeight = height;
        }
        int npr = 0;
        ar >> npr;
        // 100 gives fill without pen, 10 pen without fill. A value up to 9 is a single switch that
        // sets both.
        if (npr > 9) {
            NPR_Fill_on = npr / 100;
            NPR_Pen_on = (npr % 100) / 10;
        } else {
            NPR_Fill_on = npr;
            NPR_Pen_on = npr;
        }
        ar >> NPRPen >> NPRPaper;
        ar >> NPRPenStrength >> NPRFillStrength >> NPRPenSize;
        ar >> NPRPaperMode >> NPRShakeTexture >> NPRShakeShadow >> NPRShadowPaint >> NPRUsePaperShadow >> NPRPenColor >>
            NPRTextOn >> NPROverlapEnds >> NPRShakeCoef >> NPRBlurTexture >> NPRReserved >> m_NPRUseLayertransp >>
            NPRChangeWithSize >> NPRMultistage >> NPRMultiStageCoef;
        // Derived from the pen colour, where -1 gives 1 and -2 gives 2; block 17 overwrites it
        // when present.
        UseFColor = NPRPenColor == -1 ? 1 : (NPRPenColor == -2 ? 2 : 0);
        break;
    }
    case 10:
        ar >> SourceFile >> SourceCrop[0] >> SourceCrop[2] >> SourceCrop[1] >> SourceCrop[3] >> SourceOption;
        break;
    case 11:
        Gradient.Serialize(ar);
        break;
    case 12:
    case 13:
        ar >> obsolete;
        break;
    case 14:
        ar >> CropRect[0] >> CropRect[1] >> CropRect[2] >> CropRect[3];
        break;
    case 15:
        ar >> RevealRect[0] >> RevealRect[1] >> RevealRect[2] >> RevealRect[3] >> RevealSoftness;
        break;
    case 16: {
        int x = 0, y = 0;
        ar >> x >> y;
        Anchor = CPoint(x, y);
        break;
    }
    case 17:
        ar >> ObjectId >> Unselectable >> FBF_ID >> FBF_stretchy >> FBFLoop >> FBFReverse >> FBFSpeed >>
            FBFPremultiplied >> PathProgress >> UseFColor >> NPRFrameSkip;
        // Needs FBF_ID from this block and sTextureName from the base part, so it cannot run
        // earlier.
        ResolveFrameTexture();
        break;
    default:
        return false;
    }
    return true;
}

// A stored FBF_ID other than 0 only tells that a library file is wanted; the number itself is
// replaced by the one AddFile returns for sTextureName. Having no library counts as a missing
// file.
void CDrawObject::ResolveFrameTexture()
{
    if (FBF_ID == 0)
        return;
    MissingTextureName.Empty();
    int id = 0;
    if (CAppServices::m_pFBFLibrary != nullptr) {
        // The library may swap in a cached copy's path; the name stays ours.
        CString path = sTextureName;
        id = CAppServices::m_pFBFLibrary->AddFile(path);
    }
    FBF_ID = id;
    // Without the file the object falls back to a white fill. The name is copied to
    // MissingTextureName before it is emptied, so it is not lost.
    if (id == 0) {
        FillColor = 0xFFFFFF;
        TextureMissing = 1;
        MissingTextureName = sTextureName;
        sTextureName.Empty();
    }
}
