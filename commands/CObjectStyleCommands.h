#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// The canvas commands that change one property group of the active object
// and render it again: open-line width, anti-aliasing, the outline, the
// snapshot from the canvas, the texture and transformation resets, crop and
// squeeze, the bitmap and paint layers and the random texture.
class CObjectStyleCommands
{
public:
    // The open-line width by `step` (-1 or 1), kept within 1 to 60.
    static void StepLineWidth(CZelkoraView& view, int step);
    static void SetAntiAlias(CZelkoraView& view, int level);
    static void AddOutline(CZelkoraView& view);
    static void SnapshotFromObject(CZelkoraView& view);
    // The texture placement's resets: one part of it, or all.
    enum class TexturePart { All, Size, Angle, Offset, Perspective };
    static void ResetTexture(CZelkoraView& view, TexturePart part);
    static void ResetBitmapAngle(CZelkoraView& view);
    static void ResetPerspective(CZelkoraView& view);
    static void ResetTransformation(CZelkoraView& view);
    static void ResetCropSqueeze(CZelkoraView& view);
    static void RemoveBitmapLayer(CZelkoraView& view);
    static void RemovePaintLayer(CZelkoraView& view);
    static void ResizeBitmapLayer(CZelkoraView& view);
    static void RandomTexture(CZelkoraView& view);
};
