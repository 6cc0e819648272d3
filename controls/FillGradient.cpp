/*
 * Draws a gradient as one-pixel solid lines, each coloured by BlendColor from its place between
 * the two edges.
 */
#include "controls/FillGradient.h"

#include <algorithm>

#include "platform/classlib/CDC.h"

namespace {

BYTE BlendChannel(BYTE a, BYTE b, float t)
{
    // t is the weight of a: a = 200, b = 100 and t = 0.25 give 75 + 50 = 125.
    const int value = static_cast<int>(static_cast<float>(b) * (1.0f - t) + static_cast<float>(a) * t);
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

} // namespace

COLORREF BlendColor(COLORREF clrA, COLORREF clrB, float t)
{
    return RGB(BlendChannel(GetRValue(clrA), GetRValue(clrB), t), BlendChannel(GetGValue(clrA), GetGValue(clrB), t),
               BlendChannel(GetBValue(clrA), GetBValue(clrB), t));
}

void FillGradient(CDC* pDC, const RECT& rect, COLORREF clrA, COLORREF clrB, BOOL bVertical)
{
    CRect whole(rect);
    CRect part(rect);
    CRect clip;
    const int kind = pDC->GetClipBox(&clip);
    // Without a usable clip box the whole rectangle is filled; a clip box that misses the
    // rectangle ends the call.
    if (kind != ERROR && kind != NULLREGION && !clip.IsRectEmpty()) {
        if (!part.IntersectRect(&whole, &clip))
            return;
    }
    if (bVertical) {
        const float height = static_cast<float>(std::max(1, whole.Height()));
        for (int y = part.top; y < part.bottom; ++y) {
            // Measured from the whole rectangle, not the clipped part. At a height of 100 the
            // first line has t = 1 and the last t = 0.01, so pure B is not quite reached.
            const float t = 1.0f - static_cast<float>(y - whole.top) / height;
            pDC->FillSolidRect(part.left, y, part.Width(), 1, BlendColor(clrA, clrB, t));
        }
    } else {
        const float width = static_cast<float>(std::max(1, whole.Width()));
        for (int x = part.left; x < part.right; ++x) {
            const float t = 1.0f - static_cast<float>(x - whole.left) / width;
            pDC->FillSolidRect(x, part.top, 1, part.Height(), BlendColor(clrA, clrB, t));
        }
    }
}
