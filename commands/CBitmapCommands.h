#pragma once
#include "platform/classlib/classlib.h"

#include "commands/CBitmapEffectsHost.h"

class CDrawObject;
class CZelkoraView;

// The Bitmap menu's commands: adjustments and effects on the active bitmap
// object's pixels, transparency and masks, the bitmap object's own
// transformation, tracing, textures and the bitmap shadow.
class CBitmapCommands
{
public:
    // The mask of the two-object commands lies on the bottom object of the
    // first two selected ones, the top one cuts it.
    struct Pair
    {
        CDrawObject* bottom = nullptr;
        CDrawObject* top = nullptr;
    };

    enum class Adjustment { EnhancePhoto, AutoLevel, Desaturate, InvertColors };
    // Mask From Top Object (anchored), inverted or not, and Mask From Object
    // (the top object's transparency cleared first), inverted or not.
    enum class Mask { FromTop, FromTopInverted, FromObject, FromInverted };

    static void Tone(CZelkoraView& view, Adjustment adjustment);
    static void InvertAlpha(CZelkoraView& view);
    // Brightness & Contrast, Hue & Saturation, Levels, Gaussian Blur and Sharpen.
    static void LiveDialog(CZelkoraView& view, CBitmapEffectsHost::BitmapDialog dialog);
    static void Tweak(CZelkoraView& view);
    static void PopArt(CZelkoraView& view);
    static void OilPainting(CZelkoraView& view);
    // Above 0 sharpens, below 0 softens.
    static void Sharpen(CZelkoraView& view, int amount);

    static void FromIntensity(CZelkoraView& view);
    static void WhiteTransparency(CZelkoraView& view);
    static void TransparencyFromFace(CZelkoraView& view);
    static void PairMask(CZelkoraView& view, Mask mask);
    static void CropToObject(CZelkoraView& view);

    // Apply Bitmap Changes asks first; the trace menu's variant does not.
    static void ApplyChanges(CZelkoraView& view, bool ask);
    static void ResetTransform(CZelkoraView& view);
    static void UpdateFromOriginal(CZelkoraView& view);
    static void MakeCropPermanent(CZelkoraView& view);
    static void TraceShape(CZelkoraView& view);
    static void MakeTexture(CZelkoraView& view);
    static void ShadowFromObjects(CZelkoraView& view);
    // A bitmap of the picked objects, which stay.
    static void CreateFromObjects(CZelkoraView& view);

    // Of the first two objects picked, ordered as the document draws them.
    static Pair FindPair(CZelkoraView& view);
};
