/*
 * Decides whether two objects could share one rendered picture, by comparing their settings group
 * by group. Each group yields one bool, and the objects count as the same only if all groups
 * agree. The answer is cautious: where pictures or stored looks are involved it reports a
 * difference without looking at pixels. A setting that affects rendering but is not listed here
 * would let one object be shown with another's picture, so new settings have to be added to a
 * group.
 */
#include "objects/CDrawObject.h"

#include <algorithm>

namespace {

// Taking arrays by reference lets the compiler check that both have the same length; a plain
// pointer would not compile. Doubles must match exactly, and a NaN differs even from itself, which
// errs towards rendering again.
template <class T, size_t N>
bool Same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(a, a + N, b);
}

} // namespace

// Every setting that reaches the rendered pictures, compared exactly. Objects
// that carry pixels of their own or stored button looks never count as equal:
// those pictures are not compared.
BOOL CDrawObject::IsRenderDifferent(const CDrawObject& o) const
{
    // Some of these values are changed by rendering: StageShapeMask sets Transparency, and
    // RenderSteps empties a SurfaceTexture named "None.jpg". Two objects with like settings can
    // therefore differ while just one of them has been rendered.
    const bool textureAndBump = Bump3D == o.Bump3D && F_B == o.F_B && Grain == o.Grain &&
                                TextureTransp == o.TextureTransp && Transparency == o.Transparency &&
                                TTLayerTransp == o.TTLayerTransp && SurfaceStrength == o.SurfaceStrength &&
                                SurfaceScale == o.SurfaceScale && SurfaceRelief == o.SurfaceRelief &&
                                SurfaceTexture == o.SurfaceTexture && BumpStrength == o.BumpStrength &&
                                BumpScale == o.BumpScale && BumpTexture == o.BumpTexture && BumpFlags == o.BumpFlags;
    // CropRect and RevealRect are fractions of the picture, so they can be compared without regard
    // to its size.
    const bool pictureGeometry = Same(TransformCorners, o.TransformCorners) && Same(CropRect, o.CropRect) &&
                                 Same(RevealRect, o.RevealRect) && RevealSoftness == o.RevealSoftness;
    // Both objects must be without pictures. Two objects holding the very same image still count
    // as different, since comparing pixels is not attempted.
    const bool noPictures = Image.IsEmpty() && o.Image.IsEmpty() && LayerImage.IsEmpty() && o.LayerImage.IsEmpty();
    // Strings are compared with case, so a texture name in other capitals counts as another
    // texture.
    const bool coloursAndStrings = BackColor == o.BackColor && DropColor == o.DropColor && FillColor == o.FillColor &&
                                   Text == o.Text && sTextureName == o.sTextureName && TranspType == o.TranspType;
    const bool texturePlacement = Same(LightVector, o.LightVector) && TextureScaleX == o.TextureScaleX &&
                                  TextureScaleY == o.TextureScaleY && TextureAngle == o.TextureAngle &&
                                  TextureAngleY == o.TextureAngleY && TextureOffsetX == o.TextureOffsetX &&
                                  TextureOffsetY == o.TextureOffsetY && TexturePerspDist == o.TexturePerspDist &&
                                  TexturePerspAngle == o.TexturePerspAngle;
    const bool bitmapAndBevel = BitmapHeight == o.BitmapHeight && BitmapWidth == o.BitmapWidth &&
                                BevelAngle == o.BevelAngle && BevelIntensity == o.BevelIntensity &&
                                BevelType == o.BevelType && BevelWidth == o.BevelWidth &&
                                BitmapAngle == o.BitmapAngle && BumpInt == o.BumpInt;
    // DovuzAType may have been set to 0 by the swatch stage, so it too depends on whether an
    // object has been rendered.
    const bool effects = DovuzAType == o.DovuzAType && Same(DovuzADNA, o.DovuzADNA) && DropAngle == o.DropAngle &&
                         DropIntensity == o.DropIntensity && DropOffset == o.DropOffset &&
                         ShadowMargin == o.ShadowMargin && DropType == o.DropType && DropWidth == o.DropWidth &&
                         DropWidthExact == o.DropWidthExact && GradientAngle == o.GradientAngle &&
                         OpenLineSize == o.OpenLineSize;
    const bool layerPlacement = LayerScaleX == o.LayerScaleX && LayerScaleY == o.LayerScaleY &&
                                LayerOffsetX == o.LayerOffsetX && LayerOffsetY == o.LayerOffsetY &&
                                Same(LayerFlags, o.LayerFlags) && LayerZoom == o.LayerZoom;
    // GlobalOpacity is part of the comparison because RenderSteps scales the alpha of the finished
    // picture by it.
    const bool transparency = ColorFill == o.ColorFill && TranspAngle == o.TranspAngle &&
                              TransparencyValue == o.TransparencyValue && MixingMode == o.MixingMode &&
                              GlobalOpacity == o.GlobalOpacity && Same(TranspGeometry, o.TranspGeometry) &&
                              TranspFlags == o.TranspFlags;
    const bool kind = Type == o.Type && SubType == o.SubType;
    const bool lensPackageOutline =
        LensEnvFlag == o.LensEnvFlag && LensShadow == o.LensShadow && PackageLength == o.PackageLength &&
        OutlineColor1 == o.OutlineColor1 && OutlineColor2 == o.OutlineColor2 && OutlineColor3 == o.OutlineColor3 &&
        OutlineType == o.OutlineType && OutlineWidth == o.OutlineWidth && OutlineSoft == o.OutlineSoft &&
        OutlineSoftness == o.OutlineSoftness && OutlineAngle == o.OutlineAngle;
    // wcsncmp stops at the end of the name, so leftover characters behind it in the fixed array do
    // not matter. The other members of Font are not compared; size and style enter through
    // FontSize, TextBold and TextItalic.
    const bool textLayout = TextBold == o.TextBold && TextItalic == o.TextItalic && TextOption == o.TextOption &&
                            FontSize == o.FontSize && TextAlign == o.TextAlign &&
                            wcsncmp(Font.lfFaceName, o.Font.lfFaceName, LF_FACESIZE) == 0;
    // LinkSource belongs here because RenderSteps consults it before running the paint layer on a
    // bitmap.
    const bool switches = LightsOn == o.LightsOn && LayerSharpen == o.LayerSharpen && LayerDetail == o.LayerDetail &&
                          PaintLayerOn == o.PaintLayerOn && Same(ColorCorrection, o.ColorCorrection) &&
                          LinkMirrorH == o.LinkMirrorH && LinkMirrorV == o.LinkMirrorV && LinkId == o.LinkId &&
                          LinkSource == o.LinkSource;
    // A stored button picture on either side is enough to make the objects different, even if both
    // point to the same one.
    const bool looks = ButtonState1 == o.ButtonState1 && ButtonSingle == o.ButtonSingle &&
                       ButtonState2 == o.ButtonState2 && SubPicture1 == nullptr && SubPicture2 == nullptr &&
                       o.SubPicture1 == nullptr && o.SubPicture2 == nullptr;
    // Both shapes are compared whatever the object's type, so a difference in a shape that the
    // type does not draw still counts.
    const bool shape = Outline.IsEqual(&o.Outline) && Path.IsEqual(&o.Path);
    const bool lights = Lights.IsEqual(&o.Lights);
    // Width and border are added first, as in RenderSteps, because just the sum sets the picture's
    // size: 100 + 4 equals 98 + 6. The place of the box is not compared, so moving an object does
    // not make it different.
    const bool size = o.Box.m_widthInt + o.Box.m_border2 == Box.m_widthInt + Box.m_border2 &&
                      o.Box.m_heightInt + o.Box.m_border2 == Box.m_heightInt + Box.m_border2 && o.LiquifyMap == nullptr;
    // Compared even when the paint layer is off. That can cost a needless render but cannot pass
    // off a wrong picture as the right one.
    const bool paintLayer =
        NPR_Pen_on == o.NPR_Pen_on && NPR_Fill_on == o.NPR_Fill_on && NPRPen == o.NPRPen && NPRPaper == o.NPRPaper &&
        NPRPenStrength == o.NPRPenStrength && NPRFillStrength == o.NPRFillStrength && NPRPenSize == o.NPRPenSize &&
        NPRPaperMode == o.NPRPaperMode && NPRShakeTexture == o.NPRShakeTexture && NPRShakeShadow == o.NPRShakeShadow &&
        NPRShadowPaint == o.NPRShadowPaint && NPRUsePaperShadow == o.NPRUsePaperShadow &&
        NPRPenColor == o.NPRPenColor && UseFColor == o.UseFColor && NPRTextOn == o.NPRTextOn &&
        NPROverlapEnds == o.NPROverlapEnds && NPRShakeCoef == o.NPRShakeCoef && NPRFrameSkip == o.NPRFrameSkip &&
        NPRBlurTexture == o.NPRBlurTexture && NPRReserved == o.NPRReserved &&
        m_NPRUseLayertransp == o.m_NPRUseLayertransp && NPRChangeWithSize == o.NPRChangeWithSize &&
        NPRMultistage == o.NPRMultistage && NPRMultiStageCoef == o.NPRMultiStageCoef;
    const bool gradients = Gradient.IsEqual(&o.Gradient);

    // The groups have been worked out by now; this line just joins them, and a single false one is
    // enough for a difference.
    const bool same = textureAndBump && pictureGeometry && noPictures && coloursAndStrings && texturePlacement &&
                      bitmapAndBevel && effects && layerPlacement && transparency && kind && lensPackageOutline &&
                      textLayout && switches && looks && shape && lights && size && paintLayer && gradients;
    // The sense turns round here: TRUE tells the caller that the pictures may differ.
    return same ? FALSE : TRUE;
}
