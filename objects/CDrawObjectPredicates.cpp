#include "objects/CDrawObject.h"

BOOL CDrawObject::IsFBF() const
{
    return FBF_ID > 0;
}

BOOL CDrawObject::IsClone() const
{
    return LinkSource >= 1;
}

// A bitmap object's fill is its picture; every other kind is filled by
// colour, gradient or texture.
int CDrawObject::GetFillKind() const
{
    return Type;
}

int CDrawObject::GetCombineOperation() const
{
    return CombineMode;
}

BOOL CDrawObject::HasOriginalSource() const
{
    return !SourceFile.IsEmpty();
}

BOOL CDrawObject::IsLocked() const
{
    return Lock != 0;
}

int CDrawObject::GetBitmapAngle() const
{
    return BitmapAngle;
}

BOOL CDrawObject::IsSingleFrameButton() const
{
    return ButtonSingle != 0;
}

BOOL CDrawObject::IsMultiFrameButton() const
{
    return ButtonSingle == 0 && (ButtonState1 != 0 || ButtonState2 != 0);
}

BOOL CDrawObject::HasLayerImage() const
{
    return !Image.IsEmpty() || !LayerImage.IsEmpty();
}

// Case-sensitive: only these three names carry gradient handles.
BOOL CDrawObject::HasGradientTexture() const
{
    return sTextureName == L"Linear.tmb" || sTextureName == L"Radial.tmb" || sTextureName == L"Bilinear.tmb";
}
