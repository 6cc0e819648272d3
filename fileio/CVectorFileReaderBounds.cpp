// What one import may make, for the whole drawing: the shapes' points and
// edges, the pictures kept at once and the pixels rendered in all. The read
// ends at the first shape past a bound, keeping what it made, and says so.
#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cmath>

#include "core/CUserPrompt.h"
#include "objects/CDrawObject.h"

long long CVectorFileReader::KeptBytesOf(const CDrawObject& object)
{
    // Its picture as large as its box, whether drawn yet or not; a larger
    // one than the canvas keeps is kept scaled down to it.
    const long long border = object.Box.m_border2;
    const long long width = std::clamp<long long>(object.Box.m_widthInt + border, 0, kLargestPicture);
    const long long height = std::clamp<long long>(object.Box.m_heightInt + border, 0, kLargestPicture);
    return object.PackageLength + 4 * width * height;
}

long long CVectorFileReader::MaxKeptBytes() const
{
    // Four pictures of the target width squared, for a wide target.
    return std::max(kMaxKeptBytes, 16ll * TargetWidth * TargetWidth);
}

long long CVectorFileReader::MaxRenderedPixels() const
{
    return std::max(kMaxRenderedPixels, 16ll * TargetWidth * TargetWidth);
}

bool CVectorFileReader::Affords(long long points, double edgePixels)
{
    if (points > kMaxShapePoints || Points + points > kMaxPoints || !(EdgePixels + edgePixels <= kMaxEdgePixels))
        Full = true;
    if (Full)
        return false;
    Points += points;
    EdgePixels += edgePixels;
    return true;
}

bool CVectorFileReader::Fits(long long points)
{
    if (points > kMaxShapePoints || Points + points > kMaxPoints)
        Full = true;
    return !Full;
}

double CVectorFileReader::EdgePixelsOf(const std::vector<std::vector<POINT>>& rings, double unit) const
{
    double length = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const std::vector<POINT>& ring : rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const POINT& a = ring[i];
            const POINT& b = ring[(i + 1) % ring.size()];
            length += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
            left = first ? a.x : std::min<double>(left, a.x);
            top = first ? a.y : std::min<double>(top, a.y);
            right = first ? a.x : std::max<double>(right, a.x);
            bottom = first ? a.y : std::max<double>(bottom, a.y);
            first = false;
        }
    // A shape larger than an object may be is drawn at the size of the bound.
    double scale = std::fabs(Scale) / unit;
    const double extent = std::max(right - left, bottom - top) * scale;
    if (MaxObjectSide > 0 && extent > MaxObjectSide)
        scale *= MaxObjectSide / extent;
    return length * scale;
}

bool CVectorFileReader::Within(const std::vector<std::vector<POINT>>& rings, double unit) const
{
    const long long points = PointsOf(rings);
    return points <= kMaxShapePoints && Points + points <= kMaxPoints &&
           EdgePixels + EdgePixelsOf(rings, unit) <= kMaxEdgePixels;
}

bool CVectorFileReader::AffordsRings(const std::vector<std::vector<POINT>>& rings, double unit)
{
    return Affords(PointsOf(rings), EdgePixelsOf(rings, unit));
}

void CVectorFileReader::Account(const CDrawObject& object)
{
    const long long kept = KeptBytesOf(object);
    KeptBytes += kept;
    RenderedPixels += (kept - object.PackageLength) / 4;
    if (KeptBytes > MaxKeptBytes() || RenderedPixels > MaxRenderedPixels())
        Full = true;
}

void CVectorFileReader::TellIfFull()
{
    if (!Full)
        return;
    CString text;
    text.Format(L"The drawing is too large to import whole: only its first %d shapes were read.", ObjectsMade);
    CUserPrompt::Ask(text, MB_OK | MB_ICONEXCLAMATION);
}
