#pragma once
#include "platform/classlib/classlib.h"

#include "imaging/PixelTarget.h"

class C2DBox;
class CDIBSection;
class CDrawObject;

// The bound on the picture an object keeps. An object whose picture would be
// larger keeps it at a reduced scale (an integer divisor of its box) and is
// stretched over its box when drawn, so that one huge object cannot take
// gigabytes and minutes to show.
class CKeptPicture
{
public:
    // The most pixels a kept picture holds.
    static constexpr long long kPixelBound = 8192LL * 8192;
    // The most pixels a shadow or glow picture holds: the picture with room
    // for a blur around it.
    static constexpr long long kShadowPixelBound = 2 * kPixelBound;

    // The largest reduction: a box larger still (131,072 canvas pixels square)
    // is too large to render at all, as a picture too large for memory is.
    static constexpr int kMaxReduction = 16;

    // 1 when a width x height picture is within the bound, else the smallest
    // divisor of both sides that brings it within.
    static int Reduction(int width, int height);
    // The reduction of an object's render size (box plus twice its border).
    static int Reduction(const C2DBox& box);
    // A blur radius reaches no further than the picture's longer side: a
    // larger one (out-of-range settings) would only cost time.
    static double BlurRadius(double radius, int width, int height);
    // The box the object is rendered in: the same box, or its size divided by
    // the reduction with the top-left corner kept.
    static C2DBox ReducedBox(const C2DBox& box, int reduction);
    // The size of the picture kept for a box.
    static CSize Size(const C2DBox& box);

    // Where a kept picture lies on the canvas and by how much it is stretched.
    struct Placement
    {
        int scale = 1;
        long long left = 0, top = 0, width = 0, height = 0;
    };
    static Placement Place(const C2DBox& box, const CDIBSection& picture);

    // The part of the picture stretched over dest (nearest pixel) that lies
    // within `within`, top-down rectangles; false when none does.
    static bool StretchedPart(const CDIBSection& picture, const CRect& dest, const CRect& within, CDIBSection& part,
                              CRect& shown);
    // The picture stretched over dest (in the target's pixels) by nearest
    // pixel and mixed in mode; only the part inside the target's clip is made.
    static void DrawStretched(const CDIBSection& picture, const PixelTarget& target, const CRect& dest, int mode);
    // An object's kept pictures (shadow, then picture) drawn at 1 / scale of
    // canvas size, (x, y) being the target's origin in canvas pixels.
    static void DrawObject(const CDrawObject& object, const PixelTarget& target, int x, int y, int scale);
};
