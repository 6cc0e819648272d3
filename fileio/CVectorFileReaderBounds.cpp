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

bool CVectorFileReader::AffordsRings(const std::vector<std::vector<POINT>>& rings, double unit)
{
    double length = 0;
    for (const std::vector<POINT>& ring : rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const POINT& a = ring[i];
            const POINT& b = ring[(i + 1) % ring.size()];
            length += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
        }
    return Affords(PointsOf(rings), length * std::fabs(Scale) / unit);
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
