#include "objects/CStyleFields.h"

#include <algorithm>
#include <iterator>

#include "objects/CDrawObject.h"

void CStyleFields::CopyTabFields(CDrawObject& target, const CDrawObject& source, int tab)
{
    switch (tab) {
    case kColor:
        target.Bump3D = source.Bump3D;
        target.F_B = source.F_B;
        target.Grain = source.Grain;
        target.BackColor = source.BackColor;
        target.FillColor = source.FillColor;
        target.TextureTransp = source.TextureTransp;
        target.ColorFill = source.ColorFill;
        target.DovuzAType = source.DovuzAType;
        std::copy(std::begin(source.DovuzADNA), std::end(source.DovuzADNA), std::begin(target.DovuzADNA));
        target.sTextureName = source.sTextureName;
        target.GradientAngle = source.GradientAngle;
        target.BumpInt = source.BumpInt;
        break;
    case kTransparency:
        target.TTLayerTransp = source.TTLayerTransp;
        target.TranspType = source.TranspType;
        target.TranspAngle = source.TranspAngle;
        target.TransparencyValue = source.TransparencyValue;
        target.MixingMode = source.MixingMode;
        std::copy(std::begin(source.TranspGeometry), std::end(source.TranspGeometry),
                  std::begin(target.TranspGeometry));
        target.TranspFlags = source.TranspFlags;
        break;
    case kBevel:
        target.BevelAngle = source.BevelAngle;
        target.BevelIntensity = source.BevelIntensity;
        target.BevelType = source.BevelType;
        target.BevelWidth = source.BevelWidth;
        break;
    case kEffect:
        target.DropAngle = source.DropAngle;
        target.DropIntensity = source.DropIntensity;
        // The integer width travels with the real one, so that a style read
        // back sets both.
        target.DropWidth = source.DropWidth;
        target.DropWidthExact = source.DropWidthExact;
        target.DropOffset = source.DropOffset;
        target.ShadowMargin = source.ShadowMargin;
        target.DropType = source.DropType;
        target.DropColor = source.DropColor;
        break;
    default:
        break;
    }
}

void CStyleFields::BuildSample(CDrawObject& sample, const CDrawObject& source, int tab)
{
    switch (tab) {
    case kColor:
    case kTransparency:
    case kBevel:
    case kEffect:
        CopyTabFields(sample, source, tab);
        break;
    default:
        sample.CopyFrom(source);
        break;
    }
    if (tab == kTransparency)
        sample.FillColor = RGB(0, 0, 0);
    else if (tab == kBevel)
        sample.FillColor = RGB(128, 128, 128);
    else if (tab == kEffect)
        sample.FillColor = RGB(224, 224, 224);
    else
        sample.FillColor = source.FillColor;
    if (source.IsTextPath())
        sample.MakeStyleSample();
    else
        sample.MakeCircle(CRect(0, 0, 65, 65));
}

void CStyleFields::CopyOwnImage(CDrawObject& target, const CDrawObject& source)
{
    if (!source.HasBitmap())
        return;
    target.Image = source.Image;
    target.BitmapWidth = source.BitmapWidth;
    target.BitmapHeight = source.BitmapHeight;
}

void CStyleDefaults::TakeFrom(const CDrawObject& source)
{
    m_colorFill = source.ColorFill;
    m_grain = source.Grain;
    m_frontBack = source.F_B;
    m_fillColor = source.FillColor;
    m_backColor = source.BackColor;
    m_textureName = source.sTextureName;
    m_bevelType = source.BevelType;
    m_bevelWidth = source.BevelWidth;
    m_bevelIntensity = source.BevelIntensity;
    m_bevelAngle = source.BevelAngle;
    m_set = true;
}

void CStyleDefaults::ApplyTo(CDrawObject& object) const
{
    if (!m_set)
        return;
    object.ColorFill = m_colorFill;
    object.Grain = m_grain;
    object.F_B = m_frontBack;
    object.FillColor = m_fillColor;
    object.BackColor = m_backColor;
    object.sTextureName = m_textureName;
    object.BevelType = m_bevelType;
    object.BevelWidth = m_bevelWidth;
    object.BevelIntensity = m_bevelIntensity;
    object.BevelAngle = m_bevelAngle;
}
