/*
 * Describes the fields of a drawable object in one table and copies them by walking it. A row
 * gives a field's name, its style tab, the copies that take it and the functions that copy,
 * compare and change it. Field builds a row from a member pointer, and the overloads of CopyValue,
 * SameValue and ChangeValue choose the treatment by the member's type. Copy picks rows by a mask
 * of uses and CopyTab by a tab, so a field joins or leaves a copy through its row alone.
 */
#include "objects/CObjectFields.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <type_traits>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/CStyleFields.h"

namespace {

// Copying, comparing and changing one value, by the kind of value.

template <class T>
void CopyValue(T& target, const T& source)
{
    target = source;
}

// Arrays cannot be assigned whole, so the elements are copied one by one. N is deduced from both
// arguments, so arrays of different lengths do not compile.
template <class T, size_t N>
void CopyValue(T (&target)[N], const T (&source)[N])
{
    std::copy(source, source + N, target);
}

// A plain function is preferred to a template that matches equally well, so the types with an
// overload below go through their own Copy instead of an assignment.
void CopyValue(CBezier& target, const CBezier& source)
{
    target.Copy(source);
}

void CopyValue(CPolynome& target, const CPolynome& source)
{
    target.Copy(source);
}

// Assignment is deleted for this class, so the general template could not serve it. Copy gives the
// target new points of its own, and neither object then deletes the other's.
void CopyValue(CMultiGradient& target, const CMultiGradient& source)
{
    target.Copy(source);
}

void CopyValue(CLightMaterial& target, const CLightMaterial& source)
{
    target.Copy(source);
}

void CopyValue(CDIBSection& target, const CDIBSection& source)
{
    // An empty picture is copied as empty: the copy must not keep its own.
    if (source.IsEmpty())
        target.MakeEmpty();
    else
        target.CopyFrom(&source);
}

template <class T>
bool SameValue(const T& a, const T& b)
{
    // Types with an equality operator are compared by it. The others are compared byte by byte,
    // which the assertion limits to plain data; a type that holds pointers to its content needs an
    // overload of its own, or only the addresses would be compared.
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        static_assert(std::is_trivially_copyable_v<T>);
        // Every byte counts, padding included, and in a fixed character array also what lies
        // behind the terminator.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

template <class T, size_t N>
bool SameValue(const T (&a)[N], const T (&b)[N])
{
    // The elements are compared with their own ==, not through SameValue, so an array of a type
    // without that operator does not compile.
    return std::equal(a, a + N, b);
}

bool SameValue(const C2DBox& a, const C2DBox& b)
{
    // The box holds its edges and sizes in two sets, one with names ending in Int, and both sets
    // must match along with the two borders.
    return a.m_border == b.m_border && a.m_border2 == b.m_border2 && a.m_left == b.m_left && a.m_top == b.m_top &&
           a.m_right == b.m_right && a.m_bottom == b.m_bottom && a.m_width == b.m_width && a.m_height == b.m_height &&
           a.m_leftInt == b.m_leftInt && a.m_topInt == b.m_topInt && a.m_rightInt == b.m_rightInt &&
           a.m_bottomInt == b.m_bottomInt && a.m_widthInt == b.m_widthInt && a.m_heightInt == b.m_heightInt;
}

bool SameValue(const CBezier& a, const CBezier& b)
{
    return a.IsEqual(&b) != 0;
}

bool SameValue(const CPolynome& a, const CPolynome& b)
{
    return a.IsEqual(&b) != 0;
}

bool SameValue(const CMultiGradient& a, const CMultiGradient& b)
{
    // The order of the points, the mode, the flag and the opacity all take part in this
    // comparison.
    return a.IsEqual(&b);
}

bool SameValue(const CLightMaterial& a, const CLightMaterial& b)
{
    return a.IsEqual(&b);
}

bool SameValue(const CDIBSection& a, const CDIBSection& b)
{
    // Two empty pictures are equal and an empty one never equals a filled one. Deciding this first
    // keeps the bits of an empty picture out of the comparison below.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    // The sizes are tested before the bits, so memcmp reads the same number of bytes from both
    // pictures. At four bytes a pixel the rows need no padding: 3 x 2 pixels make 24 bytes.
    return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight &&
           std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.m_nWidth) * a.m_nHeight * 4) == 0;
}

// The constraint keeps this template to numbers; class types need an overload of their own, and
// without one a row for such a field does not compile.
template <class T>
requires std::is_arithmetic_v<T>
void ChangeValue(T& value)
{
    // Types smaller than int are added as int and cast back, so a BYTE of 255 wraps to 0.
    value = static_cast<T>(value + 1);
}

// Every element is changed, not just the first. The call for an element finds only overloads
// declared above or this template itself, so it serves arrays of numbers, nested ones included.
template <class T, size_t N>
void ChangeValue(T (&values)[N])
{
    for (T& value : values)
        ChangeValue(value);
}

void ChangeValue(CString& value)
{
    value += L"~";
}

void ChangeValue(CPoint& value)
{
    ++value.x;
    ++value.y;
}

void ChangeValue(CRect& value)
{
    // Moving the left and bottom edges changes both sizes: (0, 0, 10, 10) becomes (1, 0, 10, 11),
    // one narrower and one taller.
    ++value.left;
    ++value.bottom;
}

void ChangeValue(PendingPlacement& value)
{
    ++value.x;
}

void ChangeValue(PackageSize& value)
{
    ++value.width;
}

void ChangeValue(LOGFONTW& value)
{
    ++value.lfHeight;
    ++value.lfFaceName[0];
}

void ChangeValue(C2DBox& value)
{
    // The left edge moves by 1 and the right by 2, so position and width both change: 0 to 10
    // becomes 1 to 12, which is one wider.
    value.SetCorners(value.m_left + 1, value.m_top, value.m_right + 2, value.m_bottom, value.m_border + 1);
}

void ChangeValue(CBezier& value)
{
    value.AddPoint(0.25, 0.75);
}

void ChangeValue(CPolynome& value)
{
    value.AddItem(250, 750, 0);
}

void ChangeValue(CMultiGradient& value)
{
    // The gradient takes ownership of the new point. The count alone then makes IsEqual tell the
    // gradient from its former state.
    value.AddPoint(new CMultiGradientItem(0.5, 0.5, 10, 20, 30));
}

void ChangeValue(CLightMaterial& value)
{
    value.AddLight(new CLightItem);
}

void ChangeValue(CDIBSection& value)
{
    // The new width always differs from the old one, so SameValue sees the change by size alone:
    // an empty picture becomes 2 x 2, and one of 5 x 7 becomes 6 x 2.
    value.Create(value.IsEmpty() ? 2 : value.m_nWidth + 1, 2);
    // Filling gives the new picture defined pixels, so that a copy of it can be compared with it
    // bit by bit.
    value.FillOpaque(RGB(10, 20, 30));
}

// Which copies take a field, and the style tab that carries it.
struct FieldKind
{
    // One of the tabs of CStyleFields, or kNoTab for a field that CopyTab must not reach.
    int tab;
    // Flags of ObjectField joined with |; at 0 no mask given to Copy selects the field.
    unsigned uses;
};

// Member is a template argument, so the lambdas capture nothing and convert to plain function
// pointers, which lets the table hold them. An overload for a new type has to stand above this
// template: ordinary name lookup sees only what is declared before it, and a general template
// could take the type instead.
template <auto Member>
constexpr ObjectField Field(const wchar_t* name, FieldKind kind)
{
    // The values are matched by position, so their order must follow the members of ObjectField.
    return {name,
            kind.tab,
            kind.uses,
            [](CDrawObject& target, const CDrawObject& source) { CopyValue(target.*Member, source.*Member); },
            [](const CDrawObject& a, const CDrawObject& b) { return SameValue(a.*Member, b.*Member); },
            [](CDrawObject& object) { ChangeValue(object.*Member); }};
}

// Fields that no copy of fields moves and nothing compares.
constexpr ObjectField Kept(const wchar_t* names, FieldKind kind)
{
    // Copy and CopyTab skip a row whose copy function is null; other code that walks the table
    // must test the three pointers as well. One row may name several fields, separated by spaces.
    return {names, kind.tab, kind.uses, nullptr, nullptr, nullptr};
}

void CopyPackage(CDrawObject& target, const CDrawObject& source)
{
    // The bytes and their length go over in one call, so the two cannot fall out of step as they
    // could in two separate rows.
    target.SetPackageData(source.PackageData, source.PackageLength);
}

bool SamePackage(const CDrawObject& a, const CDrawObject& b)
{
    // A null package and a present one differ even when both lengths are 0. After this test the
    // two pointers are either both null or both set, so the check of one below is enough to guard
    // memcmp.
    if (a.PackageLength != b.PackageLength || (a.PackageData == nullptr) != (b.PackageData == nullptr))
        return false;
    return a.PackageData == nullptr ||
           std::memcmp(a.PackageData, b.PackageData, static_cast<size_t>(a.PackageLength)) == 0;
}

void ChangePackage(CDrawObject& object)
{
    // With a null pointer and length 0 the range is empty, and the changed package is the single
    // byte added next.
    std::vector<BYTE> bytes(object.PackageData, object.PackageData + object.PackageLength);
    bytes.push_back(7);
    // The vector is gone when this function returns, so the object must hold its own copy of the
    // bytes by then.
    object.SetPackageData(bytes.data(), static_cast<int>(bytes.size()));
}

constexpr int kNoTab = ObjectField::kNoTab;
constexpr unsigned kRecord = ObjectField::kRecord;
constexpr unsigned kCopy = ObjectField::kCopy;
constexpr unsigned kAttribute = ObjectField::kAttribute;
constexpr unsigned kDefault = ObjectField::kDefault;

// A stored style setting: taken by the whole copy and the attribute copy.
constexpr FieldKind kStyle{kNoTab, kRecord | kCopy | kAttribute};
// The tab kinds reuse the uses of kStyle and add a tab, so their fields go with the whole copy and
// the attribute copy, and CopyTab can also take them by themselves.
constexpr FieldKind kColorStyle{CStyleFields::kColor, kStyle.uses};
// The extra flag makes a smaller group inside the style: Copy called with kDefault alone takes
// just the colour and bevel fields marked this way.
constexpr FieldKind kColorDefault{CStyleFields::kColor, kStyle.uses | kDefault};
constexpr FieldKind kTransparencyStyle{CStyleFields::kTransparency, kStyle.uses};
constexpr FieldKind kBevelDefault{CStyleFields::kBevel, kStyle.uses | kDefault};
constexpr FieldKind kEffectStyle{CStyleFields::kEffect, kStyle.uses};
constexpr FieldKind kLightsStyle{CStyleFields::kLights, kStyle.uses};
// Stored and taken by the whole copy only.
constexpr FieldKind kStored{kNoTab, kRecord | kCopy};
// Stored; taken by the attribute copy only.
constexpr FieldKind kButton{kNoTab, kRecord | kAttribute};
// Stored, but each object keeps its own through any copy.
constexpr FieldKind kOwnStored{kNoTab, kRecord};
// Not stored: working state the copies take along, or that each object keeps.
constexpr FieldKind kWorkingCopied{kNoTab, kCopy};
// Not stored, yet taken by both copies. AnchorOrigin is of this kind, so it stays together with
// Anchor, which both copies take too.
constexpr FieldKind kWorkingAttribute{kNoTab, kCopy | kAttribute};
// Without any use or tab, neither Copy nor CopyTab reaches such a field, but a row made by Field
// still lets it be compared and changed.
constexpr FieldKind kWorking{kNoTab, 0};

} // namespace

std::span<const ObjectField> CObjectFields::All()
{
    using O = CDrawObject;
    // The table is static because the returned span only points at it, and it is built once, on
    // the first call. A member of the object without a row here takes no part in Copy or CopyTab.
    // Fields that make sense only together, such as a buffer and its length, share one row with
    // functions written for them. Rows run in the order they stand in.
    static const ObjectField kFields[] = {
        // Colour and texture tab.
        Field<&O::Bump3D>(L"Bump3D", kColorStyle),
        Field<&O::F_B>(L"F_B", kColorDefault),
        Field<&O::Grain>(L"Grain", kColorDefault),
        Field<&O::BackColor>(L"BackColor", kColorDefault),
        Field<&O::FillColor>(L"FillColor", kColorDefault),
        Field<&O::TextureTransp>(L"TextureTransp", kColorStyle),
        Field<&O::ColorFill>(L"ColorFill", kColorDefault),
        Field<&O::DovuzAType>(L"DovuzAType", kColorStyle),
        Field<&O::DovuzADNA>(L"DovuzADNA", kColorStyle),
        Field<&O::sTextureName>(L"sTextureName", kColorDefault),
        Field<&O::GradientAngle>(L"GradientAngle", kColorStyle),
        Field<&O::BumpInt>(L"BumpInt", kColorStyle),

        // Transparency tab.
        Field<&O::TTLayerTransp>(L"TTLayerTransp", kTransparencyStyle),
        Field<&O::TranspType>(L"TranspType", kTransparencyStyle),
        Field<&O::TranspAngle>(L"TranspAngle", kTransparencyStyle),
        Field<&O::TransparencyValue>(L"TransparencyValue", kTransparencyStyle),
        Field<&O::MixingMode>(L"MixingMode", kTransparencyStyle),
        Field<&O::TranspGeometry>(L"TranspGeometry", kTransparencyStyle),
        Field<&O::TranspFlags>(L"TranspFlags", kTransparencyStyle),

        // Bevel tab.
        Field<&O::BevelAngle>(L"BevelAngle", kBevelDefault),
        Field<&O::BevelIntensity>(L"BevelIntensity", kBevelDefault),
        Field<&O::BevelType>(L"BevelType", kBevelDefault),
        Field<&O::BevelWidth>(L"BevelWidth", kBevelDefault),

        // Shadow and effect tab; the integer drop width travels with the real
        // one, so that a style read back sets both.
        Field<&O::DropAngle>(L"DropAngle", kEffectStyle),
        Field<&O::DropIntensity>(L"DropIntensity", kEffectStyle),
        Field<&O::DropWidth>(L"DropWidth", kEffectStyle),
        Field<&O::DropWidthExact>(L"DropWidthExact", kEffectStyle),
        Field<&O::DropOffset>(L"DropOffset", kEffectStyle),
        Field<&O::ShadowMargin>(L"ShadowMargin", kEffectStyle),
        Field<&O::DropType>(L"DropType", kEffectStyle),
        Field<&O::DropColor>(L"DropColor", kEffectStyle),

        // Lights tab.
        Field<&O::LightsOn>(L"LightsOn", kLightsStyle),
        Field<&O::Lights>(L"Lights", kLightsStyle),

        // Style settings no tab of their own carries.
        Field<&O::TransformCorners>(L"TransformCorners", kStyle),
        Field<&O::SurfaceStrength>(L"SurfaceStrength", kStyle),
        Field<&O::SurfaceScale>(L"SurfaceScale", kStyle),
        Field<&O::SurfaceRelief>(L"SurfaceRelief", kStyle),
        Field<&O::SurfaceTexture>(L"SurfaceTexture", kStyle),
        Field<&O::BumpStrength>(L"BumpStrength", kStyle),
        Field<&O::BumpScale>(L"BumpScale", kStyle),
        Field<&O::BumpTexture>(L"BumpTexture", kStyle),
        Field<&O::BumpFlags>(L"BumpFlags", kStyle),
        Field<&O::Gradient>(L"Gradient", kStyle),
        Field<&O::FBF_ID>(L"FBF_ID", kStyle),
        Field<&O::FBF_stretchy>(L"FBF_stretchy", kStyle),
        Field<&O::FBFLoop>(L"FBFLoop", kStyle),
        Field<&O::FBFReverse>(L"FBFReverse", kStyle),
        Field<&O::FBFSpeed>(L"FBFSpeed", kStyle),
        Field<&O::FBFPremultiplied>(L"FBFPremultiplied", kStyle),
        Field<&O::PathProgress>(L"PathProgress", kStyle),
        Field<&O::LayerScaleY>(L"LayerScaleY", kStyle),
        Field<&O::LayerScaleX>(L"LayerScaleX", kStyle),
        Field<&O::LayerOffsetX>(L"LayerOffsetX", kStyle),
        Field<&O::LayerOffsetY>(L"LayerOffsetY", kStyle),
        Field<&O::LayerFlags>(L"LayerFlags", kStyle),
        Field<&O::LayerZoom>(L"LayerZoom", kStyle),
        Field<&O::ColorCorrection>(L"ColorCorrection", kStyle),
        Field<&O::OutlineSoft>(L"OutlineSoft", kStyle),
        Field<&O::OutlineSoftness>(L"OutlineSoftness", kStyle),
        Field<&O::OutlineColor1>(L"OutlineColor1", kStyle),
        Field<&O::OutlineColor2>(L"OutlineColor2", kStyle),
        Field<&O::OutlineColor3>(L"OutlineColor3", kStyle),
        Field<&O::OutlineType>(L"OutlineType", kStyle),
        Field<&O::OutlineWidth>(L"OutlineWidth", kStyle),
        Field<&O::OutlineAngle>(L"OutlineAngle", kStyle),
        Field<&O::LayerSharpen>(L"LayerSharpen", kStyle),
        Field<&O::LayerDetail>(L"LayerDetail", kStyle),
        Field<&O::LinkMirrorV>(L"LinkMirrorV", kStyle),
        Field<&O::LinkMirrorH>(L"LinkMirrorH", kStyle),
        Field<&O::LensEnvFlag>(L"LensEnvFlag", kStyle),
        Field<&O::LensShadow>(L"LensShadow", kStyle),
        Field<&O::BitmapAngle>(L"BitmapAngle", kStyle),
        Field<&O::GlobalOpacity>(L"GlobalOpacity", kStyle),
        Field<&O::Transparency>(L"Transparency", kStyle),
        Field<&O::OpenLineSize>(L"OpenLineSize", kStyle),
        Field<&O::TextureScaleX>(L"TextureScaleX", kStyle),
        Field<&O::TextureScaleY>(L"TextureScaleY", kStyle),
        Field<&O::TextureAngle>(L"TextureAngle", kStyle),
        Field<&O::TextureAngleY>(L"TextureAngleY", kStyle),
        Field<&O::TextureOffsetX>(L"TextureOffsetX", kStyle),
        Field<&O::TextureOffsetY>(L"TextureOffsetY", kStyle),
        Field<&O::TextureFlags>(L"TextureFlags", kStyle),
        Field<&O::TexturePerspDist>(L"TexturePerspDist", kStyle),
        Field<&O::TexturePerspAngle>(L"TexturePerspAngle", kStyle),
        Field<&O::Anchor>(L"Anchor", kStyle),
        Field<&O::AnchorOrigin>(L"AnchorOrigin", kWorkingAttribute),
        {L"LiquifyMap LiquifyWidth LiquifyHeight", kNoTab, kStored.uses | ObjectField::kAttributeWithMap,
         &CObjectFields::CopyLiquifyMap, &CObjectFields::SameLiquifyMap, &CObjectFields::ChangeLiquifyMap},

        // Button looks: the states travel with the style; the looks themselves
        // (SubPicture1 to 3, below) are made by CopyAttributes.
        Field<&O::ButtonState1>(L"ButtonState1", kButton),
        Field<&O::ButtonState2>(L"ButtonState2", kButton),
        Field<&O::ButtonSingle>(L"ButtonSingle", kButton),
        Field<&O::ButtonExtra>(L"ButtonExtra", kButton),
        Field<&O::ButtonShown>(L"ButtonShown", kOwnStored),

        // Kind, geometry and pictures.
        Field<&O::Type>(L"Type", kStored),
        Field<&O::SubType>(L"SubType", kStored),
        Field<&O::KindName>(L"KindName", kStored),
        Field<&O::Outline>(L"Outline", kStored),
        Field<&O::Path>(L"Path", kStored),
        Field<&O::Box>(L"Box", kStored),
        Field<&O::PendingRect>(L"PendingRect", kStored),
        Field<&O::AntiAlias>(L"AntiAlias", kStored),
        Field<&O::Image>(L"Image", kStored),
        Field<&O::BitmapWidth>(L"BitmapWidth", kStored),
        Field<&O::BitmapHeight>(L"BitmapHeight", kStored),
        Field<&O::LayerImage>(L"LayerImage", kStored),
        Field<&O::CropRect>(L"CropRect", kStored),
        Field<&O::RevealRect>(L"RevealRect", kStored),
        Field<&O::RevealSoftness>(L"RevealSoftness", kStored),
        Field<&O::SourceFile>(L"SourceFile", kStored),
        Field<&O::SourceCrop>(L"SourceCrop", kStored),
        Field<&O::SourceOption>(L"SourceOption", kStored),
        Field<&O::LightVector>(L"LightVector", kStored),
        Field<&O::Hidden>(L"Hidden", kStored),
        Field<&O::Lock>(L"Lock", kStored),
        Field<&O::Unselectable>(L"Unselectable", kStored),
        Field<&O::PaintLayerOn>(L"PaintLayerOn", kStored),
        Field<&O::LinkId>(L"LinkId", kStored),
        Field<&O::LinkSource>(L"LinkSource", kStored),
        {L"PackageData PackageLength", kNoTab, kStored.uses, &CopyPackage, &SamePackage, &ChangePackage},
        Field<&O::PackageHeader>(L"PackageHeader", kStored),

        // Text.
        Field<&O::Text>(L"Text", kStored),
        Field<&O::TextBold>(L"TextBold", kStored),
        Field<&O::TextItalic>(L"TextItalic", kStored),
        Field<&O::TextOption>(L"TextOption", kStored),
        Field<&O::FontSize>(L"FontSize", kStored),
        Field<&O::TextAlign>(L"TextAlign", kStored),
        Field<&O::Font>(L"Font", kStored),

        // Paint-style (NPR) layer.
        Field<&O::NPR_Fill_on>(L"NPR_Fill_on", kStored),
        Field<&O::NPR_Pen_on>(L"NPR_Pen_on", kStored),
        Field<&O::NPRPen>(L"NPRPen", kStored),
        Field<&O::NPRPaper>(L"NPRPaper", kStored),
        Field<&O::NPRPenStrength>(L"NPRPenStrength", kStored),
        Field<&O::NPRFillStrength>(L"NPRFillStrength", kStored),
        Field<&O::NPRPenSize>(L"NPRPenSize", kStored),
        Field<&O::NPRPaperMode>(L"NPRPaperMode", kStored),
        Field<&O::NPRShakeTexture>(L"NPRShakeTexture", kStored),
        Field<&O::NPRShakeShadow>(L"NPRShakeShadow", kStored),
        Field<&O::NPRShadowPaint>(L"NPRShadowPaint", kStored),
        Field<&O::NPRUsePaperShadow>(L"NPRUsePaperShadow", kStored),
        Field<&O::NPRPenColor>(L"NPRPenColor", kStored),
        Field<&O::UseFColor>(L"UseFColor", kStored),
        Field<&O::NPRFrameSkip>(L"NPRFrameSkip", kStored),
        Field<&O::NPRTextOn>(L"NPRTextOn", kStored),
        Field<&O::NPROverlapEnds>(L"NPROverlapEnds", kStored),
        Field<&O::NPRShakeCoef>(L"NPRShakeCoef", kStored),
        Field<&O::NPRBlurTexture>(L"NPRBlurTexture", kStored),
        Field<&O::NPRReserved>(L"NPRReserved", kStored),
        Field<&O::m_NPRUseLayertransp>(L"m_NPRUseLayertransp", kStored),
        Field<&O::NPRChangeWithSize>(L"NPRChangeWithSize", kStored),
        Field<&O::NPRMultistage>(L"NPRMultistage", kStored),
        Field<&O::NPRMultiStageCoef>(L"NPRMultiStageCoef", kStored),

        // Stored, but each object keeps its own through a copy.
        Field<&O::ObjectId>(L"ObjectId", kOwnStored),
        Field<&O::CombineMode>(L"CombineMode", kOwnStored),
        Field<&O::RotationAngle>(L"RotationAngle", kOwnStored),
        Field<&O::ViewFlag1>(L"ViewFlag1", kOwnStored),
        Field<&O::ViewFlag2>(L"ViewFlag2", kOwnStored),
        Field<&O::BitmapPaintOff>(L"BitmapPaintOff", kOwnStored),

        // Working state the whole copy takes along.
        Field<&O::PendingRectSet>(L"PendingRectSet", kWorkingCopied),
        Field<&O::Rendered>(L"Rendered", kWorkingCopied),
        Field<&O::Reserved3>(L"Reserved3", kWorkingCopied),

        // Working state each object keeps: its key, caches, renders and the
        // animation's passing values.
        Field<&O::Key>(L"Key", kWorking),
        Field<&O::Reserved1>(L"Reserved1", kWorking),
        Field<&O::LensCache>(L"LensCache", kWorking),
        Field<&O::LensFlareDirty>(L"LensFlareDirty", kWorking),
        Field<&O::LensFlareFrame>(L"LensFlareFrame", kWorking),
        Field<&O::TextureMissing>(L"TextureMissing", kWorking),
        Field<&O::MissingTextureName>(L"MissingTextureName", kWorking),
        Field<&O::GhostOpacity>(L"GhostOpacity", kWorking),
        Field<&O::FBFTime>(L"FBFTime", kWorking),
        Field<&O::AnimationFrame>(L"AnimationFrame", kWorking),
        Field<&O::ShakeMapAmount>(L"ShakeMapAmount", kWorking),
        Field<&O::RenderScale>(L"RenderScale", kWorking),
        Field<&O::TextureUpsample>(L"TextureUpsample", kWorking),
        Field<&O::SurfaceUpsample>(L"SurfaceUpsample", kWorking),
        Field<&O::NPRUpsample>(L"NPRUpsample", kWorking),
        Field<&O::TranspTextureUpsample>(L"TranspTextureUpsample", kWorking),
        Field<&O::MaskQuality>(L"MaskQuality", kWorking),
        Field<&O::ShadowImage>(L"ShadowImage", kWorking),
        Field<&O::WorkImage>(L"WorkImage", kWorking),
        Field<&O::RenderTime>(L"RenderTime", kWorking),
        Field<&O::FastRender>(L"FastRender", kWorking),

        // Blocks the object owns that no copy of fields moves.
        Kept(L"SubPicture1 SubPicture2 SubPicture3", kOwnStored),
        Kept(L"PaintLayerCache ShapeMaskKept", kWorking),
    };
    return kFields;
}

// One shared bit between the mask and the row is enough, and a row that matches several bits is
// still copied once. With kAttribute, Grain is taken because its kind includes that flag, while
// Box, which has only kRecord and kCopy, is left alone. The liquify map carries kAttributeWithMap
// in place of kAttribute, so an attribute copy moves it only when the caller adds that flag.
void CObjectFields::Copy(CDrawObject& target, const CDrawObject& source, unsigned uses)
{
    for (const ObjectField& field : All())
        if ((field.uses & uses) != 0 && field.copy != nullptr)
            field.copy(target, source);
}

void CObjectFields::CopyTab(CDrawObject& target, const CDrawObject& source, int tab)
{
    // Rows without a tab hold this same value, so going on would copy all of them, among them the
    // object's key, caches and other working state.
    if (tab == ObjectField::kNoTab)
        return;
    // Only the tab decides here; the uses of the row are not looked at.
    for (const ObjectField& field : All())
        if (field.tab == tab && field.copy != nullptr)
            field.copy(target, source);
}

// The length of the map is the product of its two sizes, so the three fields are handed over as
// one block and share a single row in the table.
void CObjectFields::CopyLiquifyMap(CDrawObject& target, const CDrawObject& source)
{
    target.CopyLiquifyMap(source);
}

bool CObjectFields::SameLiquifyMap(const CDrawObject& a, const CDrawObject& b)
{
    // Equal sizes make one count valid for both maps, and a missing map never equals a present
    // one, whatever the sizes say.
    if (a.LiquifyWidth != b.LiquifyWidth || a.LiquifyHeight != b.LiquifyHeight ||
        (a.LiquifyMap == nullptr) != (b.LiquifyMap == nullptr))
        return false;
    // Both sizes are widened before they are multiplied, so the product is not formed in int.
    const size_t count = static_cast<size_t>(a.LiquifyWidth) * static_cast<size_t>(a.LiquifyHeight);
    // The entries are compared as bytes, so 0.0 and -0.0 count as different although == would call
    // them equal.
    return a.LiquifyMap == nullptr || std::memcmp(a.LiquifyMap, b.LiquifyMap, count * sizeof(LiquifyEntry)) == 0;
}

// Replaces the map by a single row one entry wider than before: 4 x 3 becomes 5 x 1, and an object
// with a width of 0 gets 1 x 1. The different width is enough for SameLiquifyMap to see the
// change.
void CObjectFields::ChangeLiquifyMap(CDrawObject& object)
{
    // The old width is read before the map is freed, so the result does not depend on what freeing
    // does to the sizes.
    const int width = object.LiquifyWidth + 1;
    object.FreeLiquifyMap();
    // The empty parentheses set all entries to zero, so those after the first have defined values
    // when the map is compared or copied.
    object.LiquifyMap = new LiquifyEntry[static_cast<size_t>(width)]();
    object.LiquifyMap[0] = {1.5f, -2.5f};
    // The sizes must match the entries just allocated, because SameLiquifyMap works out from them
    // how many to read.
    object.LiquifyWidth = width;
    object.LiquifyHeight = 1;
}
